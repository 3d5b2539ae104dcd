#pragma once
// A question the window has no controls for: only the question header shows.
// It presents the older drag-and-drop kind ("D"), which is judged but which
// no window presents, and any code of no kind (such as "UA" between
// questions).
#include "examwindow/QuestionPresenter.h"

namespace quillor::examwindow {

class HeaderOnlyPresenter final : public QuestionPresenter {
public:
    void hide() override {}
    void display(const quillor::bank::QuestionHeader&, int) override {}
    void clear() override {}
};

} // namespace quillor::examwindow
