// The exam window's question display with the dispatch by question kind,
// Next and Previous, the bookmarks and the review lists and views.
#include "examwindow/ExamWindowUtil.h"
#include "examwindow/SimControl.h"
#include "examwindow/TwipsGeometry.h"
#include "examwindow/frmExam.h"

#include "startup/Relayout.h"

#include "ui/MessageBox.h"
#include "ui/Units.h"
#include "ui/WindowTimer.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

using namespace platform::ui;
using namespace exam::examwindow;

namespace {

// An exact, case-sensitive match, which matters because "DT", "DT1" and "DT2" are different kinds.
bool isKind(const QString& kind, const char* code) { return kind == QLatin1String(code); }

// The kinds whose presenters are not part of this build: they show their
// question text and a plain notice.
bool isNotAvailableKind(const QString& k)
{
    for (const char* c : {"DT", "F1", "F2", "HS", "TW", "DT2", "TL", "SML"})
        if (k == QLatin1String(c)) return true;
    // "UA", set by frmExam_HideAllFrames, is not in the list, so a question that was not found
    // gets no such notice.
    return false;
}

// Deletes from the back down to element 0, the template that later clones are copied from.
// Deleting a widget also takes it out of its parent. The counters intAnsLbls and intQuestLbls are
// left to the caller.
template <class T>
void unloadElements(std::vector<T*>& arr)
{
    while (arr.size() > 1) {
        delete arr.back();
        arr.pop_back();
    }
}

} // namespace

// ---------------------------------------------------------------- Display

void frmExam::DispQuestNOpts(int intCurQId)
{
    auto& s = g();
    // The order matters: this call empties the arrays and resets the kind, the next one sets the
    // font size the labels are built with, and frmExam_DispQuesHeader sets strQuestType, on which
    // the dispatch below depends.
    frmExam_HideAllFrames();
    frmExam_LoadUserFont();
    const bool found = frmExam_DispQuesHeader(intCurQId);

    if (isKind(strQuestType, "S")) {
        frmExam_DispSingleAns();
    } else if (isKind(strQuestType, "M")) {
        frmExam_DispMultiAns();
    } else if (isKind(strQuestType, "SIM")) {
        // The question label was loaded by the header; the answer is given in the simulator, so
        // there is nothing here for Show Ans or Reset to act on.
        fraQuestion->show();
        cmdSimulator->show();
        cmdShowAns->setEnabled(false);
        cmdreset->setEnabled(false);
        cmdFlash->setEnabled(false);
    } else if (isKind(strQuestType, "DT1")) {
        // Unlike "SIM", this kind leaves cmdFlash as the header set it.
        fraQuestion->show();
        cmdSimulator->show();
        cmdShowAns->setEnabled(false);
        cmdreset->setEnabled(false);
    } else if (isNotAvailableKind(strQuestType)) {
        // The header builds no question label for these kinds, so the text is read here for the
        // notice.
        auto q = db().query("SELECT QName FROM Questions WHERE QId = ?", {intCurQId});
        showNotAvailable(q.eof() ? QString() : qtext(q.text(0)));
    }

    // Needs the answer labels and marrAnsIndex that the dispatch above has filled.
    if (inReviewView()) frmExam_ReviewDispByType();
    frmExam_HideTemplateCtls();
    lblQId->setText(QString::number(s.currentQuestionId));
    // Within a review list the position counts inside that list: the third of 7 bookmarked
    // questions shows "3 of 7", although in the full exam it may be "25 of 60".
    if (reviewListActive())
        lblslno->setText(QString::number(mintRevPos) + " of " + QString::number(mintRevTotal));
    else
        lblslno->setText(QString::number(mintCurQuesInd) + " of " + QString::number(s.questionCount));
    tw::autoSizeOneLine(lblQId);
    tw::autoSizeOneLine(lblslno);
    frmExam_ShowBookMarkState();

    // The kind is still "UA" in this case, so the window shows no question, while lblQId already
    // carries the requested number.
    if (!found)
        messageBox(QStringLiteral("Question ") + QString::number(intCurQId) +
                   QStringLiteral(" could not be found in the question bank."),
               box::Information);
}

