#pragma once
// Saved results: a ResultsBrief row plus its ".erf" file in the "results"
// folder. Saving, listing, deleting and reopening them, without windows.
#include "Grading.h"
#include "ResultFile.h"
#include "ResultTranscripts.h"

#include "bank/ResultQueries.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillor::grading {

// The "results" folder under the application folder.
std::filesystem::path resultsFolder();

// The path of a stored result's file, or nothing when the stored name is not
// a plain name that stays inside the folder.
std::optional<std::filesystem::path> resultFilePath(const std::filesystem::path& folder, const std::string& fileName);

// What a saved result holds besides its answers.
struct ResultRecord {
    std::string candidateName;
    std::string userName;
    std::string examName;
    QDate date;
    QTime time;
    Scores scores;
    // The router-simulation transcripts of the test, kept with the result.
    ResultTranscripts transcripts;
};

struct SaveOutcome {
    bool saved = false;
    std::string fileName;   // base name used (without folder and extension)
    std::string error;      // why nothing was saved
};

// Writes the transcripts file (when the test has transcripts) and the result
// file, each complete or not at all, and then the row. The base
// name gets a "_2", "_3"... suffix when an older result already uses it, so a
// new test is never refused because its name collides with another one.
SaveOutcome saveResult(Database& db, const std::filesystem::path& folder, const ResultRecord& record);

// One row of the saved-results list.
using SavedResult = quillor::bank::SavedResultRow;

// The results saved under this login name, by Index.
std::vector<SavedResult> listResults(Database& db, const std::string& userName);

// Deletes the rows with that file name for good and then the result file and
// its transcripts file (a missing file, or one that cannot be removed, is left
// as it is). Throws
// DbError, and deletes nothing, when the rows cannot be deleted.
void deleteResult(Database& db, const std::filesystem::path& folder, const std::string& fileName);

// Removes the "*.erf.tmp<pid>" and "*.transcripts.tmp<pid>" copies that killed saves left in the folder
// (those whose process no longer runs). Returns how many went.
int removeSaveLeftovers(const std::filesystem::path& folder);

// Removes the result files ("<name>.erf") and transcripts files in the folder that no row names:
// a kill between a save's file and its row, or between a delete's row and
// its file, leaves one, and no list ever shows it again. A file written in
// the last `quietFor` stays, as it may be the file of a save another
// running program has not yet recorded; a file any row names always stays.
// Returns how many went.
int removeUnlistedResults(Database& db, const std::filesystem::path& folder, std::chrono::seconds quietFor);

// How long a result file must have been left alone before the start removes
// it as unlisted.
inline constexpr std::chrono::seconds kUnlistedResultAge{600};

// Rebuilds the working tables from the result file in one transaction.
// Returns an empty text on success; otherwise why, and the tables are as they were.
std::string reopenResult(Database& db, const std::filesystem::path& folder, const std::string& fileName);

} // namespace quillor::grading
