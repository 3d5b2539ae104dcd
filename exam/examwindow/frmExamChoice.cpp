// Single- and multiple-choice questions in the exam window: display, saving
// and judging, Show Ans and Reset, the review colouring, the layout after a
// resize or a font step, scrolling, and the font size commands.
#include "examwindow/ExamWindowUtil.h"
#include "examwindow/TwipsGeometry.h"
#include "examwindow/frmExam.h"

#include "bank/Judging.h"
#include "startup/Relayout.h"

#include "ui/Units.h"

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>

using namespace platform::ui;
using namespace exam::examwindow;

namespace {

// 0xC0C0FF is a light red with the red part in the low byte, as in a Windows COLORREF; read as
// RRGGBB it would be a light blue.
constexpr std::uint32_t kGreen = 0xC0FFC0;
constexpr std::uint32_t kRed = 0xC0C0FF;

// Clones element 0, the template, which must exist. The new index is the size before the push, so
// the stored array index equals the position in the vector: with only the template loaded the
// first clone gets 1. Name, font and geometry are copied; text, word wrap and visibility are left
// to the caller. The parent widget owns the clone until unloadElements deletes it.
template <class T>
T* loadElement(std::vector<T*>& arr)
{
    T* t = arr[0];
    auto* w = new T(t->parentWidget());
    w->setObjectName(t->objectName());
    quillor::startup::setArrayIndex(w, static_cast<int>(arr.size()));
    w->setFont(t->font());
    tw::setGeometry(w, tw::left(t), tw::top(t), tw::width(t), tw::height(t));
    arr.push_back(w);
    return w;
}

// Unchecks an option button even though it belongs to a group in which one
// option is always checked once any was.
void uncheckOption(QRadioButton* b)
{
    // Qt ignores setChecked(false) on the checked button of an auto-exclusive group, so
    // exclusivity is lifted for that one call and then put back.
    b->setAutoExclusive(false);
    b->setChecked(false);
    b->setAutoExclusive(true);
}

// Returns values of Answers.[Index] in ascending order, not positions on the screen;
// positionOfAnswer translates them. The list is empty when no option of the question is marked
// correct.
std::vector<int> correctAnswers(int qid)
{
    std::vector<int> out;
    auto rs = db().query("SELECT [Index] FROM Answers WHERE QId = ? AND CorrectAns = 1 ORDER BY [Index]", {qid});
    for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
    return out;
}

} // namespace

// Gives the button at position i for the current kind, or nullptr past the end. Position 0 is the
// hidden template, and kinds other than "M" look in optAnswer.
QWidget* frmExam::answerButton(int i) const
{
    if (strQuestType == QLatin1String("M")) return i < static_cast<int>(chkAnswer.size()) ? chkAnswer[i] : nullptr;
    return i < static_cast<int>(optAnswer.size()) ? optAnswer[i] : nullptr;
}

// ---------------------------------------------------------------- Display

void frmExam::frmExam_DispSingleAns() { dispChoiceAnswers(false); }
void frmExam::frmExam_DispMultiAns() { dispChoiceAnswers(true); }

