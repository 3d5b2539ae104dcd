// Quillor end to end: the real windows, opened by name as the program opens
// them, on a fresh copy of the sample bank in a temporary application folder.
// A candidate logs in (or signs up), sets up a test, answers it, ends it, has
// it graded, saves the result and reopens it; Exam Mode tests start and run out
// of time; the review list filters the test and jumps back into the exam
// window. Message boxes are scripted and the countdown is fired by hand.
#include "ProgramFixture.h"
#include "kit/ControlKit.h"
#include "bank/testing/BankFixture.h"
#include "examwindow/KestrunControl.h"
#include "examwindow/RegisterExamWindow.h"
#include "examwindow/ChoicePresenter.h"
#include "examwindow/DragBlanksPresenter.h"
#include "examwindow/ExamWindow.h"
#include "examwindow/FillPicturePresenter.h"
#include "examwindow/FillTextPresenter.h"
#include "examwindow/HotspotPresenter.h"
#include "examwindow/MatchingPresenter.h"
#include "examwindow/TreeViewPresenter.h"
#include "grading/Grading.h"
#include "grading/RegisterGradingWindows.h"
#include "grading/GradeWindow.h"
#include "grading/SavedResultsWindow.h"
#include "grading/ReviewListWindow.h"
#include "startup/SettingsWindow.h"
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"
#include "startup/ExamConfigWindow.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "startup/SignUpWindow.h"

#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace fs = std::filesystem;
using namespace platform::ui;
using namespace quillor::startup;
using namespace quillor::grading;
using quillor::examwindow::ChoicePresenter;
using quillor::examwindow::ExamWindow;

namespace {

// The presenter of the shown choice question.
ChoicePresenter& choice(ExamWindow* e) { return dynamic_cast<ChoicePresenter&>(e->shownPresenter()); }

// What the candidate does with a question.
enum class Act { Right, Wrong, AllBoxes, OneCorrect, Nothing };

class EndToEnd : public ProgramFixture {
protected:
    platform::db::Database& db() { return fx->db(); }
    int count(const std::string& sql, const platform::db::Params& p = {})
    {
        return static_cast<int>(db().scalar(sql, p).toInt());
    }
    std::vector<QString> prompts() const
    {
        std::vector<QString> out;
        for (const auto& b : MessageBoxScript::shown()) out.push_back(b.prompt);
        return out;
    }
    template <class T> T* shown(const char* name)
    {
        auto* w = windows().ifLoaded<T>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    }

    // The login window as Main left it: the user (by default "Default User")
    // enters the mode window.
    ModeWindow* logIn(const QString& user = "Default User")
    {
        auto* login = shown<LoginWindow>("frmLogin");
        if (!login) return nullptr;
        login->userNameChoice->setEditText(user);
        login->onEnterClicked();
        return shown<ModeWindow>("frmMode");
    }

    // The saved-results window, reached from the mode window after a login.
    SavedResultsWindow* savedResults(const QString& user = "Default User")
    {
        ModeWindow* mode = logIn(user);
        if (!mode) return nullptr;
        quillor::kit::setOption(mode->resultsOption, true);
        mode->onResultsClicked();
        mode->onNextClicked();
        return shown<SavedResultsWindow>("frmResBrief");
    }

    // Learn Mode: `number` questions from `start`, questions and answers in random order.
    ExamWindow* learnTest(int number, int start, bool random = true, const QString& user = "Default User")
    {
        ModeWindow* mode = logIn(user);
        if (!mode) return nullptr;
        quillor::kit::setOption(mode->learnOption, true);
        mode->onLearnModeClicked();
        mode->onNextClicked();
        auto* settings = shown<SettingsWindow>("FrmSettings");
        if (!settings) return nullptr;
        quillor::kit::setOption(settings->numberOption, true);
        settings->onSelectNumberClicked();
        settings->questionCountEdit->setText(QString::number(number));
        settings->startFromEdit->setText(QString::number(start));
        settings->randomQuestionsCheck->setChecked(random);
        settings->randomAnswersCheck->setChecked(random);
        settings->onNextClicked();
        return shown<ExamWindow>("frmExam");
    }

    // Saves the result the grade window shows, starts the program again with
    // `forget` run on the bank (answers a new test would overwrite), and
    // reopens the first saved result; returns its grade window.
    GradeWindow* saveAndReopen(GradeWindow* grade, std::initializer_list<const char*> forget)
    {
        MessageBoxScript::clear();
        grade->onSaveClicked();
        EXPECT_EQ(prompts(), std::vector<QString>{"Result Saved"});
        grade->onCloseClicked();
        windows().unloadAll();
        QApplication::processEvents();
        session() = {};   // a new run of the program
        for (const char* sql : forget) db().execute(sql);
        if (!startUp(fx->context)) return nullptr;
        auto* brief = savedResults();
        if (!brief) return nullptr;
        MessageBoxScript::clear();
        brief->setCurrentRow(1);
        brief->onResultDoubleClicked();
        return shown<GradeWindow>("frmGrade");
    }

    int currentQId()
    {
        auto* e = windows().ifLoaded<ExamWindow>(QStringLiteral("frmExam"));
        return e ? e->session().currentQuestionId() : 0;
    }

    // Whether each shown option (position 1..n, as the exam window lists them) is correct.
    std::vector<bool> correctByPosition(int qid)
    {
        std::vector<bool> out;
        auto rs = db().query("SELECT a.CorrectAns FROM AnsIds i INNER JOIN Answers a ON a.QId = i.Qid AND a.[Index] = i.AnsId "
                             "WHERE i.Qid = ? ORDER BY i.[Index]",
                             {qid});
        for (; !rs.eof(); rs.moveNext()) out.push_back(rs.integer(0) != 0);
        return out;
    }

