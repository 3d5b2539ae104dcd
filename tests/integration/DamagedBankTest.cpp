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
#include "bank/BankTables.h"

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

#include <functional>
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

// The columns of the bank's exam configuration, as the bank itself declares
// them: name, declared type, and whether it refuses NULL.
struct BankColumn {
    std::string name;
    std::string type;
    bool notNull = false;
};

std::vector<BankColumn> configColumns()
{
    auto db = platform::db::Database::open(quillor::bank::testing::templateBankPath().string(),
                                           platform::db::Database::Mode::ReadOnly);
    std::vector<BankColumn> out;
    for (auto rs = db->query("SELECT name, type, [notnull] FROM pragma_table_info('AdminConfig') ORDER BY cid"); !rs.eof();
         rs.moveNext())
        out.push_back({rs.text(0), rs.text(1), rs[2].toInt() != 0});
    return out;
}

class ConfigurationStart : public DamagedBank {
protected:
    // Starts the program again on the bank as `damage` leaves it (a copy of
    // the bank as the fixture made it); returns whether it started and the
    // one box it showed ("" none).
    std::pair<bool, std::string> startAfter(const std::function<void(platform::db::Database&)>& damage)
    {
        namespace fs = std::filesystem;
        const fs::path bank = fx->bankPath();
        windows().unloadAll();
        QApplication::processEvents();
        fx->connection().close();
        if (!fs::exists(intactCopy())) fs::copy_file(bank, intactCopy());
        fs::copy_file(intactCopy(), bank, fs::copy_options::overwrite_existing);
        if (damage) damage(*platform::db::Database::open(bank.string()));
        MessageBoxScript::clear();
        const bool started = startUp(fx->context);
        EXPECT_LE(MessageBoxScript::shown().size(), 1u);
        return {started, MessageBoxScript::shown().empty() ? "" : MessageBoxScript::shown().back().prompt.toStdString()};
    }
    std::filesystem::path intactCopy() const { return fx->folder() / "intact.mdb"; }
    // The column's value in the row in use and its default, as stored.
    std::pair<std::string, std::string> valueAndDefault(const std::string& column)
    {
        auto& db = fx->connection().db();
        const std::string quoted = platform::db::quoteIdentifier(column);
        const std::string def = column == "Index" ? "1" : db.scalar("SELECT " + platform::db::quoteIdentifier(column + "Def") +
                                                                    " FROM AdminDef WHERE [Index] = 1").toString();
        return {db.scalar("SELECT " + quoted + " FROM AdminConfig ORDER BY rowid LIMIT 1").toString(), def};
    }
};

class DamagedConfiguration : public ConfigurationStart, public ::testing::WithParamInterface<BankColumn> {};

