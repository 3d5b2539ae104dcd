/*
 * Finds the command rows that can stand for a word at a given depth of the tree, by two routes
 * with one interface. MemoryTree copies the tables once, indexes the rows and links each to its
 * parent, so later lookups follow pointers. SqlTree queries the database for every step and keeps
 * the resulting rows in an arena. Both hand out bare pointers to rows they own, so a result lasts
 * only until the next load or beginCommand respectively. sharedCommandTree checks the tables,
 * loads a MemoryTree and caches it by path and stamp.
 */
#include "CommandTree.h"

#include "SqlLike.h"
#include "files/FileStamp.h"
#include "text/Text.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <unordered_set>


namespace kestrun {

using platform::db::Database;

namespace {

// A level-0 row for the device kind; a device of no kind has no rows.
bool isOfKind(const TreeRow& row, std::optional<DeviceKind> kind) { return kind && row.kind == kind; }

} // namespace

// A row with no process belongs to every mode, so it passes for any argument. A row that names one
// passes only on an exact, case-sensitive match; with an empty argument only the unbound rows
// pass.
bool readInProcess(const TreeRow& row, std::string_view process)
{
    return row.process.empty() || row.process == process;
}

// ---------------------------------------------------------------- memory tree

void MemoryTree::load(Database& db)
{
    for (auto& l : rows_) l.clear();
    for (auto& m : byIndex_) m.clear();
    syntax_.clear();
    privileged_.clear();
    // Stays false until the last table is read, so an exception from any reader leaves the tree
    // marked as not loaded.
    loaded_ = false;
    const HandlerNames handlers = readHandlerNames(db);
    const ProcessNames processes = readProcessNames(db);
    const MaskRows masks = readMaskRows(db);
    for (int level = 0; level < kTreeLevels; ++level) {
        for (TreeRow& read : allTreeRows(db, level)) {
            rows_[level].push_back(std::move(read));
            auto h = handlers[level].find(rows_[level].back().index);
            if (h != handlers[level].end()) rows_[level].back().handler = h->second;
            rows_[level].back().readsMask = masks[level].contains(rows_[level].back().index);
            // Process names apply to first words only. Indexes are looked up per level, so a
            // deeper row may carry the same number as a first word and must not take its process.
            if (auto p = processes.find(rows_[level].back().index); level == 0 && p != processes.end())
                rows_[level].back().process = p->second;
            // Rows sit in a deque because push_back there leaves existing elements in place. The
            // pointers kept in the indexes and child lists would dangle if a vector reallocated.
            const TreeRow* row = &rows_[level].back();
            // The first row of an index is the one the walk reaches.
            byIndex_[level].emplace(row->index, row);
        }
    }
    byPrompt_.clear();
    for (const TreeRow& row : rows_[0]) byPrompt_[platform::text::lower(row.prompt)].push_back(&row);
    // Links run only after every level is indexed. A row's ref is the index of its parent one
    // level up: a level-2 row with ref 7 joins the children of the level-1 row with index 7. Where
    // that index occurs twice, the first row gets all the children; a row whose ref matches
    // nothing is left unlinked.
    for (int level = 1; level < kTreeLevels; ++level) {
        for (auto& row : rows_[level]) {
            auto it = byIndex_[level - 1].find(row.ref);
            if (it != byIndex_[level - 1].end())
                const_cast<TreeRow*>(it->second)->children.push_back(&row);
        }
    }
    for (std::string& placeholder : syntaxPlaceholders(db)) syntax_.insert(std::move(placeholder));
    for (PrivilegedCommand& command : privilegedCommands(db)) privileged_.emplace_back(std::move(command.command), command.kind);
    namedHandlers = namedCommandHandlers(db);
    loaded_ = true;
}

std::shared_ptr<MemoryTree> sharedCommandTree(Database& db)
{
    static platform::files::StampedCache<MemoryTree> trees(8);
    // Keyed on the stamp the copy was taken under, not on the file as it is
    // now: a file changed since the copy must not get this copy's tree.
    const auto& stamp = db.imageStamp();
    auto read = [&db] {
        // The simulator's own database: tables the walk could not follow are refused.
        checkCommandTables(db);
        auto tree = std::make_shared<MemoryTree>();
        tree->load(db);
        // Emptied below a level that leads on to it, the tree would answer
        // "not found" to every line that goes on, without a word of why.
        if (const auto level = tree->emptiedLevel()) throw db.emptyTableError(treeTableName(*level));
        return tree;
    };
    // Without a stamp there is no key to cache under, so each such call reads all the tables
    // again.
    if (!stamp) return read();
    return trees.get(db.path(), *stamp, read);
}

// An empty level counts only if some row directly above has nextLevel set. If level 2 is empty and
// a level-1 row leads on, the answer is 2; if no level-1 row does, the empty level is accepted.
std::optional<int> MemoryTree::emptiedLevel() const
{
    for (int level = 1; level < kTreeLevels; ++level)
        if (rows_[level].empty()
            && std::any_of(rows_[level - 1].begin(), rows_[level - 1].end(), [](const TreeRow& r) { return r.nextLevel; }))
            return level;
    return std::nullopt;
}

// Prompts that differ only in case share one list. The empty result is static because the function
// returns a reference, which must outlive the call.
const std::vector<const TreeRow*>& MemoryTree::rowsAt(std::string_view prompt) const
{
    static const std::vector<const TreeRow*> none;
    auto it = byPrompt_.find(platform::text::lower(prompt));
    return it == byPrompt_.end() ? none : it->second;
}

// The level is not range-checked here, so callers must pass 0 to kTreeLevels - 1.
const TreeRow* MemoryTree::find(int level, long long index) const
{
    auto it = byIndex_[level].find(index);
    return it == byIndex_[level].end() ? nullptr : it->second;
}

TreeRows MemoryTree::firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                                std::string_view process)
{
    TreeRows out;
    for (const TreeRow* r : rowsAt(prompt))
        if (isOfKind(*r, kind) && readInProcess(*r, process) && sqlLike(pattern, r->command, kLikeEscape)) out.push_back(r);
    return out;
}

