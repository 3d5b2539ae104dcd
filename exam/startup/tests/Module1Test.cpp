/*
 * Checks the program's start, end and help commands by calling them as plain functions and then
 * reading what they left behind. Main writes the data source to the registry, opens the bank and
 * shows the login form, and the tests look at these results in turn. Message boxes, started
 * programs and sent keys are read back from MsgBoxScript and ShellRecord, whose lists grow until
 * they are cleared. An exit hook is set before Module1_Exit is first called, and the test goes on
 * after it.
 */
#include "StartupTestEnv.h"

#include "help/HelpWindow.h"
#include "registry/Registry.h"

using namespace platform::ui;

namespace {
const std::string kDsn = "SOFTWARE\\ODBC\\ODBC.INI\\tvoq";
}

class Module1Test : public StartupWindowTest {};

TEST_F(Module1Test, MainWritesTheDataSourceOpensItsBankAndShowsTheLogin)
{
    // Closed first, so that the isOpen check further down can only pass if Main itself opened the
    // bank.
    bank::close();
    ASSERT_TRUE(Main());
    auto& reg = platform::Registry::instance();
    EXPECT_EQ(reg.valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    // The key is a suffix to kDsn: "" is the data source's own key, "\\Engines\\Jet" the key two
    // levels below it.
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
    // An absent value turns into "<missing>", which keeps it apart from one written as empty text:
    // PWD and ImplicitCommitSync must exist and be "".
    for (auto e : expected) EXPECT_EQ(reg.value(kDsn + e.key, e.name).value_or("<missing>"), e.value) << e.name;
    EXPECT_EQ(reg.valueOr("SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources", "tvoq", ""), "MIcrosoft Access Driver (*.mdb)");
    EXPECT_TRUE(bank::isOpen());
    EXPECT_EQ(bank::db().path(), fx->bankPath().string());
    EXPECT_EQ(module1().gwsODBC, "CommandsODBCWorkspace");
    Form* login = forms().ifLoaded("frmLogin");
    ASSERT_NE(login, nullptr);
    EXPECT_TRUE(login->isVisible());
    EXPECT_TRUE(MsgBoxScript::shown().empty());
    // The password is a setting with the shipped value.
    EXPECT_EQ(Module1_DatabasePassword(), "Kirtu58");
}

TEST_F(Module1Test, MainRewritesTheDataSourceForAMovedFolder)
{
    // Both values are planted before the start, so Main has to overwrite what it finds and not
    // merely fill in what is absent.
    platform::Registry::instance().setValue(kDsn, "DBQ", "/somewhere/else/Tarvex-Prelo.mdb");
    platform::Registry::instance().setValue(kDsn, "UID", "someone");
    ASSERT_TRUE(Main());
    EXPECT_EQ(platform::Registry::instance().valueOr(kDsn, "DBQ", ""), fx->bankPath().string());
    EXPECT_EQ(platform::Registry::instance().valueOr(kDsn, "UID", ""), "admin");
}

TEST_F(Module1Test, ABankThatCannotBeOpenedIsNamedAndNothingRunsOnIt)
{
    std::filesystem::remove(fx->bankPath());
    bank::close();
    EXPECT_FALSE(Main());
    ASSERT_EQ(MsgBoxScript::shown().size(), 1u);
    EXPECT_TRUE(lastBox().prompt.contains(QString::fromStdString(fx->bankPath().string())));
    EXPECT_FALSE(bank::isOpen());
    EXPECT_FALSE(forms().isLoaded("frmLogin"));
    EXPECT_THROW(bank::db(), platform::db::DbError);
    // No empty bank was left behind in its place.
    EXPECT_FALSE(std::filesystem::exists(fx->bankPath()));
}

TEST_F(Module1Test, ExitStartsTheLauncherOnlyInsideADrovaneFolder)
{
    // The launcher path is the folder text up to the end of the first "Drovane", with "/Harlune"
    // added. Something must follow the match: "/opt/Drovane/Quillor" gives "/opt/Drovane/Harlune",
    // while "/opt/Drovane" alone gives an empty string.
    struct Case { const char* folder; const char* launcher; } cases[] = {
        {"/opt/Drovane/Quillor", "/opt/Drovane/Harlune"},
        {"/opt/Drovane/tests/Quillor", "/opt/Drovane/Harlune"},      // two levels inside
        {"/a/Drovane/b/Drovane/c", "/a/Drovane/Harlune"},            // the first such folder
        {"/opt/Drovane", ""},                                         // the folder itself
        {"/opt/drovane/Quillor", ""},                                 // other letter case
        {"/opt/MyDrovane/Quillor", "/opt/MyDrovane/Harlune"},         // plain text search
        {"/opt/Quillor", ""},
    };
    for (auto c : cases) EXPECT_EQ(Module1_LauncherFor(c.folder), QString::fromLatin1(c.launcher)) << c.folder;

    auto inside = fx->folder() / "Drovane" / "app";
    std::filesystem::create_directories(inside);
    platform::files::setAppFolder(inside);
    Module1_SetExitHook([](int) {});
    Module1_Exit();
    EXPECT_EQ(Module1_ExitCount(), 1);
    ASSERT_EQ(ShellRecord::started().size(), 1u);
    EXPECT_EQ(ShellRecord::started().back(), QString::fromStdString((fx->folder() / "Drovane" / "Harlune").string()));

    // Emptied so that the last check speaks of the second exit alone. The exit count is not reset
    // and goes on to 2.
    ShellRecord::started().clear();
    platform::files::setAppFolder(fx->folder());
    Module1_Exit();
    EXPECT_EQ(Module1_ExitCount(), 2);
    EXPECT_TRUE(ShellRecord::started().empty());
}

TEST_F(Module1Test, HelpCommandsShowTheirTopicsAndSendF1)
{
    auto* w = new QWidget;
    EXPECT_EQ(module1().helpFile, "Help\\Prelavo.chm");
    Module1_Contents(w);
    EXPECT_TRUE(module1().helpFile.endsWith("/help/Prelavo.chm"));
    ASSERT_EQ(ShellRecord::keys().size(), 1u);
    EXPECT_EQ(ShellRecord::keys().back(), Qt::Key_F1);
    EXPECT_EQ(platform::help::lastTopic(), "index.htm");
    // Disclaimer keeps the licence in front; the help folder may be missing.
    Module1_Disclaimer(w);
    // The keys were not cleared after Module1_Contents, so 2 means one F1 from each of the two
    // commands.
    EXPECT_EQ(ShellRecord::keys().size(), 2u);
    EXPECT_EQ(platform::help::lastTopic(), "software_license_agreement.htm");
    Module1_About();
    Form* about = forms().ifLoaded("frmAbout");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->windowTitle(), "About Prelavorium");
    EXPECT_EQ(about->findChild<QLabel*>("lblVersion")->text(), "Version 2.2.0");
    delete w;
}

TEST_F(Module1Test, AWindowOfAnotherPartThatIsMissingIsReportedNotCrashed)
{
    EXPECT_EQ(Module1_FormOrNotice("frmGrade"), nullptr);
    ASSERT_EQ(MsgBoxScript::shown().size(), 1u);
    EXPECT_TRUE(lastBox().prompt.contains("frmGrade"));
    // A form that does exist is returned, so the null above comes from the missing form and not
    // from the function as such.
    EXPECT_NE(Module1_FormOrNotice("frmExam"), nullptr);
}