    // Clicks the options that `act` stands for; returns the positions clicked.
    std::set<int> answer(ExamWindow* e, Act act)
    {
        const auto correct = correctByPosition(currentQId());
        const bool multi = e->shownKind() == "M";
        std::set<int> pick;
        for (int i = 1; i <= static_cast<int>(correct.size()); ++i) {
            const bool c = correct[static_cast<std::size_t>(i - 1)];
            if ((act == Act::Right && c) || act == Act::AllBoxes) pick.insert(i);
            if (act == Act::Wrong && !c && pick.empty()) pick.insert(i);
            if (act == Act::OneCorrect && c && pick.empty()) pick.insert(i);
        }
        if (!multi && pick.size() > 1) pick = {*pick.begin()};
        for (int i : pick) choice(e).button(i)->click();
        return pick;
    }
    std::set<int> ticked(ExamWindow* e)
    {
        std::set<int> out;
        for (int i = 1; i <= choice(e).answerCount(); ++i)
            if (choice(e).button(i)->isChecked()) out.insert(i);
        return out;
    }
    // Right when exactly the correct options were chosen.
    bool isRight(int qid, const std::set<int>& chosen)
    {
        const auto correct = correctByPosition(qid);
        std::set<int> want;
        for (int i = 1; i <= static_cast<int>(correct.size()); ++i)
            if (correct[static_cast<std::size_t>(i - 1)]) want.insert(i);
        return !chosen.empty() && chosen == want;
    }

    // The test as the working tables hold it: questions and option order.
    std::vector<std::string> testOrder()
    {
        std::vector<std::string> out;
        auto q = db().query("SELECT [Index], QId FROM QuestIds ORDER BY [Index]");
        for (; !q.eof(); q.moveNext()) out.push_back("Q" + std::to_string(q.integer(0)) + ":" + std::to_string(q.integer(1)));
        auto a = db().query("SELECT [Index], AnsId, Qid FROM AnsIds ORDER BY [Index]");
        for (; !a.eof(); a.moveNext())
            out.push_back("A" + std::to_string(a.integer(0)) + ":" + std::to_string(a.integer(1)) + "/" + std::to_string(a.integer(2)));
        return out;
    }

    // The stored answers, one "qid:index" entry per chosen option.
    std::set<std::string> storedAnswers()
    {
        std::set<std::string> out;
        auto rs = db().query("SELECT QId, Answer FROM AnsSelected");
        for (; !rs.eof(); rs.moveNext()) out.insert(std::to_string(rs.integer(0)) + ":" + std::to_string(rs.integer(1)));
        return out;
    }

    // The grade window's category rows: name and percentage right, by category index.
    void expectCategories(GradeWindow* grade, const std::map<int, bool>& right)
    {
        std::map<int, std::pair<int, int>> perCat;   // right, asked
        for (const auto& [qid, r] : right) {
            auto& pc = perCat[count("SELECT CatInd FROM Questions WHERE QId = ?", {qid})];
            pc.first += r;
            ++pc.second;
        }
        int row = 0;
        for (const auto& [cat, pc] : perCat) {
            ASSERT_NE(grade->categoryGrid->item(row, 2), nullptr) << row;
            EXPECT_EQ(grade->categoryGrid->item(row, 0)->text(), QString::number(row + 1));
            EXPECT_EQ(grade->categoryGrid->item(row, 1)->text().toStdString(),
                      db().scalar("SELECT CatName FROM Categories WHERE [Index] = ?", {cat}).toString());
            EXPECT_EQ(grade->categoryGrid->item(row, 2)->text().toInt(),
                      static_cast<int>(std::nearbyint(100.0 * pc.first / pc.second)))
                << cat;
            ++row;
        }
        EXPECT_TRUE(grade->categoryGrid->item(row, 1) == nullptr || grade->categoryGrid->item(row, 1)->text().isEmpty());
    }

};

// ------------------------------------------------------------ Learn Mode round trip

struct LearnCase {
    const char* name;
    std::map<int, Act> acts;   // by QId; questions 22..31 of the sample bank (S, M at 23, 30, 31)
    int percent;
    const char* verdict;
};

class LearnRoundTrip : public EndToEnd, public ::testing::WithParamInterface<LearnCase> {};

TEST_P(LearnRoundTrip, AnsweredTestIsGradedSavedListedAndReopenedWithTheSameGrade)
{
    const LearnCase& c = GetParam();
    // The cases are written for this block of the sample bank: single choice
    // with one correct option, multiple choice with two or three of five.
    ASSERT_EQ(db().scalar("SELECT group_concat(k, '') FROM (SELECT QType || (SELECT sum(CorrectAns) FROM Answers a "
                          "WHERE a.QId = q.QId) || (SELECT count(*) FROM Answers a WHERE a.QId = q.QId) AS k "
                          "FROM Questions q WHERE QId BETWEEN 22 AND 31 ORDER BY QId)")
                  .toString(),
              "S14M25S14S14S14S14S14S14M25M35")
        << "the sample bank changed under these cases";
    ExamWindow* e = learnTest(10, 22);
    ASSERT_NE(e, nullptr) << prompts().size();
    EXPECT_FALSE(windows().isLoaded("FrmSettings"));
    EXPECT_EQ(session().questionCount, 10);
    EXPECT_EQ(e->session().currentIndex(), 1);
    EXPECT_EQ(currentQId(), count("SELECT QId FROM QuestIds WHERE [Index] = 1"));
    EXPECT_EQ(e->positionLabel->text().trimmed(), "1 of 10");

    std::map<int, bool> right;
    std::map<int, std::set<int>> chosen;
    for (int k = 1; k <= 10; ++k) {
        const int qid = currentQId();
        ASSERT_TRUE(c.acts.count(qid)) << qid;
        chosen[qid] = answer(e, c.acts.at(qid));
        right[qid] = isRight(qid, chosen[qid]);
        if (k == 4) {
            // Back and forth: each question shows what was chosen on it.
            e->onPreviousClicked();
            const int prev = currentQId();
            EXPECT_EQ(e->session().currentIndex(), 3);
            EXPECT_EQ(ticked(e), chosen[prev]) << prev;
            e->onNextClicked();
            ASSERT_EQ(currentQId(), qid);
            EXPECT_EQ(ticked(e), chosen[qid]) << qid;
        }
        if (k < 10) e->onNextClicked();
    }
    EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();

    MessageBoxScript::answer(box::Yes);
    e->endExam();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Do you want to end the exam");
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);

