#include "StartupTestEnv.h"

#include "help/HelpWindow.h"
#include "kit/ControlKit.h"
#include "startup/ModeWindow.h"
#include "bank/BankTables.h"
#include "db/Database.h"
#include "registry/Registry.h"

#include <optional>

using namespace platform::ui;
using namespace quillor::startup;

namespace {
const std::string kDsn = "SOFTWARE\\ODBC\\ODBC.INI\\tvoq";
}

class ProgramTest : public StartupWindowTest {};

TEST_F(ProgramTest, StartUpWritesTheDataSourceOpensItsBankAndShowsTheLogin)
{
    fx->connection().close();
    ASSERT_TRUE(startUp(fx->context));
    auto& reg = fx->settings();
    EXPECT_EQ(reg.valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    struct { const char* key; const char* name; const char* value; } expected[] = {
        {"", "Description", "<Desired Description>"},
        {"", "Driver", "C:\\windows\\System\\odbcjt32.dll"},
        {"", "DriverID", "25"},
        {"", "FIL", "MS Access"},
        {"", "PWD", ""},
        {"", "SafeTransactions", "0"},
        {"", "UID", "admin"},
        {"\\Engines\\Jet", "ImplicitCommitSync", ""},
        {"\\Engines\\Jet", "MaxBufferSize", "2048"},
        {"\\Engines\\Jet", "PageTimeout", "5"},
        {"\\Engines\\Jet", "Threads", "3"},
        {"\\Engines\\Jet", "UserCommitSync", "Yes"},
    };
    for (auto e : expected) EXPECT_EQ(reg.value(kDsn + e.key, e.name).value_or("<missing>"), e.value) << e.name;
    EXPECT_EQ(reg.valueOr("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources", "tvoq", ""), "MIcrosoft Access Driver (*.mdb)");
    EXPECT_TRUE(fx->connection().isOpen());
    EXPECT_EQ(fx->connection().db().path(), fx->bankPath().string());
    AppWindow* login = windows().ifLoaded("frmLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(MessageBoxScript::shown().empty());
    // The password is a setting with the shipped value.
    EXPECT_EQ(databasePassword(fx->settings()), "Kirtu58");
}

TEST_F(ProgramTest, StartUpRewritesTheDataSourceForAMovedFolder)
{
    fx->settings().setValue(kDsn, "DBQ", "/somewhere/else/Tarvex-Prelo.mdb");
    fx->settings().setValue(kDsn, "UID", "someone");
    // Inside the program's batch the start has saved the file before it returns.
    platform::Registry::Batch startSettings(fx->settings());
    ASSERT_TRUE(startUp(fx->context));
    EXPECT_EQ(fx->settings().valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    EXPECT_EQ(fx->settings().valueOr(kDsn, "UID", ""), "admin");
    const platform::Registry saved(fx->settings().filePath());
    EXPECT_EQ(saved.valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    EXPECT_EQ(saved.valueOr(kDsn, "UID", ""), "admin");
}

// A settings file the user made read-only is left as it is: the start goes
// on with the data source in memory and says why nothing was saved. The
// start runs as main() runs it, inside the batch that holds every setting of
// the start for one write.
TEST_F(ProgramTest, AReadOnlySettingsFileIsLeftAsItIsAndTheUserIsTold)
{
    fx->settings().setValue(kDsn, "DBQ", "/somewhere/else/Tarvex-Prelo.mdb");
    const std::filesystem::path file = fx->settings().filePath();
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read
                                           | std::filesystem::perms::others_read);
    const auto size = std::filesystem::file_size(file);
    fx->connection().close();
    std::optional<platform::Registry::Batch> startSettings(std::in_place, fx->settings());
    ASSERT_TRUE(startUp(fx->context));
    startSettings.reset();
    EXPECT_EQ(fx->settings().valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    EXPECT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(platform::Registry(file.string()).valueOr(kDsn, "DBQ", ""), "/somewhere/else/Tarvex-Prelo.mdb");
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_EQ(lastBox().prompt.toStdString(),
              "The settings file \"" + file.string()
                  + "\" is read-only: the changed settings are kept until the program ends and are not saved.");
    EXPECT_TRUE(fx->connection().isOpen());
    EXPECT_TRUE(windows().isLoaded("frmLogin"));
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(ProgramTest, ABankThatCannotBeOpenedIsNamedAndNothingRunsOnIt)
{
    std::filesystem::remove(fx->bankPath());
    fx->connection().close();
    EXPECT_FALSE(startUp(fx->context));
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_TRUE(lastBox().prompt.contains(QString::fromStdString(fx->bankPath().string())));
    EXPECT_FALSE(fx->connection().isOpen());
    EXPECT_FALSE(windows().isLoaded("frmLogin"));
    EXPECT_THROW(fx->connection().db(), platform::db::DbError);
    // No empty bank was left behind in its place.
    EXPECT_FALSE(std::filesystem::exists(fx->bankPath()));
}

// Without the list of saved results the program could not keep or list a
// result: the start is refused in the same box, saying which table is missing.
TEST_F(ProgramTest, ABankWithoutItsResultListIsRefusedInASentence)
{
    fx->connection().db().execute("DROP TABLE ResultsBrief");
    fx->connection().close();
    EXPECT_FALSE(startUp(fx->context));
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_TRUE(lastBox().prompt.contains(QStringLiteral("has no table ResultsBrief: it is damaged")))
        << lastBox().prompt.toStdString();
    EXPECT_FALSE(fx->connection().isOpen());
    EXPECT_FALSE(windows().isLoaded("frmLogin"));
}

// The exam configuration the program reads is the AdminConfig row with Index
// 1, its defaults the AdminDef row with Index 1. A table without that row, and
// the numbers a test reads outside the ranges the configuration window holds
// them to, are named at the start and mended as "Show Default" and OK would
// (the first row takes Index 1, an empty AdminConfig its row from AdminDef, a
// number its default) before the login; without any row, or a number without
// a default in its range, the start ends and leaves the bank as it was. After
// a mended start Exam Mode lists its exams and a test gets its time.
TEST_F(ProgramTest, ConfigurationValuesOutsideTheirRangesAreNamedAtTheStart)
{
    struct Case {
        const char* config;     // the AdminConfig columns set ("" none)
        const char* defaults;   // the AdminDef columns set ("" none)
        std::vector<const char*> said;
        bool starts;
        std::vector<const char*> statements = {};   // run after the two updates
        bool mended = true;                         // the next start says nothing
    };
    const Case cases[] = {
        {"PassPercentage = 150, MaxTime = 0", "",
         {"PassPercentage is 150, outside its range 1 to 100: its default 80 is used in its place.",
          "MaxTime is 0, outside its range 1 to 999: its default 90 is used in its place."},
         true},
        {"MaxScore = 1001, PassPercentage = 0, MaxTime = -5", "",
         {"MaxScore is 1001, outside its range 1 to 1000", "PassPercentage is 0", "MaxTime is -5"},
         true},
        {"MaxTime = 1000", "MaxTimeDef = 0",
         {"MaxTime is 1000, outside its range 1 to 999: it has no default in that range.", "The program will end now."},
         false},
        // The row is checked and takes Index 1 whatever its Index.
        {"[Index] = 2, MaxTime = 0, PassPercentage = 150", "",
         {"is not as the program reads it:", "AdminConfig has no row with Index 1: its first row, with Index 2, is given Index 1.",
          "PassPercentage is 150, outside its range 1 to 100: its default 80 is used in its place.",
          "MaxTime is 0, outside its range 1 to 999: its default 90 is used in its place."},
         true},
        {"[Index] = 0", "[Index] = 3",
         {"AdminConfig has no row with Index 1: its first row, with Index 0, is given Index 1.",
          "AdminDef has no row with Index 1: its first row, with Index 3, is given Index 1."},
         true},
        {"", "", {"AdminConfig has no row: its row is made from its defaults (AdminDef)."}, true, {"DELETE FROM AdminConfig"}},
        {"", "", {"AdminDef has no row: \"Show Default\" has nothing to show."}, true, {"DELETE FROM AdminDef"}, false},
        // Nothing is mended when the start ends.
        {"", "", {"AdminConfig has no row.", "AdminDef has no row.", "The program will end now."}, false,
         {"DELETE FROM AdminConfig", "DELETE FROM AdminDef"}},
        {"[Index] = 2, MaxTime = 1000", "MaxTimeDef = 0",
         {"AdminConfig has no row with Index 1", "MaxTime is 1000, outside its range 1 to 999: it has no default in that range.",
          "The program will end now."},
         false},
        // A value that is no whole number is shown as written.
        {"PassPercentage = 'zz', MaxScore = '', MaxTime = 12.5", "",
         {"holds values outside their ranges:",
          "PassPercentage is \"zz\", outside its range 1 to 100: its default 80 is used in its place.",
          "MaxScore is \"\", outside its range 1 to 1000", "MaxTime is \"12.5\", outside its range 1 to 999"},
         true},
        {"MaxScore = 'ten'", "MaxScoreDef = 0",
         {"MaxScore is \"ten\", outside its range 1 to 1000: it has no default in that range."},
         false},
    };
    const std::string bank = fx->bankPath().string();
    std::filesystem::copy_file(bank, bank + ".intact");
    const auto configRows = [&] {
        auto db = platform::db::Database::open(bank);
        std::string rows;
        for (const char* table : {"AdminConfig", "AdminDef"})
            for (auto rs = db->query(std::string("SELECT * FROM ") + table + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
                rows += table;
                for (int c = 0; c < rs.fieldCount(); ++c) rows += "|" + rs[c].toString();
                rows += "\n";
            }
        return rows;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config) + " / " + c.defaults + (c.statements.empty() ? "" : " / ") +
                     (c.statements.empty() ? "" : c.statements.back()));
        std::filesystem::copy_file(bank + ".intact", bank, std::filesystem::copy_options::overwrite_existing);
        fx->connection().close();
        {
            auto db = platform::db::Database::open(bank);
            if (*c.config) db->execute(std::string("UPDATE AdminConfig SET ") + c.config);
            if (*c.defaults) db->execute(std::string("UPDATE AdminDef SET ") + c.defaults);
            for (const char* statement : c.statements) db->execute(statement);
        }
        const std::string damaged = configRows();
        MessageBoxScript::clear();
        windows().unloadAll();
        EXPECT_EQ(startUp(fx->context), c.starts);
        ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
        const std::string said = lastBox().prompt.toStdString();
        EXPECT_NE(said.find("\"" + bank + "\""), std::string::npos) << said;
        for (const char* part : c.said) EXPECT_NE(said.find(part), std::string::npos) << said;
        EXPECT_EQ(windows().isLoaded("frmLogin"), c.starts);
        if (!c.starts) {
            EXPECT_FALSE(fx->connection().isOpen());
            EXPECT_EQ(configRows(), damaged);
            continue;
        }
        // The row the program reads holds the defaults.
        const auto row = quillor::bank::readAdminConfig(fx->connection().db());
        ASSERT_TRUE(row);
        EXPECT_EQ(row->PassPercentage, 80);
        EXPECT_EQ(row->MaxScore, 1000);
        EXPECT_EQ(row->MaxTime, 90);
        // Exam Mode lists the exams, and the first gets its 90 minutes.
        auto* mode = windows().get<ModeWindow>("frmMode");
        ASSERT_NE(mode, nullptr);
        ASSERT_GT(mode->examOptions.size(), 2u);
        EXPECT_EQ(mode->examOptions[1]->text(), "Exam1");
        quillor::kit::setOption(mode->examOption, true);
        mode->onExamModeClicked();
        quillor::kit::setOption(mode->examOptions[1], true);
        MessageBoxScript::clear();
        mode->onNextClicked();
        EXPECT_TRUE(MessageBoxScript::shown().empty());
        EXPECT_TRUE(windows().isLoaded("frmExam"));
        EXPECT_EQ(fx->context.session.examMinutes, 90);
        windows().unloadAll();
        if (!c.mended) continue;
        // The next start says nothing.
        fx->connection().close();
        MessageBoxScript::clear();
        EXPECT_TRUE(startUp(fx->context));
        EXPECT_TRUE(MessageBoxScript::shown().empty());
    }
}

TEST_F(ProgramTest, ExitStartsTheLauncherOnlyInsideADrovaneFolder)
{
    struct Case { const char* folder; const char* launcher; } cases[] = {
        {"/opt/Drovane/Quillor", "/opt/Drovane/Harlune"},
        {"/opt/Drovane/tests/Quillor", "/opt/Drovane/Harlune"},      // two levels inside
        {"/a/Drovane/b/Drovane/c", "/a/Drovane/Harlune"},            // the first such folder
        {"/opt/Drovane", ""},                                         // the folder itself
        {"/opt/drovane/Quillor", ""},                                 // other letter case
        {"/opt/MyDrovane/Quillor", "/opt/MyDrovane/Harlune"},         // plain text search
        {"/opt/Quillor", ""},
    };
    for (auto c : cases) EXPECT_EQ(launcherFor(c.folder), QString::fromLatin1(c.launcher)) << c.folder;

    auto inside = fx->folder() / "Drovane" / "app";
    std::filesystem::create_directories(inside);
    platform::files::setAppFolder(inside);
    fx->context.programEnd.hook = [](int) {};
    exitProgram(fx->context);
    EXPECT_EQ(fx->context.programEnd.count, 1);
    ASSERT_EQ(ShellRecord::started().size(), 1u);
    EXPECT_EQ(ShellRecord::started().back(), QString::fromStdString((fx->folder() / "Drovane" / "Harlune").string()));

    ShellRecord::started().clear();
    platform::files::setAppFolder(fx->folder());
    exitProgram(fx->context);
    EXPECT_EQ(fx->context.programEnd.count, 2);
    EXPECT_TRUE(ShellRecord::started().empty());
}

TEST_F(ProgramTest, HelpCommandsShowTheirTopicsAndSendF1)
{
    auto* w = new QWidget;
    showHelpContents(w);
    ASSERT_EQ(ShellRecord::keys().size(), 1u);
    EXPECT_EQ(ShellRecord::keys().back(), Qt::Key_F1);
    EXPECT_EQ(platform::help::lastTopic(), "index.htm");
    // Disclaimer keeps the licence in front; the help folder may be missing.
    showDisclaimer(w);
    EXPECT_EQ(ShellRecord::keys().size(), 2u);
    EXPECT_EQ(platform::help::lastTopic(), "software_license_agreement.htm");
    showAbout();
    AppWindow* about = windows().ifLoaded("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Prelavorium");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "Version 2.2.0");
    delete w;
}

TEST_F(ProgramTest, AWindowOfAnotherPartThatIsMissingIsReportedNotCrashed)
{
    EXPECT_EQ(windowOrNotice("frmGrade"), nullptr);
    ASSERT_EQ(MessageBoxScript::shown().size(), 1u);
    EXPECT_TRUE(lastBox().prompt.contains("frmGrade"));
    EXPECT_NE(windowOrNotice("frmExam"), nullptr);
}
