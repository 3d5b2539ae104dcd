/*
 * Saves the exam settings, and checks and repairs the AdminConfig and AdminDef tables against the
 * columns declared in kConfigColumns. The work is split in pairs: a finder only reads and returns
 * a list, and the matching put or renumber function writes that list back in one transaction.
 * Missing columns have a finder alone. The other queries name tables and columns directly, so
 * these must exist before they run. Repairs to values and numbering find their rows by rowid, so a
 * list belongs to the table as it stood when read.
 */
#include "bank/ConfigQueries.h"

#include <algorithm>
#include <cctype>

namespace quillor::bank {

using platform::db::Value;

void saveExamConfig(Database& db, const ExamConfigChoice& c)
{
    auto flag = [](bool on) { return on ? 1 : 0; };
    // There is no WHERE clause, so every row gets the same settings. ExamName and the three scores
    // BeginScore, IntScore and ExpScore are left as they are.
    db.execute("UPDATE AdminConfig SET Etype = 'B', NofQues = ?, PassPercentage = ?, MaxScore = ?, MaxTime = ?, "
               "LearnMode = ?, ExamMode = ?, SimulatorMode = ?, Previous = ?, Review = ?, Exams = ?",
               {c.questionsPerExam, c.passPercentage, c.maxScore, c.maxMinutes, flag(c.learnMode), flag(c.examMode),
                flag(c.simulatorMode), flag(c.previousButton), flag(c.reviewButton), c.exams});
}

// Decides by the column's kind whether a stored value is acceptable. The type is tested before the
// value is converted, so a value of the wrong type is turned down without being read as a number
// or text.
bool fitsKind(const ConfigColumn& column, const Value& value)
{
    switch (column.kind) {
    case ConfigKind::Index: return value.isInteger() && value.toInt() >= 1 && value.toInt() <= 32767;
    case ConfigKind::Number: return value.isInteger() && value.toInt() >= column.min && value.toInt() <= column.max;
    // A flag may be stored as 1 or as -1 when on; other integers, such as 2, do not fit.
    case ConfigKind::Flag: return value.isInteger() && (value.toInt() == 0 || value.toInt() == 1 || value.toInt() == -1);
    case ConfigKind::ExamType: {
        if (!value.isText()) return false;
        const std::string t = value.toString();
        return t == "L" || t == "A" || t == "B";
    }
    case ConfigKind::Name: {
        if (!value.isText()) return false;
        const std::string t = value.toString();
        // The parameter is unsigned so that bytes from 0x80 up, as in UTF-8 letters, pass; as a
        // signed char they would be negative and fail the first test. The length limit below
        // therefore counts bytes, not letters.
        const auto printable = [](unsigned char c) { return c >= 0x20 && c != 0x7f; };
        return !t.empty() && static_cast<std::int64_t>(t.size()) <= column.max && std::all_of(t.begin(), t.end(), printable);
    }
    }
    return false;
}

std::vector<MissingConfigColumn> missingConfigColumns(Database& db)
{
    std::vector<MissingConfigColumn> out;
    for (const char* table : {"AdminConfig", "AdminDef"}) {
        const std::string suffix = std::string_view(table) == "AdminDef" ? "Def" : "";
        std::vector<std::string> held;
        for (auto rs = db.query("SELECT name FROM pragma_table_info(?)", {table}); !rs.eof(); rs.moveNext())
            held.push_back(rs.text(0));
        if (held.empty()) continue;
        for (const ConfigColumn& c : kConfigColumns) {
            // The Index keeps its name in both tables.
            const std::string name = c.kind == ConfigKind::Index ? c.column : c.column + suffix;
            // SQLite ignores ASCII case in column names, so a column held as "nofques" counts as
            // NofQues.
            const bool found = std::any_of(held.begin(), held.end(), [&](const std::string& h) {
                return h.size() == name.size() &&
                       std::equal(h.begin(), h.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); });
            });
            if (!found) out.push_back({table, name});
        }
    }
    return out;
}

std::vector<ConfigValueOutOfKind> configValuesOutOfKind(Database& db)
{
    std::vector<ConfigValueOutOfKind> out;
    // Opened once and never advanced, so the same defaults row is compared with every AdminConfig
    // row.
    auto defaults = db.query("SELECT * FROM AdminDef WHERE [Index] = 1 ORDER BY rowid LIMIT 1");
    // Every row is checked: the readers take the row with Index 1, or the
    // first row whatever its Index, and OK writes them all.
    for (auto rs = db.query("SELECT rowid AS configRowid, * FROM AdminConfig ORDER BY rowid"); !rs.eof(); rs.moveNext())
        for (const ConfigColumn& column : kConfigColumns) {
            if (column.kind == ConfigKind::Index) continue;   // the rows' numbering is checked on its own
            const Value& stored = rs[column.column];
            if (fitsKind(column, stored)) continue;
            // Keeps a pointer into kConfigColumns rather than a copy, and the rowid as well as the
            // Index, since an Index may be repeated or unusable.
            ConfigValueOutOfKind bad{&column, rs["configRowid"].toInt(), rs["Index"].toInt(), stored, std::nullopt};
            if (!defaults.eof()) {
                const Value& fallback = defaults[std::string(column.column) + "Def"];
                // A default that does not fit its column either is not offered, so defaultValue
                // stays empty, as it does when AdminDef has no row with Index 1.
                if (fitsKind(column, fallback)) bad.defaultValue = fallback;
            }
            out.push_back(std::move(bad));
        }
    return out;
}