    int rights = 0;
    for (const auto& [qid, r] : right) {
        rights += r;
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}), r ? 0 : 1) << qid;
    }
    EXPECT_EQ(rights * 10, c.percent);
    const auto& r = grade->scores;
    EXPECT_EQ(r.percent, c.percent);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : " + QString::number(c.percent * 10));
    EXPECT_EQ(grade->passScoreLabel->text(), "Pass Score : 800");
    EXPECT_EQ(grade->maxScoreLabel->text(), "Maximum Score : 1000");
    EXPECT_EQ(grade->verdictLabel->text(), QString(c.verdict).toUpper());
    EXPECT_EQ(grade->candidateNameLabel->text(), "Default User");
    expectCategories(grade, right);
    const auto answers = storedAnswers();
    const auto order = testOrder();

    MessageBoxScript::clear();
    grade->onSaveClicked();
    EXPECT_EQ(prompts(), std::vector<QString>{"Result Saved"});
    std::vector<fs::path> files;
    for (const auto& f : fs::directory_iterator(fx->folder() / "results")) files.push_back(f.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].extension(), ".erf");
    EXPECT_GT(fs::file_size(files[0]), 0u);
    EXPECT_EQ(count("SELECT count(*) FROM ResultsBrief WHERE UserName = 'Default User' AND Score = ? AND Percentage = ? "
                    "AND Result = ? AND MaxScore = 1000 AND PassScore = 800 AND FileName = ?",
                    {c.percent * 10, c.percent, c.verdict, files[0].stem().string()}),
              1);
    MessageBoxScript::clear();
    grade->onSaveClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Result Already Saved");

    // Closing the grade window goes back to the login. The program starts
    // again with nothing of the test in memory or in the working tables; the
    // saved results are reached from the mode window.
    grade->onCloseClicked();
    EXPECT_FALSE(windows().isLoaded("frmGrade"));
    EXPECT_NE(shown<LoginWindow>("frmLogin"), nullptr);
    windows().unloadAll();
    QApplication::processEvents();
    session() = {};   // a new run of the program
    for (const char* table : {"QuestIds", "AnsIds", "AnsSelected"}) db().execute(std::string("DELETE FROM ") + table);
    ASSERT_TRUE(startUp(fx->context));
    ModeWindow* mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->resultsOption, true);
    mode->onResultsClicked();
    mode->onNextClicked();
    auto* brief = shown<SavedResultsWindow>("frmResBrief");
    ASSERT_NE(brief, nullptr);
    ASSERT_NE(brief->resultsGrid->item(0, 0), nullptr);
    EXPECT_EQ(brief->resultsGrid->item(0, 0)->text(), "Default User");
    EXPECT_EQ(brief->resultsGrid->item(0, 4)->text(), QString::number(c.percent * 10));
    EXPECT_EQ(brief->resultsGrid->item(0, 5)->text(), QString::number(c.percent));
    EXPECT_EQ(brief->resultsGrid->item(0, 6)->text(), c.verdict);

    // Reopening shows the same grade and restores the same answers.
    MessageBoxScript::clear();
    brief->setCurrentRow(1);
    brief->onResultDoubleClicked();
    EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();
    grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : " + QString::number(c.percent * 10));
    EXPECT_EQ(grade->verdictLabel->text(), c.verdict);   // the stored text
    EXPECT_EQ(grade->scores.percent, c.percent);
    EXPECT_EQ(storedAnswers(), answers);
    EXPECT_EQ(testOrder(), order);   // the random orders come back as they were
    for (const auto& [qid, rr] : right)
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}), rr ? 0 : 1) << qid;
    expectCategories(grade, right);
    EXPECT_EQ(grade->candidateNameLabel->text(), "Default User");
    // Its test opens read-only in the exam window; closing the grade window
    // goes back to the saved results.
    grade->onSaveClicked();
    auto* view = shown<ExamWindow>("frmExam");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->endExamButton->text(), "Close");
    EXPECT_FALSE(view->reviewButton->isEnabled());
    EXPECT_FALSE(view->examTimer->enabled());
    EXPECT_EQ(view->session().currentIndex(), 1);
    // The review view selects every correct answer: a single choice shows the
    // correct option selected (a wrong choice loses its selection to it), a
    // multiple choice keeps the chosen boxes and ticks the correct ones too.
    std::set<int> expectTicks;
    const auto correct = correctByPosition(currentQId());
    for (int i = 1; i <= static_cast<int>(correct.size()); ++i)
        if (correct[static_cast<std::size_t>(i - 1)]) expectTicks.insert(i);
    if (view->shownKind() == "M") expectTicks.insert(chosen[currentQId()].begin(), chosen[currentQId()].end());
    const auto shownTicks = ticked(view);
    EXPECT_EQ(shownTicks, expectTicks) << "question " << currentQId();
    view->endExam();
    grade->onCloseClicked();
    EXPECT_NE(shown<SavedResultsWindow>("frmResBrief"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    E2E, LearnRoundTrip,
    ::testing::Values(
        // Six right: a multiple choice with every box ticked and one with only
        // one of its correct options are wrong, as is a question left alone.
        LearnCase{"MixedFails",
                  {{22, Act::Right}, {23, Act::Right}, {24, Act::Wrong}, {25, Act::Right}, {26, Act::Nothing},
                   {27, Act::Right}, {28, Act::Right}, {29, Act::Right}, {30, Act::AllBoxes}, {31, Act::OneCorrect}},
                  60, "Fail"},
        LearnCase{"NineRightPasses",
                  {{22, Act::Right}, {23, Act::Right}, {24, Act::Right}, {25, Act::Right}, {26, Act::Right},
                   {27, Act::Right}, {28, Act::Right}, {29, Act::Right}, {30, Act::Right}, {31, Act::OneCorrect}},
                  90, "Pass"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two tests saved within the same minute are two results; each reopens as itself.
TEST_F(EndToEnd, TwoResultsOfOneMinuteAreListedAndReopenedEachAsItself)
{
    struct Run { Act act; int score; const char* verdict; std::set<std::string> answers; };
    std::vector<Run> runs{{Act::Right, 1000, "Pass", {}}, {Act::Wrong, 0, "Fail", {}}};
    for (auto& run : runs) {
        ExamWindow* e = learnTest(2, 22, false);
        ASSERT_NE(e, nullptr);
        answer(e, run.act);
        e->onNextClicked();
        answer(e, run.act);
        MessageBoxScript::answer(box::Yes);
        e->endExam();
        auto* grade = shown<GradeWindow>("frmGrade");
        ASSERT_NE(grade, nullptr);
        run.answers = storedAnswers();
        MessageBoxScript::clear();
        grade->onSaveClicked();
        EXPECT_EQ(prompts(), std::vector<QString>{"Result Saved"});
        grade->onCloseClicked();
    }
    EXPECT_NE(runs[0].answers, runs[1].answers);
    EXPECT_EQ(std::distance(fs::directory_iterator(fx->folder() / "results"), fs::directory_iterator()), 2);
    EXPECT_EQ(count("SELECT count(DISTINCT FileName) FROM ResultsBrief"), 2);

    ModeWindow* mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->resultsOption, true);
    mode->onResultsClicked();
    mode->onNextClicked();
    auto* brief = shown<SavedResultsWindow>("frmResBrief");
    ASSERT_NE(brief, nullptr);
    for (int row : {2, 1}) {
        const Run& run = runs[static_cast<std::size_t>(row - 1)];
        ASSERT_NE(brief->resultsGrid->item(row - 1, 4), nullptr);
        EXPECT_EQ(brief->resultsGrid->item(row - 1, 4)->text(), QString::number(run.score));
        brief->setCurrentRow(row);
        brief->onResultDoubleClicked();
        auto* grade = shown<GradeWindow>("frmGrade");
        ASSERT_NE(grade, nullptr);
        EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : " + QString::number(run.score));
        EXPECT_EQ(grade->verdictLabel->text(), run.verdict);
        EXPECT_EQ(storedAnswers(), run.answers) << row;
        grade->onCloseClicked();
        brief = shown<SavedResultsWindow>("frmResBrief");
        ASSERT_NE(brief, nullptr);
    }
    brief->onBackClicked();
    mode = shown<ModeWindow>("frmMode");
    ASSERT_NE(mode, nullptr);
    EXPECT_NE(session().view, quillor::startup::ExamView::SavedResult);
    // The mode window stayed open under the results; the window system
    // activates it again (the offscreen platform activates only new windows).
    mode->onActivate();
    EXPECT_TRUE(mode->modeFrame->isEnabled());   // the candidate can choose again
}

// A candidate signs up with a name that is no file name, takes a test and
// saves it: the result file stays in "results", and each user sees only
// their own results.
TEST_F(EndToEnd, SignedUpUserSavesUnderASafeNameAndSeesOnlyTheirResults)
{
    const QString user = "O'Neil/../x";
    auto* login = shown<LoginWindow>("frmLogin");
    ASSERT_NE(login, nullptr);
    AppWindow::setModalHook([&](AppWindow* f) {
        auto* signUp = qobject_cast<SignUpWindow*>(f);
        if (!signUp) return;
        signUp->candidateNameEdit->setText("Ann O'Neil");
        signUp->userNameEdit->setText(user);
        signUp->onSubmitClicked();
        signUp->onCancelClicked();
    });
    login->onNewUserClicked();
    AppWindow::setModalHook({});
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "UserName " + user + " has been Added");
    ASSERT_NE(login->userNameChoice->findText(user), -1);

    ExamWindow* e = learnTest(2, 22, false, user);
    ASSERT_NE(e, nullptr);
    answer(e, Act::Right);
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->candidateNameLabel->text(), "Ann O'Neil");
    MessageBoxScript::clear();
    grade->onSaveClicked();
    EXPECT_EQ(prompts(), std::vector<QString>{"Result Saved"});
    std::vector<fs::path> inFolder;
    for (const auto& f : fs::recursive_directory_iterator(fx->folder())) inFolder.push_back(f.path());
    std::vector<fs::path> erf;
    for (const auto& f : inFolder)
        if (f.extension() == ".erf") erf.push_back(f);
    ASSERT_EQ(erf.size(), 1u);
    EXPECT_EQ(erf[0].parent_path(), fx->folder() / "results");
    EXPECT_EQ(erf[0].filename().string().find('\''), std::string::npos);
    grade->onCloseClicked();

    auto results = [&](const QString& who) { return savedResults(who); };
    SavedResultsWindow* brief = results(user);
    ASSERT_NE(brief, nullptr);
    ASSERT_NE(brief->resultsGrid->item(0, 0), nullptr);
    EXPECT_EQ(brief->resultsGrid->item(0, 0)->text(), "Ann O'Neil");
    EXPECT_EQ(brief->resultsGrid->item(0, 5)->text(), "50");
    EXPECT_TRUE(brief->resultsGrid->item(1, 0) == nullptr || brief->resultsGrid->item(1, 0)->text().isEmpty());
    brief->onResultDoubleClicked();
    grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : 500");
    grade->onCloseClicked();
    shown<SavedResultsWindow>("frmResBrief")->onBackClicked();

    // Back at the login, the default user has no results.
    windows().unloadAll();
    QApplication::processEvents();
    ASSERT_TRUE(startUp(fx->context));
    brief = results("Default User");
    ASSERT_NE(brief, nullptr);
    EXPECT_TRUE(brief->resultsGrid->item(0, 0) == nullptr || brief->resultsGrid->item(0, 0)->text().isEmpty());
    MessageBoxScript::clear();
    brief->onResultDoubleClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "No Results Found");
    EXPECT_FALSE(windows().isLoaded("frmGrade"));
}

