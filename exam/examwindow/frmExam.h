#pragma once
// The exam window: shows a test one question at a time, stores each answer in
// the question bank when the candidate leaves the question, keeps the
// countdown, the bookmarks and the review filters, and hands the finished test
// to the grade window. The same window serves the two read-only review views
// (the grade window's review of the incorrect questions, and a reopened saved
// result).
//
// Other windows reach it by name ("frmExam") through platform::ui::windows()
// and use only the public members below. Windows it opens are reached by name
// too: "frmGrade", "frmReview", "frmLogin", "frmAbout", "frmExhibit",
// "frmFlashCard", "frmsimultor", "frmsimudragdrop", "frmfeedback".
//
// While a side window or the review list is open over it, the countdown writes
// the remaining time into that window's child QLabel named "lbltime", and at
// time-out closes it through its handler: the member slot (or, failing that, a
// click on the button of that name) "cmdcancel_Click" of frmsimultor and
// frmsimudragdrop, "cmdClose_Click" of frmExhibit and frmFlashCard, and
// "onEndExamClicked" of the review list (object name "frmReview").
#include "ui/AppWindow.h"

#include <QString>

#include <memory>
#include <vector>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QScrollBar;
class QWidget;

namespace platform::ui {
class WindowTimer;
}

namespace exam::examwindow {
class SimControl;
}

class frmExam : public platform::ui::AppWindow {
    Q_OBJECT
public:
    explicit frmExam(QWidget* parent = nullptr);
    ~frmExam() override;

    // ---- Public members used by the grade window and the review list ----

    // Kind code of the shown question ("S", "M", "DT", ..., "SIM", "DT1"),
    // "UA" while a display runs.
    QString strQuestType = QStringLiteral("UA");
    // QuestIds.[Index] of the shown question.
    int mintCurQuesInd = 0;
    // Question labels lblQuest(1..intQuestLbls) and "S"/"M" answer controls
    // (1..intAnsLbls) loaded for the shown question.
    int intQuestLbls = 0;
    int intAnsLbls = 0;

    // Shows the question intCurQId. The caller has cleared the previous
    // question (frmExam_ClearQuesByType) and set mintCurQuesInd.
    void DispQuestNOpts(int intCurQId);

    // Review-list jumps: the caller has set the matching review filter (or,
    // for rev_incorrectques, gradeReviewView); each shows the first question
    // of its list, or says that there is none.
    void rev_bookmarkques();
    void rev_unansques();
    void rev_incorrectques();

    // Clears the run-time controls of the given kind before another question
    // is shown: the question label and the "S"/"M" answer controls are
    // unloaded and both counters set to 0; other kinds run their clear method.
    void frmExam_ClearQuesByType(const QString& kind);
    // The kinds' clear methods.
    void cleardrdropcontrol();
    void clearDragtype1();
    void clearfilltype1();
    void clearfilltype2();
    void Cleartreelist();
    void cleardragtypects();
    void cleartestletctl();
    void clearsimletctl();
    // Hides the hotspot marker.
    void hidePichsicon();

    // Ends the test through the window's close handling (asks first unless
    // the time is up); in a review view only closes the window.
    void cmdEndExam_Click();

    // Marks the shown question attempted in QuestIds.
    void frmExam_SetAttempted();
    // Copies the shown question's bookmark (BookMark or BookMarkExam by mode)
    // into QuestIds.Bookmarked.
    void frmExam_SetBookmarked();
    // Ticks or clears both bookmark boxes from the bookmark tables.
    void frmExam_ShowBookMarkState();

    // The grade window captions End Exam "Close" and disables Review in the
    // saved-result view.
    QPushButton* cmdEndExam = nullptr;
    QPushButton* cmdReview = nullptr;

    // ---- The window ----
    void onLoad() override;
    void onActivate() override;
    void onResize() override;
    void onQueryUnload(int& cancel, int unloadMode) override;

    // Handlers (public so that tests and the keyboard reach the same code).
    void cmdnext_Click();
    void cmdPrev_Click();
    void cmdShowAns_Click();
    void cmdreset_Click();
    void cmdReview_Click();
    void cmdPauseTim_Click();
    void cmdexhibit_Click();
    void cmdFlash_Click();
    void cmdSimulator_Click();
    void lblsendfeedback_Click();
    void chkBookMark_Click();
    void BookMark_Click();
    void lblAnswers_Click(int index);
    void mnuIncFont_Click();
    void mnuDecFont_Click();
    void mnuCont_Click();
    void mnuDisc_Click();
    void mnuAbout_Click();
    void exit_Click();
    void cmdReview_MouseMove();
    void frmExam_HideRevTooltip();
    void tmrExamTime_Timer();
    void vsbQuestion_Change();