// Builds one button and one label per option, under the question label that frmExam_DispQuesHeader
// has already loaded. Buttons, lblAnswers and marrAnsIndex run in parallel from position 1, which
// relies on frmExam_HideAllFrames having cut them back to their slot 0 beforehand.
void frmExam::dispChoiceAnswers(bool multi)
{
    auto& s = g();
    const int qid = s.currentQuestionId;
    const bool review = inReviewView();
    // AnsIds gives the order on the screen, which can differ from Answers.[Index]. If it yields 3,
    // 1, 2, marrAnsIndex becomes {0, 3, 1, 2}, and ticking the first option stores answer 3.
    auto order = db().query("SELECT AnsId FROM AnsIds WHERE Qid = ? ORDER BY [Index]", {qid});
    for (int i = 1; !order.eof(); order.moveNext()) {
        auto ans = db().query("SELECT Answer, [Index] FROM Answers WHERE [Index] = ? AND QId = ?",
                              {order.integer(0), qid});
        if (ans.eof()) continue;   // an order row without its option is left out
        const int index = static_cast<int>(ans.integer("Index"));

        QWidget* button = multi ? static_cast<QWidget*>(loadElement(chkAnswer)) : static_cast<QWidget*>(loadElement(optAnswer));
        button->setEnabled(!review);
        button->show();
        if (i == 1) {
            QLabel* q = lblQuest[intQuestLbls];
            // With a question at top 120 and height 600 the first button lands at 890. If its
            // label is 300 high, the second one lands at 890 + 300 + 100 = 1290.
            tw::setTop(button, tw::top(q) + tw::height(q) + 170);
        } else {
            // Stacked on the previous label and not on its button, because a wrapped answer text
            // can be much taller than the button.
            tw::setTop(button, tw::top(lblAnswers[i - 1]) + tw::height(lblAnswers[i - 1]) + 100);
        }
        tw::setFontSize(button, mintFontSize);

        // Counted up before the label is loaded, so that intAnsLbls is the index of the newest
        // label.
        ++intAnsLbls;
        QLabel* label = loadElement(lblAnswers);
        label->setWordWrap(true);
        label->setTextFormat(Qt::PlainText);   // "&" shows as itself
        setBackColor(label, kSystemWindowBackground);
        // QLabel has no click signal, so the form watches the label's events itself.
        label->installEventFilter(this);
        label->setText(qtext(ans.text("Answer")));
        label->setEnabled(!review);
        label->show();
        tw::setLeft(label, tw::left(button) + tw::width(button) + 50);
        tw::setWidth(label, tw::width(fraQuestion) - 2500);
        tw::setTop(label, tw::top(button));
        tw::setFontSize(label, mintFontSize);
        // Comes after text, width and font are set, since the next button is placed from the
        // height that results here.
        tw::autoSizeLabel(label);

        // Holds the unscrolled top, from which vsbQuestion_Change subtracts the scroll value. The
        // question's own entry comes first, so option i sits at intQuestLbls + i.
        marrLblTops.push_back(tw::top(label));
        marrAnsIndex.push_back(index);

        const int chosen = multi ? frmExam_IsAnsChosenMulti(index) : frmExam_IsAnsChosenSingle(index);
        if (chosen != 0) {
            if (multi) chkAnswer[i]->setChecked(true);
            else optAnswer[i]->setChecked(true);
            // Judges against the first correct answer only. In review frmExam_ReviewMultiChoice
            // runs afterwards and turns the correct options green, so that red remains on the
            // wrong choices.
            if (s.savedResultView) setBackColor(label, frmExam_IsSingleAnsCorrect(index) ? kGreen : kRed);
            if (s.gradeReviewView) setBackColor(label, kRed);
        }
        // Advanced here and not in the loop header, so a skipped order row leaves no gap in the
        // positions.
        ++i;
    }
    // The explanation has to be placed before the scroll range is set, because in review it is the
    // lowest element and its bottom edge decides the range.
    if (review) frmExam_DispExplnMultiChoice();
    frmExam_SetScrollMultiChoice();
}

// Returns the number of stored rows, 0 when the option was not chosen; callers test for non-zero.
int frmExam::frmExam_IsAnsChosenSingle(int ansIndex)
{
    return static_cast<int>(
        db().scalar("SELECT count(*) FROM AnsSelected WHERE QId = ? AND Answer = ?", {static_cast<int>(g().currentQuestionId), ansIndex})
            .toInt());
}

int frmExam::frmExam_IsAnsChosenMulti(int ansIndex) { return frmExam_IsAnsChosenSingle(ansIndex); }

// Compares with the correct answer of the lowest index; false when the question has none marked.
bool frmExam::frmExam_IsSingleAnsCorrect(int ansIndex)
{
    auto c = correctAnswers(g().currentQuestionId);
    return !c.empty() && c.front() == ansIndex;
}

