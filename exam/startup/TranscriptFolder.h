#pragma once
// The transcript files of router-simulation tasks in the folder "Simures":
// what a session typed, one file a task, named by the question number and two
// digits that make the name new. The simulator window writes and shows them;
// saving a result keeps a copy of those of its test.
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace quillor::startup {

// The transcript files of one application folder.
class TranscriptFolder {
public:
    explicit TranscriptFolder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // The file of a transcript name (the name and ".txt"); nullopt for a name
    // that is not a bare file name.
    std::optional<std::filesystem::path> fileOf(const std::string& name) const;
    // A new name: the question number and two random digits, drawn without
    // repetition among the hundred possible until one names no file; nullopt
    // when all hundred exist. Never loops more than a hundred times.
    std::optional<std::string> newName(int qid, std::mt19937& random) const;
    // Writes the console text followed by CRLF into a new file; never
    // replaces an existing file. False when the file could not be created.
    bool write(const std::string& name, const std::string& consoleText) const;
    // The stored transcript as the window shows it (shownText). nullopt when
    // the file is missing.
    std::optional<std::string> read(const std::string& name) const;
    // The file's content as it lies on disk; nullopt when it is missing.
    std::optional<std::string> content(const std::string& name) const;
    // A transcript file's content as the window shows it: every line preceded
    // by a line break.
    static std::string shownText(std::string_view fileContent);
    // Removes the copies that writes killed before their rename left (those
    // whose writer no longer runs); the start calls it. Returns how many went.
    int removeWriteLeftovers() const;

private:
    std::filesystem::path folder_;
};

} // namespace quillor::startup
