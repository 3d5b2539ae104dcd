// A Learn Mode test with every question kind: single and multiple choice,
// the interactive kinds (answered with Show Ans), testlets and simlets in the
// exam window, router simulations typed into the real simulator console of
// their window, and picture drag-and-drop questions. The test is graded, saved
// and reopened.
#include "ProgramFixture.h"
#include "kit/ControlKit.h"
#include "bank/SideWindowQueries.h"
#include "bank/SubQuestionQueries.h"
#include "bank/testing/BankFixture.h"
#include "examwindow/ChoicePresenter.h"
#include "examwindow/ExamWindow.h"
#include "startup/QuestionWindow.h"
#include "examwindow/KestrunControl.h"
#include "examwindow/RegisterExamWindow.h"
#include "startup/SimControl.h"
#include "examwindow/SubQuestionPresenter.h"
#include "grading/RegisterGradingWindows.h"
#include "grading/GradeWindow.h"
#include "grading/SavedResultsWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/SimulationAnswer.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"
#include "startup/SettingsWindow.h"
#include "startup/Program.h"
#include "startup/RegisterStartupWindows.h"
#include "startup/StartupWindow.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "files/Files.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/WindowTimer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>

namespace {

namespace fs = std::filesystem;
namespace qb = quillor::bank;
using namespace platform::ui;
using namespace quillor::examwindow;
using namespace quillor::startup;
using namespace quillor::grading;
using quillor::sidewindows::answerText;
using quillor::sidewindows::expectedLines;
using quillor::sidewindows::PictureDragWindow;
using quillor::sidewindows::SimulatorWindow;

// Types a line into the console as keys, followed by Enter unless `enter` is
// false. "{BS}", "{HOME}", "{^Z}" and "{^^}" stand for Backspace, Home, Ctrl+Z
// and Ctrl+^.
void typeLine(QWidget* console, const QString& line, bool enter = true)
{
    static const std::pair<QLatin1String, int> keys[] = {
        {QLatin1String("{BS}"), Qt::Key_Backspace}, {QLatin1String("{HOME}"), Qt::Key_Home},
        {QLatin1String("{^Z}"), Qt::Key_Z}, {QLatin1String("{^^}"), Qt::Key_AsciiCircum}};
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto key = std::find_if(std::begin(keys), std::end(keys), [&](const auto& k) {
            return QStringView(line).mid(i).startsWith(k.first);
        });
        if (key != std::end(keys)) {
            const bool ctrl = key->second == Qt::Key_Z || key->second == Qt::Key_AsciiCircum;
            const QString text = key->second == Qt::Key_Z ? QStringLiteral("\x1a")
                                 : key->second == Qt::Key_AsciiCircum ? QStringLiteral("\x1e")
                                                                     : QString();
            QKeyEvent press(QEvent::KeyPress, key->second, ctrl ? Qt::ControlModifier : Qt::NoModifier, text);
            QApplication::sendEvent(console, &press);
            i += key->first.size() - 1;
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(line[i]));
        QApplication::sendEvent(console, &press);
    }
    if (!enter) return;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(console, &key);
}

// In the shown lab diagram, picks `host` and presses "Select && Exit".
void chooseInDiagram(const QString& host)
{
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible()) continue;
        auto* choice = top->findChild<QComboBox*>();
        QPushButton* select = nullptr;
        for (auto* b : top->findChildren<QPushButton*>())
            if (b->text() == QLatin1String("Select && Exit")) select = b;
        if (!choice || !select) continue;
        choice->setEditText(host);
        emit choice->activated(0);
        select->click();
        return;
    }
    ADD_FAILURE() << "no lab diagram to choose " << host.toStdString() << " in";
}

