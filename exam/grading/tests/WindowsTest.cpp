// The grading windows on a fixture bank: the grade window's display, saving,
// printing and closing; the saved-results window; the review list with the
// exam window.
#include "BankFixture.h"
#include "GradePrinting.h"
#include "RegisterGradingWindows.h"
#include "SavedResults.h"
#include "kit/ControlKit.h"
#include "ui/TextFit.h"
#include "ui/Units.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include "GradeWindow.h"
#include "SavedResultsWindow.h"
#include "ReviewListWindow.h"

#include "bank/Connection.h"
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ExamWindow.h"
#include "files/Files.h"
#include "registry/Registry.h"
#include "startup/Program.h"
#include "ui/MessageBox.h"
#include "ui/Units.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <cstdlib>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

using namespace quillor::kit;

using namespace platform::ui;
using namespace quillor::grading;
using quillor::grading::testing::BankFixture;
using namespace quillor::startup;

namespace {

// Stands in for a window these tests only need to see shown. Each show event appends the window's
// name to one list shared by all instances, so the record survives the unloading of the window;
// SetUp clears it so that one test's windows do not count in the next.
struct StubWindow : AppWindow {
    static inline std::vector<QString> shown;
    explicit StubWindow(const QString& name) : AppWindow(name) {}
    void showEvent(QShowEvent* e) override
    {
        shown.push_back(windowName());
        AppWindow::showEvent(e);
    }
};

// Counts pages by searching the raw PDF bytes for page objects. A file that is missing or cannot
// be opened leaves the string empty and gives 0, so a caller that must tell "no file" from "no
// pages" has to check that the file exists.
int pdfPages(const std::filesystem::path& pdf)
{
    std::ifstream in(pdf, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string s = ss.str();
    // The character after "/Page" must not be an "s", otherwise the "/Type /Pages" node that
    // groups the pages would be counted as one more page.
    std::regex page("/Type\\s*/Page[^s]");
    return static_cast<int>(std::distance(std::sregex_iterator(s.begin(), s.end(), page), std::sregex_iterator()));
}

// Gives each test its own bank, settings file and session, with the real grading and exam windows
// registered over them. The connection, settings and context refer to one another, so the order in
// SetUp and TearDown matters.
class GradingWindows : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Both switches are static and stay on for the whole suite. Message boxes are then
        // answered from the script, and a test that needs the countdown to move calls the tick
        // handler itself.
        MessageBoxScript::enable();
        WindowTimer::setManual(true);
    }

    void SetUp() override
    {
        bankFx = std::make_unique<BankFixture>();
        connection.adopt(bankFx->shared());
        settings = std::make_unique<platform::Registry>((bankFx->folder() / "settings.ini").string());
        // The context is built over the connection and the settings, so both must be ready first.
        // Registering the windows comes later still, because it takes the context.
        context = std::make_unique<ExamContext>(connection, *settings);
        platform::files::setAppFolder(bankFx->folder());
        MessageBoxScript::clear();
        AppWindow::setModalHook({});
        StubWindow::shown.clear();
        registerGradingWindows(*context);
        quillor::examwindow::registerExamWindow(*context);
        for (const char* n : {"frmLogin", "frmMode", "frmsimultor"})
            windows().registerWindow(n, [n] { return new StubWindow(n); });
        auto& s = session();
        // Fixed values that the expectations rely on: the "&" in the name must show as typed, and
        // the one-digit day, month, minute and second bring out where a display pads with zeros
        // and where it does not.
        s.userName = "user1";
        s.candidateName = "Ann & Co";
        s.examName = "Tarvex Practice Tests";
        s.examDate = QDate(2009, 3, 7);
        s.examTime = QTime(14, 5, 9);
    }

    void TearDown() override
    {
        // The hooks capture local variables of the test body by reference, and those are gone by
        // now. They are dropped before the windows unload so that nothing can call them.
        AppWindow::setModalHook({});
        setPrintDialog({});
        // Windows go before the context and the bank they were registered with. Resetting those
        // first would leave open windows with dangling references while they close.
        windows().unloadAll();
        platform::files::setAppFolder({});
        context.reset();
        bankFx.reset();
    }

    AppState& session() { return context->session; }

