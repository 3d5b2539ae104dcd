#pragma once
// The start-up module: the state that every window of the program shares
// (who is logged in, which test is running, which view is active) and the
// start procedure Main with the common menu commands. The state lives for the
// whole process and is never persisted.
#include "db/Database.h"

#include <QString>
#include <QTime>

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

class Module1 {
public:
    Module1();

    // Shared state. Integers are 16-bit as the windows store them.
    QString gstrUserName;          // login name (User.Uname)
    QString gstrCandName;          // candidate's name (User.Name)
    QString gstrExamName;          // AdminConfig.ExamName + " Practice Tests"
    std::int16_t gintNoOfQues = 0; // questions of the current test
    std::int16_t gintExamQues = 0; // questions of an Exam Mode test
    std::int16_t gintExamTime = 0; // duration in minutes
    bool gblnExamMode = false;
    bool gblnFinalExam = false;
    QString gvarExamDate;          // "MM-DD-YYYY"
    QTime gvarExamTime;            // time of day the test was set up
    std::int16_t gintCurQId = 0;   // QId of the question shown
    bool gblnSavedResult = false;
    bool gblnGradeReview = false;
    bool gblnRevUnanswered = false;
    bool gblnRevBookmarked = false;
    bool gblnRevIncorrect = false;
    QString gstrWinState;          // "2" = maximised
    std::int16_t gintPoints = 0;
    QString gwsODBC;               // name of the workspace, held only
    // The one question-bank connection (the slot of bank::db()).
    std::shared_ptr<platform::db::Database>& gcnDB;

    // Puts every variable back to its start value (tests).
    void reset();

    // The application's help file setting: "Help\Prelavo.chm" until Contents runs.
    QString helpFile;
};

// The one start-up module of the process.
Module1& module1();

// Opens the given bank file as gcnDB (tests and Main). Throws
// platform::db::DbError naming the file when it cannot be opened.
void Module1_OpenBank(const std::string& path);

// The start procedure: writes the data source "tvoq" into the settings store,
// opens the bank that its "DBQ" names as gcnDB and shows the login window.
// Returns false (after telling the user which file could not be opened) when
// the bank cannot be opened; the program then ends.
bool Main();

// Writes the data source keys for the bank in the application folder and
// returns the database path ("DBQ").
std::string Module1_WriteDataSource();
// The database password setting (created with the built-in value when missing).
std::string Module1_DatabasePassword();

// Shows a topic of the help; every error is ignored.
void Module1_ShowHelpTopic(const QString& helpFilePath, const QString& topic);

// The common commands of every main window's menus.
void Module1_Contents(QWidget* activeWindow);
void Module1_Disclaimer(QWidget* activeWindow);
void Module1_About();
// Starts the launcher when the application folder lies inside a folder
// "Drovane", then ends the process at once (without unloading any window).
// Callers return right after it (under test the end of the process is replaced
// by the exit hook, which returns).
void Module1_Exit();
// The launcher that Exit starts for an application folder, or empty.
QString Module1_LauncherFor(const QString& appFolder);
// Replaces the end of the process (tests); null restores it.
void Module1_SetExitHook(void (*hook)(int code));
// Times Exit ran since the hook was set (tests).
int Module1_ExitCount();

// Opens a window of another part of the program by name; when it is not part
// of this build, tells the user so and returns null.
namespace platform::ui { class Form; }
platform::ui::Form* Module1_FormOrNotice(const QString& name);
// True when the window is part of this build; otherwise tells the user so.
bool Module1_FormAvailable(const QString& name);
