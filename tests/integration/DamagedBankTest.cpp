// A damaged question bank and failing disks, met through the program's real
// windows: a table of the bank is missing, or the bank or its folder cannot
// be written. Every step either goes on or shows its failure in a message
// box; nothing escapes an event handler and a window stays in use.
#include "ProgramFixture.h"
#include "kit/ControlKit.h"
#include "examwindow/ExamWindow.h"
#include "startup/LoginWindow.h"
#include "startup/ModeWindow.h"
#include "startup/Program.h"
#include "startup/SettingsWindow.h"
#include "startup/StartupWindow.h"

#include "db/Database.h"
#include "testing/FileFaults.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using namespace platform::ui;
using namespace quillor::startup;
using quillor::examwindow::ExamWindow;

namespace {

// The tables of the bank the program ships.
std::vector<std::string> bankTables()
{
    auto db = platform::db::Database::open(quillor::bank::testing::templateBankPath().string(),
                                           platform::db::Database::Mode::ReadOnly);
    std::vector<std::string> out;
    for (auto rs = db->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
         !rs.eof(); rs.moveNext())
        out.push_back(rs.text(0));
    return out;
}

class DamagedBank : public ProgramFixture {
protected:
    template <class T> T* shown(const char* name)
    {
        auto* w = windows().ifLoaded<T>(QLatin1String(name));
        return w && w->isVisible() ? w : nullptr;
    }
    bool anyWindowShown()
    {
        for (const auto& name : windows().loadedNames())
            if (auto* w = windows().ifLoaded(name); w && w->isVisible()) return true;
        return false;
    }
    // The boxes shown with the error icon since the last clear.
    std::vector<QString> failures() const
    {
        std::vector<QString> out;
        for (const auto& b : MessageBoxScript::shown())
            if ((b.style & 0x70) == box::Critical) out.push_back(b.prompt);
        return out;
    }