    GradeWindow* grade() { return windows().get<GradeWindow>("frmGrade"); }
    // The grade window opened over a stored result with these scores.
    GradeWindow* reopenedGrade(const Scores& scores)
    {
        const StoredResult stored{scores, "Ann & Co", "E", QDate(2010, 1, 1), QTime(9, 0)};
        // The callback holds the local result by reference and the cast relies on "frmGrade" being
        // registered as a GradeWindow. It has to run inside get, before this function returns.
        return windows().get<GradeWindow>("frmGrade", [&stored](AppWindow* w) {
            static_cast<GradeWindow*>(w)->showStoredResult(stored);
        });
    }
    std::vector<QString> prompts()
    {
        std::vector<QString> out;
        for (const auto& b : MessageBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }
    // A Learn Mode test of n questions with `right` of them right.
    void learnTest(int n, int right, int categories = 1)
    {
        // The first `right` questions are answered correctly and the rest wrongly, while
        // categories are dealt out in turn. With 8, 7 and 2, category 1 gets questions 1, 3, 5 and
        // 7, all right, and category 2 gets 2, 4, 6 and 8, of which only 8 is wrong.
        for (int q = 1; q <= n; ++q) bankFx->addAnswered(q, "S", q <= right, 1 + (q - 1) % categories);
    }

    std::unique_ptr<BankFixture> bankFx;
    quillor::bank::Connection connection;
    std::unique_ptr<platform::Registry> settings;
    std::unique_ptr<ExamContext> context;
};

} // namespace

TEST(GradeBarGeometry, BarAndPassMarkInTwips)
{
    // At the ends only one part of the bar shows, and it is a little narrower than the 5955 given:
    // by 60 twips at 0 percent and by 80 at 100 percent.
    GradeBar zero = gradeBarFor(0, 300, 5955);
    EXPECT_FALSE(zero.passVisible);
    EXPECT_EQ(zero.failLeft, 300);
    EXPECT_EQ(zero.failWidth, 5895);
    GradeBar full = gradeBarFor(100, 300, 5955);
    EXPECT_FALSE(full.failVisible);
    EXPECT_EQ(full.passWidth, 5875);
    // In between, the two parts meet exactly: the fail part starts at 300 + 2950 = 3250 and takes
    // the remaining 5955 - 2950 = 3005.
    GradeBar half = gradeBarFor(50, 300, 5955);
    EXPECT_EQ(half.passWidth, 2950);
    EXPECT_EQ(half.failLeft, 3250);
    EXPECT_EQ(half.failWidth, 3005);
    // From 50 to 80 percent the mark moves 1320 twips, or 44 for each point, but from 50 to 49 it
    // drops by 1504. The position is therefore not one straight line, and both sides of 50 need a
    // check.
    EXPECT_EQ(passMarkLeft(80), 5070);
    EXPECT_EQ(passMarkLeft(50), 3750);
    EXPECT_EQ(passMarkLeft(49), 2246);
    // The first line of the scale text has 101 characters, one for each percentage from 0 to 100.
    EXPECT_EQ(PercentageScale::text().section(QLatin1Char('\n'), 0, 0).size(), 101);
}

TEST_F(GradingWindows, GradeWindowShowsTheLongestCandidateNameWhole)
{
    // A name of 32 wide letters, and one of 40 (the most sign-up takes) of common width.
    learnTest(2, 1);
    for (const QString name : {QString(32, QLatin1Char('W')), QStringLiteral("Maximiliana Wolfenstein-Abernathy Smith")}) {
        session().candidateName = name;
        GradeWindow* g = grade();
        ASSERT_NE(g, nullptr);
        g->show();
        QLabel* l = g->candidateNameLabel;
        EXPECT_EQ(l->text(), name);
        EXPECT_GE(l->width(), l->fontMetrics().horizontalAdvance(name)) << name.size();
        EXPECT_LE(l->x() + l->width(), l->parentWidget()->width()) << name.size();
        // The next pass needs a newly loaded grade window, since the candidate name in the session
        // changes between passes.
        windows().unloadAll();
    }
}

