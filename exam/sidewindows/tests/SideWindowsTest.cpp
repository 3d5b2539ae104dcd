// The side windows on a fresh bank, with the null simulator control standing
// in for the console.
#include "sidewindows/ExhibitWindow.h"
#include "sidewindows/FeedbackWindow.h"
#include "sidewindows/FlashCardWindow.h"
#include "sidewindows/PictureDragWindow.h"
#include "sidewindows/RegisterSideWindows.h"
#include "sidewindows/SimulatorWindow.h"

#include "startup/testing/ContextFixture.h"
#include "kit/ControlKit.h"
#include "startup/SimControl.h"
#include "startup/Program.h"
#include "help/HelpWindow.h"
#include "ui/MessageBox.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace quillor::kit;

namespace {

using namespace quillor::sidewindows;
using namespace platform::ui;
using quillor::startup::NullSimControl;

// The ids matter beyond being unique: the transcript names checked below begin with "9301", and
// SetUp() derives the index in QuestIds from them (9301 - 9300 = 1).
constexpr int kSim = 9301;
constexpr int kDrag = 9302;
const QString kStart = QStringLiteral("Press \"Enter\" to start");

class SideWindowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxScript::enable();
        MessageBoxScript::clear();
        // The empty hook takes the place of a modal window's wait for the user, so a click handler
        // that opens one returns at once. Tests that need to look at such a window set their own
        // hook.
        AppWindow::setModalHook([](AppWindow*) {});
        fx = std::make_unique<quillor::startup::testing::ContextFixture>();
        // Registration lets windows().get() create the side windows by name; the tests that build
        // a window directly do not depend on it.
        quillor::sidewindows::registerSideWindows(fx->context);
        auto& d = db();
        for (int q : {kSim, kDrag}) {
            d.execute("INSERT INTO Questions (QId, CatInd, QName, QType, ExhibitPath, Expln) VALUES (?, 1, 'Task', ?, 'NA', "
                      "'Because.')",
                      {q, q == kSim ? "SIM" : "DT1"});
            d.execute("INSERT INTO QuestIds ([Index], QId, Attempted, Bookmarked, Incorrect) VALUES (?, ?, 0, 0, 0)",
                      {q - 9300, q});
        }
        d.execute("INSERT INTO Simulator_Confpath (Qid, Simuqname, Exp_Conf) VALUES (?, 'Name R1 & enable RIP', "
                  "'lab-ospf.con')",
                  {kSim});
        // These are the expected commands of the simulation. The value "NA" means that a command
        // takes none; for the third, "Core" fills the <name> part, so its full answer reads
        // "hostname Core".
        addCommand(1, "enable", ">");
        addCommand(2, "configure terminal", "#");
        addCommand(3, "hostname <name>", "(config)#", "Core");
    }
    void TearDown() override
    {
        windows().unloadAll();
        // A test's hook may hold references to that test's local variables, so it is removed here
        // before another test can reach it.
        AppWindow::setModalHook({});
        fx.reset();
    }
    platform::db::Database& db() { return fx->db(); }
    void addCommand(int index, const char* command, const char* prompt, const char* value = "NA")
    {
        db().execute("INSERT INTO Simulator_commands (QId, [Index], Command, CmdPmt, DevName, CmdVal1) "
                     "VALUES (?, ?, ?, ?, 'R1', ?)",
                     {kSim, index, command, prompt, value});
    }
    int flag(int qid, const char* column)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the
        // callers pass fixed names.
        return static_cast<int>(db().scalar(std::string("SELECT ") + column + " FROM QuestIds WHERE QId = ?", {qid}).toInt());
    }
    int typedCount()
    {
        return static_cast<int>(db().scalar("SELECT count(*) FROM Simulator_commands WHERE CmdTyped = 1").toInt());
    }
    std::string transcriptName()
    {
        // coalesce turns a NULL name into "", so "no transcript" can be compared as an ordinary
        // string.
        return db().scalar("SELECT coalesce(Simuresfilename, '') FROM Simulator_Confpath WHERE Qid = ?", {kSim}).toString();
    }
    std::filesystem::path simures() const { return fx->folder() / "Simures"; }
    // The cast is to a reference, so a control of another type throws and fails the test instead
    // of yielding a null pointer.
    static NullSimControl& nullSim(quillor::startup::SimControl& s) { return dynamic_cast<NullSimControl&>(s); }

    quillor::startup::AppState& session() { return fx->context.session; }
    // The question the windows under test are opened on.
    int question = kSim;

    std::unique_ptr<quillor::startup::testing::ContextFixture> fx;
};