// Puts the question text and a note naming the kind one below the other. The text is sized first,
// since the note's top is taken from its height.
void frmExam::showNotAvailable(const QString& questionText)
{
    fraNotAvailable->show();
    lblNotAvailQuest->setText(questionText);
    tw::setFontSize(lblNotAvailQuest, mintFontSize);
    tw::setWidth(lblNotAvailQuest, tw::width(fraNotAvailable) - 1860);
    tw::autoSizeLabel(lblNotAvailQuest);
    lblNotAvailNote->setText(QStringLiteral("Questions of this kind (") + strQuestType +
                             QStringLiteral(") are not available yet in this version of the program. "
                                            "Please go on with the next question."));
    tw::setTop(lblNotAvailNote, tw::top(lblNotAvailQuest) + tw::height(lblNotAvailQuest) + 360);
    tw::setWidth(lblNotAvailNote, tw::width(fraNotAvailable) - 1860);
    tw::autoSizeLabel(lblNotAvailNote);
    // No answer elements are loaded for these kinds, so both commands would have nothing to work
    // on.
    cmdShowAns->setEnabled(false);
    cmdreset->setEnabled(false);
}

// Brings the window back to the state in which nothing is loaded. DispQuestNOpts calls it before
// each display, and the header and the option code count on the arrays holding just their slot 0
// afterwards.
void frmExam::frmExam_HideAllFrames()
{
    const bool review = inReviewView();
    cmdSimulator->hide();
    fraQuestion->hide();
    fraNotAvailable->hide();
    Framsimactx->hide();
    vsbQuestion->hide();
    lblexplninrev[0]->hide();
    // The colour legend and the result labels are shown in review and hidden otherwise.
    for (QWidget* w : {static_cast<QWidget*>(lblred), static_cast<QWidget*>(lblgreen), static_cast<QWidget*>(lblcorans),
                       static_cast<QWidget*>(lblincorans)})
        w->setVisible(review);
    // Elements a caller left loaded would otherwise be loaded twice.
    unloadElements(lblQuest);
    unloadElements(optAnswer);
    unloadElements(chkAnswer);
    unloadElements(lblAnswers);
    // Stands until a question is found. Saving, clearing and the dispatch have no branch for it
    // and so do nothing.
    strQuestType = QStringLiteral("UA");
    intAnsLbls = 0;
    intQuestLbls = 0;
    // Slot 0 is filled to match the templates, so that loaded elements and their entries both
    // start at 1.
    marrLblTops.assign(1, tw::top(lblQuest[0]));
    marrAnsIndex.assign(1, 0);
    marrExplnTop.clear();
    // Only a starting state: the dispatch disables both again for kinds that cannot use them.
    cmdShowAns->setEnabled(!review);
    cmdreset->setEnabled(!review);
}

void frmExam::frmExam_LoadUserFont()
{
    // The size is taken from the first column of the first row. An empty table keeps the size in
    // use.
    auto rs = db().query("SELECT * FROM user_font");
    if (!rs.eof()) mintFontSize = static_cast<int>(rs.integer(0));
    // At either end of the range the command leading beyond it is switched off. For sizes in
    // between the menu is left as it is.
    if (mintFontSize == 15) {
        mnuIncFont->setEnabled(false);
        mnuDecFont->setEnabled(true);
    } else if (mintFontSize == 11) {
        mnuIncFont->setEnabled(true);
        mnuDecFont->setEnabled(false);
    }
}