TEST_F(GradingWindows, GradeWindowShowsScoresVerdictBreakdownAndTest)
{
    learnTest(8, 7, 2);
    GradeWindow* g = grade();
    ASSERT_NE(g, nullptr);
    // 7 of 8 is 87.5 percent. The expected 880, not 875, shows that the percentage is rounded to
    // 88 before it is scaled to the maximum of 1000.
    EXPECT_EQ(g->scoreObtainedLabel->text(), "Score Obtained : 880");
    EXPECT_EQ(g->passScoreLabel->text(), "Pass Score : 800");
    EXPECT_EQ(g->maxScoreLabel->text(), "Maximum Score : 1000");
    EXPECT_EQ(g->verdictLabel->text(), "PASS");
    EXPECT_EQ(quillor::kit::foreColor(g->verdictLabel), 0xC000u);
    EXPECT_EQ(g->passMark->x(), twipsToPx(5070));
    EXPECT_EQ(g->dateLabel->text(), "7 Mar 2009");
    EXPECT_EQ(g->timeLabel->text(), "14:05:09");
    EXPECT_EQ(g->candidateNameLabel->text(), "Ann & Co");
    // Two categories keep the five grid rows; rows 3 and 4 stay empty.
    EXPECT_EQ(g->categoryGrid->rowCount() + 1, 5);
    EXPECT_EQ(g->categoryGrid->item(0, 1)->text(), "Network Models and Fundamentals");
    EXPECT_EQ(g->categoryGrid->item(0, 2)->text(), "100");
    EXPECT_EQ(g->categoryGrid->item(1, 2)->text(), "75");   // 3 of 4
    EXPECT_EQ(g->categoryGrid->item(2, 0), nullptr);
    EXPECT_TRUE(g->reviewIncorrectButton->isVisibleTo(g));
    EXPECT_EQ(g->saveButton->text(), "&Save Results");
}

TEST_F(GradingWindows, PercentageScaleNumbersStandOnOneLineUnderTheirTicksClearOfTheBar)
{
    // Half the answers are right, so both parts of the bar have a width and their united rectangle
    // covers the whole bar.
    learnTest(4, 2);
    GradeWindow* g = grade();
    g->show();
    const PercentageScale* scale = g->percentageScale;
    const QRect bar = g->passBar->geometry().united(g->failBar->geometry());   // in the score panel
    const int line = scale->numberRect(0).top();
    // Starting at -1 lets the "0" begin at the very left edge and still pass the overlap check.
    int previousRight = -1;
    for (int p = 0; p <= 100; p += 10) {
        SCOPED_TRACE(p);
        const QRect n = scale->numberRect(p);
        EXPECT_EQ(n.top(), line);                        // all on one line
        EXPECT_GT(n.left(), previousRight);              // none overlaps the one before
        EXPECT_GE(n.left(), 0);
        EXPECT_LE(n.right(), scale->width() - 1);        // "100" does not wrap or leave the scale
        EXPECT_GT(scale->y() + n.top(), bar.bottom());   // below the bar, not over it
        previousRight = n.right();
    }
    // Inner numbers centre on their tick; every tick stands where a bar of that percentage ends.
    EXPECT_LE(std::abs(scale->numberRect(50).center().x() - PercentageScale::xOf(50)), 1);
    // The bar is worked out in twips from the scale's own position and width, then converted. This
    // ties the ticks to gradeBarFor: a change to the geometry of one without the other fails here.
    const GradeBar half = gradeBarFor(50, quillor::kit::tw::left(scale), quillor::kit::tw::width(scale));
    EXPECT_EQ(scale->x() + PercentageScale::xOf(50), twipsToPx(half.passLeft + half.passWidth));
    EXPECT_GT(scale->captionRect().top(), scale->numberRect(50).bottom());
    EXPECT_LE(scale->captionRect().bottom(), scale->height() - 1);
}

TEST_F(GradingWindows, FailingTestShowsRedVerdictAndFiveCategoriesSevenRows)
{
    // One question in each of five categories and only the first right, so the score is 20
    // percent, well under the pass mark.
    learnTest(5, 1, 5);
    GradeWindow* g = grade();
    EXPECT_EQ(g->verdictLabel->text(), "FAIL");
    // Colours are compared as numbers with red in the lowest byte, so 0xFF is pure red. On a fail
    // the part of the bar for the points gained turns red too, not just the verdict.
    EXPECT_EQ(quillor::kit::foreColor(g->verdictLabel), 0xFFu);
    EXPECT_EQ(quillor::kit::backColor(g->passBar), 0xFFu);
    EXPECT_EQ(g->categoryGrid->rowCount() + 1, 7);
    EXPECT_EQ(g->categoryGrid->item(5, 0), nullptr);
}

