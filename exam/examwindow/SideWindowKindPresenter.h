#pragma once
// The kinds answered in a side window: router simulation ("SIM", in
// "frmsimultor") and picture drag-and-drop ("DT1", in "frmsimudragdrop").
// The exam window shows the question text and the Simulator button that
// opens the side window; the side window stores the answer itself, so Show
// Ans and Reset are disabled (a simulation also disables Flash Card).
#include "examwindow/QuestionPresenter.h"

namespace quillor::examwindow {

class SideWindowKindPresenter final : public QuestionPresenter {
public:
    SideWindowKindPresenter(const PresenterContext& context, const QString& answerWindow, bool flashCard);

    void hide() override;
    void display(const quillor::bank::QuestionHeader& question, int fontSize) override;
    void clear() override;
    FrameUse frameUse() const override;

private:
    const PresenterContext context_;
    FrameUse use_;
};

} // namespace quillor::examwindow