// ---------------------------------------------------------------- Router simulation

TEST_F(SideWindowsTest, SimulatorLoadsOnlyLabsOfAKnownExtension)
{
    struct Case {
        const char* lab;
        const char* conf;
        const char* exp;
    };
    // The extension is compared exactly and ends at the second dot: "lab-ospf.CON" fails on its
    // case, and "lab.old.con" counts as "old". Neither is loaded, but the control is still
    // initialised once, as it is for a question without a lab.
    for (const Case& c : {Case{"lab-ospf.con", "lab-ospf.con", ""}, Case{"lab-frame.exp", "", "lab-frame.exp"},
                          Case{"NA", "", ""}, Case{"lab-ospf.CON", "", ""}, Case{"lab.old.con", "", ""},
                          Case{"nodot", "", ""}}) {
        db().execute("UPDATE Simulator_Confpath SET Exp_Conf = ?", {c.lab});
        SimulatorWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        auto& sim = nullSim(w.sim());
        EXPECT_EQ(sim.initializeCalls, 1) << c.lab;
        EXPECT_EQ(sim.lastLabFile, QString::fromLatin1(c.conf)) << c.lab;
        EXPECT_EQ(sim.lastExpFile, QString::fromLatin1(c.exp)) << c.lab;
        EXPECT_EQ(w.taskLabel->text(), QStringLiteral("Name R1 & enable RIP"));
        // The model answer is typed on the lab the session started from.
        sim.typed = QStringLiteral("R1>enable");
        w.onSaveAndCloseClicked();
        // At most one of the two names is set in each case, so joining them gives the lab that was
        // loaded, or "" when there was none.
        EXPECT_EQ(sim.checkedLab, QString::fromLatin1(c.conf) + QString::fromLatin1(c.exp)) << c.lab;
        // Without this the next case would open with a transcript already stored, and its save
        // would keep that one instead of judging the new session.
        db().execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");
    }
}

// The simulator window makes its console through its own context: a fake set
// in one context is what its windows use, and a context without one gives
// its windows the null control, whatever another context holds.
TEST_F(SideWindowsTest, TheConsoleIsMadeByTheWindowsContext)
{
    struct FakeSim : NullSimControl {};
    int made = 0;
    fx->context.simControls = [&made] {
        ++made;
        return std::make_unique<FakeSim>();
    };
    // The second context exists alongside the first, so a factory shared between contexts would
    // show up as a FakeSim in its window or as a higher count.
    quillor::startup::testing::ContextFixture other;
    {
        SimulatorWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        EXPECT_NE(dynamic_cast<FakeSim*>(&w.sim()), nullptr);
        EXPECT_EQ(nullSim(w.sim()).initializeCalls, 1);
    }
    EXPECT_EQ(made, 1);
    // This window is not loaded: the console is made by the constructor, so sim() can be used
    // straight away.
    SimulatorWindow plain(other.context);
    EXPECT_EQ(dynamic_cast<FakeSim*>(&plain.sim()), nullptr);
    EXPECT_NE(dynamic_cast<NullSimControl*>(&plain.sim()), nullptr);
    EXPECT_EQ(made, 1);
}

