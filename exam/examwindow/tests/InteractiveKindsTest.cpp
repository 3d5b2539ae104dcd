// The interactive question kinds in the exam window: drag into blanks ("DT"),
// fill in the blank on text ("F1") and on a picture ("F2"), hotspot ("HS"),
// tree view ("TW") and matching ("DT2"). Drags are driven through the
// presenters' handlers, which the real drag events call too.
#include "ExamWindowFixture.h"

#include "kit/ControlKit.h"
#include "examwindow/DragBlanksPresenter.h"
#include "examwindow/FillPicturePresenter.h"
#include "examwindow/FillTextPresenter.h"
#include "examwindow/HotspotPresenter.h"
#include "examwindow/MatchingPresenter.h"
#include "examwindow/OptionOrder.h"
#include "examwindow/TreeViewPresenter.h"
#include "kit/TwipsGeometry.h"

#include "bank/RandomDraw.h"
#include "files/Files.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QTreeWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace quillor::kit;

namespace examtest {

using namespace quillor::examwindow;

const QString kRoom = QString(25, QChar(0x00A0));  // the no-break spaces under a blank
// Fifteen asterisks make one blank. A sixteenth is ordinary text: in the layout test "x " + kBlank
// + "*" keeps its last asterisk behind the blank's room.
const std::string kBlank = "***************";
const std::string kCrLf = "\r\n";

// Shared ground of the kinds' tests. Question ids follow the order of the list given to makeTest
// and start at 101, so rows written for 101 belong to the first question. The members are public
// because the last test's table calls them through an InteractiveKindsTest&, and C++ does not let
// a derived test class reach protected members through a reference to its base.
class InteractiveKindsTest : public ExamWindowTest {
public:
    using ExamWindowTest::db;
    // As the window tests' makeTest, with the rows of the interactive kinds emptied too.
    std::vector<int> makeTest(const std::vector<Q>& qs)
    {
        // Loop tests call makeTest once per case and use id 101 each time, so rows left by the
        // case before would join the next question. A table name cannot be a bound parameter,
        // hence the joined text. A new table of an interactive kind has to be added to this list.
        for (const char* table : {"dragdroptype", "FillNBlankType1", "FillNBlankType2", "Coordinates1", "Type1ImagePath",
                                  "ImgCoord", "HsIconCoord", "NodeQus", "NodeAns", "TvwAnsSelected", "DragNDrop"})
            db().execute(std::string("DELETE FROM ") + table);
        return ExamWindowTest::makeTest(qs);
    }

    template <class P>
    P& shown(ExamWindow* e)
    {
        // The cast is to a reference, so a presenter of another kind throws std::bad_cast and the
        // test stops here instead of working on the wrong object.
        return dynamic_cast<P&>(e->shownPresenter());
    }

