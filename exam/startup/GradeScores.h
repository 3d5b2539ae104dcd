#pragma once
// The grade of the test the grade window shows: worked out by grading, or,
// for a reopened result, the scores and verdict stored with it.
#include <string>

namespace quillor::startup {

struct GradeScores {
    int scoreObtained = 0;
    int percent = 0;
    int maxScore = 0;
    int passScore = 0;
    std::string verdict;   // "Pass" or "Fail"; empty when no verdict was formed
};

} // namespace quillor::startup