void frmExam::frmExam_DispExplnMultiChoice()
{
    auto rs = db().query("SELECT Expln FROM Questions WHERE QId = ?", {static_cast<int>(g().currentQuestionId)});
    QString text;
    // "NA" in the bank means no explanation; the label is then shown with empty text, so it can
    // still be measured for the layout.
    if (!rs.eof() && rs.text(0) != "NA") text = QStringLiteral("Explanation\r\n") + qtext(rs.text(0));
    QLabel* e = lblexplninrev[0];
    e->setText(QString());
    e->setTextFormat(Qt::PlainText);
    e->show();
    tw::setWidth(e, tw::width(fraQuestion) - 1860);
    e->setText(text);
    // Without any option the explanation goes directly under the question text.
    QWidget* above = intAnsLbls > 0 ? static_cast<QWidget*>(lblAnswers[intAnsLbls]) : static_cast<QWidget*>(lblQuest[intQuestLbls]);
    tw::setTop(e, tw::top(above) + tw::height(above) + 100);
    if (QWidget* b = answerButton(intAnsLbls)) tw::setLeft(e, tw::left(b));
    tw::setFontSize(e, mintFontSize);
    tw::autoSizeLabel(e);
    // The unscrolled top, kept for vsbQuestion_Change.
    marrExplnTop.push_back(tw::top(e));
}

void frmExam::frmExam_SetScrollMultiChoice()
{
    QWidget* last = inReviewView() ? static_cast<QWidget*>(lblexplninrev[0])
                                   : static_cast<QWidget*>(lblAnswers[intAnsLbls]);
    // Added as long long so that the sum of two int values cannot overflow.
    const long long bottom = static_cast<long long>(tw::top(last)) + tw::height(last);
    if (bottom > tw::height(fraQuestion)) {
        vsbQuestion->show();
        // The range is the full bottom edge and not just the part that sticks out: with a frame
        // 6000 high and a bottom of 7500 the maximum is 7500. The bar is not hidden here when
        // everything fits; frmExam_HideAllFrames has done that already.
        vsbQuestion->setMaximum(clampTwips16(bottom));
    }
}

// ---------------------------------------------------------------- Save and judge

void frmExam::frmExam_SaveSingleAns()
{
    // The old selection is replaced and the question judged inside one transaction, so answer and
    // Incorrect flag are committed together. With nothing checked the old row goes and Attempted
    // stays as it was.
    auto& d = db();
    const int qid = g().currentQuestionId;
    platform::db::Transaction t(d);
    d.execute("DELETE FROM AnsSelected WHERE QId = ?", {qid});
    for (int i = 1; i <= intAnsLbls && i < static_cast<int>(optAnswer.size()); ++i) {
        if (!optAnswer[i]->isChecked()) continue;
        // Stores the bank's index of the option, not its position: with marrAnsIndex {0, 3, 1, 2}
        // the second button stores 1.
        d.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, marrAnsIndex[i]});
        frmExam_SetAttempted();
    }
    // Judged after the inserts and before the commit, so the verdict belongs to the selection just
    // written.
    frmExam_JudgeSingleAns();
    t.commit();
}

void frmExam::frmExam_SaveMultiAns()
{
    auto& d = db();
    const int qid = g().currentQuestionId;
    platform::db::Transaction t(d);
    d.execute("DELETE FROM AnsSelected WHERE QId = ?", {qid});
    bool any = false;
    for (int i = 1; i <= intAnsLbls && i < static_cast<int>(chkAnswer.size()); ++i) {
        if (!chkAnswer[i]->isChecked()) continue;
        d.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (?, ?)", {qid, marrAnsIndex[i]});
        any = true;
    }
    // One update is enough however many boxes are ticked; no tick leaves the flag alone.
    if (any) frmExam_SetAttempted();
    frmExam_JudgeMultiAns();
    t.commit();
}

// The flag is the reverse of the judgement: 1 for a wrong answer. The incorrect list and its
// navigation select on it.
void frmExam::writeIncorrect(bool incorrect)
{
    db().execute("UPDATE QuestIds SET Incorrect = ? WHERE QId = ?", {incorrect ? 1 : 0, static_cast<int>(g().currentQuestionId)});
}

void frmExam::frmExam_JudgeSingleAns() { writeIncorrect(!quillor::bank::isSingleChoiceCorrect(db(), g().currentQuestionId)); }
void frmExam::frmExam_JudgeMultiAns() { writeIncorrect(!quillor::bank::isMultipleChoiceCorrect(db(), g().currentQuestionId)); }