TEST_F(GradingWindows, SavingTwiceSavesOnceAndTellsSo)
{
    learnTest(3, 3);
    GradeWindow* g = grade();
    g->onSaveClicked();
    g->onSaveClicked();
    EXPECT_EQ(prompts(), (std::vector<QString>{"Result Saved", "Result Already Saved"}));
    EXPECT_EQ(MessageBoxScript::shown()[0].title, "Results");
    EXPECT_EQ(connection.db().scalar("SELECT COUNT(*) FROM ResultsBrief").toInt(), 1);
    // The file name is built from the login, the date 3/7/09 without leading zeros and the time
    // 14:05. The seconds of the session time do not appear in it.
    EXPECT_TRUE(std::filesystem::exists(bankFx->results() / "user1_3709_1405.erf"));
    auto rows = listResults(connection.db(), "user1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].score, 1000);
    EXPECT_EQ(rows[0].result, "Pass");
    EXPECT_EQ(rows[0].exDate, "2009-03-07");
}

TEST_F(GradingWindows, ReviewIncorrectWithoutIncorrectQuestionsSaysSo)
{
    learnTest(2, 2);
    GradeWindow* g = grade();
    g->onReviewIncorrectClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Incorrect questions are not available");
    // With nothing to review, the click must leave the session's view alone; a view changed before
    // the check would mislead the next window that reads it.
    EXPECT_NE(session().view, quillor::startup::ExamView::ReviewIncorrect);
    EXPECT_FALSE(windows().isLoaded("frmExam"));
}

TEST_F(GradingWindows, PrintingGoesThroughThePrinterDialog)
{
    learnTest(2, 1);
    GradeWindow* g = grade();
    g->showModeless();
    const auto pdf = bankFx->folder() / "grade.pdf";
    int copies = 3;
    // The dialog is replaced by a function that sends the output to a PDF. It reads `copies` by
    // reference, so changing the variable below changes the next answer without installing a new
    // function.
    setPrintDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(QString::fromStdString(pdf.string()));
        return PrintChoice{true, QPageLayout::Landscape, copies};
    });
    g->onPrintClicked();   // once, whatever the number of copies
    EXPECT_EQ(pdfPages(pdf), 1);
    g->onPrintScreenTriggered();  // as many times as the copies
    // Three pages, not four: the second print replaces the file of the first instead of adding to
    // it.
    EXPECT_EQ(pdfPages(pdf), 3);
    // The old file has to go first; otherwise its mere existence would hide whether the print with
    // zero copies wrote anything.
    std::filesystem::remove(pdf);
    copies = 0;
    g->onPrintScreenTriggered();
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_TRUE(MessageBoxScript::shown().empty());

    // A printer that cannot be used: the Print button says so, Print Screen stays silent.
    setPrintDialog([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        // The folders in this path do not exist, so the printer cannot open its output file and
        // printing fails at the start.
        p.setOutputFileName(QString::fromStdString((bankFx->folder() / "no" / "such" / "x.pdf").string()));
        return PrintChoice{true, QPageLayout::Portrait, 1};
    });
    // The silent case runs first, while the list of message boxes is still empty. After the Print
    // button has reported its error, that check could no longer hold.
    g->onPrintScreenTriggered();
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    g->onPrintClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "482-Printer errorPlease connect the Printer");
}

TEST_F(GradingWindows, ReviewIncorrectOpensTheExamWindowOnTheFirstIncorrectQuestion)
{
    learnTest(3, 1);
    session().questionCount = 3;
    GradeWindow* g = grade();
    g->showModeless();
    g->onReviewIncorrectClicked();
    auto* exam = windows().ifLoaded<quillor::examwindow::ExamWindow>("frmExam");
    ASSERT_NE(exam, nullptr);
    EXPECT_EQ(session().view, quillor::startup::ExamView::ReviewIncorrect);
    EXPECT_TRUE(exam->isVisible());
    // Question 1 is right, 2 and 3 are wrong, and currentIndex counts from 1, so the review has to
    // open on 2.
    EXPECT_EQ(exam->session().currentIndex(), 2);   // the first incorrect question
}

TEST_F(GradingWindows, ReviewIncorrectListsAWrongFillInHotspotTreeOrDragQuestion)
{
    // A fill-in answered "routes" where the key is "route" is judged wrong:
    // the review of the incorrect questions opens on it. So for every kind.
    bool first = true;
    for (const char* kind : {"F1", "F2", "HS", "TW", "D", "DT", "DT1", "DT2"}) {
        SCOPED_TRACE(kind);
        // Each kind needs a bank of its own, because question numbers 1 and 2 are used again. The
        // framework has already run SetUp for the first kind and runs TearDown after the last, so
        // the loop does the pair only in between.
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        bankFx->addAnswered(1, "S", true);
        bankFx->addAnswered(2, kind, false);
        if (std::string(kind) == "F1")
            connection.db().execute("UPDATE FillNBlankType1 SET Answer = 'route', AnsSel = 'routes' WHERE QID = 2");
        session().questionCount = 2;
        GradeWindow* g = grade();
        g->showModeless();
        g->onReviewIncorrectClicked();
        // (The fixture's questions have no pictures; the exam window may say so.)
        const auto said = prompts();
        // Only this one prompt is ruled out. Asking for no message boxes at all would fail on
        // other messages the exam window may show.
        EXPECT_EQ(std::count(said.begin(), said.end(), "Incorrect questions are not available"), 0);
        auto* exam = windows().ifLoaded<quillor::examwindow::ExamWindow>("frmExam");
        ASSERT_NE(exam, nullptr);
        EXPECT_EQ(exam->session().currentIndex(), 2);
    }
}