// ------------------------------------------------------------ Exam Mode

struct ExamCase {
    const char* name;
    int option;          // element of the mode window's exam list; 0: the last ("Final Exam")
    const char* title;
    int firstQId, lastQId;   // the block of the bank the test is drawn from
};

class ExamModeRun : public EndToEnd, public ::testing::WithParamInterface<ExamCase> {};

TEST_P(ExamModeRun, StartsWithSixtyQuestionsAndTimeOutEndsItOnceIntoTheGradeWindow)
{
    const ExamCase& c = GetParam();
    ModeWindow* mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->examOption, true);
    mode->onExamModeClicked();
    const std::size_t option = c.option > 0 ? static_cast<std::size_t>(c.option) : mode->examOptions.size() - 1;
    ASSERT_LT(option, mode->examOptions.size());
    QRadioButton* choice = mode->examOptions[option];
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->text(), QString(c.title).trimmed());
    quillor::kit::setOption(choice, true);
    mode->onNextClicked();
    ExamWindow* e = shown<ExamWindow>("frmExam");
    ASSERT_NE(e, nullptr) << (prompts().empty() ? std::string() : prompts().back().toStdString());
    EXPECT_FALSE(windows().isLoaded("frmMode"));
    EXPECT_EQ(e->windowTitle(), c.title);
    EXPECT_TRUE(session().examMode);
    EXPECT_EQ(session().questionCount, 60);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 60);
    EXPECT_EQ(count("SELECT count(DISTINCT QId) FROM QuestIds"), 60);
    EXPECT_GE(count("SELECT min(QId) FROM QuestIds"), c.firstQId);
    EXPECT_LE(count("SELECT max(QId) FROM QuestIds"), c.lastQId);
    EXPECT_EQ(e->session().currentIndex(), 1);

    // One right answer (the Final Exam may start with a question of any kind:
    // its right answer is what Show Ans puts there; the kinds answered with
    // sub-questions or in a side window take the next question), then the
    // clock runs out.
    const QStringList skipped{"TL", "SML", "SIM", "DT1"};
    while (skipped.contains(e->shownKind()) && e->session().currentIndex() < 60) e->onNextClicked();
    const int answered = e->session().currentIndex();
    e->shownPresenter().showAnswer(true);
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "01:29:58");
    e->session().setRemaining({0, 0, 0});
    QPointer<WindowTimer> timer = e->examTimer;
    e->examTimer->fire();
    EXPECT_EQ(prompts(), std::vector<QString>{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    if (timer) timer->fire();   // a late tick ends nothing a second time
    EXPECT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(windows().ifLoaded("frmGrade"), grade);
    // One of 60: 1000 / 60 points, 2 per cent.
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : 17");
    EXPECT_EQ(grade->passScoreLabel->text(), "Pass Score : 800");
    EXPECT_EQ(grade->scores.percent, 2);
    EXPECT_EQ(grade->verdictLabel->text(), "FAIL");
    // Every question left unanswered is marked incorrect, whatever its kind,
    // and the one answered is not.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), 59);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE [Index] = ?", {answered}), 0);

    // Saved and reopened, the Exam Mode result keeps its Exam Mode score.
    MessageBoxScript::clear();
    grade->onSaveClicked();
    EXPECT_EQ(prompts(), std::vector<QString>{"Result Saved"});
    grade->onCloseClicked();
    mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->resultsOption, true);
    mode->onResultsClicked();
    mode->onNextClicked();
    auto* brief = shown<SavedResultsWindow>("frmResBrief");
    ASSERT_NE(brief, nullptr);
    brief->onResultDoubleClicked();
    grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : 17");
    EXPECT_EQ(grade->scores.percent, 2);
    EXPECT_EQ(grade->verdictLabel->text(), "Fail");
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 60);
}

