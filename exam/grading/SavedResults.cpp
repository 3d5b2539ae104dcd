/*
 * Keeps finished tests as a result file, an optional transcripts file and a row in the bank, all
 * tied together by one base name. Saving writes both files before the row, and deleting commits
 * the row's removal before touching the files, so an interruption leaves at most files without a
 * row. nameTaken steers new results clear of such files, and removeUnlistedResults clears them
 * away later. Reopening goes the other way, replacing the working tables with the file's content
 * inside one transaction.
 */
#include "SavedResults.h"

#include "bank/BankTables.h"
#include "files/Files.h"

#include <system_error>

namespace quillor::grading {

namespace fs = std::filesystem;
using platform::db::DbError;

fs::path resultsFolder()
{
    return platform::files::appFolder() / "results";
}

std::optional<fs::path> resultFilePath(const fs::path& folder, const std::string& fileName)
{
    std::string name = fileName + ".erf";
    // Tested separately because an empty name has become ".erf" by now.
    if (fileName.empty() || !platform::files::isBareFileName(name)) return std::nullopt;
    return platform::files::confine(folder, name);
}

namespace {

bool nameTaken(Database& db, const fs::path& folder, const std::string& name)
{
    if (bank::resultFileNameUsed(db, name)) return true;
    // A transcripts file left behind by a kill keeps its name from being used
    // again, so that no later result shows another test's transcripts.
    auto p = resultFilePath(folder, name);
    auto t = transcriptsFilePath(folder, name);
    return (p && platform::files::fileExists(*p)) || (t && platform::files::fileExists(*t));
}

std::string isoDate(const QDate& d)
{
    return d.toString(Qt::ISODate).toStdString();
}

} // namespace

SaveOutcome saveResult(Database& db, const fs::path& folder, const ResultRecord& r)
{
    SaveOutcome out;
    const std::string base = resultBaseName(r.userName, r.date, r.time);
    std::string name = base;
    // The base name is not unique: it has no seconds, and 11 Jan 2009 and 1 Nov 2009 both give
    // 11109. The second result becomes user1_11109_1405_2, the third ends in _3. The name is
    // settled before anything is written, as both files and the row use it.
    for (int i = 2; nameTaken(db, folder, name); ++i) name = base + "_" + std::to_string(i);

    auto path = resultFilePath(folder, name);
    if (!path) {
        out.error = "The result cannot be saved under the name \"" + name + "\".";
        return out;
    }
    std::error_code ec;
    // ec is not tested here; whether the writes below succeed decides the outcome.
    fs::create_directories(folder, ec);
    // The transcripts go first: a result listed is never without them.
    const auto transcripts = transcriptsFilePath(folder, name);
    // A test without transcripts writes no such file, which readResultTranscripts takes as a
    // normal case.
    if (!r.transcripts.empty() &&
        (!transcripts || !platform::files::writeFileAtomic(*transcripts, transcriptsText(name, r.transcripts), ec))) {
        out.error = "The transcripts of the result \"" + name + "\" could not be written (" + ec.message() + ").";
        return out;
    }
    // Reuses ec, so an error message that quotes ec has to be built before this is called, as the
    // failure branch below does.
    const auto removeTranscripts = [&] {
        if (transcripts) fs::remove(*transcripts, ec);
    };
    const std::string text = writeResultText(db);
    if (!platform::files::writeFileAtomic(*path, text, ec)) {
        out.error = "The result file \"" + path->string() + "\" could not be written (" + ec.message() + ").";
        removeTranscripts();
        return out;
    }
    try {
        platform::db::JoinedTransaction tx(db);
        bank::SavedResultRow row;
        row.candidateName = r.candidateName;
        row.userName = r.userName;
        row.examName = r.examName;
        row.exDate = isoDate(r.date);
        row.exTime = formatClock(r.time);
        row.score = r.scores.scoreObtained;
        row.passScore = r.scores.passScore;
        row.maxScore = r.scores.maxScore;
        row.percentage = r.scores.percent;
        row.result = r.scores.verdict;
        row.fileName = name;
        bank::addSavedResultRow(db, row);
        tx.commit();
    } catch (const DbError& e) {
        // No row, no file: a result is either saved whole or not at all.
        fs::remove(*path, ec);
        removeTranscripts();
        out.error = e.what();
        return out;
    }
    out.saved = true;
    out.fileName = name;
    return out;
}

std::vector<SavedResult> listResults(Database& db, const std::string& userName)
{
    return bank::savedResultRows(db, userName);
}

void deleteResult(Database& db, const fs::path& folder, const std::string& fileName)
{
    // The row's removal is committed first and the file removed after it: a
    // kill in between leaves a file no row names, which is harmless (its name
    // is never used again), never a listed result without its file. A stored
    // name that is not a plain name inside the folder touches no file.
    platform::db::JoinedTransaction tx(db);
    bank::deleteSavedResultRows(db, fileName);
    tx.commit();
    std::error_code ec;
    if (auto path = resultFilePath(folder, fileName)) fs::remove(*path, ec);
    if (auto path = transcriptsFilePath(folder, fileName)) fs::remove(*path, ec);
}

int removeSaveLeftovers(const fs::path& folder)
{
    return platform::files::removeWriteLeftovers(folder, ".erf") +
           platform::files::removeWriteLeftovers(folder, ".transcripts");
}

int removeUnlistedResults(Database& db, const fs::path& folder, std::chrono::seconds quietFor)
{
    // Spares files written within quietFor. saveResult writes its files before their row, so a
    // save still under way looks unlisted for a moment.
    const auto before = fs::file_time_type::clock::now() - quietFor;
    // Collected first and removed after the loop, because deleting entries while a directory is
    // being iterated may or may not affect what the iterator returns. A folder that cannot be
    // opened sets ec, and the loop does not run.
    std::vector<fs::path> unlisted;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if ((p.extension() != ".erf" && p.extension() != ".transcripts") || p.stem().empty()) continue;
        std::error_code fileEc;
        // Only ordinary files: a link or folder of that name is not a result this program wrote.
        if (!fs::is_regular_file(fs::symlink_status(p, fileEc))) continue;
        const auto written = fs::last_write_time(p, fileEc);
        if (fileEc || written > before) continue;
        // The stem is the name stored in the row for both kinds: user1_3709_1405.transcripts and
        // user1_3709_1405.erf are looked up alike.
        if (!bank::resultFileNameUsed(db, p.stem().string())) unlisted.push_back(p);
    }
    int removed = 0;
    for (const auto& p : unlisted)
        if (fs::remove(p, ec)) ++removed;
    return removed;
}