// Loads the question's record and, for the kinds shown in fraQuestion, its text label. Returns
// false if there is no record; because of the inner join that includes a question whose category
// does not exist.
bool frmExam::frmExam_DispQuesHeader(int qid)
{
    auto& s = g();
    auto rs = db().query(
        "SELECT Categories.CatName, Questions.QName, Questions.DiffLevel, Questions.QType, Questions.ExhibitPath, "
        "Questions.Expln FROM Categories INNER JOIN Questions ON Categories.[Index] = Questions.CatInd "
        "WHERE Questions.QId = ?",
        {qid});
    // Set before the check for a missing record, so the id shown is the one asked for. It is
    // narrowed to 16 bits, so ids have to stay within 32767.
    s.currentQuestionId = static_cast<std::int16_t>(qid);
    if (rs.eof()) {
        cmdExhibit->hide();
        cmdFlash->hide();
        return false;
    }
    strQuestType = qtext(rs.text("QType"));
    const bool review = inReviewView();

    if (isKind(strQuestType, "M") || isKind(strQuestType, "S") || isKind(strQuestType, "SIM") ||
        isKind(strQuestType, "DT1")) {
        fraQuestion->show();
        // Goes from 0 to 1 and so matches the place the label takes in lblQuest behind the
        // template.
        ++intQuestLbls;
        QLabel* t = lblQuest[0];
        auto* l = new QLabel(fraQuestion);
        l->setObjectName(t->objectName());
        quillor::startup::setArrayIndex(l, intQuestLbls);
        l->setWordWrap(true);
        l->setTextFormat(Qt::PlainText);   // "&" shows as itself
        l->setFont(t->font());
        tw::setGeometry(l, tw::left(t), tw::top(t), tw::width(t), tw::height(t));
        lblQuest.push_back(l);
        l->setEnabled(!review);
        // Width, text and font come before the sizing, because the options are placed from the
        // label's height.
        tw::setWidth(l, tw::width(fraQuestion) - 1860);
        l->setText(qtext(rs.text("QName")));
        tw::setFontSize(l, mintFontSize);
        tw::autoSizeLabel(l);
        l->show();
        // Becomes entry 1, the unscrolled top of the question; the options append theirs after it.
        marrLblTops.push_back(tw::top(l));
    }

    // "NA" in the bank stands for no exhibit.
    cmdExhibit->setVisible(rs.text("ExhibitPath") != "NA");
    // In review and in exam mode cmdFlash is left untouched; otherwise it is offered when the
    // question has an explanation.
    if (review || s.examMode) return true;
    cmdFlash->setVisible(true);
    cmdFlash->setEnabled(true);
    if (rs.text("Expln") == "NA") cmdFlash->hide();
    return true;
}

void frmExam::frmExam_HideTemplateCtls()
{
    lblQuest[0]->hide();
    lblAnswers[0]->hide();
    chkAnswer[0]->hide();
    optAnswer[0]->hide();
}

// Of the kinds displayed, the choice questions are the ones with options to colour.
void frmExam::frmExam_ReviewDispByType()
{
    if (isKind(strQuestType, "S") || isKind(strQuestType, "M")) frmExam_ReviewMultiChoice();
}

// Reads the buttons on the screen, so it has to run before frmExam_ClearQuesByType deletes them.
// Kinds other than "S" and "M" store nothing here.
void frmExam::frmExam_SaveAnsByType(const QString& kind)
{
    if (isKind(kind, "S")) frmExam_SaveSingleAns();
    else if (isKind(kind, "M")) frmExam_SaveMultiAns();
}

// Removes what the given kind put on the screen. The caller passes the kind still showing, before
// DispQuestNOpts replaces strQuestType.
void frmExam::frmExam_ClearQuesByType(const QString& kind)
{
    if (isKind(kind, "S") || isKind(kind, "M")) {
        unloadElements(lblQuest);
        unloadElements(optAnswer);
        unloadElements(chkAnswer);
        unloadElements(lblAnswers);
        intAnsLbls = 0;
        intQuestLbls = 0;
    } else if (isKind(kind, "SIM") || isKind(kind, "DT1")) {
        // intQuestLbls is not touched here; frmExam_HideAllFrames sets it to 0 on the next
        // display.
        unloadElements(lblQuest);
    } else if (isKind(kind, "DT")) {
        cleardrdropcontrol();
    } else if (isKind(kind, "F1")) {
        clearfilltype1();
    } else if (isKind(kind, "F2")) {
        clearfilltype2();
    } else if (isKind(kind, "HS")) {
        hidePichsicon();
    } else if (isKind(kind, "TW")) {
        Cleartreelist();
    } else if (isKind(kind, "TL")) {
        cleartestletctl();
    } else if (isKind(kind, "SML")) {
        clearsimletctl();
    } else if (isKind(kind, "DT2")) {
        cleardragtypects();
    }
}

// The presenters of these kinds are not part of this build; clearing one
// takes its notice off the screen.
void frmExam::cleardrdropcontrol() { fraNotAvailable->hide(); }
void frmExam::clearDragtype1() {}
void frmExam::clearfilltype1() { fraNotAvailable->hide(); }
void frmExam::clearfilltype2() { fraNotAvailable->hide(); }
void frmExam::Cleartreelist() { fraNotAvailable->hide(); }
void frmExam::cleardragtypects() { fraNotAvailable->hide(); }
void frmExam::cleartestletctl() { fraNotAvailable->hide(); }

void frmExam::clearsimletctl()
{
    fraNotAvailable->hide();
    // The control may not have been created, hence the test.
    if (UserControlSim1) UserControlSim1->cleartextcontent();
}