TEST_F(GradingWindows, ReviewQuestionsOfASavedResultOpensTheExamWindowAndSavesNothing)
{
    learnTest(2, 1);
    session().view = quillor::startup::ExamView::SavedResult;
    GradeWindow* g = reopenedGrade(Scores{500, 50, 1000, 800, ""});
    EXPECT_EQ(g->scoreObtainedLabel->text(), "Score Obtained : 500");
    // Each variable starts at the opposite of what is expected, so the checks fail if the hook
    // never runs for an exam window. The state is copied inside the hook because it describes the
    // window while it is open.
    QString endCaption;
    bool reviewEnabled = true;
    bool modal = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (auto* e = qobject_cast<quillor::examwindow::ExamWindow*>(f)) {
            endCaption = e->endExamButton->text();
            reviewEnabled = e->reviewButton->isEnabled();
            modal = e->isShownModal();
        }
    });
    // On a reopened result the save button serves as Review Questions, so the same handler has to
    // open the exam window and add no row to ResultsBrief.
    g->onSaveClicked();
    EXPECT_TRUE(modal);
    EXPECT_EQ(endCaption, "Close");
    EXPECT_FALSE(reviewEnabled);
    EXPECT_EQ(connection.db().scalar("SELECT COUNT(*) FROM ResultsBrief").toInt(), 0);
    EXPECT_TRUE(MessageBoxScript::shown().empty());
}

// A reopened result keeps its view while its questions are reviewed in the
// exam window and after that window closes: its grade then goes back to the
// saved results, not to the login. A test just graded goes back to the test's
// view once its incorrect questions were reviewed.
TEST_F(GradingWindows, TheViewOfAReopenedResultOrAReviewLastsUntilItsWindowCloses)
{
    using quillor::startup::ExamView;
    // Registering the name again puts a stub in place of the real saved-results window, so that
    // closing the grade only records which window was shown. SetUp registers the real one again
    // for the next test.
    windows().registerWindow("frmResBrief", [] { return new StubWindow("frmResBrief"); });
    learnTest(3, 1);
    struct Case {
        ExamView view;
        ExamView whileReviewing;
        const char* after;
    };
    for (const Case& c : {Case{ExamView::SavedResult, ExamView::SavedResult, "frmResBrief"},
                          Case{ExamView::Test, ExamView::ReviewIncorrect, "frmLogin"}}) {
        SCOPED_TRACE(static_cast<int>(c.view));
        session().questionCount = 3;
        session().view = c.view;
        GradeWindow* g = c.view == ExamView::SavedResult ? reopenedGrade(Scores{500, 50, 1000, 800, ""}) : grade();
        g->showModeless();
        if (c.view == ExamView::SavedResult) g->onSaveClicked();   // Review Questions
        else g->onReviewIncorrectClicked();
        auto* exam = windows().ifLoaded<quillor::examwindow::ExamWindow>("frmExam");
        ASSERT_NE(exam, nullptr);
        EXPECT_EQ(session().view, c.whileReviewing);
        // Closing the exam window must put the view back before the grade window closes, since
        // onCloseClicked chooses where to go from that view. If ReviewIncorrect or a wrong view
        // stayed behind, the last check would show it.
        exam->unload();
        EXPECT_FALSE(windows().isLoaded("frmExam"));
        EXPECT_EQ(session().view, c.view);
        g->onCloseClicked();
        EXPECT_EQ(StubWindow::shown.back(), c.after);
        windows().unloadAll();
    }
}

TEST_F(GradingWindows, ClosingLeadsToLoginOrBackToSavedResults)
{
    learnTest(1, 1);
    session().examMode = true;
    session().examQuestionCount = 1;
    grade()->onCloseClicked();
    EXPECT_FALSE(session().examMode);
    EXPECT_FALSE(windows().isLoaded("frmGrade"));
    // The whole list is compared, so the login has to be shown exactly once and no other stub
    // window at all.
    EXPECT_EQ(StubWindow::shown, (std::vector<QString>{"frmLogin"}));
}

