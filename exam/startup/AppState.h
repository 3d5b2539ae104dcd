#pragma once
// The session every window of the program shares through its ExamContext:
// who is logged in, which test is running and which view of it is active. It
// lives as long as its context and is never persisted.
#include "startup/ExamView.h"
#include "ui/AppWindow.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <cstdint>
#include <map>
#include <string>

namespace quillor::startup {

class AppState {
public:
    // Integers are 16-bit as the windows store them.
    QString userName;                       // login name (User.Uname)
    QString candidateName;                  // candidate's name (User.Name)
    QString examName;                       // AdminConfig.ExamName + " Practice Tests"
    std::int16_t questionCount = 0;         // questions of the current test
    std::int16_t examQuestionCount = 0;     // questions of an Exam Mode test
    std::int16_t examMinutes = 0;           // duration in minutes
    bool examMode = false;
    QDate examDate;                         // day the test was set up
    QTime examTime;                         // time of day the test was set up
    ExamView view = ExamView::Test;
    // The router-simulation transcripts of the saved result shown, by
    // question: the content of each transcript file as the test stored it.
    std::map<int, std::string> resultTranscripts;

    // A saved result or the incorrect questions are shown, not a test.
    bool reviewing() const { return view != ExamView::Test; }
    bool savedResult() const { return view == ExamView::SavedResult; }
    // The grade's Review Incorrect: a test just graded is reviewed; a saved
    // result stays a saved result.
    void beginIncorrectReview()
    {
        if (view == ExamView::Test) view = ExamView::ReviewIncorrect;
    }
    void endIncorrectReview()
    {
        if (view == ExamView::ReviewIncorrect) view = ExamView::Test;
    }
};

} // namespace quillor::startup