class SideEndToEnd : public ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        quillor::sidewindows::registerSideWindows(fx->context);
    }

    void TearDown() override
    {
        ProgramFixture::TearDown();
    }

    platform::db::Database& db() { return fx->db(); }
    int count(const std::string& sql, const platform::db::Params& p = {})
    {
        return static_cast<int>(db().scalar(sql, p).toInt());
    }
    template <class T> T* shown(const char* name)
    {
        auto* w = windows().ifLoaded<T>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    }
    // The question the loaded exam window shows (0 without one).
    int qid()
    {
        auto* e = windows().ifLoaded<ExamWindow>(QStringLiteral("frmExam"));
        return e ? e->session().currentQuestionId() : 0;
    }

    // The login window as startUp left it: "Default User" enters the mode window.
    ModeWindow* logIn()
    {
        auto* login = shown<LoginWindow>("frmLogin");
        if (!login) return nullptr;
        login->userNameChoice->setEditText("Default User");
        login->onEnterClicked();
        return shown<ModeWindow>("frmMode");
    }

    // Previous Exam Reports chosen in the mode window; null when it is not shown.
    SavedResultsWindow* openSavedResults()
    {
        ModeWindow* mode = logIn();
        if (!mode) return nullptr;
        quillor::kit::setOption(mode->resultsOption, true);
        mode->onResultsClicked();
        mode->onNextClicked();
        return shown<SavedResultsWindow>("frmResBrief");
    }

    // Learn Mode: `number` questions from `start`, in the bank's order.
    ExamWindow* learnTest(int number, int start)
    {
        ModeWindow* mode = logIn();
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
        settings->randomQuestionsCheck->setChecked(false);
        settings->randomAnswersCheck->setChecked(false);
        settings->onNextClicked();
        return shown<ExamWindow>("frmExam");
    }

    // A choice question: the correct options in the order shown.
    void answerChoice(ExamWindow* e)
    {
        auto& p = dynamic_cast<ChoicePresenter&>(e->shownPresenter());
        auto rs = db().query("SELECT a.CorrectAns FROM AnsIds i INNER JOIN Answers a ON a.QId = i.Qid AND "
                             "a.[Index] = i.AnsId WHERE i.Qid = ? ORDER BY i.[Index]",
                             {qid()});
        for (int i = 1; !rs.eof(); rs.moveNext(), ++i)
            if (rs.integer(0) != 0) p.button(i)->click();
    }

    // A testlet or simlet: every sub-question answered right, but for `wrongSub`
    // whose first wrong option is ticked instead.
    void answerSubQuestions(ExamWindow* e, qb::SubQuestionSet set, int wrongSub)
    {
        auto& p = dynamic_cast<SubQuestionPresenter&>(e->shownPresenter());
        const auto subs = qb::subQuestions(db(), set, qid());
        for (const auto& sub : subs) {
            if (sub.subQid != 1) p.subQuestionClicked(sub.subQid);
            const auto answers = qb::subAnswers(db(), set, qid(), sub.subQid);
            for (std::size_t k = 0; k < answers.size(); ++k) {
                const bool tick = sub.subQid == wrongSub ? !answers[k].correct : answers[k].correct;
                if (tick) p.answerButton(static_cast<int>(k + 1))->setChecked(true);
                if (tick && sub.subQid == wrongSub) break;
            }
        }
    }

    // The question alone in the test, unanswered.
    void startQuestion(int q)
    {
        db().execute("DELETE FROM QuestIds");
        db().execute("INSERT INTO QuestIds ([Index], QId, Attempted, Bookmarked, Incorrect) VALUES (1, ?, 0, 0, 0)", {q});
        db().execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");
        db().execute("UPDATE Simulator_commands SET CmdTyped = 0");
    }

    // Opens the router-simulation window of question `q` modally, as the
    // exam window does, and lets `work` act in it; the windows are unloaded after.
    void inSimulatorWindow(int q, const std::function<void(SimulatorWindow*)>& work)
    {
        AppWindow::setModalHook([&](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            work(w);
        });
        AppWindow* w = windows().get(QStringLiteral("frmsimultor"), quillor::startup::handQuestion(q));
        EXPECT_NE(w, nullptr);
        if (w) w->showModal();
        AppWindow::setModalHook({});
        windows().unloadAll();
    }

    // Opens the router-simulation window of the question, types the lines
    // into its real console and presses Save and Close; returns the console
    // text at that moment. A line "{DIAGRAM host}" chooses the device in the
    // lab diagram; "{RESET YES}" and "{RESET NO}" press Reset and answer its
    // question; a line ending in "{NO ENTER}" is typed and left without Enter.
    QString answerInWindow(int q, const QStringList& lines)
    {
        QString transcript;
        AppWindow::setModalHook([&](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            QWidget* console = w->sim().widget();
            ASSERT_NE(console, nullptr);
            for (QString l : lines) {
                static const QRegularExpression diagram(QStringLiteral("^\\{DIAGRAM (\\S+)\\}$"));
                if (const auto m = diagram.match(l); m.hasMatch()) {
                    // The lab diagram runs modally inside the control: the device
                    // is chosen in it once it shows.
                    QTimer::singleShot(0, [host = m.captured(1)] { chooseInDiagram(host); });
                    w->exhibitButton->click();
                    continue;
                }
                if (l == QLatin1String("{RESET YES}") || l == QLatin1String("{RESET NO}")) {
                    MessageBoxScript::answer(l == QLatin1String("{RESET YES}") ? box::Yes : box::No);
                    w->resetButton->click();
                    continue;
                }
                const bool enter = !l.endsWith(QLatin1String("{NO ENTER}"));
                if (!enter) l.chop(10);
                typeLine(console, l, enter);
            }
            transcript = w->sim().consoleText();
            w->saveCloseButton->click();
        });
        AppWindow* w = windows().get(QStringLiteral("frmsimultor"), quillor::startup::handQuestion(q));
        EXPECT_NE(w, nullptr);
        if (w) w->showModal();
        AppWindow::setModalHook({});
        windows().unloadAll();
        return transcript;
    }

    // The stored transcript of the question; empty without one.
    std::string storedTranscript(int q)
    {
        const auto task = qb::simulationTask(db(), q);
        if (!task || !task->transcriptName) return {};
        std::ifstream in(fx->folder() / "Simures" / (*task->transcriptName + ".txt"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(SideEndToEnd, EveryKindIsAnsweredThroughItsWindowsGradedSavedAndReopened)
{
    ASSERT_EQ(db().scalar("SELECT group_concat(QType, ' ') FROM (SELECT QType FROM Questions WHERE QId >= 301 "
                          "ORDER BY QId)")
                  .toString(),
              "TL TL TL TL SML SML SML SML SIM SIM SIM SIM SIM SIM DT1 DT1 DT1 DT1")
        << "the sample bank changed under this test";
    // From question 168 to the end of the bank: choice questions, the
    // interactive kinds, and the kinds of this test's own interest.
    const int total = count("SELECT count(*) FROM Questions WHERE QId >= 168");
    ASSERT_EQ(count("SELECT count(*) FROM Questions WHERE QId < 168"), 167) << "the sample bank changed under this test";
    ExamWindow* e = learnTest(total, 168);
    ASSERT_NE(e, nullptr) << MessageBoxScript::lastPrompt().toStdString();
    ASSERT_EQ(session().questionCount, total);

    // What the candidate does in the side windows, by question.
    std::map<int, std::function<void(AppWindow*)>> sideWork;
    auto typeInto = [](QStringList lines) {
        return [lines](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            QWidget* console = w->sim().widget();
            ASSERT_NE(console, nullptr);
            for (const auto& l : lines) typeLine(console, l);
            w->saveCloseButton->click();
        };
    };
    sideWork[321] = typeInto({"", "en", "conf t", "int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut"});
    sideWork[322] = typeInto({"", "enable", "configure terminal", "hostname Other"});
    sideWork[323] = [](AppWindow* f) { static_cast<SimulatorWindow*>(f)->cancelButton->click(); };
    sideWork[324] = typeInto({"", "enable", "configure terminal", "interface serial 0", "description Link-to-R2"});
    // The configuration stops at "--MORE--"; a key other than Space or Enter ends the pause.
    sideWork[325] = typeInto({"", "enable", "show running-config", "q", "copy running-config startup-config"});
    // The answer shown in the console is not done in the lab, nor typed: the session did nothing.
    sideWork[326] = [](AppWindow* f) {
        auto* w = static_cast<SimulatorWindow*>(f);
        w->showAnswerButton->click();
        w->saveCloseButton->click();
    };
    auto place = [this](bool right) {
        return [this, right](AppWindow* f) {
            auto* w = dynamic_cast<PictureDragWindow*>(f);
            ASSERT_NE(w, nullptr);
            const auto rows = qb::dragRows(db(), qid());
            for (const auto& r : rows) {
                if (r.rightOption == 0) continue;
                // Wrong: every placeholder gets the option of the next one.
                const int wanted = right ? r.number : r.number % static_cast<int>(rows.size()) + 1;
                const QString text = QString::fromStdString(*quillor::sidewindows::rowText(rows, wanted));
                for (int slot = 0; slot < PictureDragWindow::kSlots; ++slot)
                    if (w->options[static_cast<std::size_t>(slot)]->text() == text) w->dropOption(slot, r.rightOption - 1);
            }
            w->saveCloseButton->click();
        };
    };
    sideWork[331] = place(true);
    sideWork[332] = place(false);
    sideWork[333] = place(true);
    sideWork[334] = place(true);
    AppWindow::setModalHook([&](AppWindow* f) {
        auto it = sideWork.find(qid());
        if (it != sideWork.end() && (f->windowName() == "frmsimultor" || f->windowName() == "frmsimudragdrop")) it->second(f);
    });

    const std::set<int> wrong = {303, 314, 322, 323, 326, 332};
    std::map<int, std::string> kinds;
    for (int k = 1; k <= total; ++k) {
        const QString kind = e->shownKind();
        kinds[qid()] = kind.toStdString();
        if (kind == "S" || kind == "M") answerChoice(e);
        else if (QStringList{"DT", "DT2", "F1", "F2", "HS", "TW"}.contains(kind)) {
            // The interactive kinds take what Show Ans shows, stored on leaving.
            e->onShowAnswerClicked();
        }
        else if (kind == "TL") answerSubQuestions(e, qb::SubQuestionSet::Testlet, qid() == 303 ? 2 : 0);
        else if (kind == "SML") answerSubQuestions(e, qb::SubQuestionSet::Simlet, qid() == 314 ? 1 : 0);
        else if (kind == "SIM" || kind == "DT1") {
            ASSERT_FALSE(e->simulatorButton->isHidden()) << qid();
            e->simulatorButton->click();
            EXPECT_FALSE(windows().isLoaded(kind == "SIM" ? "frmsimultor" : "frmsimudragdrop")) << qid();
        } else {
            ADD_FAILURE() << "kind " << kind.toStdString() << " of " << qid();
        }
        if (k < total) e->onNextClicked();
    }
    AppWindow::setModalHook({});
    std::set<std::string> kindSet;
    for (const auto& [q, k] : kinds) kindSet.insert(k);
    EXPECT_EQ(kindSet, (std::set<std::string>{"DT", "DT1", "DT2", "F1", "F2", "HS", "M", "S", "SIM", "SML", "TL", "TW"}));
    // The transcripts lie in "Simures" under the names the bank holds.
    for (const auto& name : qb::transcriptNames(db()))
        EXPECT_TRUE(fs::exists(fx->folder() / "Simures" / (name + ".txt"))) << name;
    // 323 was cancelled, and 326 had only the answer shown: nothing typed, nothing stored.
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_Confpath WHERE Simuresfilename IS NOT NULL"), 4);

    MessageBoxScript::answer(box::Yes);
    e->endExam();
    auto* grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    std::map<int, int> incorrect;
    for (const auto& [q, k] : kinds) {
        incorrect[q] = count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {q});
        EXPECT_EQ(incorrect[q], wrong.count(q) ? 1 : 0) << q << " " << k;
    }
    // The grade weighs the questions by difficulty; six wrong is neither all nor most.
    const int percent = grade->scores.percent;
    // The grade writes QuestIds.Incorrect of every question; only the six above are wrong.
    EXPECT_EQ(count("SELECT count(*) FROM QuestIds WHERE Incorrect = 1"), static_cast<int>(wrong.size()));
    EXPECT_GT(percent, 50);
    EXPECT_LT(percent, 100);
    const int typed = count("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1");
    const int placed = count("SELECT total(AnsSel) FROM DragDropType1");

    MessageBoxScript::clear();
    grade->onSaveClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), "Result Saved");
    grade->onCloseClicked();
    windows().unloadAll();
    QApplication::processEvents();
    session() = {};   // a new run of the program
    // Another test in between clears the marks of this one.
    db().execute("UPDATE Simulator_commands SET CmdTyped = 0");
    db().execute("UPDATE DragDropType1 SET AnsSel = 0");
    for (const char* table : {"QuestIds", "AnsIds", "AnsSelected"}) db().execute(std::string("DELETE FROM ") + table);

    ASSERT_TRUE(quillor::startup::startUp(fx->context));
    auto* brief = openSavedResults();
    ASSERT_NE(brief, nullptr);
    brief->setCurrentRow(1);
    brief->onResultDoubleClicked();
    grade = shown<GradeWindow>("frmGrade");
    ASSERT_NE(grade, nullptr);
    EXPECT_EQ(grade->scores.percent, percent);
    for (const auto& [q, inc] : incorrect) EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {q}), inc) << q;
    EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1"), typed);
    EXPECT_EQ(count("SELECT total(AnsSel) FROM DragDropType1"), placed);
}

