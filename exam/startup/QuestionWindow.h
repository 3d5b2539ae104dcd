#pragma once
// A window that shows one question of the test over the window that opens it
// (the simulator, picture drag-and-drop, the exhibit, the flash card, the
// feedback form). The opener hands it the question before the window loads;
// the window keeps it for as long as it is open.
#include "ui/AppWindow.h"

namespace quillor::startup {

class QuestionWindow {
public:
    virtual ~QuestionWindow() = default;
    virtual void setQuestion(int qid) = 0;
    virtual int question() const = 0;
};

// The preparation that hands question `qid` to a window being loaded (see
// WindowRegistry::get); a window already loaded keeps the question it shows.
inline platform::ui::WindowRegistry::Preparation handQuestion(int qid)
{
    return [qid](platform::ui::AppWindow* w) {
        if (auto* q = dynamic_cast<QuestionWindow*>(w)) q->setQuestion(qid);
    };
}

} // namespace quillor::startup