// ---------------------------------------------------------------- Show Ans, Reset, review

int frmExam::positionOfAnswer(int ansIndex)
{
    // Starts at 1 because slot 0 holds a filler. The result 0 therefore means that the option is
    // not on the screen: with {0, 3, 1, 2} answer 1 is at position 2 and answer 5 gives 0.
    for (int i = 1; i < static_cast<int>(marrAnsIndex.size()); ++i)
        if (marrAnsIndex[i] == ansIndex) return i;
    return 0;
}

// Scrolls only if the bottom edge of the box lies below the frame. With the bar at 0, a box at top
// 6500 sets the value 6500, which brings it to the upper edge.
void frmExam::scrollToShow(QWidget* box)
{
    if (tw::top(box) + tw::height(box) > tw::height(fraQuestion)) vsbQuestion->setValue(tw::top(box));
}

// Checking the correct option takes the mark off the user's own choice, since the options exclude
// one another. Nothing is written to the database here.
void frmExam::frmExam_ShowAnsOnSingleAns()
{
    auto c = correctAnswers(g().currentQuestionId);
    if (c.empty()) return;
    const int pos = positionOfAnswer(c.front());
    if (pos == 0) return;
    setBackColor(lblAnswers[pos], kGreen);
    optAnswer[pos]->setChecked(true);
    scrollToShow(optAnswer[pos]);
}

// Adds ticks on the correct options but leaves the user's other ticks standing. An option that is
// not on the screen is passed over.
void frmExam::frmExam_ShowAnsOnMultiAns()
{
    for (int index : correctAnswers(g().currentQuestionId)) {
        const int pos = positionOfAnswer(index);
        if (pos == 0) continue;
        setBackColor(lblAnswers[pos], kGreen);
        chkAnswer[pos]->setChecked(true);
        scrollToShow(chkAnswer[pos]);
    }
}

void frmExam::frmExam_ShowAnsOffSingleAns()
{
    // The first checked option ends the loop, as the group holds no second one. It needs
    // uncheckOption because a plain setChecked(false) would have no effect.
    for (std::size_t i = 0; i < optAnswer.size(); ++i) {
        if (!optAnswer[i]->isChecked()) continue;
        uncheckOption(optAnswer[i]);
        if (i < lblAnswers.size()) setBackColor(lblAnswers[i], kSystemWindowBackground);
        return;
    }
}

// Unticks all ticked boxes, whether Show Ans or the user ticked them, and takes the colour off
// their labels.
void frmExam::frmExam_ShowAnsOffMultiAns()
{
    for (std::size_t i = 0; i < chkAnswer.size(); ++i) {
        if (!chkAnswer[i]->isChecked()) continue;
        chkAnswer[i]->setChecked(false);
        if (i < lblAnswers.size()) setBackColor(lblAnswers[i], kSystemWindowBackground);
    }
}

// Reset works on the screen alone; AnsSelected follows when the question is next saved.
void frmExam::frmExam_ResetSingleAns() { frmExam_ShowAnsOffSingleAns(); }
void frmExam::frmExam_ResetMultiAns() { frmExam_ShowAnsOffMultiAns(); }

// Runs after the options are displayed, so its green replaces the colour set there. In a
// single-choice question the mark moves to the correct option, while a wrong choice stays visible
// by its red label: chosen 2 and correct 3 gives red on 2, green and checked on 3.
void frmExam::frmExam_ReviewMultiChoice()
{
    const bool multi = strQuestType == QLatin1String("M");
    for (int index : correctAnswers(g().currentQuestionId)) {
        const int pos = positionOfAnswer(index);
        if (pos != 0) {
            setBackColor(lblAnswers[pos], kGreen);
            if (multi) chkAnswer[pos]->setChecked(true);
            else optAnswer[pos]->setChecked(true);
        }
        if (!multi) break;
    }
}

