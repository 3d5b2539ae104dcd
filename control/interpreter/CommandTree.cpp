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
using platform::db::Params;
using platform::db::Recordset;
using platform::db::Value;

namespace {

std::string tableName(int level)
{
    return level == 0 ? std::string("tblsublabcmds") : "tblsublabcmds" + std::to_string(level);
}

// The columns a tree row is read from: a first word's row names its mode and
// the mode it leads to, a row below it the row it follows (ref).
constexpr const char* kFirstWordColumns = "[index], ref, commandprompt, command, nextprompt, enabled, hasparams, paramcount,"
                                          " param1, param2, param3, param4, nextlevel, message, commanddesc";
constexpr const char* kLowerWordColumns =
    "[index], ref, command, execute, paramcount, param1, param2, param3, param4, nextlevel, message, commanddesc";

// SELECT of a tree table's rows, from the table of that level.
std::string selectTreeRows(int level)
{
    return std::string("SELECT ") + (level == 0 ? kFirstWordColumns : kLowerWordColumns) + " FROM " + tableName(level);
}

// Where each column of a tree table stands in a query's rows, found by its
// name once per query; a column the query does not give reads as NULL.
struct TreeColumns {
    explicit TreeColumns(const Recordset& rs)
        : index(rs.fieldIndex("index")), ref(rs.fieldIndex("ref")), prompt(rs.fieldIndex("commandprompt")),
          command(rs.fieldIndex("command")), nextPrompt(rs.fieldIndex("nextprompt")), enabled(rs.fieldIndex("enabled")),
          hasParams(rs.fieldIndex("hasparams")), execute(rs.fieldIndex("execute")), paramCount(rs.fieldIndex("paramcount")),
          params{rs.fieldIndex("param1"), rs.fieldIndex("param2"), rs.fieldIndex("param3"), rs.fieldIndex("param4")},
          nextLevel(rs.fieldIndex("nextlevel")), message(rs.fieldIndex("message")), description(rs.fieldIndex("commanddesc"))
    {
    }
    int index, ref, prompt, command, nextPrompt, enabled, hasParams, execute, paramCount;
    std::array<int, 4> params;
    int nextLevel, message, description;
};

const Value& cell(const std::vector<Value>& row, int position)
{
    static const Value null;
    return position >= 0 && static_cast<std::size_t>(position) < row.size() ? row[static_cast<std::size_t>(position)] : null;
}

// A level-0 row for the device kind; a device of no kind has no rows.
bool isOfKind(const TreeRow& row, std::optional<DeviceKind> kind) { return kind && row.kind == kind; }

// The reply a message column of the shipped command tables gives: they store
// the marker "nill" (or leave the column empty on a first word) for no reply.
std::optional<std::string> replyOf(const Value& message)
{
    if (message.isNull()) return std::nullopt;
    std::string text = message.toString();
    if (text == "nill") return std::nullopt;
    return text;
}

int clampCount(long long c) { return static_cast<int>(std::clamp<long long>(c, 0, 16)); }

} // namespace

namespace {

TreeRow readTreeRow(int level, const TreeColumns& at, const std::vector<Value>& v)
{
    // Empty (NULL) values read as empty texts and unset flags: a damaged row
    // gives a command that does nothing rather than a failed key press.
    TreeRow r;
    r.level = level;
    r.index = cell(v, at.index).toInt();
    r.ref = cell(v, at.ref).toInt();
    r.command = cell(v, at.command).toString();
    r.paramCount = clampCount(cell(v, at.paramCount).toInt());
    for (std::size_t i = 0; i < r.params.size(); ++i) r.params[i] = cell(v, at.params[i]).toString();
    r.nextLevel = cell(v, at.nextLevel).toBool();
    r.description = cell(v, at.description).toString();
    const Value& message = cell(v, at.message);
    if (level == 0) {
        r.kind = deviceKindOf(r.ref);
        r.prompt = cell(v, at.prompt).toString();
        r.nextPrompt = cell(v, at.nextPrompt).toString();
        r.enabled = cell(v, at.enabled).toBool();
        r.execute = cell(v, at.hasParams).toBool();
        r.message = replyOf(message);
    } else {
        r.execute = cell(v, at.execute).toBool();
        r.keepsMessage = message.isNull() || message.toString() == "null";
        if (!r.keepsMessage) r.message = replyOf(message);
    }
    return r;
}

} // namespace

