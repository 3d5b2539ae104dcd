#pragma once
// A per-user settings store shaped like the registry keys the program writes:
// a key path such as "Software\ODBC\ODBC.INI\tvoq" holds named string values.
// It lives in an INI file (one [section] per key path) under the user's
// configuration folder, or where QUILLOR_REGISTRY names. Every change is saved
// at once, atomically (temporary file, then rename), unless a Batch is open:
// then it is saved once, when the last batch ends. Opening the store removes
// the temporary copies that killed writes left beside the file.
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

    const std::string& filePath() const { return path_; }
    // Points the store at another file (tests use a temporary one) and reads it.
    void reopen(const std::string& filePath);

    static std::string defaultPath();

private:
    void load();
    void save() const;
    // Saves now, or when the last open batch ends.
    void changed();
    static std::string normaliseKey(const std::string& key);

    std::string path_;
    // key (case kept as first written, compared without case) -> name -> value
    std::map<std::string, std::map<std::string, std::string>> keys_;
    mutable std::mutex mutex_;
    int openBatches_ = 0;
    bool unsaved_ = false;
};

} // namespace platform
