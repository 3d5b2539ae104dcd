/*
 * Turns a result's router-simulation transcripts into one text and back, and finds and reads the
 * file that holds it. Saving runs from testTranscripts, which collects the contents by question,
 * to transcriptsText; reopening runs through readResultTranscripts, which checks the path and file
 * type before parseTranscripts sees a byte. The parser throws ResultFileError, and
 * readResultTranscripts turns that into a sentence for the user, so damaged transcripts do not
 * stop the result itself from being shown.
 */
#include "ResultTranscripts.h"

#include "ResultFile.h"
#include "SavedResults.h"

#include "bank/ResultQueries.h"
#include "files/Files.h"
#include "text/Text.h"

namespace quillor::grading {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kResultKey = "result : ";
constexpr std::string_view kQidKey = "qid : ";
constexpr std::string_view kBytesKey = "bytes : ";

// Reads one "<key><number>" line at `at`; moves `at` behind its line break.
long long numberLine(std::string_view text, std::size_t& at, std::string_view key, int line)
{
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) throw ResultFileError(line, "the line ends without a line break");
    const std::string_view l = text.substr(at, end - at);
    if (!l.starts_with(key)) throw ResultFileError(line, "\"" + std::string(key) + "\" is missing");
    // Nine digits at most keep the value at or below 999999999, so the narrowing to int for a
    // question number cannot overflow.
    const auto n = platform::text::wholeNumber(std::string(l.substr(key.size())), {.mostDigits = 9});
    if (!n) throw ResultFileError(line, "\"" + std::string(l) + "\" holds no number");
    at = end + 2;
    return *n;
}

} // namespace

std::string transcriptsText(const std::string& resultName, const ResultTranscripts& transcripts)
{
    std::string text = std::string(kResultKey) + resultName + "\r\n";
    for (const auto& [qid, content] : transcripts) {
        text += std::string(kQidKey) + std::to_string(qid) + "\r\n";
        text += std::string(kBytesKey) + std::to_string(content.size()) + "\r\n";
        // The content goes in raw with nothing after it: "qid : 12", "bytes : 5", then "hello" is
        // followed directly by the next "qid : " line. The count alone marks the end, so a
        // transcript may itself hold line breaks or text that looks like a key.
        text += content;
    }
    return text;
}

ParsedTranscripts parseTranscripts(std::string_view text)
{
    if (text.empty()) throw ResultFileError(1, "the file is empty");
    ParsedTranscripts out;
    std::size_t at = 0;
    int record = 1;
    if (text.starts_with(kResultKey)) {
        const std::size_t end = text.find("\r\n");
        if (end == std::string_view::npos) throw ResultFileError(1, "the line ends without a line break");
        out.resultName = std::string(text.substr(kResultKey.size(), end - kResultKey.size()));
        at = end + 2;
    }
    for (; at < text.size(); ++record) {
        const int qid = static_cast<int>(numberLine(text, at, kQidKey, record));
        const auto bytes = static_cast<std::size_t>(numberLine(text, at, kBytesKey, record));
        // Compared with what is left rather than by adding to at, which never passes the end of
        // the text, so the subtraction cannot wrap around.
        if (bytes > text.size() - at) throw ResultFileError(record, "the transcript is cut short");
        // A question number that occurs twice keeps the later transcript.
        out.transcripts[qid] = std::string(text.substr(at, bytes));
        at += bytes;
    }
    return out;
}

std::optional<fs::path> transcriptsFilePath(const fs::path& folder, const std::string& fileName)
{
    const std::string name = fileName + ".transcripts";
    // The empty name is tested by itself, because with the ending added the name is no longer
    // empty.
    if (fileName.empty() || !platform::files::isBareFileName(name)) return std::nullopt;
    return platform::files::confine(folder, name);
}

ResultTranscripts testTranscripts(platform::db::Database& db, const startup::TranscriptFolder& simures)
{
    ResultTranscripts out;
    for (const auto& [qid, name] : bank::testTranscriptNames(db))
        if (auto content = simures.content(name)) out[qid] = std::move(*content);
    return out;
}

ResultTranscriptsReading readResultTranscripts(const fs::path& folder, const std::string& fileName)
{
    ResultTranscriptsReading out;
    const auto path = transcriptsFilePath(folder, fileName);
    if (!path) return out;
    std::error_code ec;
    // The type is looked at before ec: a missing file can set ec too, and that case is normal
    // here, not a problem to report.
    const auto status = fs::status(*path, ec);
    // A result saved without simulation answers, or before they were kept, has no file.
    if (status.type() == fs::file_type::not_found) return out;
    const std::string file = "The transcripts file \"" + path->string() + "\" of this result ";
    const std::string shown = "; its simulations are shown without what was typed in them.";
    if (status.type() == fs::file_type::directory) {
        out.problem = file + "is not a file (it is a folder)" + shown;
        return out;
    }
    if (ec || status.type() != fs::file_type::regular) {
        out.problem = file + "is not an ordinary file" + shown;
        return out;
    }
    const auto text = platform::files::readFile(*path);
    if (!text) {
        out.problem = file + "could not be read" + shown;
        return out;
    }
    if (text->empty()) {
        out.problem = file + "is empty" + shown;
        return out;
    }
    try {
        ParsedTranscripts parsed = parseTranscripts(*text);
        // A file without the "result : " line carries no name to compare and is accepted as it is.
        if (parsed.resultName && *parsed.resultName != fileName) {
            out.problem = file + "belongs to another result (\"" + *parsed.resultName + "\")" + shown;
            return out;
        }
        // Reached only after the whole text has parsed, so a damaged file yields no transcripts
        // rather than its first few.
        out.transcripts = std::move(parsed.transcripts);
    } catch (const ResultFileError& e) {
        out.problem = file + "is damaged (" + e.what() + ")" + shown;
    }
    return out;
}

} // namespace quillor::grading
