#include "startup/Program.h"

#include "bank/ConfigQueries.h"

#include "files/Files.h"
#include "help/HelpWindow.h"
#include "registry/Registry.h"
#include "ui/AppWindow.h"
#include "ui/MessageBox.h"
#include "ui/Shell.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <new>

using namespace platform::ui;

namespace quillor::startup {

namespace {

const std::string kDataSourceKey = "SOFTWARE\\ODBC\\ODBC.INI\\tvoq";
const std::string kJetKey = kDataSourceKey + "\\Engines\\Jet";
const std::string kDataSourcesKey = "SOFTWARE\\ODBC\\ODBC.INI\\ODBC Data Sources";
const std::string kSettingsKey = "SOFTWARE\\Prelavorium\\Quillor";
const char* const kBankFile = "Tarvex-Prelo.mdb";

// F1 in any window opens the help at its start page; the F1 that Disclaimer
// sends keeps the topic it has just shown in front.
class HelpKeyFilter : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && obj->isWidgetType()) {
            if (!disclaimerKey) platform::help::showHelp();
            return true;
        }
        return QObject::eventFilter(obj, e);
    }

    // Set while Disclaimer sends its F1.
    bool disclaimerKey = false;
};

// The application's F1 filter, installed on it the first time it is asked
// for and gone with it; null without an application.
HelpKeyFilter* installHelpKey()
{
    if (!qApp) return nullptr;
    const QString name = QStringLiteral("helpKeyFilter");
    auto* filter = dynamic_cast<HelpKeyFilter*>(qApp->findChild<QObject*>(name, Qt::FindDirectChildrenOnly));
    if (!filter) {
        filter = new HelpKeyFilter(qApp);
        filter->setObjectName(name);
        qApp->installEventFilter(filter);
    }
    return filter;
}

QString appFolderText()
{
    return QString::fromStdString(platform::files::appFolder().string());
}


// Runs body; an exception it lets out is reported in a box, headed by intro,
// and `failed` is returned instead.
template <class Result, class Body>
Result runReported(const Body& body, const QString& intro, Result failed)
{
    QString what;
    try {
        return body();
    } catch (const std::filesystem::filesystem_error& e) {
        // Said as a sentence with the file, not in the library's own form.
        what = QStringLiteral("the file \"%1\" could not be used (%2).")
                   .arg(QDir::toNativeSeparators(QString::fromStdString(e.path1().string())),
                        QString::fromStdString(e.code().message()).toLower());
    } catch (const std::bad_alloc&) {
        what = QStringLiteral("there is not enough memory.");
    } catch (const std::exception& e) {
        what = QString::fromUtf8(e.what());
    } catch (...) {
        what = QStringLiteral("unknown error");
    }
    messageBox(intro + what, box::Critical | box::OkOnly);
    return failed;
}
} // namespace

bool deliverReporting(const std::function<bool()>& deliver)
{
    return runReported(deliver, QStringLiteral("An unexpected error occurred: "), false);
}

bool ReportingApplication::notify(QObject* receiver, QEvent* event)
{
    return deliverReporting([&] { return QApplication::notify(receiver, event); });
}

int runReporting(const std::function<int()>& body)
{
    return runReported(body, QStringLiteral("An unexpected error ended the program: "), 1);
}

std::string databasePassword(platform::Registry& reg)
{
    if (auto v = reg.value(kSettingsKey, "DatabasePassword")) return *v;
    // The password the bank was shipped with; kept as a setting from now on.
    const std::string shipped = "Kirtu58";
    reg.setValue(kSettingsKey, "DatabasePassword", shipped);
    return shipped;
}