// The sample bank holds at least two blocks of 60 questions (numbered in order).
INSTANTIATE_TEST_SUITE_P(E2E, ExamModeRun,
                         ::testing::Values(ExamCase{"Exam1", 1, " Exam1", 1, 60}, ExamCase{"Exam2", 2, " Exam2", 61, 120},
                                           ExamCase{"FinalExam", 0, "Final Exam", 1, 1 << 30}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second exam in the same session starts from its own block and mode: the
// Final Exam before it leaves nothing behind. Its time runs out while the
// review list is open; the list shows the time and the test ends once.
TEST_F(EndToEnd, ExamAfterTheFinalExamAndTimeOutWithTheReviewListOpen)
{
    auto startExam = [&](int option) -> ExamWindow* {
        ModeWindow* mode = logIn();
        if (!mode) return nullptr;
        quillor::kit::setOption(mode->examOption, true);
        mode->onExamModeClicked();
        const std::size_t i = option > 0 ? static_cast<std::size_t>(option) : mode->examOptions.size() - 1;
        quillor::kit::setOption(mode->examOptions[i], true);
        mode->onNextClicked();
        return shown<ExamWindow>("frmExam");
    };
    ExamWindow* e = startExam(0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), "Final Exam");
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    grade->onCloseClicked();
    EXPECT_FALSE(session().examMode);

    e = startExam(2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), " Exam2");
    EXPECT_TRUE(session().examMode);
    EXPECT_EQ(count("SELECT min(QId) FROM QuestIds"), 61);
    EXPECT_EQ(count("SELECT max(QId) FROM QuestIds"), 120);
    EXPECT_EQ(count("SELECT count(*) FROM AnsSelected"), 0);
    answer(e, Act::Right);
    e->examBookmarkBox->click();
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 1);

    MessageBoxScript::clear();
    QString timeInList;
    int comboItems = -1;
    bool keptOnNo = false;
    AppWindow::setModalHook([&](AppWindow* f) {
        auto* r = qobject_cast<ReviewListWindow*>(f);
        if (!r) return;
        comboItems = r->reviewChoice->count();   // no incorrect filter in Exam Mode
        // End Exam answered No keeps the test and its bookmark.
        MessageBoxScript::answer(box::No);
        r->onEndExamClicked();
        keptOnNo = windows().isLoaded("frmExam") && r->isVisible() && count("SELECT count(*) FROM BookMarkExam") == 1;
        MessageBoxScript::clear();
        e->examTimer->fire();
        timeInList = r->timeLabel->text();
        e->session().setRemaining({0, 0, 0});
        e->examTimer->fire();
    });
    e->onReviewClicked();
    AppWindow::setModalHook({});
    EXPECT_EQ(comboItems, 2);
    EXPECT_TRUE(keptOnNo);
    EXPECT_EQ(timeInList, "01:29:58");
    EXPECT_EQ(prompts(), std::vector<QString>{"Sorry! You have exceeded the given time. The exam will end now"});
    EXPECT_FALSE(windows().isLoaded("frmReview"));
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(count("SELECT count(*) FROM BookMarkExam"), 0);
    grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : 17");
}