std::vector<TreeRow> readTreeRows(int level, const Recordset& rs)
{
    const TreeColumns at(rs);
    std::vector<TreeRow> rows;
    rows.reserve(rs.rows().size());
    for (const auto& v : rs.rows()) rows.push_back(readTreeRow(level, at, v));
    return rows;
}

HandlerNames readHandlerNames(Database& db)
{
    HandlerNames names;
    for (Recordset rs = db.query("SELECT level, [index], handler FROM cmdhandlers"); !rs.eof(); rs.moveNext()) {
        const long long level = rs.integer("level");
        if (level >= 0 && level < kTreeLevels) names[static_cast<std::size_t>(level)][rs.integer("index")] = rs.text("handler");
    }
    return names;
}

ProcessNames readProcessNames(Database& db)
{
    ProcessNames names;
    for (Recordset rs = db.query("SELECT [index], process FROM cmdprocesses"); !rs.eof(); rs.moveNext())
        names[rs.integer("index")] = rs.text("process");
    return names;
}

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
    loaded_ = false;
    const HandlerNames handlers = readHandlerNames(db);
    const ProcessNames processes = readProcessNames(db);
    for (int level = 0; level < kTreeLevels; ++level) {
        for (TreeRow& read : readTreeRows(level, db.query(selectTreeRows(level) + " ORDER BY rowid"))) {
            rows_[level].push_back(std::move(read));
            auto h = handlers[level].find(rows_[level].back().index);
            if (h != handlers[level].end()) rows_[level].back().handler = h->second;
            if (auto p = processes.find(rows_[level].back().index); level == 0 && p != processes.end())
                rows_[level].back().process = p->second;
            const TreeRow* row = &rows_[level].back();
            // The first row of an index is the one the walk reaches.
            byIndex_[level].emplace(row->index, row);
        }
    }
    byPrompt_.clear();
    for (const TreeRow& row : rows_[0]) byPrompt_[platform::text::lower(row.prompt)].push_back(&row);
    for (int level = 1; level < kTreeLevels; ++level) {
        for (auto& row : rows_[level]) {
            auto it = byIndex_[level - 1].find(row.ref);
            if (it != byIndex_[level - 1].end())
                const_cast<TreeRow*>(it->second)->children.push_back(&row);
        }
    }
    for (Recordset syn = db.query("SELECT syntax FROM tblevalsyntax ORDER BY rowid"); !syn.eof(); syn.moveNext())
        syntax_.insert(syn.text("syntax"));
    for (Recordset pm = db.query("SELECT command, devindex FROM prevmodecmds ORDER BY rowid"); !pm.eof(); pm.moveNext())
        privileged_.emplace_back(pm.text("command"), deviceKindOf(pm.integer("devindex")));
    namedHandlers.clear();
    std::unordered_set<std::string> seen;
    for (Recordset rs = db.query("SELECT handler FROM cmdhandlers ORDER BY rowid"); !rs.eof(); rs.moveNext())
        if (std::string name = rs.text(0); !name.empty() && seen.insert(name).second) namedHandlers.push_back(std::move(name));
    loaded_ = true;
}