TEST_F(GradingWindows, SavedResultsListDeleteAndReopen)
{
    auto& db = connection.db();
    bankFx->setConfig(1000, 60);
    learnTest(4, 2);   // 50 %: a fail at 60 %
    grade()->onSaveClicked();
    windows().unloadAll();
    ASSERT_EQ(listResults(db, "user1").size(), 1u);
    // More results of this user and one of another login with the same candidate name.
    for (int i = 0; i < 8; ++i)
        saveResult(db, bankFx->results(), ResultRecord{"Ann & Co", "user1", "E", QDate(2010, 1, 1 + i), QTime(9, 0), Scores{500, 50, 1000, 600, "Fail"}});
    // Results are listed by login, not by candidate name. This one shares the name but must not
    // appear, which is why nine rows are expected below and not ten.
    saveResult(db, bankFx->results(), ResultRecord{"Ann & Co", "other", "E", QDate(2010, 2, 1), QTime(9, 0), Scores{}});

    auto* rb = windows().get<SavedResultsWindow>("frmResBrief");
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(session().view, quillor::startup::ExamView::SavedResult);
    EXPECT_EQ(rb->gridRows(), 11);   // heading, nine results, one empty row
    // setCurrentRow counts the heading as row 0, while the items of the grid start at 0 below it.
    // The result at item row 0 is therefore selected as row 1. The oldest result comes first.
    EXPECT_EQ(rb->resultsGrid->item(0, 2)->text(), "7 Mar 2009");
    EXPECT_EQ(rb->resultsGrid->item(0, 3)->text(), "14:5:9");

    // Delete: an empty row, a No, then a Yes.
    rb->setCurrentRow(10);
    rb->onDeleteClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Please Select a Row to Delete");
    rb->setCurrentRow(2);
    // The answer is set before the click because the message box is answered while the handler is
    // still running.
    MessageBoxScript::answer(box::No);
    rb->onDeleteClicked();
    EXPECT_EQ(listResults(db, "user1").size(), 9u);
    // The name is read before the deletion, as the row it comes from is gone afterwards. Grid row
    // 2 is index 1 in this list, the result of 1 January 2010.
    const std::string second = listResults(db, "user1")[1].fileName;
    MessageBoxScript::answer(box::Yes);
    rb->onDeleteClicked();
    EXPECT_EQ(MessageBoxScript::shown().back().title, "Resuts");
    EXPECT_EQ(listResults(db, "user1").size(), 8u);
    EXPECT_FALSE(std::filesystem::exists(bankFx->results() / (second + ".erf")));
    EXPECT_EQ(rb->gridRows(), 10);
    EXPECT_EQ(rb->resultsGrid->item(1, 2)->text(), "2 Jan 2010");   // the rows below moved up

    // A double-click on an empty row.
    rb->setCurrentRow(9);
    rb->onResultDoubleClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "No Results Found");

    // A damaged file: nothing changes and the reason is given.
    const std::string third = listResults(db, "user1")[2].fileName;
    platform::files::writeFileAtomic(bankFx->results() / (third + ".erf"), "qid : x\r\n");
    // The question list is noted so that a failed reopening can be shown to have left it
    // untouched.
    const auto before = db.scalar("SELECT group_concat(QId) FROM QuestIds").toString();
    rb->setCurrentRow(3);
    rb->onResultDoubleClicked();
    EXPECT_NE(MessageBoxScript::lastPrompt().indexOf("damaged"), -1);
    EXPECT_EQ(db.scalar("SELECT group_concat(QId) FROM QuestIds").toString(), before);
    EXPECT_FALSE(windows().isLoaded("frmGrade"));

    // Reopen the first result after the pass percentage was lowered: the stored verdict shows.
    db.execute("DELETE FROM QuestIds");
    // At 40 percent the stored 50 percent would now pass. A "Fail" therefore proves that the
    // stored verdict is shown and not worked out again; its spelling also differs from the "FAIL"
    // of a test just graded.
    bankFx->setConfig(1000, 40);
    session().candidateName = "Someone Else";
    session().examName = "Next Exam";
    session().examDate = QDate(2011, 5, 6);
    session().examTime = QTime(8, 30);
    rb->setCurrentRow(1);
    rb->onResultDoubleClicked();
    GradeWindow* g = windows().ifLoaded<GradeWindow>("frmGrade");
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->isVisible());
    EXPECT_FALSE(rb->isVisible());
    EXPECT_EQ(g->verdictLabel->text(), "Fail");
    EXPECT_EQ(quillor::kit::foreColor(g->verdictLabel), 0xFFu);
    EXPECT_EQ(quillor::kit::backColor(g->passBar), 0xFFu);
    EXPECT_EQ(g->scoreObtainedLabel->text(), "Score Obtained : 500");
    EXPECT_EQ(g->candidateNameLabel->text(), "Ann & Co");
    EXPECT_EQ(g->saveButton->text(), "&Review Questions");
    EXPECT_FALSE(g->reviewIncorrectButton->isVisibleTo(g));
    // The inner query sorts by [Index] because group_concat alone promises no order, and the order
    // of the questions is part of what is restored.
    EXPECT_EQ(db.scalar("SELECT group_concat(QId) FROM (SELECT QId FROM QuestIds ORDER BY [Index])").toString(), "1,2,3,4");
    // The grade window was handed the stored result: the session keeps the
    // logged-in candidate, the exam and the time the next test is set up with.
    EXPECT_EQ(g->examNameLabel->text(), "Tarvex Practice Tests");
    EXPECT_EQ(g->dateLabel->text(), "7 Mar 2009");
    EXPECT_EQ(session().candidateName, "Someone Else");
    EXPECT_EQ(session().examName, "Next Exam");
    EXPECT_EQ(session().examDate, QDate(2011, 5, 6));
    EXPECT_EQ(session().examTime, QTime(8, 30));

    // Closing that grade window shows the saved-results window again.
    g->onCloseClicked();
    // The saved-results window was only hidden during the review of the grade, not unloaded, so
    // the same pointer is still valid here.
    EXPECT_TRUE(rb->isVisible());
    EXPECT_EQ(session().view, quillor::startup::ExamView::SavedResult);
    rb->onBackClicked();
    EXPECT_NE(session().view, quillor::startup::ExamView::SavedResult);
    EXPECT_EQ(StubWindow::shown.back(), "frmMode");
}

