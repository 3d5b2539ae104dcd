#pragma once
// The exam window ("frmExam"): the frame around the shown question. It holds
// the menus, the question header (QId, position, bookmark boxes, the
// countdown), the bottom row of buttons and the Review tooltip; the test
// itself is an ExamSession, and the question is shown, stored and judged by
// the presenter of its kind. The same window serves the two read-only review
// views (the grade window's review of the incorrect questions, and a reopened
// saved result).
//
// Other windows reach it by name ("frmExam") through platform::ui::windows()
// and use only the public members below. Windows it opens are reached by name
// too: "frmGrade", "frmReview", "frmLogin", "frmAbout", "frmExhibit",
// "frmFlashCard", "frmsimultor", "frmsimudragdrop", "frmfeedback".
//
// While a side window or the review list is open over it, the countdown
// shows the remaining time in that window and closes it at time-out, both
// through the window's CountdownView (startup/CountdownView.h). The grade
// window and the review list reach it through its ExamNavigation.
#include "examwindow/ExamSession.h"
#include "examwindow/QuestionPresenter.h"

#include "startup/ExamContext.h"
#include "startup/ExamNavigation.h"
#include "ui/AppWindow.h"

#include <QString>

#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QResizeEvent;
class QWidget;

namespace platform::ui {
class WindowTimer;
}

namespace quillor::startup {
class SimControl;
}

namespace quillor::examwindow {

class QuestionFrame;
class QuestionPresenterMap;

class ExamWindow : public platform::ui::AppWindow, public quillor::startup::ExamNavigation, private PresenterHost {
    Q_OBJECT
public:
    explicit ExamWindow(quillor::startup::ExamContext& context, QWidget* parent = nullptr);
    ~ExamWindow() override;

    // ---- The test and the shown question ----
    ExamSession& session() { return *session_; }
    const QuestionPresenterMap& presenters() const { return *presenters_; }
    QuestionFrame& questionFrame() { return *questionFrame_; }
    // The kind code of the shown question ("S", "M", ...), "UA" between questions.
    const QString& shownKind() const { return shownKind_; }
    QuestionPresenter& shownPresenter() const;
    // Point size of the question texts, 11 to 15 (kept in user_font).
    int fontSize() const { return fontSize_; }
    bool showAnswerOn() const override;
    // True once the end of the test (or the close of a review view) has run.
    bool examEnded() const override { return session_->ended(); }

    // ---- Used by the grade window and the review list ----
    // Shows the question `qid`; the caller has cleared the shown one and set
    // the session's position.
    void showQuestion(int qid);
    // The review list's jump: clears the shown question and shows the one at
    // `index` in the test with its bookmarks. False when there is none.
    bool showQuestionAt(int index) override;
    // Clears the shown question's run-time controls.
    void clearShownQuestion();
    // Ticks or clears both bookmark boxes from the bookmark tables.
    void showBookmarkState();
    // The review lists: each starts its list at the first question, or says
    // that there is none. reviewIncorrect() in the review-incorrect view shows
    // that view's first question.
    void reviewBookmarked() override;
    void reviewUnanswered() override;
    void reviewIncorrect() override;
    // The saved test of a reopened result, shown modally in the window state
    // given: End Exam reads "Close" and the review list cannot be opened.
    void showSavedTest(int windowState) override;
    // Ends the test through the window's close handling (asks first unless
    // the time is up); in a review view only closes the window.
    void endExam() override;

    // ---- The window ----
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onQueryUnload(int& cancel, int unloadMode) override;

    // Handlers (public so that tests and the keyboard reach the same code).
    void onNextClicked();
    void onPreviousClicked();
    void onShowAnswerClicked();
    void onResetClicked();
    void onReviewClicked();
    void onPauseTimerClicked();
    void onExhibitClicked();
    void onFlashCardClicked();
    void onSimulatorClicked();
    void onSendFeedbackClicked();
    void onLearnBookmarkClicked();
    void onExamBookmarkClicked();
    void onIncreaseFont();
    void onDecreaseFont();
    void onContents();
    void onDisclaimer();
    void onAbout();
    void onExit();
    void onReviewHovered();
    void hideReviewTooltip();
    void onTimerTick();

