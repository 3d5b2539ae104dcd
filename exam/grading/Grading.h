#pragma once
// Grading of a finished test: every question of QuestIds is judged from the
// answer table of its kind, its Incorrect flag written, the correct answers
// counted per category, and the score, pass score, maximum, percentage and
// verdict worked out. No window is involved, so tests and the benchmark call
// it directly on a question bank.
#include "bank/AnswerQueries.h"
#include "db/Database.h"
#include "startup/GradeScores.h"

#include <string>
#include <vector>

namespace quillor::grading {

using platform::db::Database;

// Rounds to the nearest whole number, an exact half to the even neighbour
// (12.5 -> 12, 87.5 -> 88), the way every fraction of a grade is rounded.
int roundHalfEven(double v);

// Judging one question and writing its flag are the question bank's
// (bank::judgeQuestion, bank::setIncorrect); grading adds them up.
using quillor::bank::Judgement;
using quillor::bank::judgeQuestion;

// One row of the category breakdown.
struct CategoryScore {
    int row = 0;            // 1 for the first category
    std::string name;
    int percent = 0;        // correct answers of the category / its questions * 100, rounded
};

// The grade window's results.
using Scores = startup::GradeScores;

struct GradeOptions {
    bool examMode = false;      // examMode
    bool savedResult = false;   // a reopened saved result: keep the stored scores
    int examQues = 0;           // examQuestionCount
};

struct GradeOutcome {
    std::vector<CategoryScore> categories;
    float totalCorrect = 0;
    int totalQuestions = 0;
    int points = 0;             // points (Exam Mode only)
    bool haveConfig = false;    // the AdminConfig row Index = 1 exists
    int passPercentage = 0;
    int maxScore = 0;
    Scores scores;
};

// Grades the current test. For a saved result the four scores of `stored`
// are kept and only the flags, the breakdown and the verdict are formed.
GradeOutcome gradeTest(Database& db, const GradeOptions& options, const Scores& stored = {});

} // namespace quillor::grading