TEST_F(SideWindowsTest, SaveAndCloseStoresTheTranscriptOnceAndMarksWhatTheSessionDid)
{
    {
        SimulatorWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        auto& sim = nullSim(w.sim());
        sim.typed = QStringLiteral("\r\nR1>en\r\nR1#conf t\r\nR1(config)#");
        // The control reports the session as having carried out commands 1 and 2 of the three,
        // whatever the typed text says. That is where the two marks and the Incorrect flag checked
        // below come from.
        sim.commandsLeft = {1, 2};
        w.onSaveAndCloseClicked();
        // The control judged its session against the task's lab, every expected command.
        EXPECT_EQ(sim.checkedLab, QStringLiteral("lab-ospf.con"));
        EXPECT_EQ(sim.checkedCommands, 3u);
    }
    const std::string name = transcriptName();
    // The name is the question id followed by two digits, "9301" plus "00" to "99", hence six
    // characters.
    ASSERT_EQ(name.size(), 6u);
    EXPECT_EQ(name.substr(0, 4), "9301");
    EXPECT_TRUE(std::filesystem::exists(simures() / (name + ".txt")));
    EXPECT_EQ(typedCount(), 2);
    EXPECT_EQ(flag(kSim, "Attempted"), 1);
    EXPECT_EQ(flag(kSim, "Incorrect"), 1);

    // Opened again: the stored transcript shows; a second save keeps the first one.
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    EXPECT_TRUE(nullSim(w.sim()).text.startsWith(QStringLiteral("\r\n") + kStart + QStringLiteral("\r\nR1>en\r\nR1#conf t")))
        << nullSim(w.sim()).text.toStdString();
    nullSim(w.sim()).typed += QStringLiteral("hostname Core\r\nCore(config)#");
    // The control now reports all three commands, yet the marks stay at two: once a transcript is
    // stored, a later save neither replaces it nor judges again.
    nullSim(w.sim()).commandsLeft = {1, 2, 3};
    w.onSaveAndCloseClicked();
    EXPECT_EQ(transcriptName(), name);
    EXPECT_EQ(typedCount(), 2);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(simures()), {}), 1);
}

TEST_F(SideWindowsTest, AnOldFileIsNeverJudgedAsTheNewAnswer)
{
    // Every name of the question is taken by an old file that holds the right commands.
    for (int s = 0; s < 100; ++s)
        std::ofstream(simures() / ("9301" + std::string(s < 10 ? "0" : "") + std::to_string(s) + ".txt"))
            << "R1>enable\r\nR1#configure terminal\r\nR1(config)#hostname Core\r\n";
    // Two digits allow 100 names, and all are taken, so the save can only prompt and leave the
    // name empty. The old files hold every right command, so a count of 0 shows that none of them
    // was read as the answer.
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    nullSim(w.sim()).typed = QStringLiteral("R1>");
    w.onSaveAndCloseClicked();
    EXPECT_EQ(MessageBoxScript::lastPrompt(), QStringLiteral("File already exists give a diffrent name"));
    EXPECT_EQ(transcriptName(), "");
    EXPECT_EQ(typedCount(), 0);
    EXPECT_EQ(flag(kSim, "Incorrect"), 1);
}

TEST_F(SideWindowsTest, AnUntouchedConsoleStoresNothingButTheVerdictIsRecomputed)
{
    // The flag starts at 0, so the 1 at the end proves that the save wrote a verdict even though
    // it stored no transcript and left Attempted at 0.
    db().execute("UPDATE QuestIds SET Incorrect = 0");
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    EXPECT_EQ(nullSim(w.sim()).text, QString());
    // The start line alone is not an answer: the text is there, but typed is still empty.
    nullSim(w.sim()).text = kStart;
    w.onSaveAndCloseClicked();
    EXPECT_EQ(transcriptName(), "");
    EXPECT_EQ(flag(kSim, "Attempted"), 0);
    EXPECT_EQ(flag(kSim, "Incorrect"), 1);
}

