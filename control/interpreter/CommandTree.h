#pragma once
// The command tree as the interpreter reads it. Two sources give the same
// answers: the tree loaded once into memory (what the control uses) and the
// tree tables queried in the database word by word (the reference the memory
// walk is measured and checked against).
#include "CommandTables.h"
#include "DeviceKind.h"
#include "db/Database.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrun {

using TreeRows = std::vector<const TreeRow*>;

// The queries of the walk. `pattern` is a LIKE pattern whose escape character
// is kLikeEscape (SqlLike.h); `chain` holds the chosen index of every level above.
// `process` is the routing process a router mode configures
// (ModeContext::treeProcess): a first word written for another process is not
// one of the mode's.
class TreeSource {
public:
    virtual ~TreeSource() = default;
    virtual void beginCommand() {}
    // Level-0 rows of the kind, prompt and process whose word is like the pattern.
    virtual TreeRows firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                                std::string_view process) = 0;
    // Level-0 rows of the kind, prompt and process whose word equals the word (no case).
    virtual TreeRows firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                                     std::string_view process) = 0;
    // Level-1 rows like the pattern under the level-0 row `index0` of the kind.
    virtual TreeRows underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern) = 0;
    // Level-`level` rows like the pattern under chain[level-1], that row under
    // chain[level-2] ... down to a level-0 row of the kind.
    virtual TreeRows children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern) = 0;
    // Level-2 rows like the pattern under chain[1] whose own parent is a
    // level-0 row of the kind and prompt whose word is like `firstPattern`.
    virtual TreeRows childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                         std::string_view prompt, std::string_view pattern) = 0;
    // Whether `tblevalsyntax` carries the placeholder.
    virtual bool hasSyntaxRow(std::string_view placeholder) = 0;
    // Number of `prevmodecmds` rows of the kind like the pattern.
    virtual int privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind) = 0;
};

// Whether a first word is read by a mode configuring the process.
bool readInProcess(const TreeRow& row, std::string_view process);

// The tree read once from the database into memory.
class MemoryTree : public TreeSource {
public:
    void load(platform::db::Database& db);
    // The first level whose table holds no row although rows of the level
    // above lead on to it; none when every level led to has rows.
    std::optional<int> emptiedLevel() const;
    bool loaded() const { return loaded_; }
    // The handler names `cmdhandlers` gives, each once, in stored order.
    std::vector<std::string> namedHandlers;

    TreeRows firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                        std::string_view process) override;
    TreeRows firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                             std::string_view process) override;
    TreeRows underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern) override;
    TreeRows children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern) override;
    TreeRows childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                 std::string_view prompt, std::string_view pattern) override;
    bool hasSyntaxRow(std::string_view placeholder) override;
    int privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind) override;

    // Level-0 rows of one kind and prompt, in stored order (help lists): of
    // every process, or of the one process.
    TreeRows modeRows(std::string_view prompt, std::optional<DeviceKind> kind) const;
    TreeRows modeRows(std::string_view prompt, std::optional<DeviceKind> kind, std::string_view process) const;

private:
    const TreeRow* find(int level, long long index) const;
    // The level-0 rows read at one prompt, in stored order.
    const std::vector<const TreeRow*>& rowsAt(std::string_view prompt) const;

    bool loaded_ = false;
    std::array<std::deque<TreeRow>, kTreeLevels> rows_;
    std::array<std::unordered_map<long long, const TreeRow*>, kTreeLevels> byIndex_;
    // Level-0 rows by their prompt in lower case: a line is matched against
    // the rows of its own prompt, not against the whole first level.
    std::unordered_map<std::string, std::vector<const TreeRow*>> byPrompt_;
    std::unordered_set<std::string> syntax_;
    std::vector<std::pair<std::string, std::optional<DeviceKind>>> privileged_;
};

// The tree of the database file a connection was copied from, read once per
// process and file and then shared read-only by every connection copied from
// the same file (the tree tables are compiled at build time and nothing writes
// them at run time). The tree is keyed on the stamp of the file image the
// connection was copied from (Database::imageStamp), so a tree and the
// database it serves are always of one version of the file; a connection
// with no such stamp gets a tree of its own.
std::shared_ptr<MemoryTree> sharedCommandTree(platform::db::Database& db);

// The tree tables queried in the database, one query per step, values bound.
class SqlTree : public TreeSource {
public:
    explicit SqlTree(platform::db::Database& db) : db_(db) {}
    void beginCommand() override { arena_.clear(); }

    TreeRows firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                        std::string_view process) override;
    TreeRows firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                             std::string_view process) override;
    TreeRows underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern) override;
    TreeRows children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern) override;
    TreeRows childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                 std::string_view prompt, std::string_view pattern) override;
    bool hasSyntaxRow(std::string_view placeholder) override;
    int privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind) override;

private:
    TreeRows materialise(int level, std::vector<TreeRow> rows);
    TreeRows ofProcess(TreeRows rows, std::string_view process) const;
    platform::db::Database& db_;
    HandlerNames handlers_;
    ProcessNames processes_;
    MaskRows masks_;
    bool handlersRead_ = false;
    std::deque<TreeRow> arena_;
};

} // namespace kestrun
