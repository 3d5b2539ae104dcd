#pragma once
// What every window of the program works with: the question bank, the
// session (who is logged in, which test runs and in which view), the grade of
// the test shown and the settings store. The program makes one at start and
// hands it to each window it registers; a test makes its own.
#include "bank/Connection.h"
#include "registry/Registry.h"
#include "startup/AppState.h"
#include "startup/GradeScores.h"

namespace quillor::startup {

struct ExamContext {
    ExamContext(bank::Connection& bank, platform::Registry& settings) : bank(bank), settings(settings) {}
    ExamContext(const ExamContext&) = delete;
    ExamContext& operator=(const ExamContext&) = delete;

    // The open bank; throws platform::db::DbError when none is open.
    platform::db::Database& db() const { return bank.db(); }

    bank::Connection& bank;
    platform::Registry& settings;
    AppState session;
    // Written by the grade window's grading, or by the saved-results window
    // before it opens a reopened result; read by the grade window and its save.
    GradeScores scores;
};

} // namespace quillor::startup