namespace {

// The first value of a query's first row, shown for a message; none when the
// query gives no row.
std::optional<std::string> firstFound(Database& db, const std::string& sql)
{
    Recordset rs = db.query(sql);
    if (rs.eof()) return std::nullopt;
    return platform::text::quoted(rs[0].isNull() ? std::string("NULL") : rs[0].toString());
}

// Refuses a command tree whose rows the walk could not follow: an index or a
// reference that is not a whole number, a row without its word, a flag other
// than 1, 0 or -1 (the true of the tables' origin; an empty flag is unset), an index given twice in one level
// (the walk would answer "ambigious command" or reach only the first), and a
// handler row naming no handler (every line reaching it would do nothing).
// Whether the engine provides each named handler is checked where the engine
// is whole (checkNamedHandlers).
void checkTreeTables(Database& db)
{
    for (int level = 0; level < kTreeLevels; ++level) {
        const std::string table = tableName(level);
        for (const char* column : {"index", "ref"})
            if (auto bad = firstFound(db, "SELECT [" + std::string(column) + "] FROM " + table + " WHERE typeof(["
                                              + column + "]) <> 'integer' ORDER BY rowid LIMIT 1"))
                throw db.damagedTableError(table, "a row whose " + std::string(column) + " " + *bad
                                                      + " is not a whole number");
        if (firstFound(db, "SELECT 1 FROM " + table + " WHERE command IS NULL OR command = '' LIMIT 1"))
            throw db.damagedTableError(table, "a row whose command is empty");
        const std::vector<const char*> flags = level == 0 ? std::vector<const char*>{"enabled", "hasparams", "nextlevel"}
                                                          : std::vector<const char*>{"execute", "nextlevel"};
        for (const char* flag : flags)
            if (auto bad = firstFound(db, "SELECT " + std::string(flag) + " FROM " + table + " WHERE " + flag
                                              + " IS NOT NULL AND (typeof(" + flag + ") <> 'integer' OR " + flag
                                              + " NOT IN (0, 1, -1)) ORDER BY rowid LIMIT 1"))
                throw db.damagedTableError(table, "a row whose " + std::string(flag) + " " + *bad
                                                      + " is not a flag (1, 0 or -1)");
        if (auto twice = firstFound(db, "SELECT [index] FROM " + table
                                            + " GROUP BY [index] HAVING count(*) > 1 ORDER BY min(rowid) LIMIT 1"))
            throw db.damagedTableError(table, "the index " + *twice + " on more than one row");
    }
    for (Recordset rs = db.query("SELECT handler FROM cmdhandlers ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        const Value& handler = rs[0];
        if (handler.isNull() || handler.toString().empty())
            throw db.damagedTableError("cmdhandlers", "a row that names no handler");
    }
}

} // namespace

std::shared_ptr<MemoryTree> sharedCommandTree(Database& db)
{
    static platform::files::StampedCache<MemoryTree> trees(8);
    // Keyed on the stamp the copy was taken under, not on the file as it is
    // now: a file changed since the copy must not get this copy's tree.
    const auto& stamp = db.imageStamp();
    auto read = [&db] {
        // The simulator's own database: without handlers every line would
        // silently do nothing, without first words every line would be "not
        // found". An emptied table is as damaged as a missing one.
        for (const std::string table : {std::string("cmdhandlers"), tableName(0), std::string("tblevalsyntax")})
            if (db.scalar("SELECT count(*) FROM (SELECT 1 FROM " + table + " LIMIT 1)").toInt() == 0)
                throw db.emptyTableError(table);
        checkTreeTables(db);
        auto tree = std::make_shared<MemoryTree>();
        tree->load(db);
        // Emptied below a level that leads on to it, the tree would answer
        // "not found" to every line that goes on, without a word of why.
        if (const auto level = tree->emptiedLevel()) throw db.emptyTableError(tableName(*level));
        return tree;
    };
    if (!stamp) return read();
    return trees.get(db.path(), *stamp, read);
}

std::optional<int> MemoryTree::emptiedLevel() const
{
    for (int level = 1; level < kTreeLevels; ++level)
        if (rows_[level].empty()
            && std::any_of(rows_[level - 1].begin(), rows_[level - 1].end(), [](const TreeRow& r) { return r.nextLevel; }))
            return level;
    return std::nullopt;
}

const std::vector<const TreeRow*>& MemoryTree::rowsAt(std::string_view prompt) const
{
    static const std::vector<const TreeRow*> none;
    auto it = byPrompt_.find(platform::text::lower(prompt));
    return it == byPrompt_.end() ? none : it->second;
}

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

TreeRows MemoryTree::firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                                     std::string_view process)
{
    TreeRows out;
    for (const TreeRow* r : rowsAt(prompt))
        if (isOfKind(*r, kind) && readInProcess(*r, process) && platform::text::iequals(r->command, word)) out.push_back(r);
    return out;
}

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
    for (const auto& [cmd, dev] : privileged_)
        if (kind && dev == kind && sqlLike(pattern, cmd, kLikeEscape)) ++n;
    return n;
}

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

TreeRows SqlTree::materialise(int level, const Recordset& rs)
{
    if (!handlersRead_) {
        handlers_ = readHandlerNames(db_);
        processes_ = readProcessNames(db_);
        handlersRead_ = true;
    }
    TreeRows out;
    for (TreeRow& read : readTreeRows(level, rs)) {
        arena_.push_back(std::move(read));
        auto h = handlers_[level].find(arena_.back().index);
        if (h != handlers_[level].end()) arena_.back().handler = h->second;
        if (auto p = processes_.find(arena_.back().index); level == 0 && p != processes_.end()) arena_.back().process = p->second;
        out.push_back(&arena_.back());
    }
    return out;
}

