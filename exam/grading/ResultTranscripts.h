#pragma once
// The router-simulation transcripts of a saved result: what the candidate
// typed in that test, by question, kept in a file of its own beside the
// result file ("<name>.transcripts"; the result file holds no transcript).
// Saving a result copies the transcripts its test stored in "Simures";
// reopening it shows those, and a result saved without such a file shows
// none. Deleting the result deletes the file. The file names the result it
// was written for, so one copied in from another result is known as such.
#include "db/Database.h"
#include "startup/TranscriptFolder.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace quillor::grading {

// Question number -> the transcript file's content as "Simures" held it.
using ResultTranscripts = std::map<int, std::string>;

// The file's text: the line "result : <result's file name>", then per
// transcript the lines "qid : <n>" and "bytes : <n>" and the content itself,
// as many bytes as the count says. Files saved before the first line was
// written start at the first "qid" line and read as well.
std::string transcriptsText(const std::string& resultName, const ResultTranscripts& transcripts);

struct ParsedTranscripts {
    std::optional<std::string> resultName;   // none in a file without the first line
    ResultTranscripts transcripts;
};
// Reads that text back; throws ResultFileError on a text it does not give
// (an empty text among them).
ParsedTranscripts parseTranscripts(std::string_view text);

// The transcripts file of a result; nothing for a name that is not a plain
// name inside the folder.
std::optional<std::filesystem::path> transcriptsFilePath(const std::filesystem::path& folder,
                                                         const std::string& fileName);

// The transcripts the running test stored, for the questions of the test.
// A name whose file is gone is left out.
ResultTranscripts testTranscripts(platform::db::Database& db, const startup::TranscriptFolder& simures);

// The transcripts of a saved result, and why they are not shown when its
// transcripts file is there but damaged, empty, not a file, unreadable or
// another result's: a sentence naming the file (empty when the transcripts
// are read, or when the result has no transcripts file: saved before they
// were kept, or without any). The transcripts are then none.
struct ResultTranscriptsReading {
    ResultTranscripts transcripts;
    std::string problem;
};
ResultTranscriptsReading readResultTranscripts(const std::filesystem::path& folder, const std::string& fileName);

} // namespace quillor::grading