// Makes a click on the text act like one on its button: it selects in a single-choice question and
// toggles in a multiple-choice one. Index 0, the template, is refused.
void frmExam::lblAnswers_Click(int index)
{
    if (strQuestType == QLatin1String("S")) {
        if (index > 0 && index < static_cast<int>(optAnswer.size())) optAnswer[index]->setChecked(true);
    } else if (strQuestType == QLatin1String("M")) {
        if (index > 0 && index < static_cast<int>(chkAnswer.size())) chkAnswer[index]->setChecked(!chkAnswer[index]->isChecked());
    }
}

// ---------------------------------------------------------------- Layout and scrolling

void frmExam::chainAnswerTops()
{
    // Starts from the question's present top, scrolled or not, and carries it down through the
    // current label heights. marrLblTops is not changed.
    QLabel* q = lblQuest[intQuestLbls];
    for (int i = 1; i <= intAnsLbls; ++i) {
        QWidget* b = answerButton(i);
        if (!b) break;
        if (i == 1) tw::setTop(b, tw::top(q) + tw::height(q) + 170);
        else tw::setTop(b, tw::top(lblAnswers[i - 1]) + tw::height(lblAnswers[i - 1]) + 100);
        tw::setTop(lblAnswers[i], tw::top(b));
    }
}

void frmExam::frmExam_LayoutMultiChoice()
{
    if (windowStateValue() == WindowMinimized) return;
    if (intQuestLbls == 0) return;
    const bool multi = strQuestType == QLatin1String("M");
    // Scrolled back first, because all tops below are built on the question's top, which scrolling
    // shifts.
    vsbQuestion->setValue(0);
    QLabel* q = lblQuest[intQuestLbls];
    tw::setWidth(q, tw::width(fraQuestion) - 1860);
    // The width decides the wrapping and so the height, on which the first button is placed; the
    // answer labels follow the same order below.
    tw::autoSizeLabel(q);
    for (int i = 1; i <= intAnsLbls; ++i) {
        QWidget* b = answerButton(i);
        if (!b) break;
        tw::setLeft(b, tw::left(q) + 240);
        if (i == 1) tw::setTop(b, tw::top(q) + tw::height(q) + 170);
        else tw::setTop(b, tw::top(lblAnswers[i - 1]) + tw::height(lblAnswers[i - 1]) + 100);
        tw::setTop(lblAnswers[i], tw::top(b));
        tw::setWidth(b, multi ? 250 : 255);
        tw::setLeft(lblAnswers[i], tw::left(b) + tw::width(b) + 50);
        tw::setWidth(lblAnswers[i], tw::width(fraQuestion) - 2500);
        tw::autoSizeLabel(lblAnswers[i]);
    }
    const bool review = inReviewView();
    QLabel* e = lblexplninrev[0];
    if (review && intAnsLbls > 0) {
        tw::setLeft(e, tw::left(answerButton(intAnsLbls)));
        tw::setWidth(e, tw::width(fraQuestion) - 1860);
        tw::autoSizeLabel(e);
        tw::setTop(e, tw::top(lblAnswers[intAnsLbls]) + tw::height(lblAnswers[intAnsLbls]) + 200);
    }
    QWidget* last = review ? static_cast<QWidget*>(e) : static_cast<QWidget*>(lblAnswers[intAnsLbls]);
    const long long bottom = static_cast<long long>(tw::top(last)) + tw::height(last);
    if (bottom > tw::height(fraQuestion)) {
        vsbQuestion->show();
        vsbQuestion->setMaximum(clampTwips16(bottom));
    } else {
        // After a resize everything may fit again, so unlike frmExam_SetScrollMultiChoice this
        // also takes the bar away.
        vsbQuestion->setValue(0);
        vsbQuestion->hide();
    }
}

void frmExam::frmExam_RelayoutMultiChoice()
{
    // Restacks without moving the question itself, so a scrolled view keeps its place.
    if (strQuestType != QLatin1String("S") && strQuestType != QLatin1String("M")) return;
    chainAnswerTops();
    if (inReviewView() && intAnsLbls > 0) {
        QLabel* e = lblexplninrev[0];
        tw::setWidth(e, tw::width(fraQuestion) - 1860);
        tw::autoSizeLabel(e);
        tw::setTop(e, tw::top(lblAnswers[intAnsLbls]) + tw::height(lblAnswers[intAnsLbls]) + 200);
    }
}