    // dragdroptype rows of a question: (text, the option of the row's blank or 0), numbered 1, 2, ...
    void blankRows(int qid, const std::vector<std::pair<std::string, int>>& rows, int firstNumber = 1)
    {
        // One row plays two parts: option n, and the stored answer of blank n. The second value of
        // a pair goes to dispcoranssrno. {"Network", 1}, {"Transport", 2}, {"Session", 0} gives
        // two blanks with their right options and one option that belongs nowhere. With
        // firstNumber 3 the rows are numbered 3, 4, 5, and the pair values have to be written to
        // match.
        int n = firstNumber;
        for (const auto& [text, right] : rows)
            db().execute("INSERT INTO dragdroptype (QID, AnsSrNo, Answer, AnsCtlVisible, dispcoranssrno) VALUES (?, ?, ?, 1, ?)",
                         {qid, n++, text, right});
    }
    void fillRows(const char* table, const char* visible, int qid, const std::vector<std::string>& answers)
    {
        // The two fill-in tables name their visibility column differently, AnsCtlVisible and
        // CtlVisible, so the caller passes the name with the table. AnsSel is left out of the
        // insert, so a box that was never saved can be told from one saved empty.
        int n = 1;
        for (const auto& a : answers)
            db().execute(std::string("INSERT INTO ") + table + " (QID, AnsSrNo, Answer, " + visible + ") VALUES (?, ?, ?, 1)",
                         {qid, n++, a});
    }
    // A picture file below the application folder.
    void writePicture(const std::string& relative, int w, int h)
    {
        const auto path = platform::files::appFolder() / relative;
        std::filesystem::create_directories(path.parent_path());
        QImage img(w, h, QImage::Format_RGB32);
        // The file only has to load; what it shows does not matter, so plain white will do.
        img.fill(Qt::white);
        // An ASSERT in a helper returns from the helper only. A failed save is reported, but the
        // calling test runs on without its picture.
        ASSERT_TRUE(img.save(QString::fromStdString(path.string()), "JPG"));
    }
    void matchRow(int qid, int n, const std::string& option, const std::string& target, int offered = 1, int shownAsTarget = 1,
                  int judged = 1)
    {
        // Row n pairs an option with its own target, and the three flags take parts of it away.
        // (4, "443", "NA", 1, 0, 0) is offered as an option, has no target and is not judged. (3,
        // "PPP", "Multilink", 0, 1, 1) is a judged target whose option is not offered a second
        // time.
        db().execute("INSERT INTO DragNDrop (QId, Question, Answer, AnsSrNo, Quesctlvisible, Ansctlvisible, AnsCor) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?)",
                     {qid, option, target, n, offered, shownAsTarget, judged});
    }
    int sel(const char* table, int qid, int n)
    {
        // The table is wrapped in a std::string because == on two char pointers would compare
        // addresses, not letters.
        return count(std::string("SELECT AnsSel FROM ") + table + " WHERE " + (std::string(table) == "DragNDrop" ? "QId" : "QID") +
                         " = ? AND AnsSrNo = ?",
                     {qid, n});
    }
    std::string typed(const char* table, int qid, int n)
    {
        // Null and empty text are kept apart: "<null>" means the box was never saved, "" means it
        // was saved empty.
        auto v = db().scalar(std::string("SELECT AnsSel FROM ") + table + " WHERE QID = ? AND AnsSrNo = ?", {qid, n});
        return v.isNull() ? "<null>" : v.toString();
    }
};

// ================================================================ drag into blanks

TEST_F(InteractiveKindsTest, BlankTextIsLaidOutLineByLineWithASlotAfterTheTextBeforeEachBlank)
{
    struct Case {
        std::string text;
        std::vector<QString> lines;
        int blanks;
    };
    // Expected lines come from replacing each fifteen asterisks by 25 no-break spaces and
    // splitting at the line break. Spaces that stand alone between two blanks vanish, so the
    // fourth case gives 50 no-break spaces and then " end". The ampersand must come through as
    // itself and not turn into a shortcut mark.
    const Case cases[] = {
        {"Word " + kBlank + " sentence.", {"Word " + kRoom + " sentence."}, 1},
        {"First line" + kCrLf + kBlank + ".", {"First line", kRoom + "."}, 1},
        {"A & B " + kBlank + " and " + kBlank, {"A & B " + kRoom + " and " + kRoom}, 2},
        {kBlank + "   " + kBlank + " end", {kRoom + kRoom + " end"}, 2},
        {"x " + kBlank + "*", {"x " + kRoom + "*"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        makeTest({{"DT", {}, c.text}});
        // Two rows are stored even for a text with one blank. The number of slots must come from
        // the text, so those cases still expect one slot.
        blankRows(101, {{"one", 1}, {"two", 2}});
        ExamWindow* e = openExam();
        auto& p = shown<DragBlanksPresenter>(e);
        ASSERT_EQ(p.lineCount(), static_cast<int>(c.lines.size()));
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(p.line(static_cast<int>(i))->text(), c.lines[i]);
        ASSERT_EQ(p.slotCount(), c.blanks);
        for (int k = 0; k < c.blanks; ++k) {
            EXPECT_EQ(p.slot(k)->text(), "PlaceHolder");
            EXPECT_FALSE(p.slot(k)->isHidden());
        }
        // The first slot stands right after the text before it, on its line.
        const QLabel* line = p.line(static_cast<int>(c.lines.size()) - 1);
        // The comparison with the last line works because the first blank of each case stands
        // there: on the second line in the "First line" case, on the only line in the others.
        EXPECT_EQ(tw::top(p.slot(0)), tw::top(line));
        EXPECT_FALSE(p.note1()->isHidden());
        EXPECT_EQ(p.note1()->text(), "Note1: Please Drag and Drop the above items to appropriate places ");
        EXPECT_EQ(p.note2()->text(), "Note2 : Use Vertical Scrollbar to scroll up and down  as required ");
        // The window goes before makeTest empties the tables and builds the next case.
        e->unload();
    }
}

TEST_F(InteractiveKindsTest, DragBlanksRoundTripStoresTheDroppedOptionsAndShowsThemAgain)
{
    // The single-choice question gives Next a place to go. The third question is there only to
    // hold a stored option order that saving the first one must clear.
    makeTest({{"DT", {}, "Layer 3: " + kBlank + kCrLf + "Layer 4: " + kBlank}, kSingle, {"DT", {}, "Other " + kBlank}});
    blankRows(101, {{"Network", 1}, {"Transport", 2}, {"Session", 0}});
    blankRows(103, {{"x", 1}, {"y", 0}});
    db().execute("UPDATE dragdroptype SET AnsRnd = 2 WHERE QID = 103");   // a stored order of another question
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    // Three distinct options, each once, tagged with its row number; the drawn order is stored.
    std::vector<int> tags;
    for (int i = 0; i < 3; ++i) tags.push_back(p.optionTag(i));
    // The options are drawn in random order, so the tags are sorted before they are compared. What
    // counts is that the rows 1, 2 and 3 each appear once.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(tags, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(p.option(3)->isHidden());
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE QID = 101 AND AnsRnd <> 0"), 3);

    // The label that holds an option changes with the draw, so a test has to find it by its text.
    // The result is a label index, or -1 when no label shows the text.
    auto optionShowing = [&](const QString& text) {
        for (int i = 0; i < DragBlanksPresenter::kOptionLabels; ++i)
            if (p.option(i)->text().trimmed() == text) return i;
        return -1;
    };
    // Enter and leave only change the slot's colour. Leaving must bring back the colour of an
    // empty slot, because nothing was dropped yet.
    p.optionEntersSlot(1, optionShowing("Transport"));
    EXPECT_EQ(backColor(p.slot(1)), 0xFFC0FFu);
    p.optionLeavesSlot(1);
    EXPECT_EQ(backColor(p.slot(1)), 0xFFC0C0u);
    p.dropOnSlot(1, optionShowing("Transport"));
    EXPECT_EQ(p.slot(1)->text(), "Transport");
    // The slot takes the width of what was dropped, but at least 900 twips, which is 60 pixels at
    // 15 twips to the pixel.
    EXPECT_GE(tw::width(p.slot(1)), 900);

    e->onNextClicked();
    // Blank 1 was left alone and stores 0. Blank 2 stores 2, the row number of the option
    // "Transport", not the index of the label it was dragged from.
    EXPECT_EQ(sel("dragdroptype", 101, 1), 0);
    EXPECT_EQ(sel("dragdroptype", 101, 2), 2);
    EXPECT_EQ(flag(101, "Attempted"), 1);
    // Saving clears the stored option order of every such question.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE AnsRnd <> 0"), 0);

    e->onPreviousClicked();
    // The display is built again from the stored rows. AnsSel 2 in row 2 gives the text
    // "Transport" and the tag 2, while AnsSel 0 in row 1 gives an empty slot.
    auto& again = shown<DragBlanksPresenter>(e);
    EXPECT_EQ(again.slot(0)->text(), "PlaceHolder");
    EXPECT_EQ(again.slot(1)->text(), "Transport");
    EXPECT_EQ(again.slotTag(1), 2);
}

TEST_F(InteractiveKindsTest, DragBlanksSaveJudgesSlotsByTheirOwnRowTextFirst)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> rows;   // option rows
        std::vector<QString> drops;                       // option text dropped into each blank, "" for none
        std::vector<int> stored;                          // AnsSel of each blank's row
        bool attempted;
    };
    // The stored value is the row number of the dropped option. In "swapped" blank 1 gets "b",
    // which is row 2, and blank 2 gets "a", which is row 1, so the rows hold 2 and 1. An option
    // stays available after a drop, which is why "a" can fill both blanks.
    const Case cases[] = {
        {"nothing dropped", {{"a", 1}, {"b", 2}}, {"", ""}, {0, 0}, false},
        {"swapped", {{"a", 1}, {"b", 2}}, {"b", "a"}, {2, 1}, true},
        {"one option in two blanks", {{"a", 1}, {"b", 2}}, {"a", "a"}, {1, 1}, true},
        // "same" is offered once (tag 1); in blank 2, whose own row carries it, it counts as row 2.
        {"repeated text", {{"same", 1}, {"same", 2}, {"other", 0}}, {"same", "same"}, {1, 2}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeTest({{"DT", {}, "One " + kBlank + " two " + kBlank}, kSingle});
        blankRows(101, c.rows);
        ExamWindow* e = openExam();
        auto& p = shown<DragBlanksPresenter>(e);
        for (std::size_t k = 0; k < c.drops.size(); ++k) {
            if (c.drops[k].isEmpty()) continue;
            // Hidden labels are passed over, since they stand for no offered option. A text that
            // two rows share is on one label only, so the loop makes one drop per blank.
            for (int i = 0; i < DragBlanksPresenter::kOptionLabels; ++i)
                if (!p.option(i)->isHidden() && p.option(i)->text().trimmed() == c.drops[k]) p.dropOnSlot(static_cast<int>(k), i);
        }
        e->onNextClicked();
        for (std::size_t k = 0; k < c.stored.size(); ++k) EXPECT_EQ(sel("dragdroptype", 101, static_cast<int>(k + 1)), c.stored[k]);
        // One filled slot is enough to mark the question attempted; with no drop at all the flag
        // stays 0.
        EXPECT_EQ(flag(101, "Attempted"), c.attempted ? 1 : 0);
        e->unload();
    }
}

TEST_F(InteractiveKindsTest, DragBlanksShowAnsResetAndLeavingWhileShown)
{
    makeTest({{"DT", {}, kBlank + " and " + kBlank}, kSingle});
    blankRows(101, {{"right one", 1}, {"right two", 2}, {"wrong", 0}});
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    // The first click fills each slot with its row's right option and recolours it. The second
    // empties the slots instead of bringing back an earlier state.
    e->onShowAnswerClicked();
    EXPECT_EQ(p.slot(0)->text(), "right one");
    EXPECT_EQ(p.slot(1)->text(), "right two");
    EXPECT_EQ(backColor(p.slot(0)), 0xC0FFC0u);
    e->onShowAnswerClicked();
    EXPECT_EQ(p.slot(0)->text(), "PlaceHolder");
    EXPECT_EQ(backColor(p.slot(0)), 0xFFC0C0u);

    // Label 0 holds whichever option was drawn first, so the check after No only asks that the
    // slot is no longer empty.
    p.dropOnSlot(0, 0);
    // The reply is scripted before the click because the question box opens and is answered inside
    // onResetClicked. No keeps the drop, Yes empties the slot.
    MessageBoxScript::answer(box::No);
    e->onResetClicked();
    EXPECT_NE(p.slot(0)->text(), "PlaceHolder");
    MessageBoxScript::answer(box::Yes);
    e->onResetClicked();
    EXPECT_EQ(p.slot(0)->text(), "PlaceHolder");

    // Shown answers left by Next are stored as the candidate's: the question is right.
    e->onShowAnswerClicked();
    e->onNextClicked();
    // Counts the blanks whose stored option differs from the right one. The row of "wrong" has
    // dispcoranssrno 0, belongs to no blank and is left out.
    EXPECT_EQ(count("SELECT count(*) FROM dragdroptype WHERE QID = 101 AND dispcoranssrno <> 0 AND AnsSel <> dispcoranssrno"), 0);
}

TEST_F(InteractiveKindsTest, DragBlanksOptionNumbersNotStartingAtOneStillGetAnOrder)
{
    makeTest({{"DT", {}, "Only " + kBlank}});
    // An order drawn from 1 to 3 would meet only row 3 of these. All three options must get a
    // label, whatever number the rows start at.
    blankRows(101, {{"c", 3}, {"d", 0}, {"e", 0}}, 3);   // rows 3, 4 and 5
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    int shownOptions = 0;
    for (int i = 0; i < DragBlanksPresenter::kOptionLabels; ++i) shownOptions += p.option(i)->isHidden() ? 0 : 1;
    EXPECT_EQ(shownOptions, 3);
}

TEST_F(InteractiveKindsTest, DragBlanksWideOptionsPushTheNextLabelDownAndClearSendsLabelsHome)
{
    makeTest({{"DT", {}, "Pick " + kBlank}, kSingle});
    blankRows(101, {{std::string(90, 'w'), 1}, {"b", 0}});
    // The seed has to be set before the window opens, because the option order is drawn during the
    // first display.
    quillor::bank::reseedForTesting(1);
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    // Either option may be drawn first, and the width tells which one was. The label after the
    // wide one is placed 350 twips lower with the same left edge, as there is no room beside it.
    // If the short option came first, only its least width of 900 is checked.
    const int wide = tw::width(p.option(0)) >= 5000 ? 0 : 1;
    if (wide == 0) {
        EXPECT_EQ(tw::top(p.option(1)), tw::top(p.option(0)) + 350);
        EXPECT_EQ(tw::left(p.option(1)), tw::left(p.option(0)));
    } else {
        EXPECT_EQ(tw::width(p.option(0)), 900);   // a short option
    }
    e->onNextClicked();
    // Leaving the question hides the labels and sends them back to their starting size and place.
    // Without that, a wide or pushed-down label would carry over into the next question of this
    // kind. Label 1 starts at left 5160, top 240.
    for (int i = 0; i < DragBlanksPresenter::kOptionLabels; ++i) {
        EXPECT_TRUE(p.option(i)->isHidden());
        EXPECT_EQ(tw::width(p.option(i)), 570);
    }
    EXPECT_EQ(tw::left(p.option(1)), 5160);
    EXPECT_EQ(tw::top(p.option(1)), 240);
}

TEST_F(InteractiveKindsTest, DragBlanksLongTextShowsTheScrollBarAndScrollsLinesAndSlots)
{
    std::string text = "Top " + kBlank;
    // Fourteen more lines make fifteen in all, too many for the frame, so the scroll bar must
    // appear.
    for (int i = 0; i < 14; ++i) text += kCrLf + "line " + std::to_string(i);
    makeTest({{"DT", {}, text}});
    blankRows(101, {{"a", 1}});
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    ASSERT_FALSE(p.scrollBar()->isHidden());
    const QLabel* last = p.line(p.lineCount() - 1);
    // The range ends at the lower edge of the last line. It is read before any scrolling, while
    // the lines still stand at their unscrolled places.
    EXPECT_EQ(p.scrollBar()->maximum(), tw::top(last) + tw::height(last));
    const int lineTop = tw::top(p.line(0));
    const int slotTop = tw::top(p.slot(0));
    // 360 twips are 24 whole pixels, so the move has no rounding in it. Lines and slots must move
    // by the same amount, or a slot would slide off its blank.
    p.scrollBar()->setValue(360);
    EXPECT_EQ(tw::top(p.line(0)), lineTop - 360);
    EXPECT_EQ(tw::top(p.slot(0)), slotTop - 360);
}

// A drag-into-blanks question looks the same whatever was shown before it,
// and a first line that wraps pushes the lines below it down.
TEST_F(InteractiveKindsTest, DragBlanksLayoutDoesNotDependOnTheQuestionBefore)
{
    std::string longLine;
    // Twelve times 44 characters give a line of 528, long enough to wrap inside the frame.
    for (int i = 0; i < 12; ++i) longLine += "A client opens a TCP connection to a server ";
    const std::string wrapping = longLine + kBlank + " here." + kCrLf + "Second " + kBlank + " line." + kCrLf + "Third.";
    const std::string plain = "One " + kBlank + kCrLf + "Two " + kBlank;
    makeTest({{"DT", {}, plain}, {"DT", {}, wrapping}});
    blankRows(101, {{"a", 1}, {"b", 2}});
    blankRows(102, {{"c", 1}, {"d", 2}});
    ExamWindow* e = openExam();
    // A snapshot of one display: the rectangles of the lines, then of the slots, and whether the
    // scroll bar is there. Two snapshots are equal only if the counts match as well, since the
    // vectors are compared whole.
    struct Look {
        std::vector<QRect> places;
        bool scrolls = false;
        bool operator==(const Look&) const = default;
    };
    // Asks the window for its presenter on every call, so the same lambda serves whichever
    // question is on display.
    auto look = [&] {
        auto& p = shown<DragBlanksPresenter>(e);
        Look out;
        for (int i = 0; i < p.lineCount(); ++i) out.places.push_back(p.line(i)->geometry());
        for (int k = 0; k < p.slotCount(); ++k) out.places.push_back(p.slot(k)->geometry());
        out.scrolls = !p.scrollBar()->isHidden();
        return out;
    };
    // Taken before another question has been shown, so it is the undisturbed layout that the
    // return visit is measured against.
    const Look plainFirst = look();
    {
        auto& p = shown<DragBlanksPresenter>(e);
        EXPECT_FALSE(plainFirst.scrolls);
        for (int k = 0; k < p.slotCount(); ++k)
            EXPECT_TRUE(p.frame()->rect().contains(p.slot(k)->geometry())) << "slot " << k << " lies below the frame";
    }

    e->onNextClicked();
    const Look wrappedFirst = look();
    {
        auto& p = shown<DragBlanksPresenter>(e);
        ASSERT_EQ(p.lineCount(), 3);
        ASSERT_TRUE(p.line(0)->wordWrap());
        for (int i = 1; i < p.lineCount(); ++i)
            EXPECT_EQ(tw::top(p.line(i)), tw::top(p.line(i - 1)) + tw::height(p.line(i - 1))) << "line " << i;
        EXPECT_EQ(tw::top(p.slot(1)), tw::top(p.line(1)));
        // A slot is one text line high, on the wrapped line too.
        EXPECT_EQ(tw::height(p.slot(0)), tw::height(p.line(1)));
        EXPECT_EQ(tw::height(p.slot(1)), tw::height(p.line(1)));
    }

    // The displays run plain, wrapped, plain, wrapped. Both layouts are thus compared after the
    // other one has been on screen, which shows any height or place carried over.
    e->onPreviousClicked();
    EXPECT_EQ(look(), plainFirst);
    e->onNextClicked();
    EXPECT_EQ(look(), wrappedFirst);
}

TEST_F(InteractiveKindsTest, DragBlanksSavedResultIsShownDisabled)
{
    makeTest({{"DT", {}, "A " + kBlank}});
    blankRows(101, {{"a", 1}, {"b", 0}});
    // Row 1 is blank 1, and AnsSel 2 points at row 2, so the slot must show "b", a wrong answer,
    // and not the right one, "a".
    db().execute("UPDATE dragdroptype SET AnsSel = 2 WHERE QID = 101 AND AnsSrNo = 1");
    // The view is set before the window opens, so the first display is already the locked one.
    session().view = quillor::startup::ExamView::SavedResult;
    ExamWindow* e = openExam();
    auto& p = shown<DragBlanksPresenter>(e);
    EXPECT_EQ(p.slot(0)->text(), "b");
    EXPECT_FALSE(p.slot(0)->isEnabled());
    EXPECT_FALSE(p.option(0)->isEnabled());
    EXPECT_FALSE(p.line(0)->isEnabled());
    EXPECT_FALSE(p.note1()->isEnabled());
}

TEST(OptionOrder, ANewOrderIsAStoredPermutationOfTheOptionNumbersWhateverTheyAre)
{
    struct Case {
        const char* name;
        std::vector<OptionRow> rows;
        std::vector<int> numbers;   // the numbers the new order must hold
    };
    // The order holds the numbers that are really there, each once. With a gap, {1, 4} must not
    // become {1, 2}, and the number 2 given twice appears once, so three rows yield an order of
    // two. The second value of each row is 0, which means no order is stored yet.
    const Case cases[] = {
        {"from 1", {{1, 0}, {2, 0}, {3, 0}}, {1, 2, 3}},
        {"from 3", {{3, 0}, {4, 0}, {5, 0}}, {3, 4, 5}},
        {"with a gap", {{1, 0}, {4, 0}}, {1, 4}},
        {"a number twice", {{1, 0}, {2, 0}, {2, 0}}, {1, 2}},
        {"one option", {{7, 0}}, {7}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Several seeds give different draws that can still be repeated. The rule has to hold for
        // the draw in general, not for one lucky order.
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            quillor::bank::reseedForTesting(seed);
            std::vector<std::pair<int, int>> stored;
            auto order = optionOrder(c.rows, [&](int place, int number) { stored.emplace_back(place, number); });
            ASSERT_EQ(stored.size(), order.size());
            // Places are counted from 1 but the vector from 0. An order of 2, 1, 3 has to be
            // handed to the callback as (1, 2), (2, 1), (3, 3).
            for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_EQ(stored[i], std::make_pair(static_cast<int>(i + 1), order[i]));
            // Sorting destroys the drawn order, so it comes after the comparison with the stored
            // pairs.
            std::sort(order.begin(), order.end());
            EXPECT_EQ(order, c.numbers);
        }
    }
}

TEST(OptionOrder, AStoredOrderIsTakenAsItIsAndNothingIsStored)
{
    int stores = 0;
    // The second value of a row is the option number shown at that row's place, not the place of
    // that row's option. {1, 3}, {2, 1}, {3, 2} therefore reads 3, 1, 2; taken the other way round
    // it would be 2, 3, 1.
    const auto order = optionOrder({{1, 3}, {2, 1}, {3, 2}}, [&](int, int) { ++stores; });
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(stores, 0);
    EXPECT_TRUE(optionOrder({}, [&](int, int) { ++stores; }).empty());
}

// ================================================================ fill in the blank on text

TEST_F(InteractiveKindsTest, FillTextRoundTripStoresTextsExactlyAsTyped)
{
    makeTest({{"F1", {}, "Command: " + kBlank + kCrLf + "Name: " + kBlank + "." + kCrLf + "Other: " + kBlank}, kSingle});
    fillRows("FillNBlankType1", "AnsCtlVisible", 101, {"show ip route", "it's", "x"});
    ExamWindow* e = openExam();
    auto& p = shown<FillTextPresenter>(e);
    ASSERT_EQ(p.boxCount(), 3);
    // Only the start and the end of the line are checked, because the room may be more than 25
    // no-break spaces when the box needs it.
    EXPECT_TRUE(p.line(1)->text().startsWith("Name: " + kRoom));
    EXPECT_TRUE(p.line(1)->text().endsWith(QChar(0x00A0) + QStringLiteral(".")));
    EXPECT_EQ(p.box(0)->text(), "");   // nothing stored yet (Null)
    // The capitals differ from the answer "show ip route" on purpose, and the quotes would break a
    // statement built by joining text. Both must be stored letter for letter.
    p.box(0)->setText("SHOW IP ROUTE");
    p.box(1)->setText("it's \"quoted\"");
    e->onNextClicked();
    EXPECT_EQ(typed("FillNBlankType1", 101, 1), "SHOW IP ROUTE");
    EXPECT_EQ(typed("FillNBlankType1", 101, 2), "it's \"quoted\"");
    EXPECT_EQ(typed("FillNBlankType1", 101, 3), "");   // an empty box is an empty text
    EXPECT_EQ(flag(101, "Attempted"), 1);
    e->onPreviousClicked();
    auto& again = shown<FillTextPresenter>(e);
    EXPECT_EQ(again.box(1)->text(), "it's \"quoted\"");
}

// The characters after a blank stay in sight: the room left in the line is
// as wide as the box in the line's own font, whatever its size.
TEST_F(InteractiveKindsTest, FillTextLeavesEachBoxItsWidthInTheLinesFont)
{
    // The first line begins with its box and the second has text before it, so the room is tested
    // from the line's edge and from the middle.
    const std::string text = kBlank + "x and more" + kCrLf + "Name: " + kBlank + ".";
    makeTest({{"F1", {}, text}, {"F1", {}, text}});
    fillRows("FillNBlankType1", "AnsCtlVisible", 101, {"a", "b"});
    fillRows("FillNBlankType1", "AnsCtlVisible", 102, {"a", "b"});
    ExamWindow* e = openExam();
    bool forward = true;
    for (const double points : {7.0, 9.75, 11.25, 14.0}) {
        SCOPED_TRACE(points);
        // The template line gives its font to every line of the next display.
        tw::setFontSize(shown<FillTextPresenter>(e).line(0), points);
        if (forward) e->onNextClicked();
        else e->onPreviousClicked();
        forward = !forward;
        auto& p = shown<FillTextPresenter>(e);
        // For each line, the first character after its blank. Neither one occurs earlier in its
        // line, so indexOf finds the end of the room.
        const std::pair<int, QChar> after[] = {{0, QLatin1Char('x')}, {1, QLatin1Char('.')}};
        for (const auto& [i, first] : after) {
            const QLabel* line = p.line(i);
            const QLineEdit* box = p.box(i);
            const QString shownText = line->text();
            const qsizetype at = shownText.indexOf(first);
            ASSERT_GT(at, 0) << shownText.toStdString();
            // Where the text after the box begins, and where the box ends.
            const int textAfter = line->x() + QFontMetrics(line->font()).horizontalAdvance(shownText.left(at));
            // QRect::right() is the last pixel inside the box, so the first free pixel is one
            // further.
            EXPECT_GE(textAfter, box->geometry().right() + 1) << "line " << i << ": \"" << shownText.toStdString() << "\"";
            EXPECT_EQ(box->y(), line->y());
        }
        EXPECT_TRUE(p.line(1)->text().startsWith(QStringLiteral("Name: ") + kRoom));
    }
}

TEST_F(InteractiveKindsTest, FillTextEmptyBoxesDoNotMarkTheQuestionAttempted)
{
    makeTest({{"F1", {}, kBlank}, kSingle});
    fillRows("FillNBlankType1", "AnsCtlVisible", 101, {"a"});
    ExamWindow* e = openExam();
    e->onNextClicked();
    // The empty text shows that the save did run. Attempted stays 0 all the same, because no box
    // held any text.
    EXPECT_EQ(typed("FillNBlankType1", 101, 1), "");
    EXPECT_EQ(flag(101, "Attempted"), 0);
}

TEST_F(InteractiveKindsTest, FillTextShowAnsOnOffAndSavedView)
{
    makeTest({{"F1", {}, kBlank + " " + kBlank}});
    fillRows("FillNBlankType1", "AnsCtlVisible", 101, {"one", "two"});
    ExamWindow* e = openExam();
    auto& p = shown<FillTextPresenter>(e);
    p.box(0)->setText("typed");
    e->onShowAnswerClicked();
    EXPECT_EQ(p.box(0)->text(), "one");
    EXPECT_EQ(p.box(1)->text(), "two");
    EXPECT_EQ(backColor(p.box(1)), 0xC0FFC0u);
    // Turning the answers off empties the boxes. The word typed before they were shown does not
    // come back.
    e->onShowAnswerClicked();
    EXPECT_EQ(p.box(0)->text(), "");
    EXPECT_EQ(backColor(p.box(0)), 0xFFFFC0u);
    e->unload();

    db().execute("UPDATE FillNBlankType1 SET AnsSel = 'kept' WHERE QID = 101 AND AnsSrNo = 1");
    session().view = quillor::startup::ExamView::SavedResult;
    // The pointer is set again because the first window was unloaded. The new one opens in the
    // saved view and reads the stored text.
    e = openExam();
    auto& saved = shown<FillTextPresenter>(e);
    EXPECT_EQ(saved.box(0)->text(), "kept");
    EXPECT_TRUE(saved.box(0)->isReadOnly());
    EXPECT_FALSE(saved.box(1)->isEnabled());
}

// ================================================================ fill in the blank on a picture

class FillPictureTest : public InteractiveKindsTest {
protected:
    // Each box is given as top, left, height, width, in twips. Note that the hotspot tests' area
    // starts with left instead.
    void picture(int qid, const std::string& path, std::vector<std::tuple<int, int, int, int>> boxes)
    {
        db().execute("INSERT INTO Type1ImagePath (Qid, ImgPathType1) VALUES (?, ?)", {qid, path});
        // The picture's row supplies its size, 6000 wide and 3000 high. Its stored place of 0, 0
        // is not where it ends up: the picture is put right below the question text.
        db().execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                     "VALUES (?, 'PictureBox', 1, 0, 0, 3000, 6000)",
                     {qid});
        for (const auto& [top, left, h, w] : boxes)
            db().execute("INSERT INTO Coordinates1 (Qid, Ctltype, CtlVisible, CtlTop, CtlLeft, CtlHeight, CtlWidth) "
                         "VALUES (?, 'TextBox', 1, ?, ?, ?, ?)",
                         {qid, top, left, h, w});
    }
};

TEST_F(FillPictureTest, BoxesStandAtTheirPlacesAndKeepWhatWasTyped)
{
    makeTest({{"F2", {}, "Type the addresses & masks."}, kSingle});
    writePicture("pictures/net.jpg", 400, 200);
    // The stored path has a backslash while the file was written with a forward slash. That no
    // message appears shows that the two meet.
    picture(101, "pictures\\net.jpg", {{300, 450, 375, 1335}, {900, 2000, 375, 1500}});
    fillRows("FillNBlankType2", "CtlVisible", 101, {"10.1.1.1", "O'Brien"});
    ExamWindow* e = openExam();
    auto& p = shown<FillPicturePresenter>(e);
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    EXPECT_EQ(p.questionLabel()->text(), "Type the addresses & masks.");
    EXPECT_EQ(tw::top(p.picture()), tw::top(p.questionLabel()) + tw::height(p.questionLabel()));
    EXPECT_EQ(tw::width(p.picture()), 6000);
    // Two boxes were stored, so indexes 0 and 1 are visible and 2 is hidden. Box 1 comes from
    // {900, 2000, 375, 1500}: top 900, left 2000.
    EXPECT_FALSE(p.box(1)->isHidden());
    EXPECT_TRUE(p.box(2)->isHidden());
    EXPECT_EQ(tw::left(p.box(1)), 2000);
    EXPECT_EQ(tw::top(p.box(1)), 900);
    p.box(1)->setText("O'Brien");
    e->onNextClicked();
    EXPECT_EQ(typed("FillNBlankType2", 101, 1), "");
    EXPECT_EQ(typed("FillNBlankType2", 101, 2), "O'Brien");
    EXPECT_EQ(flag(101, "Attempted"), 1);
    e->onPreviousClicked();
    EXPECT_EQ(shown<FillPicturePresenter>(e).box(1)->text(), "O'Brien");

    e->onShowAnswerClicked();
    EXPECT_EQ(p.box(0)->text(), "10.1.1.1");
    EXPECT_EQ(backColor(p.box(0)), 0xC0FFC0u);
    MessageBoxScript::answer(box::Yes);
    // Reset empties the boxes that were never shown too; box 5 has no row in this question.
    e->onResetClicked();
    EXPECT_EQ(p.box(0)->text(), "");
    EXPECT_EQ(p.box(5)->text(), "");
}

TEST_F(FillPictureTest, AMissingPictureIsNamedAndTheQuestionTextStays)
{
    // No picture file is written here. The one message must name the path, the boxes stay hidden
    // because they have nothing to stand on, and Next must still lead to question 102.
    makeTest({{"F2", {}, "Where is the picture?"}, kSingle});
    picture(101, "pictures\\gone.jpg", {{300, 450, 375, 1335}});
    fillRows("FillNBlankType2", "CtlVisible", 101, {"x"});
    ExamWindow* e = openExam();
    auto& p = shown<FillPicturePresenter>(e);
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_TRUE(MessageBoxScript::lastPrompt().contains("pictures\\gone.jpg"));
    EXPECT_FALSE(p.frame()->isHidden());
    EXPECT_EQ(p.questionLabel()->text(), "Where is the picture?");
    EXPECT_TRUE(p.box(0)->isHidden());
    e->onNextClicked();
    EXPECT_EQ(shownQuestion(), 102);
}

// A question whose picture is missing, or that names none, shows no picture
// of an earlier question under its text.
TEST_F(FillPictureTest, AQuestionWithoutItsPictureShowsNoEarlierPicture)
{
    // The third question gets no row in Type1ImagePath at all, which is a different path through
    // the display than a named file that cannot be found.
    makeTest({{"F2", {}, "With its picture"}, {"F2", {}, "Its file is gone"}, {"F2", {}, "It names none"}});
    writePicture("pictures/net.jpg", 400, 200);
    picture(101, "pictures\\net.jpg", {{300, 450, 375, 1335}});
    picture(102, "pictures\\gone.jpg", {{300, 450, 375, 1335}});
    fillRows("FillNBlankType2", "CtlVisible", 101, {"a"});
    fillRows("FillNBlankType2", "CtlVisible", 102, {"b"});
    ExamWindow* e = openExam();
    auto& p = shown<FillPicturePresenter>(e);
    EXPECT_FALSE(p.picture()->pixmap().isNull());
    e->onNextClicked();
    EXPECT_EQ(p.questionLabel()->text(), "Its file is gone");
    EXPECT_TRUE(p.picture()->pixmap().isNull());
    // Going back proves that the picture loads again after a display without one. The two Next
    // clicks then pass the second question and reach the third.
    e->onPreviousClicked();
    EXPECT_FALSE(p.picture()->pixmap().isNull());
    e->onNextClicked();
    e->onNextClicked();
    EXPECT_EQ(p.questionLabel()->text(), "It names none");
    EXPECT_TRUE(p.picture()->pixmap().isNull());
}

TEST_F(FillPictureTest, AThirteenthBoxIsReportedAfterTwelveArePlaced)
{
    makeTest({{"F2", {}, "Many boxes"}});
    writePicture("p.jpg", 100, 100);
    std::vector<std::tuple<int, int, int, int>> boxes;
    for (int i = 0; i < 13; ++i) boxes.emplace_back(i * 200, 0, 200, 600);
    picture(101, "p.jpg", boxes);
    ExamWindow* e = openExam();
    auto& p = shown<FillPicturePresenter>(e);
    // Index 11 is the twelfth box. The thirteenth is reported once and ends the placing, so the
    // boxes before it stay in view.
    EXPECT_FALSE(p.box(11)->isHidden());
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_NE(tw::width(p.picture()), 6000);   // the size step did not run
}

// ================================================================ hotspot

class HotspotTest : public InteractiveKindsTest {
protected:
    // The area is left, top, right, bottom. The last two go into the columns CtlWidth and
    // CtlHeight, which in an 'Image' row hold the right and lower edges and not a size. In the
    // 'PictureBox' row the same columns are a true width and height.
    void hotspot(int qid, int pictureHeight = 3000, std::tuple<int, int, int, int> area = {1000, 500, 2000, 1500})
    {
        writePicture("pictures/hs.jpg", 300, 200);
        writePicture("Imageicon.jpg", 24, 24);
        db().execute("INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlWidth, CtlHeight) VALUES (?, 'PictureBox', 'pictures\\hs.jpg', 4500, ?)",
                     {qid, pictureHeight});
        const auto [l, t, r, b] = area;
        db().execute("INSERT INTO ImgCoord (QID, CtlType, CtlLeft, CtlTop, CtlWidth, CtlHeight) VALUES (?, 'Image', ?, ?, ?, ?)",
                     {qid, l, t, r, b});
    }
    // The judgement is written with the marker when the question is left, so this is meaningful
    // only after Next.
    int verdict(int qid) { return count("SELECT AnsCor FROM HsIconCoord WHERE QID = ?", {qid}); }
};

TEST_F(HotspotTest, TheMarkersTopLeftCornerIsJudgedWithInclusiveEdges)
{
    struct Case {
        int x, y;
        bool right;
    };
    // Area: left 1000, top 500, right edge 2000, bottom edge 1500.
    const Case cases[] = {{1000, 500, true},  {2000, 1500, true}, {1500, 1000, true}, {999, 1000, false},
                          {2001, 1000, false}, {1500, 499, false}, {1500, 1501, false}, {1990, 1490, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        makeTest({{"HS", {}, "Click it"}, kSingle});
        hotspot(101);
        ExamWindow* e = openExam();
        auto& p = shown<HotspotPresenter>(e);
        p.pressOnPicture(c.x, c.y);
        // The cases differ by one twip, less than a pixel. The place must be kept in twips, or 999
        // and 1000 would be judged alike.
        EXPECT_EQ(tw::left(p.marker()), c.x);
        e->onNextClicked();
        EXPECT_EQ(verdict(101), c.right ? 1 : 0);
        EXPECT_EQ(count("SELECT CtlLeft FROM HsIconCoord WHERE QID = 101"), c.x);
        EXPECT_EQ(count("SELECT CtlPath = 'Imageicon.jpg' FROM HsIconCoord WHERE QID = 101"), 1);
        EXPECT_EQ(flag(101, "Attempted"), 1);
        e->unload();
    }
}

TEST_F(HotspotTest, AMissingPictureIsNamedAndTheQuestionCanBeLeft)
{
    makeTest({{"HS", {}, "Click the router"}, kSingle});
    db().execute("INSERT INTO ImgCoord (QID, CtlType, CtlPath, CtlWidth, CtlHeight) VALUES (101, 'PictureBox', 'pictures\\none.jpg', 4500, 3000)");
    ExamWindow* e = openExam();
    auto& p = shown<HotspotPresenter>(e);
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "53 - File not found: pictures\\none.jpg");
    EXPECT_EQ(p.questionLabel()->text(), "Click the router");
    EXPECT_FALSE(p.frame()->isHidden());
    e->onNextClicked();
    EXPECT_EQ(shownQuestion(), 102);
}

TEST_F(HotspotTest, AnAreaWrittenAsAWidthAcceptsNoPress)
{
    makeTest({{"HS", {}, "Click it"}, kSingle});
    // Written as a size, 400 is read as the right edge, left of the left edge 1000. No x is both
    // at least 1000 and at most 400, so even a press on the corner itself is wrong.
    hotspot(101, 3000, {1000, 500, 400, 300});
    ExamWindow* e = openExam();
    shown<HotspotPresenter>(e).pressOnPicture(1000, 500);
    e->onNextClicked();
    EXPECT_EQ(verdict(101), 0);
}

TEST_F(HotspotTest, MarkerRoundTripShowAnsResetAndLeavingWithoutAMarker)
{
    makeTest({{"HS", {}, "Click it"}, kSingle});
    hotspot(101);
    ExamWindow* e = openExam();
    auto& p = shown<HotspotPresenter>(e);
    EXPECT_TRUE(p.marker()->isHidden());
    // A right-button press on the picture places the marker as a left-button one does.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 30), QPointF(20, 30), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // The event is in pixels and the marker's place in twips: 20 times 15 is 300, and 30 times 15
    // is 450. sendEvent returns after the handler has run, so the checks can follow at once.
    QCoreApplication::sendEvent(p.picture(), &press);
    EXPECT_FALSE(p.marker()->isHidden());
    EXPECT_EQ(tw::left(p.marker()), 300);
    EXPECT_EQ(tw::top(p.marker()), 450);
    e->onNextClicked();
    // The marker comes back from its stored row, so the same place proves the save and the reading
    // together.
    e->onPreviousClicked();
    EXPECT_FALSE(p.marker()->isHidden());
    EXPECT_EQ(tw::left(p.marker()), 300);
    EXPECT_EQ(tw::top(p.marker()), 450);

    MessageBoxScript::answer(box::Yes);
    // Reset takes the marker away on screen only. Its stored row goes when the question is left
    // without a marker.
    e->onResetClicked();
    EXPECT_TRUE(p.marker()->isHidden());
    e->onNextClicked();
    EXPECT_EQ(count("SELECT count(*) FROM HsIconCoord WHERE QID = 101"), 0);
    EXPECT_EQ(flag(101, "Attempted"), 1);   // stays from the first save

    e->onPreviousClicked();
    e->onShowAnswerClicked();
    // The shown answer puts the marker on the area's top left corner. As the edges count as
    // inside, saving that place is judged right.
    EXPECT_EQ(tw::left(p.marker()), 1000);
    EXPECT_EQ(tw::top(p.marker()), 500);
    e->onNextClicked();   // Show Ans still on: the shown place is saved, and right
    EXPECT_EQ(verdict(101), 1);
}

TEST_F(HotspotTest, ATallPictureScrollsAndTheSavedViewTakesNoPress)
{
    makeTest({{"HS", {}, "Scroll & click"}});
    // A picture 6000 twips high does not fit the frame, which brings up the scroll bar.
    hotspot(101, 6000);
    db().execute("INSERT INTO HsIconCoord (CtlName, CtlType, CtlTop, CtlLeft, CtlWidth, CtlHeight, QID, CtlPath, AnsCor) "
                 "VALUES ('Pichsicon', 'PictureBox', 700, 1200, 360, 360, 101, 'Imageicon.jpg', 1)");
    session().view = quillor::startup::ExamView::SavedResult;
    ExamWindow* e = openExam();
    auto& p = shown<HotspotPresenter>(e);
    EXPECT_EQ(p.questionLabel()->text(), "Scroll & click");
    EXPECT_FALSE(p.questionLabel()->isEnabled());
    EXPECT_FALSE(p.marker()->isHidden());
    EXPECT_EQ(tw::left(p.marker()), 1200);
    ASSERT_FALSE(p.scrollBar()->isHidden());
    EXPECT_EQ(p.scrollBar()->maximum(), tw::top(p.picture()) + tw::height(p.picture()));
    const int labelTop = tw::top(p.questionLabel());
    // 720 twips are 48 whole pixels. Label and picture move together, so the picture still begins
    // where the label ends.
    p.scrollBar()->setValue(720);
    EXPECT_EQ(tw::top(p.questionLabel()), labelTop - 720);
    EXPECT_EQ(tw::top(p.picture()), tw::top(p.questionLabel()) + tw::height(p.questionLabel()));
    // The press must be ignored in this view: the marker keeps its stored left edge of 1200
    // instead of moving to 10.
    p.pressOnPicture(10, 10);
    EXPECT_EQ(tw::left(p.marker()), 1200);
}

// ================================================================ tree view

class TreeViewTest : public InteractiveKindsTest {
protected:
    // Top node 1 with second-level nodes 2 ("Layer A") and 3 ("Layer B");
    // answers 1 and 3 belong under node 2, answer 2 under node 3.
    void tree(int qid)
    {
        db().execute("INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (?, 0, 1, 'Model'), (?, 1, 2, 'Layer A'), "
                     "(?, 1, 3, 'Layer B')",
                     {qid, qid, qid});
        db().execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (?, 1, 2, 'one'), (?, 2, 3, 'two'), "
                     "(?, 3, 2, 'three')",
                     {qid, qid, qid});
    }
    // Rows of the list count from 0 and answer ids from 1, so row 0 is answer 1 ("one") and row 2
    // is answer 3.
    void pick(TreeViewPresenter& p, int row) { p.answerList()->setCurrentRow(row); }
    int rows(int qid) { return count("SELECT count(*) FROM TvwAnsSelected WHERE Qid = ?", {qid}); }
};