// Each entry must hold a defaultValue, because it is dereferenced without a test; entries that
// configValuesOutOfKind left without one have to be taken out first.
void putDefaultsInPlace(Database& db, const std::vector<ConfigValueOutOfKind>& values)
{
    platform::db::JoinedTransaction t(db);
    for (const ConfigValueOutOfKind& v : values) {
        // The column is one of the declared columns above, never an outside value.
        db.execute(std::string("UPDATE AdminConfig SET ") + v.column->column + " = ? WHERE rowid = ?",
                   {*v.defaultValue, v.rowid});
    }
    t.commit();
}

std::vector<MissingConfigRow> missingConfigRows(Database& db)
{
    std::vector<MissingConfigRow> out;
    for (const char* table : {"AdminConfig", "AdminDef"}) {
        const std::string name(table);
        if (db.scalar("SELECT count(*) FROM " + name + " WHERE [Index] = 1").toInt() > 0) continue;
        auto rs = db.query("SELECT [Index] FROM " + name + " ORDER BY rowid LIMIT 1");
        // An empty optional means the table has no rows at all. A first row whose Index is NULL
        // still gives a filled optional, and putConfigRowsInPlace tells the two cases apart by
        // this.
        out.push_back({table, rs.eof() ? std::nullopt : std::optional<Value>(rs[0])});
    }
    return out;
}

void putConfigRowsInPlace(Database& db, const std::vector<MissingConfigRow>& rows)
{
    platform::db::JoinedTransaction t(db);
    // The insert waits until the loop is done because it copies the AdminDef row with Index 1,
    // which the loop may only just have numbered. If AdminDef has no such row, the SELECT is empty
    // and nothing is inserted.
    bool configEmpty = false;
    for (const MissingConfigRow& row : rows) {
        const std::string name(row.table);
        if (row.firstIndex)
            db.execute("UPDATE " + name + " SET [Index] = 1 WHERE rowid = (SELECT min(rowid) FROM " + name + ")");
        else if (name == "AdminConfig")
            configEmpty = true;
    }
    // The defaults as OK writes them: the exam type both.
    if (configEmpty)
        db.execute("INSERT INTO AdminConfig ([Index], ExamName, Etype, NofQues, PassPercentage, MaxScore, MaxTime, "
                   "LearnMode, ExamMode, SimulatorMode, BeginScore, IntScore, ExpScore, Previous, Review, Exams) "
                   "SELECT 1, ExamNameDef, 'B', NofQuesDef, PassPercentageDef, MaxScoreDef, MaxTimeDef, LearnModeDef, "
                   "ExamModeDef, SimulatorModeDef, BeginScoreDef, IntScoreDef, ExpScoreDef, PreviousDef, ReviewDef, "
                   "ExamsDef FROM AdminDef WHERE [Index] = 1 ORDER BY rowid LIMIT 1");
    t.commit();
}

// Lists the rows whose Index is unusable or already taken, each with a new number above the
// highest usable one. Stored as 3, 1, 3, NULL, 7, the rows keep 3, 1 and 7, while the second 3
// becomes 8 and the NULL 9.
std::vector<MisnumberedConfigRow> misnumberedConfigRows(Database& db)
{
    std::vector<MisnumberedConfigRow> out;
    std::vector<std::int64_t> used;
    std::int64_t highest = 0;
    bool firstSeen = false;
    int position = 0;
    for (auto rs = db.query("SELECT rowid, [Index] FROM AdminConfig ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        ++position;
        const Value& index = rs[1];
        // Relies on the Index column standing first in kConfigColumns.
        const bool whole = fitsKind(kConfigColumns[0], index);
        if (whole) highest = std::max(highest, index.toInt());
        // The first row with Index 1 is the one every reader takes.
        if (whole && index.toInt() == 1 && !firstSeen) {
            firstSeen = true;
            used.push_back(1);
            continue;
        }
        const bool repeated = whole && std::find(used.begin(), used.end(), index.toInt()) != used.end();
        if (whole && !repeated && index.toInt() != 1) {
            used.push_back(index.toInt());
            continue;
        }
        out.push_back({rs[0].toInt(), position, index, whole, 0});
    }
    // New numbers are given only after the whole table is read, since a later row may hold a
    // higher Index than those seen so far.
    for (MisnumberedConfigRow& row : out) row.newIndex = ++highest;
    return out;
}

void renumberConfigRows(Database& db, const std::vector<MisnumberedConfigRow>& rows)
{
    platform::db::JoinedTransaction t(db);
    for (const MisnumberedConfigRow& row : rows)
        db.execute("UPDATE AdminConfig SET [Index] = ? WHERE rowid = ?", {row.newIndex, row.rowid});
    t.commit();
}

std::optional<PassRule> passRule(Database& db)
{
    auto rs = db.query("SELECT MaxScore, PassPercentage FROM AdminConfig WHERE [Index] = 1");
    if (rs.eof()) return std::nullopt;
    return PassRule{rs[0].toDouble(), rs[1].toDouble()};
}

std::string categoryName(Database& db, long long categoryIndex)
{
    return db.scalar("SELECT CatName FROM Categories WHERE [Index] = ?", {categoryIndex}).toString();
}

} // namespace quillor::bank
