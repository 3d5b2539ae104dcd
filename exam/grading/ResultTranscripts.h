#pragma once
// The router-simulation transcripts of a saved result: what the candidate
// typed in that test, by question, kept in a file of its own beside the
// result file ("<name>.transcripts"; the result file holds no transcript).
// Saving a result copies the transcripts its test stored in "Simures";
// reopening it shows those, and a result saved without such a file shows
// none. Deleting the result deletes the file.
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

// The file's text: per transcript the lines "qid : <n>" and "bytes : <n>",
// then the content itself, as many bytes as the count says.
std::string transcriptsText(const ResultTranscripts& transcripts);
// Reads that text back; throws ResultFileError on a text it does not give.
ResultTranscripts parseTranscripts(std::string_view text);

// The transcripts file of a result; nothing for a name that is not a plain
// name inside the folder.
std::optional<std::filesystem::path> transcriptsFilePath(const std::filesystem::path& folder,
                                                         const std::string& fileName);

// The transcripts the running test stored, for the questions of the test.
// A name whose file is gone is left out.
ResultTranscripts testTranscripts(platform::db::Database& db, const startup::TranscriptFolder& simures);

// The transcripts of a saved result: none when it has no transcripts file
// (saved before they were kept, or without any), or when that file is damaged.
ResultTranscripts readResultTranscripts(const std::filesystem::path& folder, const std::string& fileName);

} // namespace quillor::grading
