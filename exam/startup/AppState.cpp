/*
 * Holds the shared session object and puts its fields back to their starting values. The
 * constructor and reset each set the help file path, so a change to it belongs in both.
 */
#include "startup/AppState.h"

#include "bank/Connection.h"

namespace quillor::startup {

AppState::AppState() : bankConnection(bank::connectionSlot()), helpFile(QStringLiteral("Help\\Prelavo.chm")) {}

void AppState::reset()
{
    userName.clear();
    candidateName.clear();
    examName.clear();
    questionCount = examQuestionCount = examMinutes = 0;
    examMode = finalExam = false;
    examDate.clear();
    examTime = QTime();
    currentQuestionId = 0;
    savedResultView = gradeReviewView = false;
    reviewUnanswered = reviewBookmarked = reviewIncorrect = false;
    storedWindowState.clear();
    points = 0;
    helpFile = QStringLiteral("Help\\Prelavo.chm");
}

// Built on the first call; later calls return the same object.
AppState& appState()
{
    static AppState m;
    return m;
}

} // namespace quillor::startup