// The transcript stored is the console's start line and what the session
// typed under it, whatever the console shows at Save and Close: the answer
// shown, or the console emptied by Show Answer switched off. The answer's own
// text is never taken as typed.
TEST_F(SideWindowsTest, SaveAndCloseStoresWhatWasTypedNotWhatTheConsoleShows)
{
    struct Case {
        const char* name;
        int showAnswerClicks;   // 1: the answer shows at Save and Close; 2: switched off again
        QString typed;
        std::string stored;     // "" : nothing stored
    };
    const QString lines = QStringLiteral("\r\nR1>en\r\nR1#conf t\r\nR1(config)#hostname Core\r\nCore(config)#");
    const Case cases[] = {
        {"answer shown, nothing typed", 1, QString(), ""},
        {"answer shown over typed lines", 1, lines, (kStart + lines).toStdString() + "\r\n"},
        {"answer shown and switched off", 2, lines, (kStart + lines).toStdString() + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both the name and the marks are cleared for each case; a transcript left from the case
        // before would make the save keep the old one.
        db().execute("UPDATE Simulator_Confpath SET Simuresfilename = NULL");
        db().execute("UPDATE Simulator_commands SET CmdTyped = 0");
        SimulatorWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        auto& sim = nullSim(w.sim());
        sim.typed = c.typed;
        // The button is a switch: one click shows the answer, and a second one turns it off again.
        for (int i = 0; i < c.showAnswerClicks; ++i) w.onShowAnswerClicked();
        EXPECT_EQ(w.showAnswerOn(), c.showAnswerClicks == 1);
        // All three commands are reported even in the case where nothing was typed. The expected
        // count of 0 there shows that an empty session is not judged at all.
        sim.commandsLeft = {1, 2, 3};
        w.onSaveAndCloseClicked();
        const std::string name = transcriptName();
        if (c.stored.empty()) {
            EXPECT_EQ(name, "");
            EXPECT_EQ(typedCount(), 0);
            EXPECT_EQ(flag(kSim, "Incorrect"), 1);
            continue;
        }
        ASSERT_FALSE(name.empty());
        // Binary mode keeps the "\r\n" pairs as they are on every platform. The expected text has
        // one more line end than the session, because the stored file closes with one.
        std::ifstream in(simures() / (name + ".txt"), std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.stored);
        EXPECT_EQ(typedCount(), 3);
        EXPECT_EQ(flag(kSim, "Incorrect"), 0);
    }
}

TEST_F(SideWindowsTest, ResetForgetsTheTranscriptButLeavesItsFile)
{
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    nullSim(w.sim()).typed = QStringLiteral("R1>enable\r\n");
    // The transcript is saved without closing, so the same window can be reset afterwards.
    w.saveTranscript();
    const std::string name = transcriptName();
    ASSERT_FALSE(name.empty());
    // The reply is set before the click because onResetClicked() asks for confirmation. With No,
    // the name stays and the control is not initialised a second time.
    MessageBoxScript::answer(box::No);
    w.onResetClicked();
    EXPECT_EQ(transcriptName(), name);
    EXPECT_EQ(nullSim(w.sim()).initializeCalls, 1) << "No changes nothing";
    MessageBoxScript::answer(box::Yes);
    w.onResetClicked();
    // The simulation starts over as an opening starts it: initialised, the lab loaded.
    EXPECT_EQ(nullSim(w.sim()).initializeCalls, 2);
    EXPECT_EQ(nullSim(w.sim()).lastLabFile, QStringLiteral("lab-ospf.con"));
    EXPECT_EQ(MessageBoxScript::shown().back().title, QStringLiteral("Reset"));
    EXPECT_EQ(transcriptName(), "");
    EXPECT_EQ(typedCount(), 0);
    EXPECT_EQ(nullSim(w.sim()).text, kStart);
    // Reset removes the name and the marks from the bank, while the text file stays in the folder.
    EXPECT_TRUE(std::filesystem::exists(simures() / (name + ".txt")));
}

TEST_F(SideWindowsTest, ReviewViewsShowTheTranscriptAndTheExpectedCommandsReadOnly)
{
    {
        SimulatorWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        nullSim(w.sim()).typed = QStringLiteral("\r\nR1>enable");
        w.onSaveAndCloseClicked();
    }
    // The view is switched before the second window is made, so that the window sets itself up as
    // a review from the start.
    session().view = quillor::startup::ExamView::ReviewIncorrect;
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    // Below the transcript each expected command is put together from device, prompt, command and
    // value: "R1" + "(config)#" + "hostname" + "Core". The comparison is exact, so the blanks at
    // the line ends belong to the expected text.
    EXPECT_EQ(nullSim(w.sim()).text, QStringLiteral("\r\nPress \"Enter\" to start\r\nR1>enable\r\nCorrect command for this question is as follows\r\n"
                                                     "R1>enable \r\nR1#configure terminal \r\nR1(config)#hostname Core   "));
    for (QWidget* b : {static_cast<QWidget*>(w.exhibitButton), static_cast<QWidget*>(w.showAnswerButton),
                       static_cast<QWidget*>(w.resetButton), static_cast<QWidget*>(w.saveCloseButton)})
        EXPECT_FALSE(b->isEnabled());
    EXPECT_TRUE(w.cancelButton->isEnabled());
    EXPECT_TRUE(w.timeLabel->isHidden());
    EXPECT_EQ(w.flashButton->text(), QStringLiteral("Explanation"));
}

TEST_F(SideWindowsTest, AMissingTranscriptFileIsReportedAndTheWindowStaysUsable)
{
    // The bank names a transcript, but no such file is written. The name still counts as a stored
    // transcript, so a save keeps it.
    db().execute("UPDATE Simulator_Confpath SET Simuresfilename = '930177'");
    SimulatorWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    EXPECT_TRUE(MessageBoxScript::lastPrompt().contains(QStringLiteral("930177")));
    EXPECT_TRUE(w.saveCloseButton->isEnabled());
    w.onSaveAndCloseClicked();   // keeps the name it has
    EXPECT_EQ(transcriptName(), "930177");
}

TEST_F(SideWindowsTest, ATimeOutWaitsForTheFlashCardAndTheBoxesOnTop)
{
    // The window is opened through windows() rather than on the stack, since it is closed and
    // unloaded during the test.
    auto* w = windows().get<SimulatorWindow>(QStringLiteral("frmsimultor"), quillor::startup::handQuestion(question));
    ASSERT_NE(w, nullptr);
    bool closedUnderCard = false;
    // The hook runs inside onFlashCardClicked(), while the card is open over the simulator. Other
    // windows are ignored, so the time-out is played just for the card.
    AppWindow::setModalHook([&](AppWindow* f) {
        if (f->windowName() != QLatin1String("frmFlashCard")) return;
        // The exam window's time-out while the flash card is open over the simulator.
        QMetaObject::invokeMethod(w, "onCancelClicked");
        // The flag is read right after the time-out call, and the card must already be unloaded by
        // then.
        closedUnderCard = windows().isLoaded(QStringLiteral("frmFlashCard"));
    });
    w->onFlashCardClicked();
    EXPECT_FALSE(closedUnderCard) << "the flash card goes first";
    // The simulator may be gone once the click has returned, so the check asks windows() by name
    // and no longer touches w.
    EXPECT_FALSE(windows().isLoaded(QStringLiteral("frmsimultor")));
}

// The flash card opened from a side window explains that window's question:
// the window hands it the question it was opened on.
TEST_F(SideWindowsTest, TheFlashCardOfASideWindowExplainsThatWindowsQuestion)
{
    // Each question gets its own text, such as "About 9301", so a card opened on the wrong
    // question would show a different number.
    db().execute("UPDATE Questions SET Expln = 'About ' || QId");
    for (const auto& [name, qid] : {std::pair{"frmsimultor", kSim}, std::pair{"frmsimudragdrop", kDrag}}) {
        SCOPED_TRACE(name);
        auto* w = qobject_cast<SideWindow*>(windows().get(QString::fromLatin1(name), quillor::startup::handQuestion(qid)));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->question(), qid);
        QString explained;
        AppWindow::setModalHook([&](AppWindow* f) {
            if (auto* card = qobject_cast<FlashCardWindow*>(f)) explained = card->textBox->toPlainText();
        });
        if (auto* sim = qobject_cast<SimulatorWindow*>(w)) sim->onFlashCardClicked();
        if (auto* drag = qobject_cast<PictureDragWindow*>(w)) drag->onFlashCardClicked();
        EXPECT_EQ(explained, QStringLiteral("About %1").arg(qid));
        // The hook refers to explained, which ends with this pass of the loop, so it has to be
        // replaced before then.
        AppWindow::setModalHook({});
        windows().unloadAll();
    }
}