// The exam configuration reaches the mode window's exam list, the next exam's
// block, length and clock, and the grade of that exam.
TEST_F(EndToEnd, ConfigurationChangesReachTheNextExamAndItsGrade)
{
    ModeWindow* mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->configOption, true);
    mode->onNextClicked();
    auto* config = shown<ExamConfigWindow>("frmAdminConfig");
    ASSERT_NE(config, nullptr);
    config->questionsPerExamEdit->setText("30");
    config->examCountEdit->setText("2");
    config->passPercentageEdit->setText("50");
    config->maxTimeEdit->setText("20");
    config->maxScoreEdit->setText("600");
    MessageBoxScript::clear();
    config->onOkClicked();
    EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();
    EXPECT_FALSE(windows().isLoaded("frmAdminConfig"));

    quillor::kit::setOption(mode->examOption, true);
    mode->onExamModeClicked();
    ASSERT_EQ(mode->examOptions.size(), 4u);
    quillor::kit::setOption(mode->examOptions[2], true);
    mode->onNextClicked();
    ExamWindow* e = shown<ExamWindow>("frmExam");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->windowTitle(), " Exam2");
    EXPECT_EQ(session().questionCount, 30);
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds"), 30);
    EXPECT_EQ(count("SELECT min(QId) FROM QuestIds"), 31);
    EXPECT_EQ(count("SELECT max(QId) FROM QuestIds"), 60);
    answer(e, Act::Right);
    e->examTimer->fire();
    EXPECT_EQ(e->timeLabel->text(), "00:19:58");
    e->session().setRemaining({0, 0, 0});
    e->examTimer->fire();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    // One of 30 on a scale of 600 with half to pass.
    EXPECT_EQ(grade->scoreObtainedLabel->text(), "Score Obtained : 20");
    EXPECT_EQ(grade->passScoreLabel->text(), "Pass Score : 300");
    EXPECT_EQ(grade->maxScoreLabel->text(), "Maximum Score : 600");
    EXPECT_EQ(grade->scores.percent, 3);
    EXPECT_EQ(grade->verdictLabel->text(), "FAIL");
}

// ------------------------------------------------------------ Review list