    // Controls; their object names are the ones other windows and the
    // proportional relayout know them by.
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    QLabel* banner = nullptr;            // "picexam"
    QLabel* bannerPicture = nullptr;     // "Picture1"
    QFrame* headerBar = nullptr;         // "Frame2"
    QLabel* questionIdCaption = nullptr; // "lblQuestID"
    QLabel* questionIdLabel = nullptr;   // "lblQId"
    QLabel* positionCaption = nullptr;   // "lblsrno"
    QLabel* positionLabel = nullptr;     // "lblslno"
    QCheckBox* learnBookmarkBox = nullptr;   // "chkBookMark", table BookMark
    QCheckBox* examBookmarkBox = nullptr;    // "BookMark", table BookMarkExam
    QPushButton* resetButton = nullptr;      // "cmdreset"
    QPushButton* flashCardButton = nullptr;  // "cmdFlash"
    QPushButton* pauseTimerButton = nullptr; // "cmdPauseTim"
    platform::ui::WindowTimer* examTimer = nullptr;  // "tmrExamTime"
    QLabel* timeLabel = nullptr;             // "lbltime"
    QLabel* rightLegend = nullptr;           // "lblgreen"
    QLabel* rightLegendText = nullptr;       // "lblcorans"
    QLabel* wrongLegend = nullptr;           // "lblred"
    QLabel* wrongLegendText = nullptr;       // "lblincorans"
    QFrame* buttonBar = nullptr;             // "Frame1"
    QPushButton* simulatorButton = nullptr;  // "cmdSimulator"
    QPushButton* showAnswerButton = nullptr; // "cmdShowAns"
    QPushButton* exhibitButton = nullptr;    // "cmdExhibit"
    QPushButton* previousButton = nullptr;   // "cmdPrev"
    QPushButton* nextButton = nullptr;       // "cmdnext"
    QPushButton* reviewButton = nullptr;     // "cmdReview"
    QPushButton* endExamButton = nullptr;    // "cmdEndExam"
    QLabel* sendFeedbackLabel = nullptr;     // "lblsendfeedback"
    QLabel* examNameLabel = nullptr;         // "lblexamname"
    QFrame* reviewTooltip = nullptr;         // "frarevtooltip"
    QLabel* reviewTooltipText = nullptr;     // "lblrevtooltip"
    QMenu* textSizeMenu = nullptr;           // "mnuTxtSize"
    QAction* increaseFontAction = nullptr;   // "mnuIncFont"
    QAction* decreaseFontAction = nullptr;   // "mnuDecFont"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    quillor::startup::ExamContext& context_;
    class TimerClock;

    void buildMenus();
    void buildControls();
    void placeClientArea();

    // Display.
    void hideAllQuestions();
    void loadFontSize();
    void showHeader(const quillor::bank::QuestionHeader* question);
    // Stores the shown question's ticked bookmarks, answer (outside the review
    // views) and bookmark mark before it is left.
    void leaveQuestion(bool saveAnswer);
    // Next (forward) or Previous: leaves the shown question and moves.
    void walk(bool forward);
    void move(const ExamSession::Move& move, QPushButton* endButton);
    void openList(quillor::bank::QuestionFilter filter);
    void keepTickedBookmarks();

    // Side windows and the review list shown modally over the window; the
    // countdown follows the one open.
    void showTracked(const QString& name, bool giveWindowState = false);
    void closeTrackedWindow();

    void timeUp();
    void endTest(int unloadMode);
    void setUpReviewView();
    void setUpSimulatorControl();
    void deleteTranscripts();
    void setShowAnswerOn(bool on) override;
    startup::SimControl* simulatorControl() override { return simControl_.get(); }
    QFrame* simulatorFrame() override { return simulatorFrame_; }
    void stepFont(int delta);

    std::unique_ptr<TimerClock> clock_;
    std::unique_ptr<ExamSession> session_;
    std::unique_ptr<QuestionFrame> questionFrame_;
    std::unique_ptr<QuestionPresenterMap> presenters_;
    QString shownKind_ = QStringLiteral("UA");
    int fontSize_ = 12;
    QString openWindow_;       // the side window or review list open over the window
    bool endWhenChildCloses_ = false;   // time-out came while that window could not close yet
    platform::ui::WindowStateValue lastWindowState_ = platform::ui::WindowNormal;  // the last state not minimised
    QFrame* simulatorFrame_ = nullptr;   // "Framsimactx"
    std::unique_ptr<startup::SimControl> simControl_;   // set up on every load
};

} // namespace quillor::examwindow