// The word is compared as plain text, so % and _ have no wildcard meaning here, unlike in
// firstWords.
TreeRows MemoryTree::firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                                     std::string_view process)
{
    TreeRows out;
    for (const TreeRow* r : rowsAt(prompt))
        if (isOfKind(*r, kind) && readInProcess(*r, process) && platform::text::iequals(r->command, word)) out.push_back(r);
    return out;
}

// An unknown index, or a first word of another kind, gives an empty list.
TreeRows MemoryTree::underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern)
{
    TreeRows out;
    const TreeRow* p = find(0, index0);
    if (!p || !isOfKind(*p, kind)) return out;
    for (const TreeRow* c : p->children)
        if (sqlLike(pattern, c->command, kLikeEscape)) out.push_back(c);
    return out;
}

TreeRows MemoryTree::children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern)
{
    TreeRows out;
    // The parent is read from chain[level - 1], so the chain needs at least that many entries. For
    // level 3 and chain {5, 12, 40}, row 5 is checked for its kind and the children of level-2 row
    // 40 are searched; 12 is not looked up.
    if (level < 1 || level >= kTreeLevels || static_cast<int>(chain.size()) < level) return out;
    // The chain was built by descending, so each link holds; the level-0 row
    // must still be of the current kind.
    const TreeRow* root = find(0, chain[0]);
    if (!root || !isOfKind(*root, kind)) return out;
    const TreeRow* p = find(level - 1, chain[level - 1]);
    if (!p) return out;
    for (const TreeRow* c : p->children)
        if (sqlLike(pattern, c->command, kLikeEscape)) out.push_back(c);
    return out;
}

