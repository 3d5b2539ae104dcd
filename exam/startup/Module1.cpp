/*
 * Starts the program, keeps the state its windows share and carries out the commands common to
 * their menus. Main installs the F1 filter, writes the data source settings, reads the bank path
 * back from them and opens the bank before it shows the login window. The help commands work by
 * sending an F1 key press that the filter turns into a help call, with a flag between them
 * deciding whether the start page opens. Leaving goes through Module1_Exit, which ends the process
 * unless a hook has been set.
 */
#include "startup/Module1.h"

#include "bank/Connection.h"
#include "files/Files.h"
#include "help/HelpWindow.h"
#include "registry/Registry.h"
#include "ui/Form.h"
#include "ui/MsgBox.h"
#include "ui/Shell.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <cstdlib>

using namespace platform::ui;

namespace {

const std::string kDataSourceKey = "SOFTWARE\\ODBC\\ODBC.INI\\tvoq";
const std::string kJetKey = kDataSourceKey + "\\Engines\\Jet";
const std::string kDataSourcesKey = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
const std::string kSettingsKey = "SOFTWARE\\Prelavorium\\Quillor";
const char* const kBankFile = "Tarvex-Prelo.mdb";

void (*gExitHook)(int) = nullptr;
int gExitCount = 0;
// Read by the filter when an F1 arrives, so it affects only keys delivered while
// Module1_Disclaimer has it set.
bool gDisclaimerKey = false;

// F1 in any window opens the help at its start page; the F1 that Disclaimer
// sends keeps the topic it has just shown in front.
class HelpKeyFilter : public QObject {
public:
    bool eventFilter(QObject* obj, QEvent* e) override
    {
        // An application-wide filter also sees events of objects that are not widgets, such as
        // QWindow; the last test leaves those alone. The event type is tested first because the
        // cast is valid only for key events.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && obj->isWidgetType()) {
            if (!gDisclaimerKey) platform::help::showHelp();
            // The key is consumed even when the flag holds the help back, so no widget receives F1
            // itself.
            return true;
        }
        return QObject::eventFilter(obj, e);
    }
};

void installHelpKey()
{
    static HelpKeyFilter* filter = nullptr;
    // A call made before the QApplication exists installs nothing and leaves the pointer null, so
    // a later call tries again; once installed, further calls do nothing.
    if (!filter && qApp) {
        filter = new HelpKeyFilter;
        qApp->installEventFilter(filter);
    }
}

QString appFolderText()
{
    return QString::fromStdString(platform::files::appFolder().string());
}

} // namespace

// gcnDB is a reference to the bank's own connection slot, so whatever that slot holds after an
// open or close is seen here without copying.
Module1::Module1() : gcnDB(bank::connectionSlot()), helpFile(QStringLiteral("Help\\Prelavo.chm")) {}

void Module1::reset()
{
    gstrUserName.clear();
    gstrCandName.clear();
    gstrExamName.clear();
    gintNoOfQues = gintExamQues = gintExamTime = 0;
    gblnExamMode = gblnFinalExam = false;
    gvarExamDate.clear();
    gvarExamTime = QTime();
    gintCurQId = 0;
    gblnSavedResult = gblnGradeReview = false;
    gblnRevUnanswered = gblnRevBookmarked = gblnRevIncorrect = false;
    gstrWinState.clear();
    gintPoints = 0;
    helpFile = QStringLiteral("Help\\Prelavo.chm");
}

Module1& module1()
{
    // Built on the first call, so the constructor's use of the bank's slot does not depend on the
    // initialisation order of globals.
    static Module1 m;
    return m;
}

void Module1_OpenBank(const std::string& path) { bank::open(path); }

std::string Module1_DatabasePassword()
{
    auto& reg = platform::Registry::instance();
    if (auto v = reg.value(kSettingsKey, "DatabasePassword")) return *v;
    // The password the bank was shipped with; kept as a setting from now on.
    const std::string shipped = "Kirtu58";
    reg.setValue(kSettingsKey, "DatabasePassword", shipped);
    return shipped;
}

