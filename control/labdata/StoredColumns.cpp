#include "StoredColumns.h"

#include "ColumnChecks.h"
#include "DefaultLabCheck.h"
#include "DefaultLabRows.h"
#include "LabText.h"
#include "Mode.h"
#include "RouterProtocol.h"
#include "StoredRows.h"
#include "text/Text.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <map>
#include <set>
#include <unordered_set>

namespace kestrun {

using platform::db::Database;
using platform::db::Recordset;
using platform::db::Value;

namespace {

// ---------------------------------------------------------------- checks

// A value as the sentence shows it: quoted, bytes that are not printable as \xNN.
std::string shown(const Value& value)
{
    if (value.isNull()) return "NULL";
    std::string out;
    for (unsigned char c : value.toString()) {
        if (c >= 0x20 && c < 0x7f) out += static_cast<char>(c);
        else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return platform::text::quoted(out);
}

// The values a reference may name: the target column's, letter case aside.
class Targets {
public:
    explicit Targets(Database& db) : db_(db) {}
    const std::unordered_set<std::string>& of(const std::string& table, const std::string& column)
    {
        auto& values = values_[table + "." + column];
        if (!values) {
            values.emplace();
            if (db_.tableExists(table))
                for (Recordset rs = columnValues(db_, table, column); !rs.eof(); rs.moveNext())
                    if (!rs[0].isNull()) values->insert(platform::text::lower(rs[0].toString()));
        }
        return *values;
    }

    // The interfaces of `interfaces` as "device\x1finterface", their devices
    // named by `devices`.
    const std::unordered_set<std::string>& interfacesOf(const std::string& interfaces, const std::string& devices)
    {
        auto& values = values_[interfaces + "|" + devices];
        if (!values) {
            values.emplace();
            if (db_.tableExists(interfaces) && db_.tableExists(devices))
                for (Recordset rs = interfacesByDevice(db_, interfaces, devices); !rs.eof(); rs.moveNext())
                    values->insert(platform::text::lower(rs[0].toString()) + '\x1f' + platform::text::lower(rs[1].toString()));
        }
        return *values;
    }

private:
    Database& db_;
    std::map<std::string, std::optional<std::unordered_set<std::string>>> values_;
};

// Why a value does not fit its kind; empty when it fits.
std::string misfit(const StoredKind& kind, const Value& value, Targets& targets)
{
    const bool isText = value.isText();
    if (value.isNull() || (isText && value.toString().empty()))
        return kind.required ? "empty" : std::string();
    const bool number = (kind.kind == StoredKind::Number && !kind.numberAsText) || kind.kind == StoredKind::Truth;
    if (number || kind.numberAsText) {
        // A number held as text, a marker for "not set", reads as the text kinds do.
        if (kind.numberAsText && isText) {
            const auto what = detail::misfit(kind, value.toString());
            return what ? "is not " + *what : std::string();
        }
        if (!value.isInteger())
            return kind.kind == StoredKind::Truth ? "is not a flag (1, 0 or -1)" : "is not a whole number";
        const long long n = value.toInt();
        if (kind.kind == StoredKind::Truth)
            return n == 0 || n == 1 || n == -1 ? std::string() : "is not a flag (1, 0 or -1)";
        if (n < kind.min || n > kind.max)
            return "is not a whole number from " + std::to_string(kind.min) + " to " + std::to_string(kind.max);
        return {};
    }
    if (kind.kind == StoredKind::Reference && value.isInteger()) {
        if (!targets.of(kind.targetTable, kind.targetColumn).contains(value.toString()))
            return "names no " + kind.targetColumn + " of " + kind.targetTable;
        return {};
    }
    if (!isText) return "is not a text";
    const std::string t = value.toString();
    if (kind.kind == StoredKind::Reference) {
        if (detail::isMarker(t) && !kind.required) return {};
        if (!targets.of(kind.targetTable, kind.targetColumn).contains(platform::text::lower(t)))
            return "names no " + kind.targetColumn + " of " + kind.targetTable;
        return {};
    }
    if (const auto what = detail::misfit(kind, t)) return "is not " + *what;
    return {};
}

} // namespace

namespace {

void checkRows(Database& db, const StoredTable& table, Targets& targets)
{
    if (!db.tableExists(table.name)) throw db.missingTableError(table.name);
    const std::vector<std::string> columns = db.columnNames(table.name);
    // Every declared column is there: a statement that names one would fail
    // in the middle of a line, or a row read by position take another's value.
    const auto lacks = [&](const std::string& name) {
        return std::none_of(columns.begin(), columns.end(),
                            [&](const std::string& c) { return platform::text::iequals(c, name); });
    };
    for (const StoredColumn& declared : table.columns)
        if (lacks(declared.name)) throw db.damagedTableError(table.name, "no column " + declared.name);
    // The default lab's variables: a start and a working column for each of
    // its devices ("def_R1", "R1").
    if (table.name == defaultVariablesTable().name)
        if (const StoredTable& devices = defaultDeviceTable(); db.tableExists(devices.name))
            for (Recordset rs = columnValues(db, devices.name, devices.key.front()); !rs.eof(); rs.moveNext())
                for (const std::string& name : {startColumn(rs[0].toString()), rs[0].toString()})
                    if (lacks(name)) throw db.damagedTableError(table.name, "no column " + name);
    std::vector<const StoredKind*> kinds;
    // A column the declaration does not know is not checked here; the
    // declaration's own test fails for it until it is declared.
    for (std::size_t i = 0; i < columns.size(); ++i) kinds.push_back(storedKind(table, i, columns[i]));
    std::vector<std::size_t> key;
    for (const std::string& k : table.key)
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (platform::text::iequals(columns[i], k)) key.push_back(i);
    if (table.key.empty())
        for (std::size_t i = 0; i < columns.size(); ++i) key.push_back(i);
    std::map<std::string, long long> rowOfKey;
    long long row = 0;
    for (Recordset rs = storedRows(db, table.name); !rs.eof(); rs.moveNext()) {
        ++row;
        const std::string at = " (row " + std::to_string(row) + ")";
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (!kinds[i]) continue;
            const Value& value = rs[static_cast<int>(i)];
            // A value required up to a count the row holds (a parameter up to its paramcount).
            if (!kinds[i]->countColumn.empty() && (value.isNull() || (value.isText() && value.toString().empty()))
                && rs[kinds[i]->countColumn].toInt() >= kinds[i]->countAt)
                throw db.damagedTableError(table.name, "a row whose " + columns[i] + " is empty where its "
                                                           + kinds[i]->countColumn + " is "
                                                           + rs[kinds[i]->countColumn].toString() + at);
            const std::string why = misfit(*kinds[i], value, targets);
            if (why == "empty")
                throw db.damagedTableError(table.name, (kinds[i]->whenEmpty.empty() ? "a row whose " + columns[i] + " is empty"
                                                                                     : kinds[i]->whenEmpty)
                                                           + at);
            if (!why.empty())
                throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value) + " " + why + at);
            // An interface of the device the row names.
            if (kinds[i]->kind == StoredKind::InterfaceOf && !value.isNull() && !detail::isMarker(value.toString())) {
                const Value& owner = rs[kinds[i]->ownerColumn];
                if (!owner.isNull() && !detail::isMarker(owner.toString())
                    && !targets.interfacesOf(kinds[i]->targetTable, kinds[i]->ownerTable)
                            .contains(platform::text::lower(owner.toString()) + '\x1f'
                                      + platform::text::lower(value.toString())))
                    throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value)
                                                               + " names no interface of " + owner.toString() + " in "
                                                               + kinds[i]->targetTable + at);
            }
            // A variable of a known kind holds a value of that kind.
            if (table.deviceColumns && i > 0 && !value.isNull() && !detail::isMarker(value.toString())) {
                if (detail::misfit(detail::variableKindOf(rs[0].toString()), value.toString()))
                    throw db.damagedTableError(table.name, "a row whose " + columns[i] + " " + shown(value)
                                                               + " does not fit the variable " + rs[0].toString() + at);
            }
        }
        std::string keyText, keyShown;
        for (std::size_t i : key) {
            keyText += platform::text::lower(rs[static_cast<int>(i)].toString()) + '\x1f';
            keyShown += (keyShown.empty() ? "" : ", ") + rs[static_cast<int>(i)].toString();
        }
        if (const auto [first, added] = rowOfKey.emplace(keyText, row); !added) {
            std::string names;
            for (const std::string& k : table.key) names += (names.empty() ? "" : " and ") + k;
            throw db.damagedTableError(table.name, table.key.empty()
                                                       ? "row " + std::to_string(row) + " repeating row "
                                                             + std::to_string(first->second)
                                                       : "the " + names + " " + keyShown + " on more than one row (rows "
                                                             + std::to_string(first->second) + " and " + std::to_string(row)
                                                             + ")");
        }
    }
}

} // namespace