// ---------------------------------------------------------------- Picture drag-and-drop

class PictureDragTest : public SideWindowsTest {
protected:
    void SetUp() override
    {
        // The base sets up the bank and the context first; the rows below are added to that bank.
        SideWindowsTest::SetUp();
        question = kDrag;
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        img.save(QString::fromStdString((fx->folder() / "drag.png").string()));
        // The picture path is relative to the fixture's folder, where the image was just saved.
        // The last value, 'NA', means that the question has no lab.
        db().execute("INSERT INTO Type1ImagePath VALUES (?, 'drag.png', 'Place the & devices', 'NA')", {kDrag});
        for (int k = 1; k <= 5; ++k) {
            // Five options are offered for three placeholders: the right options read 1, 2, 3, 0,
            // 0, so "Device 4" and "Device 5" belong nowhere.
            db().execute("INSERT INTO DragDropType1 (QID, AnsSrNo, Answer, Dispcoranssrno) VALUES (?, ?, ?, ?)",
                         {kDrag, k, "Device " + std::to_string(k), k <= 3 ? k : 0});
            if (k <= 3)
                db().execute("INSERT INTO coordinates VALUES (?, 'Label', 1, ?, 100, 300, 900)", {kDrag, k * 400});
        }
    }
    std::vector<int> column(const char* name)
    {
        std::vector<int> out;
        // Sorting by AnsSrNo makes entry k - 1 of the result the value of row k, as the expected
        // lists assume.
        auto rs = db().query(std::string("SELECT ") + name + " FROM DragDropType1 WHERE QID = ? ORDER BY AnsSrNo", {kDrag});
        for (; !rs.eof(); rs.moveNext()) out.push_back(static_cast<int>(rs.integer(0)));
        return out;
    }
    // The pool position of the option numbered `number`.
    static int slotOf(PictureDragWindow& w, const QString& text)
    {
        // The order of the pool is drawn at random, so an option has to be looked up by its text.
        // The result is -1 when no slot shows it.
        for (int i = 0; i < PictureDragWindow::kSlots; ++i)
            if (w.options[static_cast<std::size_t>(i)]->text() == text) return i;
        return -1;
    }
};