// Every value of the exam configuration is checked at the start by its kind:
// for each column the bank's AdminConfig holds, each kind of bad value (none,
// a word, out of range, another kind) in the row in use is named in one box
// with the bank, its column, its row and its value; the start goes on with
// the column's default in its place, and the next start says nothing. The
// only value that is of its column's kind is a word for the exam's name.
TEST_P(DamagedConfiguration, EachBadValueIsNamedWithItsRowAndReplacedByItsDefault)
{
    const BankColumn& column = GetParam();
    const bool integer = column.type == "INTEGER";
    struct Bad {
        const char* kind;
        std::string literal;   // as SQL writes it
        std::string shown;     // as the box shows it
    };
    const std::vector<Bad> bad = {
        {"none", column.notNull ? "''" : "NULL", "\"\""},
        {"a word", "'zz'", "\"zz\""},
        {"out of range", integer ? "100000" : "'" + std::string(300, 'x') + "'",
         integer ? "100000" : "\"" + std::string(40, 'x') + "...\""},
        {"another kind", integer ? "2.5" : "x'01'", integer ? "\"2.5\"" : "\"\\x01\""},
        {"another kind", "x'4c4c'", "\"LL\""},
    };
    const std::string quoted = platform::db::quoteIdentifier(column.name);
    const std::string bankText = fx->bankPath().string();
    for (const Bad& b : bad) {
        SCOPED_TRACE(column.name + " = " + b.literal.substr(0, 20) + " (" + b.kind + ")");
        const auto [started, said] = startAfter([&](platform::db::Database& db) {
            db.execute("UPDATE AdminConfig SET " + quoted + " = " + b.literal);
        });
        if (column.name == "ExamName" && std::string(b.kind) != "none" && std::string(b.kind) != "out of range" &&
            b.literal != "x'01'") {
            EXPECT_TRUE(started);
            EXPECT_EQ(said, "") << "a word is a name";
            continue;
        }
        EXPECT_TRUE(started) << said;
        EXPECT_NE(said.find("\"" + bankText + "\""), std::string::npos) << said;
        EXPECT_NE(said.find(column.name), std::string::npos) << said;
        EXPECT_NE(said.find(b.shown), std::string::npos) << said;
        // The row is named: the one with Index 1, or the first row for its Index.
        EXPECT_TRUE(said.find("the row with Index 1,") != std::string::npos || said.find("its first row, with Index") != std::string::npos)
            << said;
        if (!started) continue;
        const auto [value, fallback] = valueAndDefault(column.name);
        EXPECT_EQ(value, fallback);
        EXPECT_TRUE(windows().isLoaded("frmLogin"));
        windows().unloadAll();
        fx->connection().close();
        MessageBoxScript::clear();
        EXPECT_TRUE(startUp(fx->context));
        EXPECT_TRUE(MessageBoxScript::shown().empty()) << MessageBoxScript::lastPrompt().toStdString();
    }
    // Without the column the start ends, naming the bank, the table and the
    // column, and leaves the bank as it was.
    const auto [started, said] = startAfter([&](platform::db::Database& db) {
        db.execute("ALTER TABLE AdminConfig DROP COLUMN " + quoted);
    });
    EXPECT_FALSE(started);
    EXPECT_NE(said.find("\"" + bankText + "\""), std::string::npos) << said;
    EXPECT_NE(said.find("AdminConfig has no column " + column.name + "."), std::string::npos) << said;
    EXPECT_NE(said.find("The program will end now."), std::string::npos) << said;
    EXPECT_FALSE(fx->connection().isOpen());
    auto db = platform::db::Database::open(bankText);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM pragma_table_info('AdminConfig') WHERE name = ?", {column.name}).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachColumn, DamagedConfiguration, ::testing::ValuesIn(configColumns()),
                         [](const ::testing::TestParamInfo<BankColumn>& i) { return i.param.name; });

// A row besides the one in use: a bad value in it is named with that row's
// Index, so it is not taken for the one in use; a second row with Index 1 is
// named and given the next Index, and the first one stays the one read.
TEST_F(ConfigurationStart, RowsBesidesTheOneInUseAreNamed)
{
    const std::string copy = "INSERT INTO AdminConfig SELECT * FROM AdminConfig";
    {
        const auto [started, said] = startAfter([&](platform::db::Database& db) {
            db.execute(copy);
            db.execute("UPDATE AdminConfig SET [Index] = 2, PassPercentage = 'zz', Review = 7 WHERE rowid = 2");
        });
        EXPECT_TRUE(started);
        EXPECT_NE(said.find("In the row with Index 2, PassPercentage is \"zz\", outside its range 1 to 100: its default 80 "
                            "is used in its place."),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("In the row with Index 2, Review is 7, not a flag"), std::string::npos) << said;
        EXPECT_EQ(said.find("Index 1,"), std::string::npos) << said;
    }
    {
        const auto [started, said] = startAfter([&](platform::db::Database& db) {
            db.execute(copy);
            db.execute("UPDATE AdminConfig SET PassPercentage = 55 WHERE rowid = 2");
        });
        EXPECT_TRUE(started);
        EXPECT_NE(said.find("AdminConfig's row 2 in stored order has Index 1, as a row before it has: it is given Index 2."),
                  std::string::npos)
            << said;
        auto& db = fx->connection().db();
        EXPECT_EQ(db.scalar("SELECT group_concat([Index]) FROM AdminConfig ORDER BY rowid").toString(), "1,2");
        EXPECT_EQ(quillor::bank::readAdminConfig(db)->PassPercentage, 80);
    }
}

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