TEST_F(EndToEnd, ReviewListFiltersAndJumpsBackAndGradeReviewsTheIncorrectOnes)
{
    ExamWindow* e = learnTest(5, 22, false);   // QIds 22..26 in order
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(currentQId(), 22);
    answer(e, Act::Right);
    e->onNextClicked();
    ASSERT_EQ(currentQId(), 23);
    const auto wrong = answer(e, Act::AllBoxes);   // every box of a multiple choice: wrong
    e->learnBookmarkBox->click();
    e->onNextClicked();
    ASSERT_EQ(currentQId(), 24);

    // Each run of the review list happens inside its modal Show.
    std::function<void(ReviewListWindow*)> inReview;
    AppWindow::setModalHook([&](AppWindow* f) {
        if (auto* r = qobject_cast<ReviewListWindow*>(f)) inReview(r);
    });
    auto review = [&](std::function<void(ReviewListWindow*)> body) {
        bool ran = false;
        inReview = [&](ReviewListWindow* r) {
            ran = true;
            body(r);
        };
        e->onReviewClicked();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(windows().isLoaded("frmReview"));
    };
    auto pick = [](ReviewListWindow* r, const char* filter) {
        r->reviewChoice->setCurrentIndex(r->reviewChoice->findText(filter));
        ASSERT_GE(r->reviewChoice->currentIndex(), 0) << filter;
        r->onReviewChoiceClicked();
    };

    review([&](ReviewListWindow* r) {
        ASSERT_EQ(r->questionGrid->rowCount(), 5);
        const char* attempted[] = {"correct.gif", "correct.gif", "incorrect.gif", "incorrect.gif", "incorrect.gif"};
        for (int row = 0; row < 5; ++row) {
            EXPECT_EQ(r->questionGrid->item(row, 1)->text(), QString::number(22 + row));
            EXPECT_EQ(r->questionGrid->item(row, 3)->data(Qt::UserRole).toString(), attempted[row]) << row;
        }
        pick(r, "Unanswered Questions only");
    });
    std::vector<int> walked{currentQId()};
    for (int i = 0; i < 2; ++i) {
        e->onNextClicked();
        walked.push_back(currentQId());
    }
    EXPECT_EQ(walked, (std::vector<int>{24, 25, 26}));

    review([&](ReviewListWindow* r) {
        r->questionGrid->setCurrentCell(1, 0);
        r->onQuestionDoubleClicked();
    });
    EXPECT_EQ(currentQId(), 23);
    EXPECT_EQ(ticked(e), wrong);
    EXPECT_TRUE(e->learnBookmarkBox->isChecked());

    for (const char* filter : {"Incorrect Questions only", "Bookmarked Questions only"}) {
        MessageBoxScript::clear();
        e->onNextClicked();
        review([&](ReviewListWindow* r) { pick(r, filter); });
        EXPECT_EQ(currentQId(), 23) << filter;
        EXPECT_TRUE(prompts().empty()) << filter;
    }

    // End Exam from the review list grades the test: one right of five. The
    // maximised exam window hands its state to the grade window.
    e->showMaximized();
    e->onResize();
    MessageBoxScript::clear();
    MessageBoxScript::answer(box::Yes);
    review([&](ReviewListWindow* r) { r->onEndExamClicked(); });
    EXPECT_EQ(prompts(), std::vector<QString>{"Do you want to end the exam"});
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scores.percent, 20);
    EXPECT_EQ(grade->windowStateValue(), WindowMaximized);
    AppWindow::setModalHook({});

    // Review Incorrect walks the four wrong or unanswered questions, read-only.
    grade->onReviewIncorrectClicked();
    ExamWindow* view = shown<ExamWindow>("frmExam");
    ASSERT_NE(view, nullptr);
    std::vector<int> incorrect{currentQId()};
    // The wrong choice and the correct options are both shown ticked.
    std::set<int> shownTicks = wrong;
    const auto correct = correctByPosition(23);
    for (int i = 1; i <= static_cast<int>(correct.size()); ++i)
        if (correct[static_cast<std::size_t>(i - 1)]) shownTicks.insert(i);
    EXPECT_EQ(ticked(view), shownTicks);
    for (int i = 0; i < 3; ++i) {
        view->onNextClicked();
        incorrect.push_back(currentQId());
    }
    EXPECT_EQ(incorrect, (std::vector<int>{23, 24, 25, 26}));
    MessageBoxScript::clear();
    view->onNextClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "You are at the last question");
    EXPECT_EQ(currentQId(), 26);
    EXPECT_FALSE(view->examTimer->enabled());
    MessageBoxScript::clear();
    view->close();   // the close box only closes the review
    EXPECT_TRUE(prompts().empty());
    EXPECT_FALSE(windows().isLoaded("frmExam"));
    EXPECT_EQ(shown<GradeWindow>("frmGrade"), grade);
    EXPECT_EQ(grade->scores.percent, 20);

    // The Learn Mode bookmark outlives the test: the next test can be made of it.
    grade->onCloseClicked();
    ModeWindow* mode = logIn();
    ASSERT_NE(mode, nullptr);
    quillor::kit::setOption(mode->learnOption, true);
    mode->onLearnModeClicked();
    mode->onNextClicked();
    auto* settings = shown<SettingsWindow>("FrmSettings");
    ASSERT_NE(settings, nullptr);
    quillor::kit::setOption(settings->bookmarkedOption, true);
    settings->onBookmarkedClicked();
    EXPECT_EQ(settings->questionCountEdit->text(), "1");
    MessageBoxScript::clear();
    settings->onNextClicked();
    EXPECT_TRUE(prompts().empty());
    e = shown<ExamWindow>("frmExam");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(currentQId(), 23);
    EXPECT_TRUE(e->learnBookmarkBox->isChecked());
    EXPECT_TRUE(ticked(e).empty());
    // A test again, not a review: answers can be given and the clock runs.
    EXPECT_TRUE(choice(e).answerLabel(1)->isEnabled());
    EXPECT_TRUE(e->reviewButton->isEnabled());
    EXPECT_TRUE(e->examTimer->enabled());
    EXPECT_NE(session().view, quillor::startup::ExamView::ReviewIncorrect);
}

// ------------------------------------------------------------ Interactive kinds