// Returns an empty string on success, otherwise a sentence for the user.
std::string reopenResult(Database& db, const fs::path& folder, const std::string& fileName)
{
    auto path = resultFilePath(folder, fileName);
    if (!path) return "The saved result has an invalid file name \"" + fileName + "\".";
    std::error_code ec;
    const auto status = fs::status(*path, ec);
    if (ec == std::errc::too_many_symbolic_link_levels)
        return "The result file \"" + path->string() + "\" cannot be reached: its symbolic links lead round in a circle.";
    if (status.type() == fs::file_type::directory)
        return "The result file \"" + path->string() + "\" is damaged (it is a folder, not a file).";
    // A missing file passes this check on purpose of exists(), and is reported as unreadable by
    // the read below.
    if (fs::exists(status) && status.type() != fs::file_type::regular)
        return "The result file \"" + path->string() + "\" is damaged (it is not an ordinary file).";
    auto text = platform::files::readFile(*path);
    if (!text) return "The result file \"" + path->string() + "\" could not be read.";
    try {
        platform::db::JoinedTransaction tx(db);
        // Emptying, filling and rescoring share one transaction: if a line of the file is refused,
        // the exception skips the commit and the working tables keep the test they held before.
        bank::resetWorkingTables(db);
        applyResultText(db, *text);
        bank::rescoreSubQuestions(db);
        tx.commit();
    } catch (const ResultBankMismatch& e) {
        return "The result file \"" + path->string() + "\" does not fit the question bank (" + e.what() + ").";
    } catch (const ResultFileError& e) {
        return "The result file \"" + path->string() + "\" is damaged (" + e.what() + ").";
    } catch (const DbError& e) {
        return "The result could not be reopened: " + std::string(e.what());
    }
    return {};
}

} // namespace quillor::grading
