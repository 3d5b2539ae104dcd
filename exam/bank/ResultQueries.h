#pragma once
// The queries behind saved results: resetting the working tables before a
// result is read back (each kind's QuestionKind entry reads and writes its
// own rows), and the ResultsBrief rows that list the saved results.
#include "db/Database.h"

#include <string>
#include <utility>
#include <vector>

namespace quillor::bank {

using platform::db::Database;
using platform::db::Value;

// Empties or resets the working tables before a result is read back.
void resetWorkingTables(Database& db);

// Scores the sub-questions of the test's testlets and simlets again from
// their chosen options, by the rule that scored them when they were answered
// (scoreOf: "choose n" only when exactly the correct options are chosen).
void rescoreSubQuestions(Database& db);

// One ResultsBrief row.
struct SavedResultRow {
    long long index = 0;
    std::string candidateName;
    std::string userName;
    std::string examName;
    std::string exDate;   // as stored, yyyy-mm-dd
    std::string exTime;   // as stored, hh:mm:ss
    int score = 0;
    int passScore = 0;
    int maxScore = 0;
    int percentage = 0;
    std::string result;
    std::string fileName;
};
// The rows saved under this login name, by Index.
std::vector<SavedResultRow> savedResultRows(Database& db, const std::string& userName);
// True when a row already uses the file name.
bool resultFileNameUsed(Database& db, const std::string& fileName);
// Adds the row at the next free Index (the row's own index is not used).
void addSavedResultRow(Database& db, const SavedResultRow& row);
void deleteSavedResultRows(Database& db, const std::string& fileName);

// The transcript names the test's router simulations hold (Simuresfilename),
// by question number, in test order.
std::vector<std::pair<int, std::string>> testTranscriptNames(Database& db);

} // namespace quillor::bank
