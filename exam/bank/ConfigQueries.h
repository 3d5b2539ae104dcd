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

// The kind of each value of the exam configuration, as the program reads it.
enum class ConfigKind {
    Index,      // the row's number: a whole number from 1 to 32767, one row each
    Name,       // a text of printable characters, at least one and at most `max`
    ExamType,   // "L" (linear), "A" (adaptive) or "B" (both), as the readers compare it
    Number,     // a whole number from `min` to `max`
    Flag,       // 0 off; 1 on (or -1, the true of the engine the banks came from)
};
struct ConfigColumn {
    const char* column;   // of AdminConfig; of AdminDef with "Def" after it
    ConfigKind kind;
    std::int64_t min = 0, max = 0;
};
// The ranges the configuration window holds the numbers to: a value outside
// them would end a test at its first question (no time) or grade no test a
// pass. The counts and weights are 16-bit numbers.
inline constexpr ConfigColumn kPassPercentage{"PassPercentage", ConfigKind::Number, 1, 100};
inline constexpr ConfigColumn kMaxScore{"MaxScore", ConfigKind::Number, 1, 1000};
inline constexpr ConfigColumn kMaxTime{"MaxTime", ConfigKind::Number, 1, 999};
inline constexpr ConfigColumn kConfigColumns[] = {
    {"Index", ConfigKind::Index},
    {"ExamName", ConfigKind::Name, 1, 255},
    {"Etype", ConfigKind::ExamType},
    {"NofQues", ConfigKind::Number, 1, 32767},
    kPassPercentage,
    kMaxScore,
    kMaxTime,
    {"LearnMode", ConfigKind::Flag},
    {"ExamMode", ConfigKind::Flag},
    {"SimulatorMode", ConfigKind::Flag},
    {"BeginScore", ConfigKind::Number, 0, 32767},
    {"IntScore", ConfigKind::Number, 0, 32767},
    {"ExpScore", ConfigKind::Number, 0, 32767},
    {"Previous", ConfigKind::Flag},
    {"Review", ConfigKind::Flag},
    {"Exams", ConfigKind::Number, 0, 32767},
};

// Whether a stored value is of its column's kind.
bool fitsKind(const ConfigColumn& column, const platform::db::Value& value);

// The declared columns that a table of the exam configuration lacks (a table
// the bank does not hold at all is not listed here).
struct MissingConfigColumn {
    const char* table = nullptr;
    std::string column;
};
std::vector<MissingConfigColumn> missingConfigColumns(Database& db);

// A value of an AdminConfig row that is not of its column's kind, in any row
// whatever its Index, with its default (AdminDef) when that one is of the kind.
struct ConfigValueOutOfKind {
    const ConfigColumn* column = nullptr;
    std::int64_t rowid = 0;
    std::int64_t rowIndex = 0;              // the Index of the row that holds it
    platform::db::Value value;
    std::optional<platform::db::Value> defaultValue;
};
std::vector<ConfigValueOutOfKind> configValuesOutOfKind(Database& db);
// Writes each value's default in its place, in its own row; the values must
// all have one.
void putDefaultsInPlace(Database& db, const std::vector<ConfigValueOutOfKind>& values);

// A table of the exam configuration (AdminConfig, AdminDef) without the row
// with Index 1 that every reader asks for: the Index of its first row as the
// bank holds it, none when the table holds no row.
struct MissingConfigRow {
    const char* table = nullptr;
    std::optional<platform::db::Value> firstIndex;
};
std::vector<MissingConfigRow> missingConfigRows(Database& db);
// Gives each such table's first row Index 1, and makes an empty AdminConfig's
// row from the AdminDef row with Index 1, as "Show Default" and OK would.
void putConfigRowsInPlace(Database& db, const std::vector<MissingConfigRow>& rows);

// An AdminConfig row, after the first with Index 1, whose Index is not a
// whole number from 1 to 32767 or is the Index of a row before it (a second
// row with Index 1 among them): no reader can tell it from the row in use.
// Its place in stored order (1 the first row), its Index as the bank holds it,
// and the Index it is given: the next one above every row's.
struct MisnumberedConfigRow {
    std::int64_t rowid = 0;
    int position = 0;
    platform::db::Value index;
    bool repeated = false;   // the Index of a row before it
    std::int64_t newIndex = 0;
};
std::vector<MisnumberedConfigRow> misnumberedConfigRows(Database& db);
void renumberConfigRows(Database& db, const std::vector<MisnumberedConfigRow>& rows);

// The maximum score and pass percentage of the AdminConfig row with Index 1.
struct PassRule {
    double maxScore = 0;
    double passPercentage = 0;
};
std::optional<PassRule> passRule(Database& db);

// The name of the category with this Index (empty when there is none).
std::string categoryName(Database& db, long long categoryIndex);

} // namespace quillor::bank