std::string Module1_WriteDataSource()
{
    auto& reg = platform::Registry::instance();
    std::string path = (platform::files::appFolder() / kBankFile).string();
    // Overwritten on every start, so a DBQ changed by hand is replaced before Main reads it back.
    reg.setValue(kDataSourceKey, "DBQ", path);
    reg.setValue(kDataSourceKey, "Description", "<Desired Description>");
    reg.setValue(kDataSourceKey, "Driver", "C:\\windows\\System\\odbcjt32.dll");
    reg.setValue(kDataSourceKey, "DriverID", "25");
    reg.setValue(kDataSourceKey, "FIL", "MS Access");
    reg.setValue(kDataSourceKey, "PWD", "");
    reg.setValue(kDataSourceKey, "SafeTransactions", "0");
    reg.setValue(kDataSourceKey, "UID", "admin");
    reg.setValue(kJetKey, "ImplicitCommitSync", "");
    reg.setValue(kJetKey, "MaxBufferSize", "2048");
    reg.setValue(kJetKey, "PageTimeout", "5");
    reg.setValue(kJetKey, "Threads", "3");
    reg.setValue(kJetKey, "UserCommitSync", "Yes");
    reg.setValue(kDataSourcesKey, "tvoq", "MIcrosoft Access Driver (*.mdb)");
    return path;
}

bool Main()
{
    auto& m = module1();
    installHelpKey();
    Module1_WriteDataSource();
    m.gwsODBC = QStringLiteral("CommandsODBCWorkspace");
    // The connection reaches the bank that the data source names; the password
    // comes from the settings and is never shown.
    std::string dbq = platform::Registry::instance().valueOr(kDataSourceKey, "DBQ", "");
    (void)Module1_DatabasePassword();
    // Only DbError is turned into a message and a false result; any other exception passes on to
    // Main's caller.
    try {
        Module1_OpenBank(dbq);
    } catch (const platform::db::DbError&) {
        bank::close();
        MsgBox(QStringLiteral("The question bank \"%1\" cannot be opened. The program will end now.")
                   .arg(QDir::toNativeSeparators(QString::fromStdString(dbq))),
               vbCritical | vbOKOnly);
        return false;
    }
    if (Form* login = forms().get(QStringLiteral("frmLogin"))) login->Show(vbModeless);
    return true;
}

void Module1_ShowHelpTopic(const QString& helpFilePath, const QString& topic)
{
    (void)helpFilePath;   // the help is the folder "help" of the application folder
    try {
        platform::help::showHelp(topic);
    } catch (...) {
    }
}

void Module1_Contents(QWidget* activeWindow)
{
    installHelpKey();
    module1().helpFile = appFolderText() + QStringLiteral("/help/Prelavo.chm");
    sendKey(activeWindow, Qt::Key_F1);
}

void Module1_Disclaimer(QWidget* activeWindow)
{
    installHelpKey();
    Module1_ShowHelpTopic(appFolderText() + QStringLiteral("/help/Prelavo.chm"),
                          QStringLiteral("software_license_agreement.htm"));
    // The topic is already showing at this point. Without the flag, the F1 sent next would make
    // the filter open the start page over it.
    gDisclaimerKey = true;
    sendKey(activeWindow, Qt::Key_F1);
    gDisclaimerKey = false;
}

void Module1_About()
{
    if (Form* about = forms().get(QStringLiteral("frmAbout"))) about->Show(vbModeless);
}

QString Module1_LauncherFor(const QString& appFolder)
{
    // Case matters; the folder must be followed by a separator, so an
    // application folder that is "Drovane" itself does not match.
    const QString marker = QStringLiteral("Drovane/");
    // On Windows, "C:\Apps\Drovane\Quillor" becomes "C:/Apps/Drovane/Quillor"; the marker is found
    // at 8, and the result is "C:/Apps/Drovane/Harlune".
    QString path = QDir::fromNativeSeparators(appFolder);
    int p = path.indexOf(marker, 0, Qt::CaseSensitive);
    if (p < 0) return {};
    return path.left(p) + marker + QStringLiteral("Harlune");
}

void Module1_SetExitHook(void (*hook)(int))
{
    gExitHook = hook;
    gExitCount = 0;
}

int Module1_ExitCount() { return gExitCount; }

void Module1_Exit()
{
    QString launcher = Module1_LauncherFor(appFolderText());
    if (!launcher.isEmpty()) startProgram(launcher);
    // Counted before the hook runs, so a hook that asks for the count already sees this exit
    // included.
    ++gExitCount;
    if (gExitHook) {
        gExitHook(0);
        return;
    }
    // Ends without running static destructors or atexit handlers.
    std::_Exit(0);
}

bool Module1_FormAvailable(const QString& name)
{
    if (forms().isRegistered(name)) return true;
    MsgBox(QStringLiteral("The window \"%1\" is not available in this version of the program.").arg(name),
           vbInformation | vbOKOnly);
    return false;
}

Form* Module1_FormOrNotice(const QString& name)
{
    // The availability check comes first, so an unregistered name has been reported to the user by
    // the time null is returned.
    return Module1_FormAvailable(name) ? forms().get(name) : nullptr;
}
