#pragma once
// Writing the exam configuration and the values grading reads from it and
// from the categories.
#include "db/Database.h"

#include <optional>
#include <string>

namespace quillor::bank {

using platform::db::Database;

// What the exam configuration window writes into AdminConfig (every row); the
// exam type becomes "B".
struct ExamConfigChoice {
    long long questionsPerExam = 0;
    long long passPercentage = 0;
    long long maxScore = 0;
    long long maxMinutes = 0;
    bool learnMode = false;
    bool examMode = false;
    bool simulatorMode = false;
    bool previousButton = false;
    bool reviewButton = false;
    long long exams = 0;
};
void saveExamConfig(Database& db, const ExamConfigChoice& choice);

// The maximum score and pass percentage of the AdminConfig row with Index 1.
struct PassRule {
    double maxScore = 0;
    double passPercentage = 0;
};
std::optional<PassRule> passRule(Database& db);

// The name of the category with this Index (empty when there is none).
std::string categoryName(Database& db, long long categoryIndex);

} // namespace quillor::bank