    // Controls (named as the window's design names them; arrays keep their
    // hidden template at element 0).
    QMenuBar* menuBar = nullptr;
    QWidget* client = nullptr;
    QLabel* picexam = nullptr;
    QLabel* Picture1 = nullptr;
    QFrame* Frame2 = nullptr;
    QLabel* lblQuestID = nullptr;
    QLabel* lblQId = nullptr;
    QLabel* lblsrno = nullptr;
    QLabel* lblslno = nullptr;
    QCheckBox* chkBookMark = nullptr;
    QCheckBox* BookMark = nullptr;
    QPushButton* cmdreset = nullptr;
    QPushButton* cmdFlash = nullptr;
    QPushButton* cmdPauseTim = nullptr;
    platform::ui::WindowTimer* tmrExamTime = nullptr;
    QLabel* lbltime = nullptr;
    QLabel* lblgreen = nullptr;
    QLabel* lblcorans = nullptr;
    QLabel* lblred = nullptr;
    QLabel* lblincorans = nullptr;
    QFrame* fraQuestion = nullptr;
    std::vector<QLabel*> lblQuest;
    std::vector<QRadioButton*> optAnswer;
    std::vector<QCheckBox*> chkAnswer;
    std::vector<QLabel*> lblAnswers;
    std::vector<QLabel*> lblexplninrev;
    QScrollBar* vsbQuestion = nullptr;
    QFrame* fraNotAvailable = nullptr;     // kinds not answerable in this build
    QLabel* lblNotAvailQuest = nullptr;
    QLabel* lblNotAvailNote = nullptr;
    QLabel* Pichsicon = nullptr;
    QFrame* Framsimactx = nullptr;
    std::unique_ptr<exam::examwindow::SimControl> UserControlSim1;
    QFrame* Frame1 = nullptr;
    QPushButton* cmdSimulator = nullptr;
    QPushButton* cmdShowAns = nullptr;
    QPushButton* cmdExhibit = nullptr;
    QPushButton* cmdPrev = nullptr;
    QPushButton* cmdnext = nullptr;
    QLabel* lblsendfeedback = nullptr;
    QLabel* lblexamname = nullptr;
    QFrame* frarevtooltip = nullptr;
    QLabel* lblrevtooltip = nullptr;
    QMenu* mnuTxtSize = nullptr;
    QAction* mnuIncFont = nullptr;
    QAction* mnuDecFont = nullptr;

    // State read by tests.
    int mintFontSize = 12;
    int mintLastQuesInd = 0;
    int mintRevPos = 0;
    int mintRevTotal = 0;
    int mintHrs = 0;
    int mintMins = 0;
    int mintSecs = 0;
    QString mstrWinState;
    bool showAnsOn() const;
    // True once the end of the test has run (it runs once).
    bool examEnded() const { return mblnExamEnded; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void placeClientArea();

    // Display and dispatch by kind.
    void frmExam_HideAllFrames();
    void frmExam_LoadUserFont();
    bool frmExam_DispQuesHeader(int qid);
    void frmExam_HideTemplateCtls();
    void frmExam_SaveAnsByType(const QString& kind);
    void frmExam_ReviewDispByType();
    void showNotAvailable(const QString& questionText);

    // Single and multiple choice.
    void frmExam_DispSingleAns();
    void frmExam_DispMultiAns();
    void dispChoiceAnswers(bool multi);
    int frmExam_IsAnsChosenSingle(int ansIndex);
    int frmExam_IsAnsChosenMulti(int ansIndex);
    bool frmExam_IsSingleAnsCorrect(int ansIndex);
    void frmExam_DispExplnMultiChoice();
    void frmExam_SetScrollMultiChoice();
    void frmExam_SaveSingleAns();
    void frmExam_SaveMultiAns();
    void frmExam_JudgeSingleAns();
    void frmExam_JudgeMultiAns();
    void writeIncorrect(bool incorrect);
    void frmExam_ShowAnsOnSingleAns();
    void frmExam_ShowAnsOnMultiAns();
    void frmExam_ShowAnsOffSingleAns();
    void frmExam_ShowAnsOffMultiAns();
    void frmExam_ResetSingleAns();
    void frmExam_ResetMultiAns();
    void frmExam_ReviewMultiChoice();
    int positionOfAnswer(int ansIndex);
    void scrollToShow(QWidget* box);
    QWidget* answerButton(int i) const;

    // Navigation, bookmarks, review views.
    void frmExam_GoNextQues();
    void frmExam_GoPrevQues();
    void frmExam_ResetScrollForNav();
    void frmExam_ResetScrollForReview();
    void frmExam_SaveBookMarks();
    void frmExam_SetupReviewMode();
    void frmExam_ClearRevFilters();
    void revJump(const char* countSql, const char* listSql, const QString& emptyMessage, int filter);

    // Countdown and end.
    void timeUp();
    void endTest(int unloadMode);
    void closeOpenSideWindow();

    // Set-up.
    void resetAnswerTables();
    void DeleteSimufile();
    void setShowAnsOn(bool on);

    // Layout and font.
    void frmExam_LayoutMultiChoice();
    void frmExam_FontDownMultiChoice();
    void frmExam_FontUpMultiChoice();
    void fontStepMultiChoice(int delta);
    void frmExam_RelayoutMultiChoice();
    void chainAnswerTops();
    void frmExam_SaveFontSize();
    void fontStepOfKind(bool up);

    bool inReviewView() const;
    bool reviewListActive() const;

    bool mblnSimultorOpen = false;
    bool mblnSimuDragDropOpen = false;
    bool mblnExhibitOpen = false;
    bool mblnReviewOpen = false;
    bool mblnFlashCardOpen = false;
    bool mblnExamEnded = false;
    bool mblnTimeUp = false;
    std::vector<int> marrLblTops;
    std::vector<int> marrAnsIndex;
    std::vector<int> marrExplnTop;
};
