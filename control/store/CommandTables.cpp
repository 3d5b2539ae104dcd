/*
 * Reads the tables that hold the command tree and turns their rows into typed values. Level 0
 * holds the first words of a line, and each deeper level holds the words below them, tied by ref
 * to the index of the row above. A query takes the column list of its level, readTreeRows finds
 * the columns by name, and readTreeRow fills one TreeRow per row. These readers tolerate missing
 * values, while checkCommandTables throws on a damaged or emptied table. Searches by pattern use
 * LIKE with a backslash as escape, so a caller must escape any percent sign, underscore or
 * backslash it means literally.
 */
#include "CommandTables.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>
#include <unordered_set>

namespace kestrun {

using platform::db::Database;
using platform::db::Params;
using platform::db::Recordset;
using platform::db::Value;

namespace {

// The columns a tree row is read from: a first word's row names its mode and
// the mode it leads to, a row below it the row it follows (ref).
constexpr const char* kFirstWordColumns = "[index], ref, commandprompt, command, nextprompt, enabled, hasparams, paramcount,"
                                          " param1, param2, param3, param4, nextlevel, message, commanddesc";
// Rows below the first word have execute where first words have hasparams, and no prompt or
// enabled column. The brackets around index are needed because it is an SQL keyword.
constexpr const char* kLowerWordColumns =
    "[index], ref, command, execute, paramcount, param1, param2, param3, param4, nextlevel, message, commanddesc";

// SELECT of a tree table's rows, from the table of that level.
std::string selectTreeRows(int level)
{
    // The level picks both the column list and the table, which must agree. Callers append their
    // own WHERE and ORDER BY.
    return std::string("SELECT ") + (level == 0 ? kFirstWordColumns : kLowerWordColumns) + " FROM " + treeTableName(level);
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
    // Positions in a row; a negative one means that the query lacks the column. That is normal:
    // execute is absent at level 0, and the prompts, enabled and hasparams are absent below it.
    int index, ref, prompt, command, nextPrompt, enabled, hasParams, execute, paramCount;
    std::array<int, 4> params;
    int nextLevel, message, description;
};

const Value& cell(const std::vector<Value>& row, int position)
{
    // Static, so that the returned reference stays valid after the call. Otherwise the reference
    // points into the row, which the caller must keep alive.
    static const Value null;
    return position >= 0 && static_cast<std::size_t>(position) < row.size() ? row[static_cast<std::size_t>(position)] : null;
}

// The reply a message column of the shipped command tables gives: they store
// a marker word ("nill") for no reply; an empty column on a first word is an
// empty reply.
std::optional<std::string> replyOf(const Value& message)
{
    if (message.isNull()) return std::nullopt;
    std::string text = message.toString();
    // Testing for an empty text first keeps it as an empty reply, whatever isUnsetMarker makes of
    // it.
    if (!text.empty() && isUnsetMarker(text)) return std::nullopt;
    return text;
}

// Clamps before narrowing to int: -3 gives 0 and 40 gives 16. A cast made first could turn
// 4294967297 into a harmless-looking 1 instead of 16.
int clampCount(long long c) { return static_cast<int>(std::clamp<long long>(c, 0, 16)); }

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
    // TreeColumns holds four positions, so the row's own array must not be longer.
    for (std::size_t i = 0; i < r.params.size(); ++i) r.params[i] = cell(v, at.params[i]).toString();
    r.nextLevel = cell(v, at.nextLevel).toBool();
    r.description = cell(v, at.description).toString();
    const Value& message = cell(v, at.message);
    if (level == 0) {
        // Only at level 0 is ref a device kind. Further down it is the index of the parent row,
        // and reading it as a kind would be meaningless.
        r.kind = deviceKindOf(r.ref);
        r.prompt = cell(v, at.prompt).toString();
        r.nextPrompt = cell(v, at.nextPrompt).toString();
        r.enabled = cell(v, at.enabled).toBool();
        // First words have no execute column, so hasparams fills the same field.
        r.execute = cell(v, at.hasParams).toBool();
        r.message = replyOf(message);
    } else {
        r.execute = cell(v, at.execute).toBool();
        // A lower row has three cases. NULL or the word "null" sets keepsMessage and leaves the
        // message none; the marker "nill" gives no reply and does not set it; other text is the
        // reply. The test must come before replyOf, which turns NULL into none and would lose the
        // difference.
        r.keepsMessage = message.isNull() || message.toString() == "null";
        if (!r.keepsMessage) r.message = replyOf(message);
    }
    return r;
}

// The first value of a query's first row, shown for a message; none when the
// query gives no row.
std::optional<std::string> firstFound(Database& db, const std::string& sql)
{
    Recordset rs = db.query(sql);
    if (rs.eof()) return std::nullopt;
    // A NULL that was found is shown as the word NULL, so it stays apart from none, which means
    // that no row matched. The checks below rely on this, as they take a result for a fault.
    return platform::text::quoted(rs[0].isNull() ? std::string("NULL") : rs[0].toString());
}

// The structure checks of checkCommandTables.
void checkTreeTables(Database& db)
{
    for (int level = 0; level < kTreeLevels; ++level) {
        const std::string table = treeTableName(level);
        // A column can hold values of different types, so the type is tested row by row. A NULL
        // has the type 'null' and is refused as well.
        for (const char* column : {"index", "ref"})
            if (auto bad = firstFound(db, "SELECT [" + std::string(column) + "] FROM " + table + " WHERE typeof(["
                                              + column + "]) <> 'integer' ORDER BY rowid LIMIT 1"))
                throw db.damagedTableError(table, "a row whose " + std::string(column) + " " + *bad
                                                      + " is not a whole number");
        if (firstFound(db, "SELECT 1 FROM " + table + " WHERE command IS NULL OR command = '' LIMIT 1"))
            throw db.damagedTableError(table, "a row whose command is empty");
        // The flag columns differ by level as in the SELECT lists; asking for one the table lacks
        // would fail the query.
        const std::vector<const char*> flags = level == 0 ? std::vector<const char*>{"enabled", "hasparams", "nextlevel"}
                                                          : std::vector<const char*>{"execute", "nextlevel"};
        // NULL passes, since readTreeRow takes it for an unset flag; 2 or 'yes' is refused. The
        // type is tested besides the value because a stored 1.0 equals 1 without being an integer.
        for (const char* flag : flags)
            if (auto bad = firstFound(db, "SELECT " + std::string(flag) + " FROM " + table + " WHERE " + flag
                                              + " IS NOT NULL AND (typeof(" + flag + ") <> 'integer' OR " + flag
                                              + " NOT IN (0, 1, -1)) ORDER BY rowid LIMIT 1"))
                throw db.damagedTableError(table, "a row whose " + std::string(flag) + " " + *bad
                                                      + " is not a flag (1, 0 or -1)");
        // Handlers, masks and child rows are all looked up by level and index, so two rows with
        // one index would share them. Ordering by the smallest rowid reports the first such index
        // in table order.
        if (auto twice = firstFound(db, "SELECT [index] FROM " + table
                                            + " GROUP BY [index] HAVING count(*) > 1 ORDER BY min(rowid) LIMIT 1"))
            throw db.damagedTableError(table, "the index " + *twice + " on more than one row");
    }
    for (Recordset rs = db.query("SELECT handler FROM cmdhandlers ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        const Value& handler = rs[0];
        // namedCommandHandlers passes over an empty name without a word, so this is where such a
        // row is noticed.
        if (handler.isNull() || handler.toString().empty())
            throw db.damagedTableError("cmdhandlers", "a row that names no handler");
    }
}

} // namespace

std::string treeTableName(int level)
{
    // Level 0 has no number in its name: tblsublabcmds, then tblsublabcmds1, tblsublabcmds2 and so
    // on. The name goes unquoted into SQL text, so it must stay a plain identifier.
    return level == 0 ? std::string("tblsublabcmds") : "tblsublabcmds" + std::to_string(level);
}

std::vector<TreeRow> readTreeRows(int level, const Recordset& rs)
{
    // The positions hold for this one query only. The level is not checked against the rows, so it
    // must be that of the table they came from.
    const TreeColumns at(rs);
    std::vector<TreeRow> rows;
    rows.reserve(rs.rows().size());
    for (const auto& v : rs.rows()) rows.push_back(readTreeRow(level, at, v));
    return rows;
}

std::vector<TreeRow> allTreeRows(Database& db, int level)
{
    return readTreeRows(level, db.query(selectTreeRows(level) + " ORDER BY rowid"));
}

HandlerNames readHandlerNames(Database& db)
{
    HandlerNames names;
    for (Recordset rs = db.query("SELECT level, [index], handler FROM cmdhandlers"); !rs.eof(); rs.moveNext()) {
        const long long level = rs.integer("level");
        // The level is an array position, so a row with a negative or too large one is skipped. If
        // two rows share a level and index, the one read last stays.
        if (level >= 0 && level < kTreeLevels) names[static_cast<std::size_t>(level)][rs.integer("index")] = rs.text("handler");
    }
    return names;
}

MaskRows readMaskRows(Database& db)
{
    MaskRows rows;
    for (Recordset rs = db.query("SELECT level, [index] FROM cmdmasks"); !rs.eof(); rs.moveNext()) {
        const long long level = rs.integer("level");
        // The same range check as for the handlers, for the same reason.
        if (level >= 0 && level < kTreeLevels) rows[static_cast<std::size_t>(level)].insert(rs.integer("index"));
    }
    return rows;
}

ProcessNames readProcessNames(Database& db)
{
    ProcessNames names;
    // Unlike handlers and masks, process names are kept by index alone, without a level.
    for (Recordset rs = db.query("SELECT [index], process FROM cmdprocesses"); !rs.eof(); rs.moveNext())
        names[rs.integer("index")] = rs.text("process");
    return names;
}

std::vector<std::string> syntaxPlaceholders(Database& db)
{
    std::vector<std::string> out;
    for (Recordset syn = db.query("SELECT syntax FROM tblevalsyntax ORDER BY rowid"); !syn.eof(); syn.moveNext())
        out.push_back(syn.text("syntax"));
    return out;
}

std::vector<std::string> namedCommandHandlers(Database& db)
{
    std::vector<std::string> names;
    std::unordered_set<std::string> seen;
    // Many rows can name the same handler; each name is kept where it first occurs. Rows naming A,
    // B, A give A, B. The set takes its own copy of the name before the string is moved into the
    // list.
    for (Recordset rs = db.query("SELECT handler FROM cmdhandlers ORDER BY rowid"); !rs.eof(); rs.moveNext())
        if (std::string name = rs.text(0); !name.empty() && seen.insert(name).second) names.push_back(std::move(name));
    return names;
}

std::vector<PrivilegedCommand> privilegedCommands(Database& db)
{
    std::vector<PrivilegedCommand> out;
    // devindex uses the same device numbers as ref at level 0, so the same conversion applies.
    for (Recordset pm = db.query("SELECT command, devindex FROM prevmodecmds ORDER BY rowid"); !pm.eof(); pm.moveNext())
        out.push_back({pm.text("command"), deviceKindOf(pm.integer("devindex"))});
    return out;
}

void checkCommandTables(Database& db)
{
    // Without handlers every line would silently do nothing, without first
    // words every line would be "not found". An emptied table is as damaged
    // as a missing one.
    for (const std::string table : {std::string("cmdhandlers"), treeTableName(0), std::string("tblevalsyntax")})
        if (db.scalar("SELECT count(*) FROM (SELECT 1 FROM " + table + " LIMIT 1)").toInt() == 0)
            throw db.emptyTableError(table);
    // Comes after the test for emptiness because its queries look for bad rows, and an empty table
    // has none and would pass.
    checkTreeTables(db);
}

std::vector<TreeRow> firstWordRows(Database& db, std::string_view pattern, std::string_view prompt,
                                   std::optional<DeviceKind> kind)
{
    // LIKE ignores the case of ASCII letters, so the pattern sh% finds "show" and "Shutdown"
    // alike. The kind is turned into its stored number, also when there is none.
    return readTreeRows(0, db.query(selectTreeRows(0)
                                        + " WHERE command LIKE ? ESCAPE '\\' AND commandprompt = ? AND ref = ? ORDER BY rowid",
                                    {Value(pattern), Value(prompt), Value(storedNumberOf(kind))}));
}

std::vector<TreeRow> firstWordRowsExact(Database& db, std::string_view word, std::string_view prompt,
                                        std::optional<DeviceKind> kind)
{
    // The word is compared as a whole and is no pattern, so a percent sign or underscore in it
    // stands for itself. Case is ignored for the word and the prompt.
    return readTreeRows(0, db.query(selectTreeRows(0)
                                        + " WHERE command = ? COLLATE NOCASE AND commandprompt = ? COLLATE NOCASE AND ref = ? "
                                          "ORDER BY rowid",
                                    {Value(word), Value(prompt), Value(storedNumberOf(kind))}));
}

std::vector<TreeRow> rowsUnderFirstWord(Database& db, long long index0, std::optional<DeviceKind> kind,
                                        std::string_view pattern)
{
    // The inner SELECT gives index0 back only if that first word belongs to the device kind;
    // otherwise the list is empty and no row matches.
    return readTreeRows(1, db.query(selectTreeRows(1) + " WHERE command LIKE ? ESCAPE '\\' AND ref IN "
                                                        "(SELECT [index] FROM tblsublabcmds WHERE [index] = ? AND ref = ?) ORDER BY rowid",
                                    {Value(pattern), Value(index0), Value(storedNumberOf(kind))}));
}

std::vector<TreeRow> childRows(Database& db, int level, const std::vector<long long>& chain, std::optional<DeviceKind> kind,
                               std::string_view pattern)
{
    // Level 0 has no parent row, and a level needs that many chain entries, one for each level
    // above it. A longer chain is accepted and its extra entries are ignored.
    if (level < 1 || level >= kTreeLevels || static_cast<int>(chain.size()) < level) return {};
    // The rows under the chain's last row, when each row of the chain lies
    // under the one before it and the chain starts at a level-0 row of the
    // current kind: one flat condition per level, since sub-selects nested as
    // deep as the tree overflow the database's parser.
    std::string sql = selectTreeRows(level) + " WHERE command LIKE ? ESCAPE '\\' AND ref = ?";
    Params params{Value(pattern), Value(chain[static_cast<std::size_t>(level - 1)])};
    // Climbs from the parent towards the first word. For level 3 and chain 5, 12, 40, the rows
    // sought have ref 40; then row 40 of level 2 must have ref 12, and row 12 of level 1 must have
    // ref 5.
    for (int j = level - 1; j >= 1; --j) {
        sql += " AND EXISTS (SELECT 1 FROM " + treeTableName(j) + " WHERE [index] = ? AND ref = ?)";
        params.emplace_back(chain[static_cast<std::size_t>(j)]);
        params.emplace_back(chain[static_cast<std::size_t>(j - 1)]);
    }
    // The top of the chain is tested against the device kind instead of a parent. Text and
    // parameters grow together in all these steps, since the question marks are filled by order.
    sql += " AND EXISTS (SELECT 1 FROM tblsublabcmds WHERE [index] = ? AND ref = ?)";
    params.emplace_back(chain[0]);
    params.emplace_back(storedNumberOf(kind));
    sql += " ORDER BY rowid";
    return readTreeRows(level, db.query(sql, params));
}

std::vector<TreeRow> childRowsOfFirstWord(Database& db, const std::vector<long long>& chain, std::optional<DeviceKind> kind,
                                          std::string_view firstPattern, std::string_view prompt, std::string_view pattern)
{
    // Only chain[1] is used, but it stands in second place, so two entries are needed. The first
    // word is not taken from chain[0]; it is found by its pattern, prompt and kind, and chain[1]
    // must lie under such a row.
    if (chain.size() < 2) return {};
    return readTreeRows(
        2, db.query(selectTreeRows(2)
                        + " WHERE command LIKE ? ESCAPE '\\' AND ref IN (SELECT [index] FROM tblsublabcmds1 WHERE [index] = ? "
                          "AND ref IN (SELECT [index] FROM tblsublabcmds WHERE command LIKE ? ESCAPE '\\' AND commandprompt = ? "
                          "AND ref = ?)) ORDER BY rowid",
                    {Value(pattern), Value(chain[1]), Value(firstPattern), Value(prompt), Value(storedNumberOf(kind))}));
}

bool syntaxRowHolds(Database& db, std::string_view placeholder)
{
    // Compared exactly (the syntax column ignores case in the database).
    for (Recordset rs = db.query("SELECT syntax FROM tblevalsyntax WHERE syntax = ?", {Value(placeholder)}); !rs.eof();
         rs.moveNext())
        if (rs.text("syntax") == placeholder) return true;
    return false;
}

int privilegedCommandCount(Database& db, std::string_view pattern, std::optional<DeviceKind> kind)
{
    // Counts rows and not distinct commands, so a command listed twice for the same kind counts as
    // two.
    return static_cast<int>(db.scalar("SELECT COUNT(*) FROM prevmodecmds WHERE command LIKE ? ESCAPE '\\' AND devindex = ?",
                                      {Value(pattern), Value(storedNumberOf(kind))})
                                .toInt());
}

} // namespace kestrun
