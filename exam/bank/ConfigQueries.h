#pragma once
// Writing the exam configuration and the values grading reads from it and
// from the categories.
#include "bank/BankTables.h"
#include "db/Database.h"

#include <optional>
#include <string>
#include <vector>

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

// The numbers of the exam configuration that a test reads, with the range
// the configuration window holds each to: a value outside it would end a
// test at its first question (no time) or grade no test a pass.
struct ConfigNumber {
    const char* column;                    // of AdminConfig; of AdminDef with "Def" after it
    std::int64_t AdminConfigRow::*value;
    std::int64_t min, max;
};
inline constexpr ConfigNumber kPassPercentage{"PassPercentage", &AdminConfigRow::PassPercentage, 1, 100};
inline constexpr ConfigNumber kMaxScore{"MaxScore", &AdminConfigRow::MaxScore, 1, 1000};
inline constexpr ConfigNumber kMaxTime{"MaxTime", &AdminConfigRow::MaxTime, 1, 999};
inline constexpr ConfigNumber kConfigNumbers[] = {kPassPercentage, kMaxScore, kMaxTime};

// A number of the exam configuration outside its range, or a value that is
// no whole number, in any AdminConfig row whatever its Index, with its
// default (AdminDef) when that one lies in the range. Each column and value
// is listed once.
struct ConfigOutOfRange {
    const ConfigNumber* number = nullptr;
    std::int64_t value = 0;
    // The value as the bank holds it, when it is no whole number ("zz", "",
    // "12.5"); none for a whole number.
    std::optional<std::string> written;
    std::optional<std::int64_t> defaultValue;
};
std::vector<ConfigOutOfRange> configOutOfRange(Database& db);
// Writes each value's default in its place (every AdminConfig row, as the
// configuration window writes); the values must all have one.
void putDefaultsInPlace(Database& db, const std::vector<ConfigOutOfRange>& values);

// A table of the exam configuration (AdminConfig, AdminDef) without the row
// with Index 1 that every reader asks for: the Index of its first row as the
// bank holds it, none when the table holds no row.
struct MissingConfigRow {
    const char* table = nullptr;
    std::optional<std::string> firstIndex;
};
std::vector<MissingConfigRow> missingConfigRows(Database& db);
// Gives each such table's first row Index 1, and makes an empty AdminConfig's
// row from the AdminDef row with Index 1, as "Show Default" and OK would.
void putConfigRowsInPlace(Database& db, const std::vector<MissingConfigRow>& rows);

// The maximum score and pass percentage of the AdminConfig row with Index 1.
struct PassRule {
    double maxScore = 0;
    double passPercentage = 0;
};
std::optional<PassRule> passRule(Database& db);

// The name of the category with this Index (empty when there is none).
std::string categoryName(Database& db, long long categoryIndex);

} // namespace quillor::bank