TEST_F(PictureDragTest, OffersAStoredOrderUntilTheNextSave)
{
    QStringList first;
    {
        PictureDragWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        for (int i = 0; i < 5; ++i) first << w.options[static_cast<std::size_t>(i)]->text();
        // Five options fill slots 0 to 4, and the next slot is hidden.
        EXPECT_TRUE(w.options[5]->isHidden());
        EXPECT_EQ(w.questionLabel->text(), QStringLiteral("Place the & devices"));
        EXPECT_TRUE(w.simulatorFrame->isHidden());
        EXPECT_EQ(nullSim(w.sim()).initializeCalls, 0) << "a question without a lab calls nothing";
    }
    // The drawn order is in the bank although the first window was never saved: loading stores it.
    // That is why the second window shows the same sequence.
    auto order = column("AnsRnd");
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    PictureDragWindow again(fx->context);
    again.setQuestion(question);
    again.onLoad();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(again.options[static_cast<std::size_t>(i)]->text(), first[i]);
    again.onSaveAndCloseClicked();
    // Saving sets the order back to 0, which counts as none stored, so the next opening draws a
    // new one.
    EXPECT_EQ(column("AnsRnd"), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(PictureDragTest, SavesThePlacementAndMarksItAttemptedOnlyWhenSomethingIsPlaced)
{
    {
        PictureDragWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        w.onSaveAndCloseClicked();
    }
    // Saving an untouched window writes zeros and leaves the question unattempted.
    EXPECT_EQ(column("AnsSel"), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(flag(kDrag, "Attempted"), 0);
    {
        PictureDragWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        w.dropOption(slotOf(w, "Device 2"), 0);
        w.dropOption(slotOf(w, "Device 1"), 0);   // replaces
        w.dropOption(slotOf(w, "Device 5"), 1);
        w.dropOption(slotOf(w, "Device 5"), 2);   // one option on two placeholders
        EXPECT_EQ(w.placeholders[0]->text(), QStringLiteral("Device 1"));
        w.onSaveAndCloseClicked();
    }
    // Placeholder 1 took Device 2 and then Device 1, and the last drop wins. Device 5 stays
    // available after its first use, so it is stored for both placeholder 2 and placeholder 3.
    EXPECT_EQ(column("AnsSel"), (std::vector<int>{1, 5, 5, 0, 0}));
    EXPECT_EQ(flag(kDrag, "Attempted"), 1);
    {
        PictureDragWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        EXPECT_EQ(w.placeholders[1]->text(), QStringLiteral("Device 5"));
        w.onResetClicked();
        w.onCancelClicked();
    }
    EXPECT_EQ(column("AnsSel"), (std::vector<int>{1, 5, 5, 0, 0})) << "Reset and Cancel store nothing";
}

TEST_F(PictureDragTest, ShowAnswerShowsTheRightOptionsAndOffEmptiesThePlaceholders)
{
    PictureDragWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    w.dropOption(slotOf(w, "Device 4"), 0);
    w.onShowAnswerClicked();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(w.placeholders[static_cast<std::size_t>(i)]->text(), QStringLiteral("Device %1").arg(i + 1));
    // Switching the answer off does not bring Device 4 back. The placeholders are empty, and a
    // save from here stores zeros.
    w.onShowAnswerClicked();
    EXPECT_EQ(w.placeholders[0]->text(), QStringLiteral("PlaceHolder"));
    w.onSaveAndCloseClicked();
    EXPECT_EQ(column("AnsSel"), (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(PictureDragTest, ReviewViewsColourThePlacementAndShowTheRightAnswersWhenNeeded)
{
    struct Case {
        const char* name;
        bool savedResult;
        std::vector<int> placed;
        bool display;
    };
    // In a saved result the right answers appear only when something is wrong or empty; in the
    // grade review they appear even when all is right.
    const Case cases[] = {
        {"saved result, all right", true, {1, 2, 3, 0, 0}, false},
        {"saved result, one wrong", true, {1, 3, 3, 0, 0}, true},
        {"saved result, one empty", true, {1, 2, 0, 0, 0}, true},
        {"grade review, all right", false, {1, 2, 3, 0, 0}, true},
    };
    for (const auto& c : cases) {
        // The placement is written straight to the bank, since the review views load it from there
        // and accept no drops.
        for (int k = 1; k <= 5; ++k)
            db().execute("UPDATE DragDropType1 SET AnsSel = ? WHERE QID = ? AND AnsSrNo = ?",
                         {c.placed[static_cast<std::size_t>(k - 1)], kDrag, k});
        session().view = c.savedResult ? quillor::startup::ExamView::SavedResult : quillor::startup::ExamView::ReviewIncorrect;
        PictureDragWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        EXPECT_EQ(w.correctAnswerShown(), c.display) << c.name;
        EXPECT_EQ(w.correctHeading->isHidden(), !c.display) << c.name;
        for (int i = 0; i < 3; ++i) {
            const bool right = c.placed[static_cast<std::size_t>(i)] == i + 1;
            // The first value is for a right placeholder and the second for a wrong one. An empty
            // placeholder counts as wrong: with 1, 2, 0 placed, the third gets the second colour.
            EXPECT_EQ(quillor::kit::backColor(w.placeholders[static_cast<std::size_t>(i)]),
                      right ? 0xC0FFC0u : 0xC0C0FFu)
                << c.name << " placeholder " << i;
        }
        if (c.display) {
            EXPECT_EQ(w.correctLabels[1]->text(), QStringLiteral("Device 2")) << c.name;
            EXPECT_EQ(quillor::kit::tw::top(w.correctPicture),
                      quillor::kit::tw::top(w.correctHeading) + quillor::kit::tw::height(w.correctHeading) + 10);
        }
        EXPECT_FALSE(w.saveCloseButton->isEnabled());
        EXPECT_EQ(w.cancelButton->text(), QStringLiteral("&Close"));
        // The drop must leave the loaded text as it is, because the review is read-only.
        w.dropOption(0, 0);   // no drop is taken
        EXPECT_EQ(w.placeholders[0]->text(), c.placed[0] ? QStringLiteral("Device 1") : QStringLiteral("PlaceHolder"));
    }
}

TEST_F(PictureDragTest, AResizeKeepsTheRightAnswersOnTheSecondPicture)
{
    session().view = quillor::startup::ExamView::ReviewIncorrect;
    PictureDragWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    w.show();
    ASSERT_TRUE(w.correctAnswerShown());
    const int left = tw::left(w.correctLabels[0]);
    const int top = tw::top(w.correctLabels[0]);
    w.resize(w.width() * 3 / 2, w.height() * 3 / 2);
    // onResize() is called directly, so the test does not wait for the resize event to be
    // delivered.
    w.onResize();
    // The label keeps its own coordinates although the window has grown by half and the pictures
    // are laid out anew.
    EXPECT_EQ(tw::left(w.correctLabels[0]), left);
    EXPECT_EQ(tw::top(w.correctLabels[0]), top);
    // The layout is a chain from top to bottom: question text, a gap of 100, the picture, a gap of
    // 10, then the heading of the right answers. Each position follows from the one above it.
    EXPECT_EQ(tw::top(w.picture), tw::top(w.questionLabel) + tw::height(w.questionLabel) + 100);
    EXPECT_EQ(tw::top(w.correctHeading), tw::top(w.picture) + tw::height(w.picture) + 10);
}

TEST_F(PictureDragTest, ALabLoadsTheConsoleAndAMissingPictureKeepsTheWindowUsable)
{
    // Lower-case 'na' is not the mark for "no lab", which is exactly 'NA'. It is taken as a lab
    // name, so the console is initialised and the name is passed on to it.
    db().execute("UPDATE Type1ImagePath SET conf_filepath = 'na', ImgPathType1 = 'gone.png'");
    PictureDragWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    auto& sim = nullSim(w.sim());
    EXPECT_EQ(sim.initializeCalls, 1);
    EXPECT_EQ(sim.lastLabFile, QStringLiteral("na"));
    EXPECT_FALSE(w.simulatorFrame->isHidden());
    EXPECT_TRUE(w.picture->text().contains(QStringLiteral("gone.png")));
    w.dropOption(0, 0);
    // Slot 0 holds a random option, so the test can only tell that the placeholder no longer shows
    // its initial text.
    EXPECT_NE(w.placeholders[0]->text(), QStringLiteral("PlaceHolder"));
}

// ---------------------------------------------------------------- Exhibit and flash card

TEST_F(SideWindowsTest, TheExhibitScrollsAPictureLargerThanItsViewport)
{
    QImage big(1200, 900, QImage::Format_RGB32);   // 18000 x 13500 twips
    big.fill(Qt::gray);
    big.save(QString::fromStdString((fx->folder() / "big.png").string()));
    db().execute("UPDATE Questions SET ExhibitPath = 'big.png' WHERE QId = ?", {kSim});
    ExhibitWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    EXPECT_FALSE(w.verticalBar->isHidden());
    EXPECT_FALSE(w.horizontalBar->isHidden());
    // Integer division makes the left edge (10215 - 18000) / 2 = -3892, so the limit is 18000 -
    // 3892 - 361 = 13747.
    EXPECT_EQ(w.horizontalBar->maximum(), 18000 + (10215 - 18000) / 2 - 361);
    // Moving the bar is enough to move the picture: its top goes to -140, as exhibitTopAt(360)
    // gives.
    w.verticalBar->setValue(360);
    EXPECT_EQ(quillor::kit::tw::top(w.picture), -140);
    EXPECT_EQ(w.questionIdLabel->text(), QStringLiteral("9301"));

    db().execute("UPDATE Questions SET ExhibitPath = 'missing.png' WHERE QId = ?", {kSim});
    ExhibitWindow missing(fx->context);
    missing.setQuestion(question);
    missing.onLoad();
    EXPECT_TRUE(missing.picture->text().contains(QStringLiteral("missing.png")));
    // With no picture there is nothing to scroll, so the bar stays hidden and the file name is
    // shown as text instead.
    EXPECT_TRUE(missing.verticalBar->isHidden());
}

TEST_F(SideWindowsTest, TheFlashCardShowsTheExplanationOrItsPlaceholderText)
{
    {
        FlashCardWindow w(fx->context);
        w.setQuestion(question);
        w.onLoad();
        EXPECT_EQ(w.textBox->toPlainText(), QStringLiteral("Because."));
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Flash Card"));
    }
    // 'NA' stands for a missing explanation and is replaced by a fixed sentence. The title does
    // not depend on it but on the view, which is changed in the next line.
    db().execute("UPDATE Questions SET Expln = 'NA'");
    session().view = quillor::startup::ExamView::SavedResult;
    FlashCardWindow w(fx->context);
    w.setQuestion(question);
    w.onLoad();
    EXPECT_EQ(w.textBox->toPlainText(), QStringLiteral("No Description Available"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Explanation"));
    EXPECT_TRUE(w.timeLabel->isHidden());
}

TEST_F(SideWindowsTest, F1OpensEachWindowsOwnHelpTopic)
{
    for (const char* name : {"frmsimultor", "frmsimudragdrop", "frmExhibit", "frmFlashCard", "frmfeedback"}) {
        auto* w = qobject_cast<SideWindow*>(windows().get(QString::fromLatin1(name), quillor::startup::handQuestion(question)));
        ASSERT_NE(w, nullptr) << name;
        // The topic is also looked up as a file in the application's help folder, so renaming a
        // help page without changing its window fails here.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(QUILLOR_APP_DIR) / "help" / w->helpTopic().toStdString()))
            << name;
        auto* f1 = w->findChild<QShortcut*>();
        ASSERT_NE(f1, nullptr) << name;
        EXPECT_EQ(f1->key(), QKeySequence(Qt::Key_F1));
        // The signal is emitted directly, because a real F1 press would need the window to be
        // active and to have the focus.
        emit f1->activated();
        EXPECT_EQ(platform::help::lastTopic(), w->helpTopic()) << name;
        w->unload();
    }
}

} // namespace
