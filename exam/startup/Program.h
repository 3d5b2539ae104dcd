#pragma once
// The program's start and the commands every main window's menus share
// (help, disclaimer, About, Exit), and opening a window of another part of the
// program by name.
#include "startup/ExamContext.h"
#include "ui/AppWindow.h"

#include <QApplication>
#include <QString>

#include <functional>
#include <string>

class QWidget;
namespace platform::ui { class AppWindow; }

namespace quillor::startup {

// The start procedure: writes the data source "tvoq" into the context's
// settings store and saves what the store holds unsaved (the batch the
// program holds over its start; a file that would not take it is left as it
// was and the user is told), opens the bank that its "DBQ" names as the
// context's bank and shows the login window. Returns false (after telling the
// user which file could not be opened) when the bank cannot be opened; the
// program then ends.
bool startUp(ExamContext& context);

// The program's application object: an exception that an event handler lets
// out is shown in a message box and the program goes on, instead of ending
// it from inside the event loop.
class ReportingApplication : public QApplication {
public:
    ReportingApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs one delivery of an event; an exception that escapes it is shown in a
// message box and the result is false (the event was not handled).
bool deliverReporting(const std::function<bool()>& deliver);
// Runs the program's body (start-up and event loop); an exception that
// escapes it is shown in a message box and the result is 1.
int runReporting(const std::function<int()>& body);

// Writes the data source keys for the bank in the application folder and
// returns the database path ("DBQ").
std::string writeDataSource(platform::Registry& settings);
// The database password setting (created with the built-in value when missing).
std::string databasePassword(platform::Registry& settings);

// Shows a topic of the help (a page of the folder "help" of the application
// folder); every error is ignored.
void showHelpTopic(const QString& topic);

// The common commands of every main window's menus.
void showHelpContents(QWidget* activeWindow);
void showDisclaimer(QWidget* activeWindow);
void showAbout();
// Closes the context's bank, starts the launcher when the application folder
// lies inside a folder "Drovane", then ends the process at once (without
// unloading any window).
// Callers return right after it (under test the end of the process is replaced
// by the context's exit hook, which returns).
void exitProgram(ExamContext& context);
// The launcher that Exit starts for an application folder, or empty.
QString launcherFor(const QString& appFolder);

// Opens a window of another part of the program by name; when it is not part
// of this build, tells the user so and returns null. A window whose load
// fails (a damaged question bank) is gone again: the failure is shown in a
// message box and the result is null, so the caller's window stays in use.
platform::ui::AppWindow* windowOrNotice(const QString& name,
                                        const platform::ui::WindowRegistry::Preparation& beforeLoad = {});
// True when the window is part of this build; otherwise tells the user so.
bool windowAvailable(const QString& name);

} // namespace quillor::startup