void frmExam::hidePichsicon()
{
    Pichsicon->hide();
    fraNotAvailable->hide();
}

// ---------------------------------------------------------------- Navigation

void frmExam::frmExam_ResetScrollForNav()
{
    // Done while the old question is still loaded, so the next one starts at the top.
    vsbQuestion->setValue(0);
    // Turned off without the off procedure: what Show Ans put there is saved.
    if (showAnsOn()) setShowAnsOn(false);
}

namespace {
// Next: bookmarked, incorrect, unanswered, review-incorrect view, plain.
const char* nextQuery(const quillor::startup::AppState& s)
{
    // The first row is the nearest question after the current index, so gaps in a filtered list do
    // not matter. From index 4 with bookmarks at 2, 7 and 9, Next finds 7 and Previous finds 2.
    if (s.reviewBookmarked) return "SELECT QId, [Index] FROM QuestIds WHERE Bookmarked = 1 AND [Index] > ? ORDER BY [Index]";
    if (s.reviewIncorrect) return "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] > ? ORDER BY [Index]";
    if (s.reviewUnanswered) return "SELECT QId, [Index] FROM QuestIds WHERE Attempted = 0 AND [Index] > ? ORDER BY [Index]";
    if (s.gradeReviewView) return "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] > ? ORDER BY [Index]";
    return "SELECT QId, [Index] FROM QuestIds WHERE [Index] > ? ORDER BY [Index]";
}

// Previous: bookmarked, unanswered, incorrect, review-incorrect view, plain.
const char* prevQuery(const quillor::startup::AppState& s)
{
    // The descending order makes the nearest earlier question the first row; ascending, it would
    // jump to the start of the list.
    if (s.reviewBookmarked) return "SELECT QId, [Index] FROM QuestIds WHERE Bookmarked = 1 AND [Index] < ? ORDER BY [Index] DESC";
    if (s.reviewUnanswered) return "SELECT QId, [Index] FROM QuestIds WHERE Attempted = 0 AND [Index] < ? ORDER BY [Index] DESC";
    if (s.reviewIncorrect) return "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] < ? ORDER BY [Index] DESC";
    if (s.gradeReviewView) return "SELECT QId, [Index] FROM QuestIds WHERE Incorrect = 1 AND [Index] < ? ORDER BY [Index] DESC";
    return "SELECT QId, [Index] FROM QuestIds WHERE [Index] < ? ORDER BY [Index] DESC";
}
} // namespace

// Saves the question on the screen, then looks for the next one and replaces the display. Saving
// comes first because it reads the buttons, which clearing deletes. If there is no next question,
// the same one is displayed again.
void frmExam::frmExam_GoNextQues()
{
    auto& s = g();
    frmExam_ResetScrollForNav();
    // Once the user moves forward there may be a question behind again; frmExam_GoPrevQues
    // switches the button off at the first one.
    if (!cmdPrev->isEnabled()) cmdPrev->setEnabled(true);
    mintLastQuesInd = mintCurQuesInd;
    // Unticks both bookmark boxes as it stores them, which is why frmExam_ShowBookMarkState is
    // needed after the display.
    frmExam_SaveBookMarks();
    if (!inReviewView()) frmExam_SaveAnsByType(strQuestType);
    // Follows the storing of the bookmarks, because it looks for the rows written there.
    frmExam_SetBookmarked();
    const int shown = s.currentQuestionId;
    // Runs after saving, so flags that have just changed already count. The current question may
    // have dropped out of the list, but only its index is compared.
    auto rs = db().query(nextQuery(s), {mintCurQuesInd});
    if (!rs.eof()) {
        // Must come before the display, while strQuestType still names the old kind.
        frmExam_ClearQuesByType(strQuestType);
        mintCurQuesInd = static_cast<int>(rs.integer("Index"));
        ++mintRevPos;
        DispQuestNOpts(static_cast<int>(rs.integer("QId")));
        frmExam_ShowBookMarkState();
        return;
    }
    // Stays off until frmExam_GoPrevQues enables it.
    cmdnext->setEnabled(false);
    messageBox(QStringLiteral("You are at the last question"), box::Information);
    // The redisplay takes the answers just saved from AnsSelected, so the user's choice is still
    // there.
    frmExam_ClearQuesByType(strQuestType);
    DispQuestNOpts(shown);
    frmExam_ShowBookMarkState();
}

