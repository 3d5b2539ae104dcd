#pragma once
// A per-user settings store shaped like the registry keys the program writes:
// a key path such as "Software\ODBC\ODBC.INI\tvoq" holds named string values.
// It lives in an INI file (one [section] per key path) under the user's
// configuration folder, or where QUILLOR_REGISTRY names. Every change is saved
// at once, atomically (temporary file, then rename), unless a Batch is open:
// then it is saved once, when the last batch ends. Opening the store removes
// the temporary copies that killed writes left beside the file. A save keeps
// what the program did not write as the file had it: comments, lines before
// the first section, the order of sections and values, the spelling of a
// value it did not change; a file reached by a symbolic link is written
// through the link. A rewrite keeps the file's mode and owner; a new file is
// readable by its owner only; a file made read-only is not replaced.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class Registry {
public:
    // While a batch lives, changes are kept in memory; when the last one ends
    // they are saved in one write (none when nothing changed).
    class Batch {
    public:
        explicit Batch(Registry& registry);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    private:
        Registry& registry_;
    };

    // The process-wide store at the default location.
    static Registry& instance();

    explicit Registry(std::string filePath);

    // Creates the key when missing and sets one value in it.
    void setValue(const std::string& key, const std::string& name, const std::string& value);
    std::optional<std::string> value(const std::string& key, const std::string& name) const;
    std::string valueOr(const std::string& key, const std::string& name, const std::string& fallback) const;
    bool keyExists(const std::string& key) const;
    void removeKey(const std::string& key);
    std::vector<std::string> valueNames(const std::string& key) const;

    // Saves now what the open batches have kept (nothing is written when
    // nothing changed); the batches stay open, and what is set later is saved
    // when the last of them ends. unsavedReason tells how the save went.
    void saveChanges();

    const std::string& filePath() const { return path_; }
    // Why the last save left the file as it was (a file made read-only, a
    // folder that cannot be written), as a sentence; empty when it was saved.
    // The changes stay in the store for this run.
    std::string unsavedReason() const;
    // Points the store at another file (tests use a temporary one) and reads it.
    void reopen(const std::string& filePath);

    static std::string defaultPath();

private:
    void load();
    void save();
    // The file a save replaces: the target of a symbolic link, else the path.
    std::string writtenPath() const;
    // Saves now, or when the last open batch ends.
    void changed();
    static std::string normaliseKey(const std::string& key);

    std::string path_;
    // key (case kept as first written, compared without case) -> name -> value
    std::map<std::string, std::map<std::string, std::string>> keys_;
    // The file's lines as read or last written; for a value line its key and
    // name, and the value it gave.
    struct Line {
        std::string text;
        std::string key;     // the section the line stands in ("" before the first)
        std::string name;    // a value's name ("" for the key's default value)
        bool header = false; // a "[key]" line
        bool isValue = false; // a "name=value" line, the default's "=value" too
        std::string value;   // the value as it was read from the line
    };
    std::vector<Line> lines_;
    void readLines(std::istream& in);
    mutable std::mutex mutex_;
    std::string unsavedReason_;
    int openBatches_ = 0;
    bool unsaved_ = false;
};

} // namespace platform