std::string writeDataSource(platform::Registry& reg)
{
    std::string path = (platform::files::appFolder() / kBankFile).string();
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

namespace {

// The exam configuration is one AdminConfig row with Index 1, its defaults
// one AdminDef row with Index 1: a table without it is named and mended (its
// first row takes Index 1; an empty AdminConfig gets its row from AdminDef),
// and with neither row the start ends. The numbers a test reads lie in the
// ranges the configuration window holds them to: each one outside is named
// with its value and its range, and its default takes its place (as "Show
// Default" and OK would put it); one without a default in its range ends the
// start. Nothing is written when the start ends.
bool checkExamConfiguration(ExamContext& context, const std::string& bankFile)
{
    auto& db = context.db();
    platform::db::JoinedTransaction mend(db);
    const std::vector<bank::MissingConfigRow> missing = bank::missingConfigRows(db);
    const auto empty = [&](std::string_view table) {
        return std::any_of(missing.begin(), missing.end(),
                           [&](const bank::MissingConfigRow& m) { return m.table == table && !m.firstIndex; });
    };
    const bool noConfiguration = empty("AdminConfig") && empty("AdminDef");
    QString lines;
    for (const bank::MissingConfigRow& m : missing) {
        const QString table = QString::fromUtf8(m.table);
        if (m.firstIndex)
            lines += QStringLiteral("\n%1 has no row with Index 1: its first row, with Index %2, is given Index 1.")
                         .arg(table, QString::fromStdString(*m.firstIndex));
        else if (noConfiguration)
            lines += QStringLiteral("\n%1 has no row.").arg(table);
        else if (table == QLatin1String("AdminConfig"))
            lines += QStringLiteral("\nAdminConfig has no row: its row is made from its defaults (AdminDef).");
        else
            lines += QStringLiteral("\nAdminDef has no row: \"Show Default\" has nothing to show.");
    }
    bool ends = noConfiguration;
    if (!ends) bank::putConfigRowsInPlace(db, missing);
    const std::vector<bank::ConfigOutOfRange> outside = ends ? std::vector<bank::ConfigOutOfRange>{}
                                                             : bank::configOutOfRange(db);
    if (lines.isEmpty() && outside.empty()) return true;
    for (const bank::ConfigOutOfRange& v : outside) {
        // A value that is no whole number is shown as the bank holds it.
        const QString value = v.written ? QStringLiteral("\"%1\"").arg(QString::fromStdString(*v.written))
                                        : QString::number(v.value);
        lines += QStringLiteral("\n%1 is %2, outside its range %3 to %4: ")
                     .arg(QString::fromUtf8(v.number->column))
                     .arg(value)
                     .arg(v.number->min)
                     .arg(v.number->max);
        if (v.defaultValue) lines += QStringLiteral("its default %1 is used in its place.").arg(*v.defaultValue);
        else lines += QStringLiteral("it has no default in that range.");
        ends = ends || !v.defaultValue.has_value();
    }
    const QString bankName = QDir::toNativeSeparators(QString::fromStdString(bankFile));
    const QString intro = missing.empty()
        ? QStringLiteral("The exam configuration in the question bank \"%1\" holds values outside their ranges:\n").arg(bankName)
        : QStringLiteral("The exam configuration in the question bank \"%1\" is not as the program reads it:\n").arg(bankName);
    if (ends) {
        messageBox(intro + lines + QStringLiteral("\n\nThe program will end now."), box::Critical | box::OkOnly);
        return false;
    }
    bank::putDefaultsInPlace(db, outside);
    mend.commit();
    messageBox(intro + lines, box::Exclamation | box::OkOnly);
    return true;
}

} // namespace

bool startUp(ExamContext& context)
{
    installHelpKey();
    writeDataSource(context.settings);
    // The connection reaches the bank that the data source names; the password
    // comes from the settings and is never shown.
    std::string dbq = context.settings.valueOr(kDataSourceKey, "DBQ", "");
    (void)databasePassword(context.settings);
    // The program holds its start's settings in a batch, to write the file
    // once: they are saved here, so that whether the file took them is known.
    // They are kept for this run even where they cannot be saved; the user
    // learns why the file was left as it was.
    context.settings.saveChanges();
    if (const std::string unsaved = context.settings.unsavedReason(); !unsaved.empty())
        messageBox(QString::fromStdString(unsaved), box::Information | box::OkOnly);
    try {
        context.bank.open(dbq);
    } catch (const platform::db::DbError& e) {
        context.bank.close();
        // The reason follows: a folder or file that cannot be written, a file that is no database.
        messageBox(QStringLiteral("The question bank \"%1\" cannot be opened. The program will end now.\n\n%2")
                   .arg(QDir::toNativeSeparators(QString::fromStdString(dbq)), QString::fromUtf8(e.what())),
               box::Critical | box::OkOnly);
        return false;
    }
    if (!checkExamConfiguration(context, dbq)) {
        context.bank.close();
        return false;
    }
    if (AppWindow* login = windows().get(QStringLiteral("frmLogin"))) login->showModeless();
    return true;
}

void showHelpTopic(const QString& topic)
{
    try {
        platform::help::showHelp(topic);
    } catch (...) {
    }
}

void showHelpContents(QWidget* activeWindow)
{
    installHelpKey();
    sendKey(activeWindow, Qt::Key_F1);
}

void showDisclaimer(QWidget* activeWindow)
{
    HelpKeyFilter* filter = installHelpKey();
    showHelpTopic(QStringLiteral("software_license_agreement.htm"));
    if (filter) filter->disclaimerKey = true;
    sendKey(activeWindow, Qt::Key_F1);
    if (filter) filter->disclaimerKey = false;
}

void showAbout()
{
    if (AppWindow* about = windows().get(QStringLiteral("frmAbout"))) about->showModeless();
}

QString launcherFor(const QString& appFolder)
{
    // Case matters; the folder must be followed by a separator, so an
    // application folder that is "Drovane" itself does not match.
    const QString marker = QStringLiteral("Drovane/");
    QString path = QDir::fromNativeSeparators(appFolder);
    int p = path.indexOf(marker, 0, Qt::CaseSensitive);
    if (p < 0) return {};
    return path.left(p) + marker + QStringLiteral("Harlune");
}

void exitProgram(ExamContext& context)
{
    // No window is unloaded and nothing more is written, but the bank is
    // closed: the file is left whole, with no journal beside it, before the
    // launcher (which may open it) starts.
    context.bank.close();
    QString launcher = launcherFor(appFolderText());
    if (!launcher.isEmpty()) startProgram(launcher);
    ++context.programEnd.count;
    if (context.programEnd.hook) {
        context.programEnd.hook(0);
        return;
    }
    std::_Exit(0);
}

bool windowAvailable(const QString& name)
{
    if (windows().isRegistered(name)) return true;
    messageBox(QStringLiteral("The window \"%1\" is not available in this version of the program.").arg(name),
           box::Information | box::OkOnly);
    return false;
}

AppWindow* windowOrNotice(const QString& name, const WindowRegistry::Preparation& beforeLoad)
{
    if (!windowAvailable(name)) return nullptr;
    try {
        return windows().get(name, beforeLoad);
    } catch (const std::exception& e) {
        messageBox(QString::fromUtf8(e.what()), box::Critical);
        return nullptr;
    }
}

} // namespace quillor::startup
