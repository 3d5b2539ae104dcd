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

// A stored value as a message quotes it: a number as it is, anything else
// between quotes, with control characters shown as codes and a long text cut.
QString quotedValue(const platform::db::Value& v)
{
    if (v.isInteger()) return QString::number(v.toInt());
    QString text;
    for (const char c : v.toString()) {
        if (text.size() >= 40) {
            text += QStringLiteral("...");
            break;
        }
        const auto u = static_cast<unsigned char>(c);
        text += u < 0x20 || u == 0x7f ? QStringLiteral("\\x%1").arg(u, 2, 16, QLatin1Char('0')) : QString(QLatin1Char(c));
    }
    return QStringLiteral("\"%1\"").arg(text);
}

// What a value of a column's kind is, for a message that names one that is not.
QString kindText(const bank::ConfigColumn& c)
{
    switch (c.kind) {
    case bank::ConfigKind::Number: return QStringLiteral("outside its range %1 to %2").arg(c.min).arg(c.max);
    case bank::ConfigKind::Flag: return QStringLiteral("not a flag (0 for off, 1 for on)");
    case bank::ConfigKind::ExamType: return QStringLiteral("not an exam type (L, A or B)");
    case bank::ConfigKind::Name: return QStringLiteral("not a name of 1 to %1 printable characters").arg(c.max);
    case bank::ConfigKind::Index: break;
    }
    return QStringLiteral("not a whole number from 1 to 32767");
}

// The exam configuration is one AdminConfig row with Index 1, its defaults
// one AdminDef row with Index 1: a table without it is named and mended (its
// first row takes Index 1; an empty AdminConfig gets its row from AdminDef),
// and with neither row the start ends, as it does when a table lacks a column
// the program reads. Any other row that no reader could tell from the one in
// use (a second row with Index 1, an Index that is no whole number) is named
// and given the next free Index. Every value of every row is of its column's
// kind (a number in the range the configuration window holds it to, a flag, an
// exam type, a name): each one that is not is named with its row and its
// value, and its default takes its place (as "Show Default" and OK would put
// it); one without a default of its kind ends the start. Nothing is written
// when the start ends.
bool checkExamConfiguration(ExamContext& context, const std::string& bankFile)
{
    auto& db = context.db();
    const QString bankName = QDir::toNativeSeparators(QString::fromStdString(bankFile));
    const QString notAsRead =
        QStringLiteral("The exam configuration in the question bank \"%1\" is not as the program reads it:\n").arg(bankName);
    const QString ending = QStringLiteral("\n\nThe program will end now.");
    if (const auto columns = bank::missingConfigColumns(db); !columns.empty()) {
        QString lines;
        for (const bank::MissingConfigColumn& m : columns)
            lines += QStringLiteral("\n%1 has no column %2.").arg(QString::fromUtf8(m.table), QString::fromStdString(m.column));
        messageBox(notAsRead + lines + ending, box::Critical | box::OkOnly);
        return false;
    }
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
                         .arg(table, quotedValue(*m.firstIndex));
        else if (noConfiguration)
            lines += QStringLiteral("\n%1 has no row.").arg(table);
        else if (table == QLatin1String("AdminConfig"))
            lines += QStringLiteral("\nAdminConfig has no row: its row is made from its defaults (AdminDef).");
        else
            lines += QStringLiteral("\nAdminDef has no row: \"Show Default\" has nothing to show.");
    }
    bool ends = noConfiguration;
    std::vector<bank::MisnumberedConfigRow> misnumbered;
    std::vector<bank::ConfigValueOutOfKind> outside;
    if (!ends) {
        bank::putConfigRowsInPlace(db, missing);
        misnumbered = bank::misnumberedConfigRows(db);
        bank::renumberConfigRows(db, misnumbered);
        outside = bank::configValuesOutOfKind(db);
    }
    for (const bank::MisnumberedConfigRow& r : misnumbered)
        lines += QStringLiteral("\nAdminConfig's row %1 in stored order has Index %2, %3: it is given Index %4.")
                     .arg(r.position)
                     .arg(quotedValue(r.index),
                          r.repeated ? QStringLiteral("as a row before it has") : kindText(bank::kConfigColumns[0]))
                     .arg(r.newIndex);
    if (lines.isEmpty() && outside.empty()) return true;
    for (const bank::ConfigValueOutOfKind& v : outside) {
        lines += QStringLiteral("\nIn the row with Index %1, %2 is %3, %4: ")
                     .arg(v.rowIndex)
                     .arg(QString::fromUtf8(v.column->column), quotedValue(v.value), kindText(*v.column));
        if (v.defaultValue) lines += QStringLiteral("its default %1 is used in its place.").arg(quotedValue(*v.defaultValue));
        else if (v.column->kind == bank::ConfigKind::Number) lines += QStringLiteral("it has no default in that range.");
        else lines += QStringLiteral("it has no default of its kind.");
        ends = ends || !v.defaultValue.has_value();
    }
    const QString intro = missing.empty() && misnumbered.empty()
        ? QStringLiteral("The exam configuration in the question bank \"%1\" holds values outside their ranges:\n").arg(bankName)
        : notAsRead;
    if (ends) {
        messageBox(intro + lines + ending, box::Critical | box::OkOnly);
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