// ---------------------------------------------------------------- Review list

namespace {
class ReviewList : public GradingWindows {
protected:
    quillor::examwindow::ExamWindow* openExam(bool examMode)
    {
        auto& s = session();
        s.examMode = examMode;
        s.examMinutes = 90;
        // The count is taken from the bank, so a test must add its questions before it calls this.
        // A window that could not be created is returned as null for the caller to assert on.
        s.questionCount = static_cast<std::int16_t>(connection.db().scalar("SELECT COUNT(*) FROM QuestIds").toInt());
        auto* e = windows().get<quillor::examwindow::ExamWindow>("frmExam");
        if (e) e->showModeless();
        return e;
    }
};
} // namespace

TEST_F(ReviewList, ListsEveryQuestionWithAnswerStateBookmarksAndFilters)
{
    auto& db = connection.db();
    bankFx->addQuestion(1, "S");
    db.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 1, 'a', 1), (1, 2, 'b', 0)");
    bankFx->addQuestion(2, "M");
    db.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (2, 1, 'a', 1), (2, 2, 'b', 1)");
    bankFx->addAnswered(3, "F1", false);
    quillor::examwindow::ExamWindow* exam = openExam(false);
    ASSERT_NE(exam, nullptr);
    // Answers given after the exam window started the test.
    db.execute("INSERT INTO AnsSelected (QId, Answer) VALUES (2, 1), (2, 2)");
    db.execute("UPDATE FillNBlankType1 SET AnsSel = 'x' WHERE QID = 3 AND AnsSrNo = 1");
    // Question 2 is answered correctly but marked as incorrect on purpose. The 0 expected below
    // shows that the review list judges the questions again when it loads.
    db.execute("UPDATE QuestIds SET Incorrect = 1 WHERE QId = 2");
    db.execute("INSERT INTO BookMark (QId) VALUES (1)");
    db.execute("INSERT INTO BookMark (QId) VALUES (3), (3)");   // two rows: not coloured

    auto* r = windows().get<ReviewListWindow>("frmReview");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->reviewChoice->count(), 3);
    EXPECT_EQ(r->reviewChoice->placeholderText(), "[SELECT]");
    EXPECT_EQ(r->gridRows(), 4);
    EXPECT_EQ(r->questionGrid->item(0, 3)->data(Qt::UserRole).toString(), "incorrect.gif");
    EXPECT_EQ(r->questionGrid->item(1, 3)->data(Qt::UserRole).toString(), "correct.gif");
    // The picture tells whether a question has an answer, not whether the answer is right:
    // question 3 is wrong and still gets correct.gif, and the unanswered question 1 gets
    // incorrect.gif.
    EXPECT_EQ(r->questionGrid->item(2, 3)->data(Qt::UserRole).toString(), "correct.gif");   // first box has text
    for (int c = 0; c < 4; ++c) EXPECT_EQ(r->questionGrid->item(0, c)->background().color(), colorFromBgr(0xC0C0FF));
    EXPECT_NE(r->questionGrid->item(2, 0)->background().color(), colorFromBgr(0xC0C0FF));
    EXPECT_EQ(db.scalar("SELECT Bookmarked FROM QuestIds WHERE QId = 1").toInt(), 1);
    EXPECT_EQ(db.scalar("SELECT Incorrect FROM QuestIds WHERE QId = 1").toInt(), 1);   // nothing chosen
    EXPECT_EQ(db.scalar("SELECT Incorrect FROM QuestIds WHERE QId = 2").toInt(), 0);   // exactly the correct ones
    EXPECT_EQ(db.scalar("SELECT Incorrect FROM QuestIds WHERE QId = 3").toInt(), 1);   // a wrong fill-in
    EXPECT_EQ(r->candidateNameLabel->text(), "Ann & Co");
    EXPECT_EQ(r->tooltipAt(100, 1), "");                       // heading row
    // tooltipAt takes twips, so the pixel height is converted. One twip past the height of a row
    // lands in the first question row, just below the heading; the strip at the far right gives no
    // tooltip.
    const int rowTw = pxToTwips(r->questionGrid->rowHeight(0));
    EXPECT_EQ(r->tooltipAt(100, rowTw + 1), "Please Double click to go to that question.");
    EXPECT_EQ(r->tooltipAt(pxToTwips(r->questionGrid->width()) - 100, rowTw + 1), "");

    // "Unanswered Questions only" when every question has an answer: the exam window says so.
    db.execute("UPDATE QuestIds SET Attempted = 1");
    r->showModeless();
    r->reviewChoice->setCurrentIndex(1);
    r->onReviewChoiceClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Unanswered questions are not available");
    EXPECT_FALSE(r->isVisible());
    windows().unload("frmReview");

    // A double-click jumps to the question of the row.
    r = windows().get<ReviewListWindow>("frmReview");
    // Grid row 2 is the third question, as rows start at 0 here while currentIndex starts at 1.
    r->questionGrid->setCurrentCell(2, 1);
    r->onQuestionDoubleClicked();
    EXPECT_EQ(exam->session().currentIndex(), 3);
    EXPECT_EQ(exam->session().currentQuestionId(), 3);
    EXPECT_FALSE(windows().isLoaded("frmReview"));
}