    // Logs in, starts a Learn Mode test of ten questions and answers Next
    // once. Returns the step at which the program reported a failure and
    // stopped ("" when the test started and went on).
    std::string startALearnTest()
    {
        auto stopped = [this](const char* step, AppWindow* stillShown) {
            EXPECT_FALSE(failures().empty()) << step << ": no failure was reported";
            EXPECT_TRUE(stillShown && stillShown->isVisible()) << step << ": the window left";
            return std::string(step);
        };
        auto* login = shown<LoginWindow>("frmLogin");
        if (!login) return "no login window";
        login->userNameChoice->setEditText(QStringLiteral("Default User"));
        EXPECT_NO_THROW(login->onEnterClicked());
        auto* mode = shown<ModeWindow>("frmMode");
        if (!mode) return stopped("login", login);
        quillor::kit::setOption(mode->learnOption, true);
        EXPECT_NO_THROW(mode->onLearnModeClicked());
        EXPECT_NO_THROW(mode->onNextClicked());
        auto* settings = shown<SettingsWindow>("FrmSettings");
        if (!settings) return stopped("mode", mode);
        quillor::kit::setOption(settings->numberOption, true);
        EXPECT_NO_THROW(settings->onSelectNumberClicked());
        settings->questionCountEdit->setText(QStringLiteral("10"));
        settings->startFromEdit->setText(QStringLiteral("1"));
        EXPECT_NO_THROW(settings->onNextClicked());
        auto* exam = shown<ExamWindow>("frmExam");
        if (!exam) return stopped("settings", settings);
        const std::size_t before = failures().size();
        EXPECT_NO_THROW(exam->nextButton->click());
        if (failures().size() > before) return stopped("next", exam);
        return {};
    }
};

class MissingTable : public DamagedBank, public ::testing::WithParamInterface<std::string> {};

// Where a Learn Mode test stops without each table: the window whose step
// needs it; "" where the test starts and goes on.
std::string stepNeeding(const std::string& table)
{
    static const std::map<std::string, std::string> steps = [] {
        std::map<std::string, std::string> m{{"User", "login"}, {"AdminConfig", "mode"}};
        for (const char* t : {"AnsIds", "AnsSelected", "Answers", "BookMark", "BookMarkExam", "Categories",
                              "DragDropType1", "DragNDrop", "FillNBlankType1", "FillNBlankType2", "HsIconCoord",
                              "QuestIds", "Questions", "Simlet_Ans", "Simlet_SubQus", "Simulator_Confpath",
                              "Simulator_commands", "Testlet_ScAns", "Testlet_ScSubQus", "TvwAnsSelected",
                              "dragdroptype", "user_font"})
            m[t] = "settings";
        return m;
    }();
    const auto it = steps.find(table);
    return it == steps.end() ? std::string() : it->second;
}

TEST_P(MissingTable, IsReportedAndTheProgramStaysUsable)
{
    const std::string& table = GetParam();
    fx->db().execute("DROP TABLE " + platform::db::quoteIdentifier(table));
    MessageBoxScript::clear();
    const std::string stoppedAt = startALearnTest();
    EXPECT_EQ(stoppedAt, stepNeeding(table));
    EXPECT_TRUE(anyWindowShown()) << "stopped at " << stoppedAt;
    // A window that failed to load is gone, not left half made.
    EXPECT_EQ(windows().isLoaded(QStringLiteral("frmExam")), stoppedAt.empty());
    // A test that goes on met no failure, except without the administrator's
    // defaults: their loss is reported and the test still starts.
    EXPECT_EQ(failures().empty(), stoppedAt.empty() && table != "AdminDef") << failures().size();
    // Each failure is said in a sentence that names the bank and the table,
    // without the database library's own words or the statement.
    for (const QString& why : failures()) {
        EXPECT_TRUE(why.contains(QString::fromStdString(fx->bankPath().string()))) << why.toStdString();
        EXPECT_TRUE(why.contains(QString::fromStdString("has no table " + table))) << why.toStdString();
        EXPECT_FALSE(why.contains(QLatin1String("no such")) || why.contains(QLatin1String("["))) << why.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EachTable, MissingTable, ::testing::ValuesIn(bankTables()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// A bank file or application folder that cannot be written: the message says
// so, in words, without the statement that failed.
TEST_F(DamagedBank, AReadOnlyBankOrFolderSaysWhy)
{
    using platform::testing::PermissionsApply;
    using platform::testing::ReadOnly;
    // The program's one connection closes; with it go the bank's log files.
    const auto closeBank = [this] {
        windows().unloadAll();
        QApplication::processEvents();
        fx->connection().close();
        MessageBoxScript::clear();
    };
    const auto said = [](const char* what) {
        for (const auto& b : MessageBoxScript::shown())
            if (b.prompt.contains(QLatin1String(what))) return b.prompt;
        return QString();
    };
    closeBank();
    {
        PermissionsApply asAnyUser;
        ReadOnly folder(fx->folder());
        EXPECT_FALSE(startUp(fx->context));
        const QString why = said("cannot be written");
        EXPECT_TRUE(why.contains(QStringLiteral("The folder \"%1\"").arg(QString::fromStdString(fx->folder().string()))))
            << why.toStdString();
    }
    {
        PermissionsApply asAnyUser;
        ReadOnly bank(fx->bankPath());
        ASSERT_TRUE(startUp(fx->context));
        EXPECT_EQ(startALearnTest(), "settings");
        const QString why = said("cannot be written (it is read-only)");
        EXPECT_TRUE(why.contains(QString::fromStdString(fx->bankPath().string()))) << why.toStdString();
        EXPECT_FALSE(why.contains(QLatin1String("DELETE")) || why.contains(QLatin1String("["))) << why.toStdString();
        closeBank();
    }
    EXPECT_TRUE(startUp(fx->context)) << "the bank opens again once it may be written";
}

// An exception that escapes an event's delivery or the program's body is
// shown in a message box instead of ending the program from the event loop.
TEST(UnexpectedFailures, AreShownInsteadOfEndingTheProgram)
{
    MessageBoxScript::enable();
    MessageBoxScript::clear();
    EXPECT_FALSE(deliverReporting([]() -> bool { throw std::runtime_error("the disk is gone"); }));
    EXPECT_TRUE(MessageBoxScript::lastPrompt().contains(QStringLiteral("the disk is gone")));
    EXPECT_TRUE(deliverReporting([] { return true; }));
    EXPECT_EQ(runReporting([]() -> int { throw std::runtime_error("broken bank"); }), 1);
    EXPECT_TRUE(MessageBoxScript::lastPrompt().contains(QStringLiteral("broken bank")));
    EXPECT_EQ(MessageBoxScript::shown().size(), 2u);
    EXPECT_EQ(runReporting([] { return 7; }), 7);
}

} // namespace