// The mirror of frmExam_GoNextQues, with the same order of saving, searching, clearing and
// displaying; the position in a review list counts down.
void frmExam::frmExam_GoPrevQues()
{
    auto& s = g();
    frmExam_ResetScrollForNav();
    if (!cmdnext->isEnabled()) cmdnext->setEnabled(true);
    mintLastQuesInd = mintCurQuesInd;
    frmExam_SaveBookMarks();
    if (!inReviewView()) frmExam_SaveAnsByType(strQuestType);
    frmExam_SetBookmarked();
    const int shown = s.currentQuestionId;
    auto rs = db().query(prevQuery(s), {mintCurQuesInd});
    if (!rs.eof()) {
        frmExam_ClearQuesByType(strQuestType);
        mintCurQuesInd = static_cast<int>(rs.integer("Index"));
        --mintRevPos;
        DispQuestNOpts(static_cast<int>(rs.integer("QId")));
        frmExam_ShowBookMarkState();
        return;
    }
    cmdPrev->setEnabled(false);
    messageBox(QStringLiteral("You are at the first question"), box::Information);
    frmExam_ClearQuesByType(strQuestType);
    DispQuestNOpts(shown);
    frmExam_ShowBookMarkState();
}

void frmExam::cmdnext_Click() { frmExam_GoNextQues(); }
void frmExam::cmdPrev_Click() { frmExam_GoPrevQues(); }

// ---------------------------------------------------------------- Bookmarks

void frmExam::frmExam_SetAttempted()
{
    // Takes the question out of the unanswered list, which selects on Attempted = 0.
    db().execute("UPDATE QuestIds SET Attempted = 1 WHERE QId = ?", {static_cast<int>(g().currentQuestionId)});
}

// Copies a bookmark into QuestIds.Bookmarked, the flag the bookmark list and its navigation select
// on. Exam mode has its own table. Without a row the flag is left as it is, not cleared.
void frmExam::frmExam_SetBookmarked()
{
    const int n = g().currentQuestionId;
    const char* sql = g().examMode ? "SELECT count(*) FROM BookMarkExam WHERE QId = ?"
                                       : "SELECT count(*) FROM BookMark WHERE QId = ?";
    if (db().scalar(sql, {n}).toInt() != 0) db().execute("UPDATE QuestIds SET Bookmarked = 1 WHERE QId = ?", {n});
}

void frmExam::frmExam_ShowBookMarkState()
{
    const int n = g().currentQuestionId;
    // Equality with 1 is enough because both places that insert a bookmark first check that the
    // question has no row yet.
    BookMark->setChecked(db().scalar("SELECT count(*) FROM BookMarkExam WHERE QId = ?", {n}).toInt() == 1);
    chkBookMark->setChecked(db().scalar("SELECT count(*) FROM BookMark WHERE QId = ?", {n}).toInt() == 1);
}

namespace {
// Brings the table in line with the box; a repeated tick adds no second row. The table name is
// joined into the SQL because a name cannot be a bound parameter, so callers must pass fixed
// names, as they do below.
void bookmarkClicked(bool ticked, const char* table, int n)
{
    auto& d = db();
    const std::string t(table);
    const auto count = d.scalar("SELECT count(*) FROM " + t + " WHERE QId = ?", {n}).toInt();
    if (ticked) {
        if (count == 0) d.execute("INSERT INTO " + t + " (QId) VALUES (?)", {n});
    } else {
        d.execute("DELETE FROM " + t + " WHERE QId = ?", {n});
    }
}

void storeTickedBookmark(QCheckBox* box, const char* table, int n)
{
    // An unticked box needs no delete here, since bookmarkClicked removes the row at the click.
    if (!box->isChecked()) return;
    box->setChecked(false);
    auto& d = db();
    const std::string t(table);
    if (d.scalar("SELECT count(*) FROM " + t + " WHERE QId = ?", {n}).toInt() == 0)
        d.execute("INSERT INTO " + t + " (QId) VALUES (?)", {n});
}
} // namespace

// Names cross over here: the box chkBookMark writes the table BookMark, while the box BookMark
// writes BookMarkExam.
void frmExam::chkBookMark_Click() { bookmarkClicked(chkBookMark->isChecked(), "BookMark", g().currentQuestionId); }
void frmExam::BookMark_Click() { bookmarkClicked(BookMark->isChecked(), "BookMarkExam", g().currentQuestionId); }