// The first word is found through the ref of the level-1 row, and chain[0] is not consulted. It
// must fit the kind, prompt and pattern before the children of chain[1] are offered.
TreeRows MemoryTree::childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                         std::string_view prompt, std::string_view pattern)
{
    TreeRows out;
    if (chain.size() < 2) return out;
    const TreeRow* p1 = find(1, chain[1]);
    if (!p1) return out;
    const TreeRow* p0 = find(0, p1->ref);
    if (!p0 || !isOfKind(*p0, kind) || !platform::text::iequals(p0->prompt, prompt) || !sqlLike(firstPattern, p0->command, kLikeEscape)) return out;
    for (const TreeRow* c : p1->children)
        if (sqlLike(pattern, c->command, kLikeEscape)) out.push_back(c);
    return out;
}

bool MemoryTree::hasSyntaxRow(std::string_view placeholder)
{
    return syntax_.count(std::string(placeholder)) > 0;
}

int MemoryTree::privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind)
{
    int n = 0;
    // Without a kind the count is zero, even for stored commands that have no kind themselves.
    for (const auto& [cmd, dev] : privileged_)
        if (kind && dev == kind && sqlLike(pattern, cmd, kLikeEscape)) ++n;
    return n;
}

// Disabled rows are included, so a caller that lists them has to test that itself.
TreeRows MemoryTree::modeRows(std::string_view prompt, std::optional<DeviceKind> kind) const
{
    TreeRows out;
    for (const TreeRow* r : rowsAt(prompt))
        if (isOfKind(*r, kind)) out.push_back(r);
    return out;
}

TreeRows MemoryTree::modeRows(std::string_view prompt, std::optional<DeviceKind> kind, std::string_view process) const
{
    TreeRows out;
    for (const TreeRow* r : modeRows(prompt, kind))
        if (readInProcess(*r, process)) out.push_back(r);
    return out;
}

// ---------------------------------------------------------------- SQL tree

TreeRows SqlTree::materialise(int level, std::vector<TreeRow> rows)
{
    // The side tables are read on the first query and kept for the life of the object;
    // beginCommand empties only the arena.
    if (!handlersRead_) {
        handlers_ = readHandlerNames(db_);
        processes_ = readProcessNames(db_);
        masks_ = readMaskRows(db_);
        handlersRead_ = true;
    }
    TreeRows out;
    for (TreeRow& read : rows) {
        // The arena is a deque so that pointers returned by earlier steps of the same command stay
        // valid while later steps add rows.
        arena_.push_back(std::move(read));
        auto h = handlers_[level].find(arena_.back().index);
        if (h != handlers_[level].end()) arena_.back().handler = h->second;
        arena_.back().readsMask = masks_[level].contains(arena_.back().index);
        if (auto p = processes_.find(arena_.back().index); level == 0 && p != processes_.end()) arena_.back().process = p->second;
        out.push_back(&arena_.back());
    }
    return out;
}

// Works only on rows that have been through materialise, since that is where the process name is
// attached. Rows dropped here remain in the arena until the next beginCommand.
TreeRows SqlTree::ofProcess(TreeRows rows, std::string_view process) const
{
    std::erase_if(rows, [process](const TreeRow* r) { return !readInProcess(*r, process); });
    return rows;
}

TreeRows SqlTree::firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                             std::string_view process)
{
    return ofProcess(materialise(0, firstWordRows(db_, pattern, prompt, kind)), process);
}

TreeRows SqlTree::firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                                  std::string_view process)
{
    return ofProcess(materialise(0, firstWordRowsExact(db_, word, prompt, kind)), process);
}

TreeRows SqlTree::underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern)
{
    // The level passed on must match the level of the queried rows, because handlers and masks are
    // looked up per level.
    return materialise(1, rowsUnderFirstWord(db_, index0, kind, pattern));
}

TreeRows SqlTree::children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern)
{
    return materialise(level, childRows(db_, level, chain, kind, pattern));
}

TreeRows SqlTree::childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                      std::string_view prompt, std::string_view pattern)
{
    return materialise(2, childRowsOfFirstWord(db_, chain, kind, firstPattern, prompt, pattern));
}

bool SqlTree::hasSyntaxRow(std::string_view placeholder) { return syntaxRowHolds(db_, placeholder); }

int SqlTree::privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind)
{
    return privilegedCommandCount(db_, pattern, kind);
}

} // namespace kestrun