TEST_F(ReviewList, ExamModeOffersTwoFiltersAndEndExamKeepsBookmarksUntilConfirmed)
{
    auto& db = connection.db();
    bankFx->addQuestion(1, "S");
    db.execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 1, 'a', 1)");
    quillor::examwindow::ExamWindow* exam = openExam(true);
    ASSERT_NE(exam, nullptr);
    db.execute("INSERT INTO BookMarkExam (QId) VALUES (1)");
    auto* r = windows().get<ReviewListWindow>("frmReview");
    EXPECT_EQ(r->reviewChoice->count(), 2);
    r->showModeless();

    MessageBoxScript::answer(box::No);
    r->onEndExamClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to end the exam");
    EXPECT_TRUE(windows().isLoaded("frmExam"));
    // Answering No must leave everything as it was, the bookmark included; clearing the bookmarks
    // before the question is answered would fail here.
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BookMarkExam").toInt(), 1);

    MessageBoxScript::answer(box::Yes);
    r->onEndExamClicked();
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM BookMarkExam").toInt(), 0);
    EXPECT_TRUE(windows().isLoaded("frmGrade"));
}

TEST_F(ReviewList, TimeLabelFollowsTheCountdown)
{
    bankFx->addQuestion(1, "S");
    connection.db().execute("INSERT INTO Answers (QId, [Index], Answer, CorrectAns) VALUES (1, 1, 'a', 1)");
    quillor::examwindow::ExamWindow* exam = openExam(false);
    ASSERT_NE(exam, nullptr);
    QString seen;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (auto* r = qobject_cast<ReviewListWindow*>(f)) {
            // The tick has to come while the review list is open, and the hook is the moment for
            // that. The text is copied at once, and no further tick follows, so it can still be
            // compared with the exam window's label afterwards.
            exam->onTimerTick();
            seen = r->timeLabel->text();
        }
    });
    exam->onReviewClicked();
    EXPECT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen, exam->timeLabel->text());
}
