#pragma once
// One kind of question in the exam window. A presenter owns the controls of
// its kind (frames, labels, answer controls, scroll bars), shows a question
// of the kind in them, stores and judges the candidate's answer, and answers
// the window's commands while its question is shown. The window keeps only
// its frame (menus, buttons, question header, time) and hands each command to
// the presenter of the shown kind; QuestionPresenterMap picks it by the kind
// code.
#include "bank/ExamQueries.h"
#include "bank/QuestionKind.h"

#include <QString>

#include <memory>

class QFrame;
class QWidget;

namespace quillor::startup {
class SimControl;
}

namespace quillor::examwindow {

class ExamSession;
class QuestionFrame;

// What a presenter may ask of the window that hosts it.
class PresenterHost {
public:
    // The Show Ans state (the button's colour); a kind whose own controls
    // move to another part of the question turns it off.
    virtual bool showAnswerOn() const = 0;
    virtual void setShowAnswerOn(bool on) = 0;
    // The simulator control the window sets up on every load, and the frame
    // that holds it; kinds with a lab load it there.
    virtual startup::SimControl* simulatorControl() = 0;
    virtual QFrame* simulatorFrame() = 0;

protected:
    ~PresenterHost() = default;
};

// What a presenter works with: the window, the test, the bank, the window's
// question area (frames are placed in it in twips) and the frame with the
// question text that the plain kinds share.
struct PresenterContext {
    PresenterHost& host;
    ExamSession& session;
    quillor::bank::Database& db;
    QWidget* area;
    QuestionFrame& questionFrame;
};

// How the window's own buttons serve a kind.
struct FrameUse {
    bool answerCommands = true;   // Show Ans and Reset (else disabled)
    bool flashCard = true;        // Flash Card as the header left it (else disabled)
    QString answerWindow;         // the side window the Simulator button opens; empty: no Simulator button
    QString helpTopic;            // the help topic F1 opens for the kind; empty: the start page
};

class QuestionPresenter {
public:
    virtual ~QuestionPresenter() = default;

    // Hides every control of the kind and unloads what a display loaded; run
    // for every kind before any question is shown.
    virtual void hide() = 0;
    // Shows the question at `fontSize` points. In the review views the
    // controls are read-only.
    virtual void display(const quillor::bank::QuestionHeader& question, int fontSize) = 0;
    // Review views: marks the right answer, right after the display.
    virtual void review() {}
    // Stores the candidate's answer (marking the question attempted when it
    // holds one) and, for kinds judged at once, judges it.
    virtual void save() {}
    // Writes QuestIds.Incorrect for the stored answer. Kinds that only the
    // grade window judges do nothing.
    virtual void judge() {}
    // Unloads the run-time controls of the shown question before the next one.
    virtual void clear() = 0;
    // Reset (after the candidate confirmed it): the answer on screen goes.
    virtual void reset() {}
    // Show Ans turned on or off.
    virtual void showAnswer(bool on) { (void)on; }
    // Next or Previous is about to leave the question (before it is saved).
    // When Show Ans was on, the window has turned it off without
    // showAnswer(false): what it shows is saved as the answer.
    virtual void beforeLeaving(bool showAnswerWasOn) { (void)showAnswerWasOn; }
    // Every scroll bar of the kind back to the top.
    virtual void resetScroll() {}
    // The window's size changed (never called while it is minimised).
    virtual void relayout() {}
    // The font size changed to `fontSize` points, a step of `delta`.
    virtual void changeFont(int fontSize, int delta)
    {
        (void)fontSize;
        (void)delta;
    }
    virtual FrameUse frameUse() const { return {}; }
};

// Names one question kind as a type, so that each kind has a factory of its
// own:
//
//     std::unique_ptr<QuestionPresenter> makePresenter(KindTag<QuestionKind::Hotspot>, const PresenterContext&)
//
// The friend below declares that function for every kind at once; each
// presenter's source file defines it for its own kind, beside the class.
// QuestionPresenterMap calls it for every kind of the enum, so it needs no
// list of presenters, every presenter's object file is referenced (nothing
// depends on the linker keeping an unreferenced one), and a kind without a
// factory fails the link of every program holding the exam window with
// "undefined reference to makePresenter(KindTag<(QuestionKind)N>, ...)",
// N being the kind's place in the enum. Two factories of one kind fail it too.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-template-friend"   // one plain function per kind is the point
#endif
template <quillor::bank::QuestionKind Kind>
struct KindTag {
    friend std::unique_ptr<QuestionPresenter> makePresenter(KindTag, const PresenterContext& context);
};
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

} // namespace quillor::examwindow
