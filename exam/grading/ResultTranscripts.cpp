#include "ResultTranscripts.h"

#include "ResultFile.h"
#include "SavedResults.h"

#include "bank/ResultQueries.h"
#include "files/Files.h"
#include "text/Text.h"

namespace quillor::grading {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kQidKey = "qid : ";
constexpr std::string_view kBytesKey = "bytes : ";

// Reads one "<key><number>" line at `at`; moves `at` behind its line break.
long long numberLine(std::string_view text, std::size_t& at, std::string_view key, int line)
{
    const std::size_t end = text.find("\r\n", at);
    if (end == std::string_view::npos) throw ResultFileError(line, "the line ends without a line break");
    const std::string_view l = text.substr(at, end - at);
    if (!l.starts_with(key)) throw ResultFileError(line, "\"" + std::string(key) + "\" is missing");
    const auto n = platform::text::wholeNumber(std::string(l.substr(key.size())), {.mostDigits = 9});
    if (!n) throw ResultFileError(line, "\"" + std::string(l) + "\" holds no number");
    at = end + 2;
    return *n;
}

} // namespace

std::string transcriptsText(const ResultTranscripts& transcripts)
{
    std::string text;
    for (const auto& [qid, content] : transcripts) {
        text += std::string(kQidKey) + std::to_string(qid) + "\r\n";
        text += std::string(kBytesKey) + std::to_string(content.size()) + "\r\n";
        text += content;
    }
    return text;
}

ResultTranscripts parseTranscripts(std::string_view text)
{
    ResultTranscripts out;
    std::size_t at = 0;
    for (int record = 1; at < text.size(); ++record) {
        const int qid = static_cast<int>(numberLine(text, at, kQidKey, record));
        const auto bytes = static_cast<std::size_t>(numberLine(text, at, kBytesKey, record));
        if (bytes > text.size() - at) throw ResultFileError(record, "the transcript is cut short");
        out[qid] = std::string(text.substr(at, bytes));
        at += bytes;
    }
    return out;
}

std::optional<fs::path> transcriptsFilePath(const fs::path& folder, const std::string& fileName)
{
    const std::string name = fileName + ".transcripts";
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

ResultTranscripts readResultTranscripts(const fs::path& folder, const std::string& fileName)
{
    const auto path = transcriptsFilePath(folder, fileName);
    if (!path) return {};
    const auto text = platform::files::readFile(*path);
    if (!text) return {};
    try {
        return parseTranscripts(*text);
    } catch (const ResultFileError&) {
        return {};
    }
}

} // namespace quillor::grading