// The sample questions of the interactive kinds (QIds 201 to 236, the last 36
// of the bank in QId order): one in three answered right through Show Ans, one
// in three answered wrongly by hand, one in three left alone. Graded, saved and
// reopened, the test keeps its grade and every stored answer.
TEST_F(EndToEnd, InteractiveKindsAreGradedSavedAndReopenedWithTheSameAnswers)
{
    using namespace quillor::examwindow;
    const int first = count("SELECT count(*) FROM Questions WHERE QId < 201") + 1;
    ASSERT_EQ(count("SELECT count(*) FROM Questions WHERE QId BETWEEN 201 AND 236"), 36);
    ExamWindow* e = learnTest(36, first, false);
    ASSERT_NE(e, nullptr) << prompts().size();
    ASSERT_EQ(count("SELECT min(QId) FROM QuestIds"), 201);

    std::map<int, bool> right;
    std::map<std::string, int> kinds;
    for (int k = 0; k < 36; ++k) {
        const int qid = currentQId();
        const std::string kind = e->shownKind().toStdString();
        ++kinds[kind];
        QuestionPresenter& p = e->shownPresenter();
        const int act = k % 3;
        if (act == 0) {
            e->onShowAnswerClicked();
        } else if (act == 1) {
            if (auto* dt = dynamic_cast<DragBlanksPresenter*>(&p)) {
                for (int i = 0; i < DragBlanksPresenter::kOptionLabels; ++i)   // a distractor into blank 1
                    if (!dt->option(i)->isHidden() &&
                        count("SELECT dispcoranssrno FROM dragdroptype WHERE QID = ? AND AnsSrNo = ?", {qid, dt->optionTag(i)}) == 0)
                        dt->dropOnSlot(0, i);
            } else if (auto* f1 = dynamic_cast<FillTextPresenter*>(&p)) {
                f1->box(0)->setText("it's wrong");
            } else if (auto* f2 = dynamic_cast<FillPicturePresenter*>(&p)) {
                f2->box(0)->setText("it's wrong");
            } else if (auto* hs = dynamic_cast<HotspotPresenter*>(&p)) {
                hs->pressOnPicture(15, 15);
            } else if (auto* tv = dynamic_cast<TreeViewPresenter*>(&p)) {
                tv->nodeClicked(tv->keys().at(1));   // every answer under the first second-level node
                for (int i = 0; i < tv->answerList()->count(); ++i) {
                    tv->answerList()->setCurrentRow(i);
                    tv->addClicked();
                }
            } else if (auto* m = dynamic_cast<MatchingPresenter*>(&p)) {
                for (int t = 0; t < m->targetCount(); ++t) m->dropOnTarget(t, m->optionTag(0) == t + 1 ? 1 : 0);
            }
        }
        right[qid] = act == 0;
        if (k < 35) e->onNextClicked();
    }
    EXPECT_EQ(kinds, (std::map<std::string, int>{{"DT", 6}, {"DT2", 6}, {"F1", 6}, {"F2", 6}, {"HS", 6}, {"TW", 6}}));
    EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();   // every picture was found

    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    for (const auto& [qid, r] : right) {
        const std::string kind = db().scalar("SELECT QType FROM Questions WHERE QId = ?", {qid}).toString();
        const auto j = quillor::grading::judgeQuestion(db(), qid, kind);
        EXPECT_EQ(j.correct, r) << qid;
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {qid}), r ? 0 : 1) << qid;
    }
    // What the answer tables hold for the test, one line per stored value.
    auto answers = [&] {
        std::vector<std::string> out;
        for (const char* sql :
             {"SELECT 'DT', QID, AnsSrNo, AnsSel FROM dragdroptype WHERE QID > 200 ORDER BY QID, AnsSrNo",
              "SELECT 'F1', QID, AnsSrNo, AnsSel FROM FillNBlankType1 WHERE QID > 200 ORDER BY QID, AnsSrNo",
              "SELECT 'F2', QID, AnsSrNo, AnsSel FROM FillNBlankType2 WHERE QID > 200 ORDER BY QID, AnsSrNo",
              "SELECT 'HS', QID, CtlLeft, CtlTop, AnsCor FROM HsIconCoord ORDER BY QID",
              "SELECT 'TW', Qid, LinkNodeid, AnsId FROM TvwAnsSelected ORDER BY Qid, LinkNodeid, AnsId",
              "SELECT 'DT2', QId, AnsSrNo, AnsSel FROM DragNDrop WHERE QId > 200 ORDER BY QId, AnsSrNo"}) {
            for (auto rs = db().query(sql); !rs.eof(); rs.moveNext()) {
                std::string line;
                for (int c = 0; c < rs.fieldCount(); ++c) line += (rs[c].isNull() ? "<null>" : rs.text(c)) + " ";
                out.push_back(line);
            }
        }
        return out;
    };
    const auto before = answers();
    EXPECT_EQ(std::count_if(before.begin(), before.end(), [](const std::string& l) { return l.rfind("HS", 0) == 0; }), 4);
    const QString score = grade->scoreObtainedLabel->text();
    const int percent = grade->scores.percent;
    EXPECT_EQ(percent, 33);

    grade = saveAndReopen(grade, {"DELETE FROM QuestIds", "DELETE FROM HsIconCoord", "DELETE FROM TvwAnsSelected",
                                  "UPDATE dragdroptype SET AnsSel = 0", "UPDATE DragNDrop SET AnsSel = 0",
                                  "UPDATE FillNBlankType1 SET AnsSel = NULL", "UPDATE FillNBlankType2 SET AnsSel = NULL"});
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), score);
    EXPECT_EQ(grade->scores.percent, percent);
    const auto after = answers();
    EXPECT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size() && i < before.size(); ++i) EXPECT_EQ(after[i], before[i]);

    // The reopened test shows the stored answers read-only.
    grade->onSaveClicked();
    auto* view = shown<ExamWindow>("frmExam");
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->shownKind(), "DT");   // Q201, answered through Show Ans
    auto& dt = dynamic_cast<DragBlanksPresenter&>(view->shownPresenter());
    EXPECT_EQ(dt.slot(0)->text(), "DNS");
    EXPECT_FALSE(dt.slot(0)->isEnabled());
    view->endExam();
}

// A typed answer with a blank at its end: graded wrong, saved, and reopened
// with the same marks, the category breakdown included.
TEST_F(EndToEnd, ATypedAnswerWithATrailingBlankReopensWithTheMarksItWasGradedWith)
{
    using namespace quillor::examwindow;
    const int first = count("SELECT count(*) FROM Questions WHERE QId < 201") + 1;
    ExamWindow* e = learnTest(36, first, false);
    ASSERT_NE(e, nullptr);
    for (int k = 0; k < 36; ++k) {
        if (currentQId() == 208) {
            auto& f1 = dynamic_cast<FillTextPresenter&>(e->shownPresenter());
            f1.box(0)->setText("255.255.255.192 ");
            f1.box(1)->setText("255.255.255.252");
        } else {
            e->onShowAnswerClicked();
        }
        if (k < 35) e->onNextClicked();
    }
    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 208"), 1);
    auto breakdown = [](GradeWindow* g) {
        std::vector<QString> out;
        for (int r = 0; r < g->categoryGrid->rowCount(); ++r)
            for (int c = 0; c < g->categoryGrid->columnCount(); ++c)
                out.push_back(g->categoryGrid->item(r, c) ? g->categoryGrid->item(r, c)->text() : QString());
        return out;
    };
    const auto graded = breakdown(grade);
    const QString score = grade->scoreObtainedLabel->text();
    grade = saveAndReopen(grade, {"DELETE FROM QuestIds", "UPDATE FillNBlankType1 SET AnsSel = NULL"});
    EXPECT_TRUE(prompts().empty()) << prompts().front().toStdString();
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(db().scalar("SELECT AnsSel FROM FillNBlankType1 WHERE QID = 208 AND AnsSrNo = 1").toString(), "255.255.255.192 ");
    EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 208"), 1);
    EXPECT_EQ(breakdown(grade), graded);
    EXPECT_EQ(grade->scoreObtainedLabel->text(), score);
}

} // namespace