TEST_F(TreeViewTest, TheTreeAndTheListAreBuiltFromTheBank)
{
    makeTest({{"TW", {}, "Place them"}});
    tree(101);
    ExamWindow* e = openExam();
    auto& p = shown<TreeViewPresenter>(e);
    // A key carries the node's id: "RC1" is top node 1, "P2" and "P3" are the second-level nodes 2
    // and 3. A placed answer adds its own id, so "P2CH1" is answer 1 under node 2.
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P3"}));
    EXPECT_TRUE(p.node("RC1")->isExpanded());
    EXPECT_EQ(p.node("P3")->text(0), "Layer B");
    ASSERT_EQ(p.answerList()->count(), 3);
    EXPECT_EQ(p.answerList()->item(2)->text(), "three");
    EXPECT_EQ(tw::top(p.tree()), tw::top(p.questionLabel()) + tw::height(p.questionLabel()) + 100);
}

// Node names are readable in full: the column is as wide as the longest
// name (the tree scrolls sideways when that is wider than the tree), and
// every node shows its whole name as a tooltip.
TEST_F(TreeViewTest, NodeNamesAreReadableInFull)
{
    makeTest({{"TW", {}, "Place the addresses"}});
    db().execute("INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (101, 0, 1, 'TCP/IP model and its layers'), "
                 "(101, 1, 2, 'Global unicast addresses of IPv6'), (101, 1, 3, 'Link-local addresses of IPv6')");
    db().execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (101, 1, 2, '2001:db8::1'), "
                 "(101, 2, 3, 'fe80::1')");
    ExamWindow* e = openExam();
    auto& p = shown<TreeViewPresenter>(e);
    QTreeWidget* tree = p.tree();
    // Items under a closed node have no rectangle to measure, so the tree is opened fully, and the
    // pending events are handled before the layout is read.
    tree->expandAll();
    QApplication::processEvents();
    const QFontMetrics fm(tree->font());
    for (const QString& key : p.keys()) {
        const QTreeWidgetItem* item = p.node(key);
        EXPECT_EQ(item->toolTip(0), item->text(0)) << key.toStdString();
        // The item's cell holds its whole text after its indentation and picture.
        const QRect cell = tree->visualItemRect(item);
        // cell.left() already includes the indentation, so what remains of the column from there
        // is the room for the name.
        EXPECT_GE(tree->columnWidth(0) - cell.left(), fm.horizontalAdvance(item->text(0))) << key.toStdString();
    }
    if (tree->columnWidth(0) > tree->viewport()->width()) EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0);
}