TreeRows SqlTree::ofProcess(TreeRows rows, std::string_view process) const
{
    std::erase_if(rows, [process](const TreeRow* r) { return !readInProcess(*r, process); });
    return rows;
}

TreeRows SqlTree::firstWords(std::string_view pattern, std::string_view prompt, std::optional<DeviceKind> kind,
                             std::string_view process)
{
    return ofProcess(materialise(0, db_.query(selectTreeRows(0) + " WHERE command LIKE ? ESCAPE '\\' AND commandprompt = ? AND ref = ? ORDER BY rowid",
                                              {Value(pattern), Value(prompt), Value(storedNumberOf(kind))})),
                     process);
}

TreeRows SqlTree::firstWordsExact(std::string_view word, std::string_view prompt, std::optional<DeviceKind> kind,
                                  std::string_view process)
{
    return ofProcess(materialise(0, db_.query(selectTreeRows(0) + " WHERE command = ? COLLATE NOCASE AND commandprompt = ? COLLATE NOCASE AND ref = ? ORDER BY rowid",
                                              {Value(word), Value(prompt), Value(storedNumberOf(kind))})),
                     process);
}

TreeRows SqlTree::underFirst(long long index0, std::optional<DeviceKind> kind, std::string_view pattern)
{
    return materialise(1, db_.query(selectTreeRows(1) + " WHERE command LIKE ? ESCAPE '\\' AND ref IN "
                                    "(SELECT [index] FROM tblsublabcmds WHERE [index] = ? AND ref = ?) ORDER BY rowid",
                                    {Value(pattern), Value(index0), Value(storedNumberOf(kind))}));
}

TreeRows SqlTree::children(int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view pattern)
{
    if (level < 1 || level >= kTreeLevels || static_cast<int>(chain.size()) < level) return {};
    // The rows under the chain's last row, when each row of the chain lies
    // under the one before it and the chain starts at a level-0 row of the
    // current kind: one flat condition per level, since sub-selects nested as
    // deep as the tree overflow the database's parser.
    std::string sql = selectTreeRows(level) + " WHERE command LIKE ? ESCAPE '\\' AND ref = ?";
    Params params{Value(pattern), Value(chain[static_cast<std::size_t>(level - 1)])};
    for (int j = level - 1; j >= 1; --j) {
        sql += " AND EXISTS (SELECT 1 FROM " + tableName(j) + " WHERE [index] = ? AND ref = ?)";
        params.emplace_back(chain[static_cast<std::size_t>(j)]);
        params.emplace_back(chain[static_cast<std::size_t>(j - 1)]);
    }
    sql += " AND EXISTS (SELECT 1 FROM tblsublabcmds WHERE [index] = ? AND ref = ?)";
    params.emplace_back(chain[0]);
    params.emplace_back(storedNumberOf(kind));
    sql += " ORDER BY rowid";
    return materialise(level, db_.query(sql, params));
}

TreeRows SqlTree::childrenOfFirstWord(const std::vector<long long>& chain, std::optional<DeviceKind> kind, std::string_view firstPattern,
                                      std::string_view prompt, std::string_view pattern)
{
    if (chain.size() < 2) return {};
    return materialise(2, db_.query(
        selectTreeRows(2) + " WHERE command LIKE ? ESCAPE '\\' AND ref IN (SELECT [index] FROM tblsublabcmds1 WHERE [index] = ? "
        "AND ref IN (SELECT [index] FROM tblsublabcmds WHERE command LIKE ? ESCAPE '\\' AND commandprompt = ? AND ref = ?)) ORDER BY rowid",
        {Value(pattern), Value(chain[1]), Value(firstPattern), Value(prompt), Value(storedNumberOf(kind))}));
}

bool SqlTree::hasSyntaxRow(std::string_view placeholder)
{
    // Compared exactly (the syntax column ignores case in the database).
    for (Recordset rs = db_.query("SELECT syntax FROM tblevalsyntax WHERE syntax = ?", {Value(placeholder)}); !rs.eof(); rs.moveNext())
        if (rs.text("syntax") == placeholder) return true;
    return false;
}

int SqlTree::privilegedCount(std::string_view pattern, std::optional<DeviceKind> kind)
{
    return static_cast<int>(db_.scalar("SELECT COUNT(*) FROM prevmodecmds WHERE command LIKE ? ESCAPE '\\' AND devindex = ?",
                                       {Value(pattern), Value(storedNumberOf(kind))}).toInt());
}

} // namespace kestrun