void frmExam::vsbQuestion_Change()
{
    // Nothing to move without a question label, or when no top was recorded for it.
    if (intQuestLbls == 0 || intQuestLbls >= static_cast<int>(marrLblTops.size())) return;
    const int v = vsbQuestion->value();
    // With tops {120, 120, 890, 1290} and a value of 400 the question goes to -280, the first
    // option to 490 and the second to 890.
    tw::setTop(lblQuest[intQuestLbls], marrLblTops[intQuestLbls] - v);
    const bool choice = strQuestType == QLatin1String("S") || strQuestType == QLatin1String("M");
    if (choice) {
        for (int i = 1; i <= intAnsLbls; ++i) {
            const std::size_t k = static_cast<std::size_t>(intQuestLbls + i);
            if (k >= marrLblTops.size()) break;
            if (QWidget* b = answerButton(i)) tw::setTop(b, marrLblTops[k] - v);
            tw::setTop(lblAnswers[i], marrLblTops[k] - v);
        }
        // The recorded tops date from the first display. Resizing or a font step changes the label
        // heights, so the options are stacked again from the question's new top.
        chainAnswerTops();
    }
    if (inReviewView() && !marrExplnTop.empty()) {
        QLabel* e = lblexplninrev[0];
        tw::setTop(e, marrExplnTop.back() - v);
        if (choice && intAnsLbls > 0)
            tw::setTop(e, tw::top(lblAnswers[intAnsLbls]) + tw::height(lblAnswers[intAnsLbls]) + 200);
    }
}

// ---------------------------------------------------------------- Font size

void frmExam::frmExam_SaveFontSize() { db().execute("UPDATE user_font SET font_size = ?", {mintFontSize}); }

void frmExam::fontStepMultiChoice(int delta)
{
    auto step = [delta](QWidget* w) { tw::setFontSize(w, tw::fontSize(w) + delta); };
    // The templates step along because loadElement copies their font to new elements.
    step(lblQuest[0]);
    step(optAnswer[0]);
    step(chkAnswer[0]);
    step(lblAnswers[0]);
    for (int i = 1; i <= intQuestLbls && i < static_cast<int>(lblQuest.size()); ++i) {
        step(lblQuest[i]);
        tw::autoSizeLabel(lblQuest[i]);
    }
    for (int i = 1; i <= intAnsLbls; ++i) {
        if (QWidget* b = answerButton(i)) step(b);
        if (i < static_cast<int>(lblAnswers.size())) {
            step(lblAnswers[i]);
            tw::autoSizeLabel(lblAnswers[i]);
        }
    }
    if (inReviewView()) {
        step(lblexplninrev[0]);
        tw::autoSizeLabel(lblexplninrev[0]);
    }
    // The labels have new heights now, so the tops must be chained again.
    frmExam_RelayoutMultiChoice();
}

void frmExam::frmExam_FontDownMultiChoice() { fontStepMultiChoice(-1); }
void frmExam::frmExam_FontUpMultiChoice() { fontStepMultiChoice(+1); }

// Choice questions change at once. Other kinds pick up the stored size when a question is next
// displayed, through frmExam_LoadUserFont.
void frmExam::fontStepOfKind(bool up)
{
    if (strQuestType == QLatin1String("S") || strQuestType == QLatin1String("M")) {
        if (up) frmExam_FontUpMultiChoice();
        else frmExam_FontDownMultiChoice();
    }
}

void frmExam::mnuDecFont_Click()
{
    mnuIncFont->setEnabled(true);
    const int size = mintFontSize - 1;
    // Sizes run from 11 to 15: stepping from 12 to 11 switches this command off, and stepping from
    // 14 to 15 does the same for the larger one.
    if (size <= 11) mnuDecFont->setEnabled(false);
    mintFontSize = size;
    frmExam_SaveFontSize();
    fontStepOfKind(false);
}

void frmExam::mnuIncFont_Click()
{
    const int size = mintFontSize + 1;
    if (size >= 15) mnuIncFont->setEnabled(false);
    mintFontSize = size;
    frmExam_SaveFontSize();
    mnuDecFont->setEnabled(true);
    fontStepOfKind(true);
}
