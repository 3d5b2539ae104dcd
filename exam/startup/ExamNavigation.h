#pragma once
// What the exam window offers the windows that lead back into it: the grade
// window (a reopened result's questions, the review of the incorrect ones)
// and the review list (its filters, its jump to a question, End Exam). They
// find the window by name ("frmExam") and reach it through this alone.
#include "ui/AppWindow.h"

namespace quillor::startup {

class ExamNavigation {
public:
    virtual ~ExamNavigation() = default;
    // The review lists: each starts its list at the first question, or says
    // that there is none.
    virtual void reviewBookmarked() = 0;
    virtual void reviewUnanswered() = 0;
    virtual void reviewIncorrect() = 0;
    // Shows the question at `index` in the test with its bookmarks. False
    // when there is none.
    virtual bool showQuestionAt(int index) = 0;
    // The saved test of a reopened result, shown modally in the window state given.
    virtual void showSavedTest(int windowState) = 0;
    // Ends the test (asks first unless the time is up); in a review view only
    // closes the window.
    virtual void endExam() = 0;
    // True once the end of the test (or the close of a review view) has run.
    virtual bool examEnded() const = 0;
};

// The exam window's navigation, when `w` is the exam window.
inline ExamNavigation* examNavigation(platform::ui::AppWindow* w) { return dynamic_cast<ExamNavigation*>(w); }

} // namespace quillor::startup