void checkStoredTable(Database& db, const StoredTable& table)
{
    Targets targets(db);
    checkRows(db, table, targets);
}

void checkStoredTables(Database& db)
{
    // A table emptied or missing first: the rows that refer into it would
    // otherwise be named instead of the table.
    for (const StoredTable& table : storedTables()) {
        if (!db.tableExists(table.name)) throw db.missingTableError(table.name);
        if (table.needsRows && !tableHasRows(db, table.name)) throw db.emptyTableError(table.name);
    }
    Targets targets(db);
    for (const StoredTable& table : storedTables()) checkRows(db, table, targets);
    // A first word that several routing processes read has a row for each,
    // each row named by its process: a row without one would be read in
    // every process, and its word be ambiguous there.
    for (Recordset rs = firstWordWithoutItsProcess(db); !rs.eof(); rs.moveNext())
        throw db.damagedTableError("cmdprocesses", "no process of its own for a row of the first word " + shown(rs[0])
                                                       + ", which more than one process reads at the prompt " + shown(rs[1]));
    // A handler row and a mask row name a row of their level.
    for (const auto& [side, rows] : {std::pair{"cmdhandlers", &handlerRows}, std::pair{"cmdmasks", &maskRows}})
        for (Recordset rs = rows(db); !rs.eof(); rs.moveNext()) {
            const long long level = rs[0].toInt();
            const std::string tree = level == 0 ? std::string("tblsublabcmds") : "tblsublabcmds" + std::to_string(level);
            if (!targets.of(tree, "index").contains(rs[1].toString()))
                throw db.damagedTableError(side, "a row whose index " + rs[1].toString() + " is not an index of " + tree);
        }
    // Every device of the default lab has every row a lab needs of it.
    checkDefaultLabRows(db);
}

} // namespace kestrun