TEST_F(TreeViewTest, AddAndRemoveFollowTheRememberedNode)
{
    struct Step {
        const char* action;   // "click <key>", "pick <row>", "unpick", "add", "remove"
    };
    struct Case {
        const char* name;
        std::vector<const char*> steps;
        QStringList keys;
    };
    // Adding needs a remembered second-level node and a picked answer; without either one the tree
    // stays as it was. The pick outlasts an add, so "click P3, add" places the same answer again
    // under another node. Adding the same pair twice leaves one "P2CH1".
    const Case cases[] = {
        {"add under a second-level node", {"click P2", "pick 0", "add"}, {"RC1", "P2", "P2CH1", "P3"}},
        {"nothing under a top-level node", {"click RC1", "pick 0", "add"}, {"RC1", "P2", "P3"}},
        {"nothing before any click", {"pick 0", "add"}, {"RC1", "P2", "P3"}},
        {"nothing without a picked answer", {"click P2", "add"}, {"RC1", "P2", "P3"}},
        {"twice the same gives one node", {"click P2", "pick 0", "add", "add"}, {"RC1", "P2", "P2CH1", "P3"}},
        {"one answer under two nodes", {"click P2", "pick 0", "add", "click P3", "add"}, {"RC1", "P2", "P2CH1", "P3", "P3CH1"}},
        {"nothing under a placed answer", {"click P2", "pick 0", "add", "click P2CH1", "pick 1", "add"}, {"RC1", "P2", "P2CH1", "P3"}},
        {"remove a placed answer", {"click P2", "pick 0", "add", "click P2CH1", "remove"}, {"RC1", "P2", "P3"}},
        {"remove with a node remembered forgets it", {"click P2", "remove", "pick 0", "add"}, {"RC1", "P2", "P3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeTest({{"TW", {}, "Place them"}});
        tree(101);
        ExamWindow* e = openExam();
        auto& p = shown<TreeViewPresenter>(e);
        // A remembered node could stay on from the case before. Clicking no node and then removing
        // clears it, which the case "nothing before any click" depends on.
        p.nodeClicked(QString());
        p.removeClicked();   // start without a remembered node
        for (const QString step : c.steps) {
            // Everything after the first space: "click P2CH1" gives "P2CH1", "pick 1" gives "1",
            // and "add" gives an empty text.
            const QString arg = step.section(' ', 1);
            if (step.startsWith("click")) p.nodeClicked(arg);
            else if (step.startsWith("pick")) pick(p, arg.toInt());
            else if (step == "add") p.addClicked();
            else if (step == "remove") p.removeClicked();
        }
        EXPECT_EQ(p.keys(), c.keys);
        e->unload();
    }
}

TEST_F(TreeViewTest, PlacedAnswersRoundTripAndAStaleKeyOrUnknownAnswerIsSkipped)
{
    makeTest({{"TW", {}, "Place them"}, {"TW", {}, "Another tree"}});
    tree(101);
    tree(102);
    ExamWindow* e = openExam();
    auto& p = shown<TreeViewPresenter>(e);
    // Answer 2 is placed before answer 1, both under node 3. The last click leaves "P3CH1"
    // remembered when the question changes.
    p.nodeClicked("P3");
    pick(p, 1);
    p.addClicked();
    pick(p, 0);
    p.addClicked();
    p.nodeClicked("P3CH1");
    e->onNextClicked();
    EXPECT_EQ(rows(101), 2);
    EXPECT_EQ(flag(101, "Attempted"), 1);
    // The remembered key names a node of the previous tree: nothing happens.
    p.removeClicked();
    // The second tree has no such node, though it has the same ids. A key that finds nothing must
    // be passed over by click, add and remove alike.
    p.nodeClicked("P3CH2");
    p.addClicked();
    p.removeClicked();
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P3"}));

    // The bank has no answer 99. Coming back must skip this row and still place the other two, in
    // the order they were added and not by their ids.
    db().execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (101, 2, 99)");
    e->onPreviousClicked();
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P3", "P3CH2", "P3CH1"}));
    EXPECT_EQ(p.node("P3CH1")->text(0), "one");
}

TEST_F(TreeViewTest, ShowAnsResetAndSaving)
{
    makeTest({{"TW", {}, "Place them"}, kSingle});
    tree(101);
    ExamWindow* e = openExam();
    auto& p = shown<TreeViewPresenter>(e);
    // Answer 1 belongs under node 2, so this placement is wrong. Show Ans must take it out as well
    // as put in the right ones.
    p.nodeClicked("P3");
    pick(p, 0);
    p.addClicked();
    e->onShowAnswerClicked();
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P2CH1", "P2CH3", "P3", "P3CH2"}));
    e->onShowAnswerClicked();
    // Turning the answers off leaves a bare tree; the earlier wrong placement is not restored.
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P3"}));

    p.nodeClicked("P2");
    pick(p, 0);
    p.addClicked();
    MessageBoxScript::answer(box::Yes);
    e->onResetClicked();   // a confirmed Reset takes the placed answers out
    EXPECT_EQ(p.keys(), (QStringList{"RC1", "P2", "P3"}));
    e->onNextClicked();
    EXPECT_EQ(rows(101), 0);
    EXPECT_EQ(flag(101, "Attempted"), 0);

    e->onPreviousClicked();
    e->onShowAnswerClicked();
    e->onNextClicked();   // what Show Ans placed is saved: exactly the right places
    // The join finds answers stored under their right node. Three matches alone would allow extra
    // rows, so the total is checked to be three as well.
    EXPECT_EQ(count("SELECT count(*) FROM NodeAns n JOIN TvwAnsSelected t ON t.Qid = n.QId AND t.AnsId = n.AnsId "
                    "AND t.LinkNodeid = n.LinkNodeId WHERE n.QId = 101"),
              3);
    EXPECT_EQ(rows(101), 3);
}

TEST_F(TreeViewTest, TheSavedViewTakesNoInput)
{
    makeTest({{"TW", {}, "Place them"}});
    tree(101);
    db().execute("INSERT INTO TvwAnsSelected (Qid, LinkNodeid, AnsId) VALUES (101, 3, 2)");
    session().view = quillor::startup::ExamView::SavedResult;
    ExamWindow* e = openExam();
    auto& p = shown<TreeViewPresenter>(e);
    EXPECT_NE(p.node("P3CH2"), nullptr);
    EXPECT_FALSE(p.tree()->isEnabled());
    EXPECT_FALSE(p.addButton()->isEnabled());
    EXPECT_FALSE(p.questionLabel()->isEnabled());
}

// ================================================================ matching

class MatchingTest : public InteractiveKindsTest {
protected:
    // Three targets and their options, plus one extra option (row 4).
    void ports(int qid)
    {
        // Row 4 is an option without a target: "443" can be dropped, but is right nowhere.
        matchRow(qid, 1, "22", "SSH");
        matchRow(qid, 2, "23", "Telnet");
        matchRow(qid, 3, "80", "HTTP");
        matchRow(qid, 4, "443", "NA", 1, 0, 0);
    }
    int optionShowing(MatchingPresenter& p, const QString& text)
    {
        // Hidden labels are skipped because they stand for no offered option. The result is -1
        // when the text is not offered, so callers should ask only for texts that are.
        for (int i = 0; i < MatchingPresenter::kLabels; ++i)
            if (!p.option(i)->isHidden() && p.option(i)->text() == text) return i;
        return -1;
    }
};

TEST_F(MatchingTest, OptionsKeepTheirDrawnOrderForTheWholeTest)
{
    makeTest({{"DT2", {}, "Match the ports"}, kSingle});
    ports(101);
    ExamWindow* e = openExam();
    auto& p = shown<MatchingPresenter>(e);
    EXPECT_EQ(p.optionCount(), 4);
    EXPECT_EQ(p.targetCount(), 3);
    EXPECT_EQ(p.target(0)->toolTip(), "Please click to view the original value");
    QStringList order;
    for (int i = 0; i < 4; ++i) order << p.option(i)->text();
    // The draw is stored for all four options, the extra one included. Unlike drag into blanks,
    // leaving the question does not clear it, so the labels read the same on return.
    EXPECT_EQ(count("SELECT count(*) FROM DragNDrop WHERE QId = 101 AND AnsRand <> 0"), 4);
    e->onNextClicked();
    e->onPreviousClicked();
    QStringList again;
    for (int i = 0; i < 4; ++i) again << p.option(i)->text();
    EXPECT_EQ(again, order);
    // One size for every label; the targets start level with the options.
    EXPECT_EQ(tw::width(p.option(0)), tw::width(p.target(2)));
    EXPECT_EQ(tw::top(p.option(0)), tw::top(p.target(0)));
    EXPECT_EQ(tw::top(p.target(0)), tw::top(p.questionLabel()) + tw::height(p.questionLabel()) + 250);
}

TEST_F(MatchingTest, DropsAreSavedAndJudgedAtOnce)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, QString>> drops;   // target, option text
        std::vector<int> stored;                       // AnsSel of rows 1..4
        bool incorrect;
        bool attempted;
    };
    // A target's row stores the row number of the option dropped on it: "443" on the second target
    // stores 4. Anything short of all targets right is incorrect, even an untouched question,
    // which is still not attempted. Row 4 has no target and stays 0. A second drop on a target
    // takes the place of the first.
    const Case cases[] = {
        {"all right", {{0, "22"}, {1, "23"}, {2, "80"}}, {1, 2, 3, 0}, false, true},
        {"one wrong", {{0, "22"}, {1, "443"}, {2, "80"}}, {1, 4, 3, 0}, true, true},
        {"partly filled", {{0, "22"}}, {1, 0, 0, 0}, true, true},
        {"nothing", {}, {0, 0, 0, 0}, true, false},
        {"a drop replaces the first", {{0, "23"}, {0, "22"}, {1, "23"}, {2, "80"}}, {1, 2, 3, 0}, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        makeTest({{"DT2", {}, "Match the ports"}, kSingle});
        ports(101);
        ExamWindow* e = openExam();
        auto& p = shown<MatchingPresenter>(e);
        for (const auto& [target, text] : c.drops) p.dropOnTarget(target, optionShowing(p, text));
        e->onNextClicked();
        for (std::size_t n = 0; n < c.stored.size(); ++n) EXPECT_EQ(sel("DragNDrop", 101, static_cast<int>(n + 1)), c.stored[n]);
        EXPECT_EQ(flag(101, "Incorrect"), c.incorrect ? 1 : 0);
        EXPECT_EQ(flag(101, "Attempted"), c.attempted ? 1 : 0);
        e->unload();
    }
}

TEST_F(MatchingTest, ARepeatedOptionTextIsOfferedOnceAndRightForEachOfItsTargets)
{
    makeTest({{"DT2", {}, "Encapsulations"}, kSingle});
    matchRow(101, 1, "PPP", "CHAP");
    matchRow(101, 2, "HDLC", "Default");
    // This row offers no option of its own, so two labels serve three targets.
    matchRow(101, 3, "PPP", "Multilink", 0, 1, 1);
    ExamWindow* e = openExam();
    auto& p = shown<MatchingPresenter>(e);
    EXPECT_EQ(p.optionCount(), 2);
    p.dropOnTarget(0, optionShowing(p, "PPP"));
    p.dropOnTarget(1, optionShowing(p, "HDLC"));
    p.dropOnTarget(2, optionShowing(p, "PPP"));
    e->onNextClicked();
    // The dropped label came from row 1, but the third row carries the same text. The drop
    // therefore counts as option 3, and the question is right.
    EXPECT_EQ(sel("DragNDrop", 101, 3), 3);
    EXPECT_EQ(flag(101, "Incorrect"), 0);
}

TEST_F(MatchingTest, ShowAnsResetPressAndColours)
{
    makeTest({{"DT2", {}, "Match the ports"}, kSingle});
    ports(101);
    ExamWindow* e = openExam();
    auto& p = shown<MatchingPresenter>(e);
    // An empty target shows its own text and a filled one the option's text, in a different
    // colour. That is why pressing is needed to see what a filled target was.
    p.dropOnTarget(1, optionShowing(p, "22"));
    EXPECT_EQ(backColor(p.target(1)), 0xC0C0C0u);
    EXPECT_EQ(backColor(p.target(0)), 0xE0E0E0u);
    // Pressing a target shows its own text until the button goes up.
    p.pressTarget(1);
    EXPECT_EQ(p.target(1)->text(), "Telnet");
    p.releaseTarget(1);
    EXPECT_EQ(p.target(1)->text(), "22");
    // A passing drag leaves a target light grey; a drop on the frame puts the colours back.
    p.optionOverTarget(1, 0, DropTargetLabel::Over::Leave, 0, 0);
    EXPECT_EQ(backColor(p.target(1)), 0xE0E0E0u);
    p.dropOnFrame();
    EXPECT_EQ(backColor(p.target(1)), 0xC0C0C0u);

    e->onShowAnswerClicked();
    EXPECT_EQ(p.target(0)->text(), "22");
    EXPECT_EQ(backColor(p.target(2)), 0xC0FFC0u);
    e->onShowAnswerClicked();
    // With the answers off, the targets show their own texts again and hold nothing. The earlier
    // "22" is gone from the screen, and no AnsSel is left in the table.
    EXPECT_EQ(p.target(1)->text(), "Telnet");
    EXPECT_EQ(p.targetTag(1), 0);
    EXPECT_EQ(count("SELECT count(*) FROM DragNDrop WHERE QId = 101 AND AnsSel <> 0"), 0);

    e->onShowAnswerClicked();
    e->onNextClicked();   // leaving while shown stores every pair as matched
    EXPECT_EQ(flag(101, "Incorrect"), 0);
    EXPECT_EQ(count("SELECT count(*) FROM DragNDrop WHERE QId = 101 AND AnsCor = 1 AND AnsSel = AnsSrNo"), 3);
}

TEST_F(MatchingTest, ReviewIncorrectViewShowsTheRightPairsAndTheExplanation)
{
    makeTest({{"DT2", {}, "Match the ports", "SSH is 22."}});
    ports(101);
    // Target 1 is given option 2 and is wrong, target 2 is given option 2 and is right. The first
    // two targets must therefore come up in two different colours.
    db().execute("UPDATE DragNDrop SET AnsSel = 2 WHERE QId = 101 AND AnsSrNo = 1");
    db().execute("UPDATE DragNDrop SET AnsSel = 2 WHERE QId = 101 AND AnsSrNo = 2");
    // The flag makes the question one of those that reviewIncorrect shows.
    db().execute("UPDATE QuestIds SET Incorrect = 1");
    session().view = quillor::startup::ExamView::ReviewIncorrect;
    ExamWindow* e = openExam();
    e->reviewIncorrect();
    auto& p = shown<MatchingPresenter>(e);
    EXPECT_EQ(backColor(p.target(0)), 0xC0C0FFu);
    EXPECT_EQ(backColor(p.target(1)), 0xC0FFC0u);
    EXPECT_FALSE(p.target(0)->isEnabled());
    EXPECT_FALSE(p.option(0)->isEnabled());
    EXPECT_FALSE(p.note()->isHidden());
    EXPECT_EQ(p.note()->text(), "Correct answer for this particular question is displayed on the left.");
    ASSERT_EQ(p.copyCount(), 4);   // every option row, the extra option included
    // The copies are numbered from 1, like the rows, while option() and target() count from 0.
    // optionCopy(4) is thus the extra option in row 4.
    EXPECT_EQ(p.optionCopy(4)->text(), "443");
    EXPECT_EQ(p.targetCopy(1)->text(), "SSH");
    EXPECT_EQ(tw::top(p.optionCopy(1)), tw::top(p.note()) + tw::height(p.note()) + 300);
    EXPECT_EQ(p.explanation()->text(), "Explanation\r\nSSH is 22.");
    EXPECT_EQ(tw::top(p.explanation()), tw::top(p.optionCopy(4)) + tw::height(p.optionCopy(4)) + 100);
    // A font change reaches the review parts, which are placed again at the display's gaps.
    const double size = tw::fontSize(p.note());
    e->onIncreaseFont();
    EXPECT_DOUBLE_EQ(tw::fontSize(p.note()), size + 1);
    EXPECT_DOUBLE_EQ(tw::fontSize(p.targetCopy(2)), size + 1);
    EXPECT_DOUBLE_EQ(tw::fontSize(p.explanation()), size + 1);
    EXPECT_EQ(tw::height(p.optionCopy(1)), p.labelHeight());
    EXPECT_EQ(tw::top(p.optionCopy(1)), tw::top(p.note()) + tw::height(p.note()) + 300);
    EXPECT_EQ(tw::top(p.explanation()), tw::top(p.optionCopy(4)) + tw::height(p.optionCopy(4)) + 100);
    // Clearing twice is harmless.
    p.clear();
    p.clear();
    EXPECT_EQ(p.copyCount(), 0);
    EXPECT_TRUE(p.note()->isHidden());
}

TEST_F(MatchingTest, AReopenedResultThatIsAllRightShowsOnlyTheExplanation)
{
    makeTest({{"DT2", {}, "Match the ports", "NA"}});
    ports(101);
    // Only judged rows are filled. The extra option has AnsCor 0 and keeps AnsSel as it was, which
    // must not make the question wrong.
    db().execute("UPDATE DragNDrop SET AnsSel = AnsSrNo WHERE QId = 101 AND AnsCor = 1");
    session().view = quillor::startup::ExamView::SavedResult;
    ExamWindow* e = openExam();
    auto& p = shown<MatchingPresenter>(e);
    EXPECT_TRUE(p.note()->isHidden());
    EXPECT_EQ(p.copyCount(), 0);
    EXPECT_FALSE(p.explanation()->isHidden());
    // The explanation "NA" stands for none: the label is there but empty, without even its
    // heading.
    EXPECT_EQ(p.explanation()->text(), "");
    EXPECT_FALSE(p.questionLabel()->isEnabled());
    EXPECT_EQ(p.target(1)->text(), "23");
}

TEST_F(MatchingTest, FontStepsResizeTheLabelsAndScrollingClosesTheGaps)
{
    makeTest({{"DT2", {}, "Match the ports"}});
    // Eight pairs are more than the frame can hold, which brings up the scroll bar.
    for (int n = 1; n <= 8; ++n) matchRow(101, n, "option " + std::to_string(n), "target " + std::to_string(n));
    ExamWindow* e = openExam();
    auto& p = shown<MatchingPresenter>(e);
    ASSERT_FALSE(p.scrollBar()->isHidden());
    const int last = p.targetCount() - 1;
    // The range ends 359 twips below the last target.
    EXPECT_EQ(p.scrollBar()->maximum(), tw::top(p.target(last)) + tw::height(p.target(last)) + 359);
    const int height = p.labelHeight();
    e->onIncreaseFont();
    EXPECT_GT(p.labelHeight(), height);
    EXPECT_EQ(tw::height(p.option(0)), p.labelHeight());
    // Scrolling places the labels anew. After going down and back to 0 they stand 225 twips apart
    // at their new height, so no gap or overlap from the font step remains.
    p.scrollBar()->setValue(360);
    p.scrollBar()->setValue(0);
    EXPECT_EQ(tw::top(p.option(1)), tw::top(p.option(0)) + tw::height(p.option(0)) + 225);
}

// ================================================================ every kind

// In the grade window's review of the incorrect questions a question of any
// interactive kind can still be worked on, but leaving it stores nothing.
TEST_F(InteractiveKindsTest, TheReviewOfIncorrectQuestionsStoresNothing)
{
    struct Case {
        const char* kind;
        std::function<void(InteractiveKindsTest&)> rows;
        std::function<void(QuestionPresenter&)> work;
        const char* stored;   // a query over the kind's answer table, unchanged by the visit
    };
    // Each case works through the presenter's handlers, so the F2 and HS cases need no picture
    // rows. The fill-in queries count values that are not Null, so even an empty text written on
    // leaving would show. The two drag queries join the stored numbers, so a change in a single
    // row shows.
    const Case cases[] = {
        {"DT", [](InteractiveKindsTest& t) { t.blankRows(101, {{"a", 1}, {"b", 0}}); },
         [](QuestionPresenter& p) { dynamic_cast<DragBlanksPresenter&>(p).dropOnSlot(0, 0); },
         "SELECT group_concat(AnsSel) FROM dragdroptype"},
        {"F1", [](InteractiveKindsTest& t) { t.fillRows("FillNBlankType1", "AnsCtlVisible", 101, {"a"}); },
         [](QuestionPresenter& p) { dynamic_cast<FillTextPresenter&>(p).box(0)->setText("typed"); },
         "SELECT count(*) FROM FillNBlankType1 WHERE AnsSel IS NOT NULL"},
        {"F2", [](InteractiveKindsTest& t) { t.fillRows("FillNBlankType2", "CtlVisible", 101, {"a"}); },
         [](QuestionPresenter& p) { dynamic_cast<FillPicturePresenter&>(p).box(0)->setText("typed"); },
         "SELECT count(*) FROM FillNBlankType2 WHERE AnsSel IS NOT NULL"},
        {"HS", [](InteractiveKindsTest&) {}, [](QuestionPresenter& p) { dynamic_cast<HotspotPresenter&>(p).pressOnPicture(30, 30); },
         "SELECT count(*) FROM HsIconCoord"},
        {"TW",
         [](InteractiveKindsTest& t) {
             t.db().execute("INSERT INTO NodeQus (Qid, Parentnodeid, Nodeid, NodeName) VALUES (101, 0, 1, 'T'), (101, 1, 2, 'N')");
             t.db().execute("INSERT INTO NodeAns (QId, AnsId, LinkNodeId, NodeAnswer) VALUES (101, 1, 2, 'a')");
         },
         [](QuestionPresenter& p) {
             auto& tv = dynamic_cast<TreeViewPresenter&>(p);
             tv.nodeClicked("P2");
             tv.answerList()->setCurrentRow(0);
             tv.addClicked();
         },
         "SELECT count(*) FROM TvwAnsSelected"},
        {"DT2", [](InteractiveKindsTest& t) { t.matchRow(101, 1, "x", "y"); },
         [](QuestionPresenter& p) { dynamic_cast<MatchingPresenter&>(p).dropOnTarget(0, 0); },
         "SELECT group_concat(AnsSel) FROM DragNDrop"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        makeTest({{c.kind, {}, "Reviewed"}, {c.kind, {}, "Also reviewed"}});
        c.rows(*this);
        db().execute("UPDATE QuestIds SET Incorrect = 1");
        // Read after the rows are in place and before the window opens, so that it differs from
        // the later value only if the visit stored something.
        const std::string before = db().scalar(c.stored).toString();
        session().view = quillor::startup::ExamView::ReviewIncorrect;
        ExamWindow* e = openExam();
        e->reviewIncorrect();
        // Stops here if another kind is on display, as the casts in the work step would throw.
        ASSERT_EQ(e->shownKind().toStdString(), c.kind);
        EXPECT_FALSE(e->showAnswerButton->isEnabled());
        c.work(e->shownPresenter());
        // Next is where the other views save, so the comparison has to come after it.
        e->onNextClicked();
        EXPECT_EQ(db().scalar(c.stored).toString(), before);
        EXPECT_EQ(flag(101, "Attempted"), 0);
        e->endExam();
        // The view belongs to the session and outlives the window, so it is put back before the
        // next case builds its test.
        session().view = quillor::startup::ExamView::Test;
    }
}

} // namespace examtest