// What the real console answers decides what counts: a line it refused, and a
// value typed in part, mark nothing.
TEST_F(SideEndToEnd, OnlyLinesTheConsoleAcceptedCount)
{
    struct Case {
        int qid;
        QStringList lines;
        std::vector<int> found;
    };
    const Case cases[] = {
        {321, {"", "en", "conf t", "int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, {1, 2, 3, 4, 5}},
        // An address typed with leading zeros is the same address.
        {321, {"", "en", "conf t", "int e 0", "ip add 192.168.050.1 255.255.255.000", "no shut"}, {1, 2, 3, 4, 5}},
        // A mode entered and nothing right typed in it: the lines entering it count for themselves.
        {321, {"", "en", "conf t", "int e 0", "ip add 1 2", "no down"}, {1, 2, 3}},
        {321, {"", "en", "conf t", "int e 0", "ip add 192.168.50.10 255.255.255.0", "no shutdown"}, {1, 2, 3, 5}},
        {321, {"", "en", "conf t", "int e 0", "ip add 192.168.50.1", "no sh"}, {1, 2, 3, 5}},
        {321, {"", "en", "conf t", "int e 0", "ip add 192.168.50.1 255.255.255.0 x"}, {1, 2, 3}},
        {324, {"", "en", "conf t", "int s 0", "desc Link-to-R2"}, {1, 2, 3, 4}},
        {325, {"", "en", "sh run", "q", "copy run start", ""}, {1, 2, 3}},
        // Typed into the pause of the long output, the key that ends it is lost.
        {325, {"", "en", "sh run", "copy run start", ""}, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.join(QStringLiteral(" / ")).toStdString());
        auto control = fx->context.makeSimControl();
        control->setAppFolder(QString::fromStdString(fx->folder().string()));
        ASSERT_NO_THROW(control->initialize());
        QWidget* console = control->widget();
        ASSERT_NE(console, nullptr);
        for (const auto& l : c.lines) typeLine(console, l);
        EXPECT_EQ(control->commandsDoneInSession(QString(), expectedLines(qb::expectedCommands(db(), c.qid))),
                  c.found)
            << control->consoleText().toStdString();
    }
}

// Show Answer puts every sample simulation's own answer into the console,
// yet the session has done nothing: no expected command counts.
TEST_F(SideEndToEnd, TheAnswerShownInTheConsoleDoesNothing)
{
    auto control = fx->context.makeSimControl();
    control->setAppFolder(QString::fromStdString(fx->folder().string()));
    ASSERT_NO_THROW(control->initialize());
    auto sims = db().query("SELECT Qid, Exp_Conf FROM Simulator_Confpath ORDER BY Qid");
    std::vector<int> qids;
    for (; !sims.eof(); sims.moveNext()) {
        const int q = static_cast<int>(sims.integer(0));
        qids.push_back(q);
        const auto commands = qb::expectedCommands(db(), q);
        control->showAnswerText(QString::fromStdString(answerText(commands, false, "")));
        // The lab as the bank boundary reads it ("NA": none).
        const QString lab = QString::fromStdString(qb::simulationTask(db(), q)->lab);
        EXPECT_EQ(control->commandsDoneInSession(lab, expectedLines(commands)),
                  std::vector<int>{})
            << q;
    }
    EXPECT_EQ(qids, (std::vector<int>{321, 322, 323, 324, 325, 326})) << "the sample bank changed under this test";
}

// Simlets 311 and 314 load their lab into the exam window's one console: a
// telnet session opened in the first is no session of the second, whose first
// session is numbered 1 again.
TEST_F(SideEndToEnd, EachSimletsLabStartsItsSessionNumbersAfresh)
{
    // The test starts at 311 in the bank's order and goes on to 314.
    ExamWindow* e = learnTest(count("SELECT count(*) FROM Questions WHERE QId BETWEEN 311 AND 314"),
                              count("SELECT count(*) FROM Questions WHERE QId < 311") + 1);
    ASSERT_NE(e, nullptr);
    // The console of the exam window's one simulator control.
    const auto telnetAndEscape = [&] {
        auto* console = e->findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
        if (!console) return std::string();
        for (const char* line : {"", "enable", "tvpwd", "telnet R2", "tvlab", "{^^}x", "show sessions"})
            typeLine(console, QString::fromLatin1(line));
        return console->toPlainText().toStdString();
    };
    ASSERT_EQ(qid(), 311);
    EXPECT_NE(telnetAndEscape().find("1      R2        10.1.1.2"), std::string::npos);
    while (qid() != 314) {
        const int before = qid();
        e->onNextClicked();
        ASSERT_NE(qid(), before);
    }
    const std::string text = telnetAndEscape();
    EXPECT_NE(text.find("1      R2        10.1.1.2"), std::string::npos) << text;
    EXPECT_EQ(text.find("2      R2"), std::string::npos) << text;
}

// The model answer switched off empties the console over a running session:
// the Enter under the banner shows the prompt of the mode the session is in,
// and the first line typed there runs like any other.
TEST_F(SideEndToEnd, TheModelAnswerSwitchedOffLeavesTheSessionsOwnPrompt)
{
    struct Case {
        QStringList before;
        QString line;
        std::string ran;
    };
    const Case cases[] = {
        {{""}, "show clock", "R1>show clock"},
        // The Space after an abbreviated word completes it on the line.
        {{"", "en"}, "conf t", "R1#configure t"},
        {{"", "en", "conf t", "int e 0"}, "ip add 192.168.50.1 255.255.255.0",
         "R1(config-if)#ip address 192.168.50.1 255.255.255.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ran);
        db().execute("DELETE FROM QuestIds");
        db().execute("INSERT INTO QuestIds ([Index], QId, Attempted, Bookmarked, Incorrect) VALUES (1, 321, 0, 0, 0)");
        db().execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");
        std::string transcript;
        inSimulatorWindow(321, [&](SimulatorWindow* w) {
            QWidget* console = w->sim().widget();
            ASSERT_NE(console, nullptr);
            for (const QString& l : c.before) typeLine(console, l);
            w->showAnswerButton->click();
            w->showAnswerButton->click();
            typeLine(console, QString());
            typeLine(console, c.line);
            transcript = w->sim().consoleText().toStdString();
            w->saveCloseButton->click();
        });
        EXPECT_EQ(transcript.rfind("Press \"Enter\" to start\r\n", 0), 0u) << transcript;
        EXPECT_NE(transcript.find("\r\n" + c.ran + "\r\n"), std::string::npos) << transcript;
        EXPECT_EQ(transcript.find("Command Not Found"), std::string::npos) << transcript;
    }
}

// The verdict of a router simulation answered in its window: the candidate
// picks the device in the lab diagram, types into the real console and presses
// Save and Close. A line "{DIAGRAM host}" chooses the device; a line ending in
// "{NO ENTER}" is typed and left without Enter.
TEST_F(SideEndToEnd, ASimulationIsGradedOnWhatWasConfiguredWhereAndWhetherItWasEntered)
{
    struct Case {
        int qid;
        QStringList lines;
        bool correct;
        // The answers to the message boxes of the session (the reload's).
        std::vector<BoxAnswer> boxes = {};
    };
    const QStringList r1 = {"", "en", "conf t"};
    const QString erase19 = QStringLiteral("{BS}").repeated(19);
    const QStringList r2 = {"{DIAGRAM R2}", "", "en", "conf t"};
    const QStringList r3 = {"{DIAGRAM R3}", "", "en", "conf t"};
    const Case cases[] = {
        // Typed right.
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, true},
        {322, r2 + QStringList{"hostname Branch", "enable secret Tarv3x"}, true},
        {323, r3 + QStringList{"router rip", "version 2", "network 10.0.0.0"}, true},
        {324, r1 + QStringList{"int s 0", "desc Link-to-R2"}, true},
        {325, {"", "en", "sh run", "q", "copy run start", ""}, true},
        {326, {"{DIAGRAM SW1}", "", "en", "vlan database", "vlan 30 name Sales"}, true},
        // Right, with refused lines on the way.
        {321, r1 + QStringList{"int e 0", "ip add 1 2", "no down", "ip add 192.168.50.1 255.255.255.0", "no shut"}, true},
        {324, r1 + QStringList{"int s0/9", "int s 0", "description", "desc Link-to-R2"}, true},
        // From an interface's prompt another interface is entered as from
        // global configuration: the address lands on Serial0.
        {321, r1 + QStringList{"int e 0", "int s 0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, false},
        // Right, in another order.
        {321, r1 + QStringList{"int e 0", "no shut", "ip add 192.168.50.1 255.255.255.0"}, true},
        {322, r2 + QStringList{"enable secret Tarv3x", "hostname Branch"}, true},
        {323, r3 + QStringList{"router rip", "network 10.0.0.0", "version 2"}, true},
        {321, r1 + QStringList{"int s 0", "exit", "int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, true},
        // Half done.
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0"}, false},
        {323, r3 + QStringList{"router rip", "network 10.0.0.0"}, false},
        {325, {"", "en", "sh run", "q"}, false},
        // The last line typed but never entered.
        {324, r1 + QStringList{"int s 0", "desc Link-to-R2{NO ENTER}"}, false},
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut{NO ENTER}"}, false},
        // On the wrong interface, process or device.
        {321, r1 + QStringList{"int e 0", "exit", "int s 0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, false},
        {324, r1 + QStringList{"int s 0", "exit", "int e 0", "desc Link-to-R2"}, false},
        {323, r3 + QStringList{"router rip", "version 2", "exit", "router eigrp 10", "network 10.0.0.0"}, false},
        {322, r1 + QStringList{"hostname Branch", "enable secret Tarv3x"}, false},
        // A secret keeps its case.
        {322, r2 + QStringList{"hostname Branch", "enable secret TARV3X"}, false},
        // Graded by what the device ends with: joined interface names and the
        // full name count, a configuration undone or changed afterwards does not.
        {321, r1 + QStringList{"int e0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, true},
        {321, r1 + QStringList{"interface Ethernet0", "ip add 192.168.50.1 255.255.255.0", "no shut"}, true},
        {324, r1 + QStringList{"int s0", "desc Link-to-R2"}, true},
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut", "shutdown", "no ip address"},
         false},
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut", "ip add 192.168.50.2 255.255.255.0"},
         false},
        // Help asked on the last line: the console printed after it, yet it was never entered.
        {324, r1 + QStringList{"int s 0", "desc Link-to-R2 ?{NO ENTER}"}, false},
        // R2 renamed "branch" and R1 "Branch": R1's secret is not R2's.
        {322, r2 + QStringList{"hostname branch", "{DIAGRAM R1}", "", "en", "conf t", "hostname Branch", "enable secret Tarv3x"},
         false},
        // Help after a line never entered, in each shape of help.
        {323, r3 + QStringList{"router rip", "version 2", "network 10.0.0.0 ?{NO ENTER}", erase19 + "{NO ENTER}", "end"},
         false},
        {325, {"", "en", " copy run start?{NO ENTER}", erase19 + "{NO ENTER}", "sh run", "q"},
         false},
        {324, r1 + QStringList{"int s 0", "desc ?{NO ENTER}", "{BS}{BS}{BS}{BS}{BS}", "exit"}, false},
        // A line typed at ">" and left for a device chosen in the diagram.
        {321, {"", "enable{NO ENTER}", "{DIAGRAM R1}", "conf t", "int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut"},
         false},
        // exit, then Ctrl+Z back to the privileged prompt, and the save made there.
        {325, {"", "en", "conf t", "int e 0", "exit", "{^Z}{NO ENTER}", "copy run start", "", "sh run", "q"}, true},
        // Refused lines: an ambiguous show, a show at the user prompt.
        {325, {"", "show running-config", "en", "show r", "copy run start", ""}, false},
        // The shutdown line cannot be erased from the console: Home stops
        // behind the prompt, and Backspace there erases nothing.
        {321, r1 + QStringList{"int e 0", "ip add 192.168.50.1 255.255.255.0", "no shut", "shutdown",
                               "{HOME}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}{BS}"},
         false},
        // Typed in capitals.
        {321, {"", "EN", "CONF T", "INT E 0", "IP ADD 192.168.50.1 255.255.255.0", "NO SHUT"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.qid) + ": " + c.lines.join(QStringLiteral(" / ")).toStdString());
        startQuestion(c.qid);
        MessageBoxScript::clear();
        for (BoxAnswer b : c.boxes) MessageBoxScript::answer(b);
        const QString transcript = answerInWindow(c.qid, c.lines);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {c.qid}), c.correct ? 0 : 1)
            << transcript.toStdString();
        // No box was asked at Save and Close: the session's own answers decided.
        EXPECT_EQ(MessageBoxScript::shown().size(), c.boxes.size()) << MessageBoxScript::lastPrompt().toStdString();
    }
}

// Reset answered Yes starts the question over for the grade as for the eye:
// the devices go back to where the question starts, and Save and Close grades
// and stores only what was typed after the Reset. Answered No, it changes
// nothing.
// The stored transcript is the whole console text the candidate saw, its
// start line first, and shows again as it was when the question opens again.
TEST_F(SideEndToEnd, TheStoredTranscriptIsTheWholeConsoleText)
{
    struct Case {
        const char* what;
        int qid;
        QStringList lines;
    };
    const Case cases[] = {
        {"a command and a show", 321, {"", "enable", "show clock"}},
        {"a device chosen on the diagram first", 323, {"{DIAGRAM R3}", "", "en"}},
        {"a line left without Enter", 321, {"", "enable", "conf{NO ENTER}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startQuestion(c.qid);
        const std::string console = answerInWindow(c.qid, c.lines).toStdString();
        EXPECT_EQ(console.rfind("Press \"Enter\" to start\r\n", 0), 0u) << console;
        EXPECT_EQ(storedTranscript(c.qid), console + "\r\n");
        // Opened again, the console shows it line by line as stored.
        std::string shown;
        inSimulatorWindow(c.qid, [&](SimulatorWindow* w) { shown = w->sim().consoleText().toStdString(); });
        EXPECT_EQ(shown, "\r\n" + console);
    }
}

TEST_F(SideEndToEnd, ResetStartsTheQuestionOverForTheGrade)
{
    const QStringList right321 = {"", "enable", "configure terminal", "interface e0", "ip address 192.168.50.1 255.255.255.0",
                                  "no shutdown", "end"};
    const QStringList shows = {"", "show clock", "show ip interface brief"};
    const QStringList rip323 = {"{DIAGRAM R3}", "", "en", "conf t", "router rip", "version 2", "network 10.0.0.0"};
    struct Case {
        const char* what;
        int qid;
        QStringList lines;
        bool correct;
        int typed;                          // rows of the question marked typed
        std::vector<std::string> stored;    // lines the transcript holds
        std::vector<std::string> gone;      // lines it does not hold
    };
    const Case cases[] = {
        {"right, Reset, two shows", 321, right321 + QStringList{"{RESET YES}"} + shows, false, 0,
         {"R1>show clock", "R1>show ip interface brief"}, {"ip address 192.168.50.1", "no shutdown", "configure terminal"}},
        {"right, Reset, right again", 321, right321 + QStringList{"{RESET YES}"} + right321, true, 5,
         {"R1(config-if)#ip address 192.168.50.1 255.255.255.0"}, {}},
        {"right, Reset answered No, two shows", 321, right321 + QStringList{"{RESET NO}"} + shows, true, 5,
         {"R1(config-if)#no shutdown", "R1#show clock"}, {}},
        {"right, Reset twice, a show", 321,
         right321 + QStringList{"{RESET YES}"} + right321 + QStringList{"{RESET YES}", "", "show clock"}, false, 0,
         {"R1>show clock"}, {"no shutdown"}},
        {"Reset, then the right answer abbreviated", 321,
         right321 + QStringList{"{RESET YES}", "", "en", "conf t", "int e 0", "ip add 192.168.50.1 255.255.255.0", "no sh"},
         true, 5, {"R1(config-if)#no sh"}, {"no shutdown"}},
        // Left in the interface's mode: after the Reset the console starts at
        // the user prompt, where the interface lines are refused.
        {"Reset from configuration mode", 321,
         QStringList{"", "enable", "configure terminal", "interface e0", "ip address 192.168.50.1 255.255.255.0", "{RESET YES}",
                     "", "no shutdown"},
         false, 0, {"R1>no shutdown"}, {"ip address"}},
        {"Reset from configuration mode, then the right answer", 321,
         QStringList{"", "en", "conf t", "int e0", "ip address 192.168.50.1 255.255.255.0", "{RESET YES}"} + right321, true, 5,
         {}, {}},
        // A question with a lab: the lab comes back as the question starts,
        // the device chosen in the diagram too.
        {"lab: right, Reset, a show", 323, rip323 + QStringList{"{RESET YES}", "", "show ip protocols"}, false, 0, {},
         {"network 10.0.0.0"}},
        {"lab: right, Reset, right again", 323, rip323 + QStringList{"{RESET YES}"} + rip323, true, 5, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startQuestion(c.qid);
        MessageBoxScript::clear();
        const QString console = answerInWindow(c.qid, c.lines);
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = ?", {c.qid}), c.correct ? 0 : 1) << console.toStdString();
        EXPECT_EQ(count("SELECT count(*) FROM Simulator_commands WHERE QId = ? AND CmdTyped = 1", {c.qid}), c.typed);
        const std::string stored = storedTranscript(c.qid);
        EXPECT_FALSE(stored.empty());
        for (const std::string& line : c.stored) EXPECT_NE(stored.find(line), std::string::npos) << line << "\n" << stored;
        for (const std::string& line : c.gone) EXPECT_EQ(stored.find(line), std::string::npos) << line << "\n" << stored;
        // Reset asked its question and nothing else was asked.
        for (const auto& shown : MessageBoxScript::shown()) EXPECT_EQ(shown.title, QStringLiteral("Reset"));
    }
}

} // namespace

// Two tests answer simulation 321 differently, each is saved; reopened from
// Previous Exam Reports, each result's Simulator shows what was typed in that
// test, under the verdict it was graded with. A test run after both, the
// deletion of a result and a result saved without transcripts show none of
// another test's.
TEST_F(SideEndToEnd, EachSavedResultShowsTheSimulationAnswerTypedInItsOwnTest)
{
    const int position = count("SELECT count(*) FROM Questions WHERE QId < 321") + 1;
    const QStringList r1 = {"", "en", "conf t", "int e 0"};
    struct Run {
        QString address;
        bool correct;
        QString fileName = {};
    };
    std::vector<Run> runs = {{"192.168.50.1", true}, {"192.168.77.9", false}};
    for (Run& run : runs) {
        ExamWindow* e = learnTest(1, position);
        ASSERT_NE(e, nullptr) << MessageBoxScript::lastPrompt().toStdString();
        ASSERT_EQ(qid(), 321);
        AppWindow::setModalHook([&](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            for (const QString& l : r1 + QStringList{"ip add " + run.address + " 255.255.255.0", "no shut"})
                typeLine(w->sim().widget(), l);
            w->saveCloseButton->click();
        });
        e->simulatorButton->click();
        AppWindow::setModalHook({});
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 321"), run.correct ? 0 : 1);
        MessageBoxScript::answer(box::Yes);
        e->endExam();
        auto* grade = shown<GradeWindow>("frmGrade");
        ASSERT_NE(grade, nullptr);
        MessageBoxScript::clear();
        grade->onSaveClicked();
        ASSERT_EQ(MessageBoxScript::lastPrompt(), "Result Saved");
        run.fileName = QString::fromStdString(grade->savedFileName);
        grade->onCloseClicked();
    }
    // A third test, typed on 321 again and never saved, stores a transcript of its own.
    {
        ExamWindow* e = learnTest(1, position);
        ASSERT_NE(e, nullptr);
        AppWindow::setModalHook([&](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            for (const QString& l : r1 + QStringList{"ip add 10.9.9.9 255.0.0.0"}) typeLine(w->sim().widget(), l);
            w->saveCloseButton->click();
        });
        e->simulatorButton->click();
        AppWindow::setModalHook({});
        windows().unloadAll();
    }

    // Reopens the result in row `row` and returns what its Simulator shows for 321.
    const auto simulatorOfResult = [&](int row) {
        // A new run of the program.
        windows().unloadAll();
        QApplication::processEvents();
        session() = {};
        EXPECT_TRUE(quillor::startup::startUp(fx->context));
        auto* brief = openSavedResults();
        EXPECT_NE(brief, nullptr);
        if (!brief) return std::string();
        brief->setCurrentRow(row);
        brief->onResultDoubleClicked();
        auto* grade = shown<GradeWindow>("frmGrade");
        EXPECT_NE(grade, nullptr);
        if (!grade) return std::string();
        std::string console;
        AppWindow::setModalHook([&](AppWindow* f) {
            if (auto* exam = dynamic_cast<ExamWindow*>(f)) {
                EXPECT_EQ(exam->session().currentQuestionId(), 321);
                exam->simulatorButton->click();
                exam->endExam();
            } else if (auto* w = dynamic_cast<SimulatorWindow*>(f)) {
                console = w->sim().consoleText().toStdString();
                w->cancelButton->click();
            }
        });
        grade->onSaveClicked();   // "Review Questions"
        AppWindow::setModalHook({});
        return console;
    };
    for (int row : {1, 2, 1}) {
        SCOPED_TRACE(row);
        const Run& run = runs[static_cast<std::size_t>(row - 1)];
        const std::string console = simulatorOfResult(row);
        EXPECT_NE(console.find("#ip address " + run.address.toStdString() + " 255.255.255.0"), std::string::npos) << console;
        // The answer follows a transcript whose commands were not all found.
        const std::size_t answer = console.find("Correct command for this question is as follows");
        EXPECT_EQ(answer != std::string::npos, !run.correct) << console;
        const std::string typed = console.substr(0, answer);
        const Run& other = runs[static_cast<std::size_t>(2 - row)];
        EXPECT_EQ(typed.find(other.address.toStdString()), std::string::npos) << console;
        EXPECT_EQ(typed.find("10.9.9.9"), std::string::npos) << console;
    }
    const fs::path results = fx->folder() / "results";
    for (const Run& run : runs)
        EXPECT_TRUE(fs::exists(results / (run.fileName.toStdString() + ".transcripts"))) << run.fileName.toStdString();

    // A transcripts file that cannot be shown is named in a box, and the
    // result still opens, its simulation without what was typed. A file
    // written before the files named their result still reads.
    const fs::path first = results / (runs[0].fileName.toStdString() + ".transcripts");
    const fs::path second = results / (runs[1].fileName.toStdString() + ".transcripts");
    const std::string firstText = *platform::files::readFile(first);
    const std::string secondText = *platform::files::readFile(second);
    ASSERT_TRUE(firstText.starts_with("result : " + runs[0].fileName.toStdString() + "\r\n")) << firstText.substr(0, 80);
    struct Damage {
        const char* what;
        std::function<void()> make;
        const char* said;   // "" the transcripts are shown
    };
    const Damage damages[] = {
        {"another result's copied in", [&] { fs::copy_file(second, first, fs::copy_options::overwrite_existing); },
         "belongs to another result"},
        {"empty", [&] { platform::files::writeFileAtomic(first, ""); }, "is empty"},
        {"cut short", [&] { platform::files::writeFileAtomic(first, firstText.substr(0, firstText.size() - 3)); },
         "is damaged (line 1: the transcript is cut short)"},
        {"a folder", [&] { fs::remove(first); fs::create_directory(first); }, "is not a file (it is a folder)"},
        {"written without the first line",
         [&] { fs::remove_all(first); platform::files::writeFileAtomic(first, firstText.substr(firstText.find("\r\n") + 2)); },
         ""},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        d.make();
        MessageBoxScript::clear();
        const std::string console = simulatorOfResult(1);
        const bool shows = !*d.said;
        EXPECT_EQ(console.find("#ip address " + runs[0].address.toStdString()) != std::string::npos, shows) << console;
        EXPECT_EQ(console.find(runs[1].address.toStdString()), std::string::npos) << console;
        // Without its transcript the simulation starts as a new one.
        if (!shows) EXPECT_NE(console.find("Press \"Enter\" to start"), std::string::npos) << console;
        std::vector<std::string> boxes;
        for (const auto& b : MessageBoxScript::shown()) boxes.push_back(b.prompt.toStdString());
        if (shows) {
            EXPECT_TRUE(boxes.empty()) << boxes.front();
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("The transcripts file \"" + first.string() + "\""), std::string::npos) << boxes[0];
        EXPECT_NE(boxes[0].find(d.said), std::string::npos) << boxes[0];
    }
    // The other result's file was left as it was.
    EXPECT_EQ(*platform::files::readFile(second), secondText);

    // A result saved before transcripts were kept with it shows none.
    fs::remove(first);
    MessageBoxScript::clear();
    std::string console = simulatorOfResult(1);
    EXPECT_EQ(console.find("ip add"), std::string::npos) << console;
    EXPECT_NE(console.find("Press \"Enter\" to start"), std::string::npos) << console;
    EXPECT_TRUE(MessageBoxScript::shown().empty());

    // Deleting a result deletes its transcripts.
    windows().unloadAll();
    session() = {};
    ASSERT_TRUE(quillor::startup::startUp(fx->context));
    auto* brief = openSavedResults();
    ASSERT_NE(brief, nullptr);
    brief->setCurrentRow(2);
    MessageBoxScript::answer(box::Yes);
    brief->onDeleteClicked();
    EXPECT_FALSE(fs::exists(results / (runs[1].fileName.toStdString() + ".erf")));
    EXPECT_FALSE(fs::exists(results / (runs[1].fileName.toStdString() + ".transcripts")));
}

// Save and Close grades what the devices hold, whatever the console shows
// then: the answer switched on, or switched off again (the console emptied).
// The transcript stored is the start line and every line typed since the window opened, before
// and after the answer was shown, and never the answer's own text.
TEST_F(SideEndToEnd, SaveAndCloseGradesTheDevicesAndStoresEveryLineTypedWhateverTheConsoleShows)
{
    const QStringList r1 = {"", "en", "conf t", "int e 0"};
    const QString right = QStringLiteral("ip add 192.168.50.1 255.255.255.0");
    struct Case {
        const char* name;
        QStringList before;
        int showAnswerClicks;
        QStringList after;
        bool correct;
        std::vector<std::string> stored;   // empty: no transcript
    };
    const Case cases[] = {
        {"right, the answer on and off", r1 + QStringList{right, "no shut"}, 2, {}, true,
         {"R1(config-if)#ip address 192.168.50.1 255.255.255.0", "R1(config-if)#no shut"}},
        {"right, the answer left on", r1 + QStringList{right, "no shut"}, 1, {}, true,
         {"R1(config-if)#ip address 192.168.50.1 255.255.255.0", "R1(config-if)#no shut"}},
        {"half typed before the answer, the rest after it", r1 + QStringList{right}, 2, {"", "no shut"}, true,
         {"R1(config-if)#ip address 192.168.50.1 255.255.255.0", "R1(config-if)#no shut"}},
        {"another address after the answer undoes the right one", r1 + QStringList{right, "no shut"}, 2,
         {"", "ip add 192.168.50.2 255.255.255.0"}, false, {"192.168.50.1", "192.168.50.2"}},
        {"another order, abbreviated, the answer on and off between", {"", "en", "conf t", "int e0", "no sh"}, 2,
         {"", "ip add 192.168.050.1 255.255.255.0"}, true, {"R1(config-if)#no sh", "192.168.050.1"}},
        {"the answer alone", {}, 1, {}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startQuestion(321);
        inSimulatorWindow(321, [&](SimulatorWindow* w) {
            QWidget* console = w->sim().widget();
            for (const QString& l : c.before) typeLine(console, l);
            for (int i = 0; i < c.showAnswerClicks; ++i) w->showAnswerButton->click();
            for (const QString& l : c.after) typeLine(console, l);
            w->saveCloseButton->click();
        });
        EXPECT_EQ(count("SELECT Incorrect FROM QuestIds WHERE QId = 321"), c.correct ? 0 : 1);
        const std::string stored = storedTranscript(321);
        if (c.stored.empty()) {
            EXPECT_EQ(stored, "");
            continue;
        }
        for (const std::string& line : c.stored) EXPECT_NE(stored.find(line), std::string::npos) << line << "\n" << stored;
        // The start line heads the transcript once; the texts shown over the
        // session (the answer, the start line of the emptied console) are not in it.
        EXPECT_EQ(stored.rfind("Press \"Enter\" to start\r\n", 0), 0u) << stored;
        EXPECT_EQ(stored.find("Press \"Enter\" to start", 1), std::string::npos) << stored;
        EXPECT_EQ(stored.find("Commands"), std::string::npos) << stored;
    }
}

// Opening the Simulator window, typing, resetting and cancelling it any
// number of times leaves nothing behind: once the first cycles have set up
// what lives as long as the program, the widgets alive and the memory the
// databases hold (the bank's and every lab copy of the control) are the same
// after twenty more cycles.
TEST_F(SideEndToEnd, OpeningResettingAndClosingTheSimulatorLeavesNothingBehind)
{
    ExamWindow* e = learnTest(1, count("SELECT count(*) FROM Questions WHERE QId < 321") + 1);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(qid(), 321);
    const auto cycle = [&] {
        AppWindow::setModalHook([](AppWindow* f) {
            auto* w = dynamic_cast<SimulatorWindow*>(f);
            ASSERT_NE(w, nullptr);
            for (const char* l : {"", "en", "conf t", "int e 0"}) typeLine(w->sim().widget(), QString::fromLatin1(l));
            MessageBoxScript::answer(box::Yes);
            w->resetButton->click();
            typeLine(w->sim().widget(), QString());
            w->cancelButton->click();
        });
        e->simulatorButton->click();
        AppWindow::setModalHook({});
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        EXPECT_FALSE(windows().isLoaded("frmsimultor"));
    };
    for (int i = 0; i < 3; ++i) cycle();
    const auto widgets = QApplication::allWidgets().size();
    const auto objects = e->findChildren<QObject*>().size();
    const auto databaseMemory = sqlite3_memory_used();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
    EXPECT_EQ(e->findChildren<QObject*>().size(), objects);
    EXPECT_EQ(sqlite3_memory_used(), databaseMemory);
}