// Leaves both boxes unticked, so a caller that keeps or redisplays a question has to restore them
// with frmExam_ShowBookMarkState.
void frmExam::frmExam_SaveBookMarks()
{
    storeTickedBookmark(chkBookMark, "BookMark", g().currentQuestionId);
    storeTickedBookmark(BookMark, "BookMarkExam", g().currentQuestionId);
}

// ---------------------------------------------------------------- Review lists and views

namespace {
enum Filter { kBookmarked, kUnanswered, kIncorrect };
}

// Counts a list and jumps to its first question. It never switches a filter on: the matching flag
// must be set beforehand, or Next and Previous would not stay in the list. The answer on the
// screen is not saved here.
void frmExam::revJump(const char* countSql, const char* listSql, const QString& emptyMessage, int filter)
{
    auto& s = g();
    mintRevTotal = static_cast<int>(db().scalar(countSql).toInt());
    mintRevPos = 0;
    auto rs = db().query(listSql);
    if (rs.eof()) {
        messageBox(emptyMessage, box::OkOnly);
        // An empty list ends its filter, so that navigation does not search it. The incorrect list
        // serves two flags, and just the first one found set is cleared.
        if (filter == kBookmarked) s.reviewBookmarked = false;
        else if (filter == kUnanswered) s.reviewUnanswered = false;
        else if (s.reviewIncorrect) s.reviewIncorrect = false;
        else if (s.gradeReviewView) s.gradeReviewView = false;
        return;
    }
    const int qid = static_cast<int>(rs.integer("Qid"));
    if (filter == kIncorrect && !s.reviewIncorrect) {
        // The grade window's review: the window was just loaded and shows nothing.
        if (!s.gradeReviewView) return;
        mintCurQuesInd = static_cast<int>(rs.integer("Index"));
        mintRevPos = 1;
        DispQuestNOpts(qid);
        return;
    }
    mintCurQuesInd = static_cast<int>(rs.integer("Index"));
    mintRevPos = 1;
    // Unlike the case above, a question is on the screen here, and its elements go while
    // strQuestType still names its kind.
    frmExam_ClearQuesByType(strQuestType);
    DispQuestNOpts(qid);
}

void frmExam::rev_bookmarkques()
{
    revJump("SELECT count(*) FROM QuestIds WHERE Bookmarked = 1",
            "SELECT [Index], Qid FROM QuestIds WHERE Bookmarked = 1 ORDER BY [Index]",
            QStringLiteral("Bookmarked questions are not available"), kBookmarked);
}

void frmExam::rev_unansques()
{
    revJump("SELECT count(*) FROM QuestIds WHERE Attempted = 0",
            "SELECT [Index], Qid FROM QuestIds WHERE Attempted = 0 ORDER BY [Index]",
            QStringLiteral("Unanswered questions are not available"), kUnanswered);
}

// Serves both the review inside the exam, marked by reviewIncorrect, and the one from the grade
// window, marked by gradeReviewView.
void frmExam::rev_incorrectques()
{
    revJump("SELECT count(*) FROM QuestIds WHERE Incorrect = 1",
            "SELECT [Index], Qid FROM QuestIds WHERE Incorrect = 1 ORDER BY [Index]",
            QStringLiteral("Incorrect questions are not available"), kIncorrect);
}

// Turns the window into a viewer: it stops the timer and takes away the controls for time,
// bookmarks and answering. Next and Previous are not touched.
void frmExam::frmExam_SetupReviewMode()
{
    cmdReview->setEnabled(false);
    cmdShowAns->setEnabled(false);
    lbltime->hide();
    cmdPauseTim->hide();
    chkBookMark->hide();
    BookMark->hide();
    cmdreset->hide();
    cmdFlash->hide();
    cmdEndExam->setText(QStringLiteral("&Close"));
    tmrExamTime->setEnabled(false);
}

// With the four flags off, nextQuery and prevQuery fall through to the plain order. mintCurQuesInd
// is kept, so navigation goes on from the question last shown.
void frmExam::frmExam_ClearRevFilters()
{
    auto& s = g();
    s.reviewUnanswered = false;
    s.reviewIncorrect = false;
    s.reviewBookmarked = false;
    s.gradeReviewView = false;
    mintRevTotal = 0;
    mintRevPos = 0;
}
