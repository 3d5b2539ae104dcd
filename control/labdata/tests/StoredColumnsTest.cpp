// The simulator database's declaration of column kinds: every table and
// column the database has is declared, and a value of the wrong kind written
// into any declared column is refused in a sentence.
#include "StoredColumns.h"

#include "db/Database.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {
namespace {

using platform::db::Database;
using platform::db::DbError;
using platform::db::Value;

std::shared_ptr<Database> shippedImage()
{
    static const std::shared_ptr<Database> image =
        Database::memoryCopyOf((std::filesystem::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    return image;
}

std::shared_ptr<Database> copyOfShipped()
{
    auto copy = Database::memory();
    shippedImage()->copyTo(*copy);
    return copy;
}

// The values that do not fit a kind: a word where none belongs, numbers past
// the range, a byte that is not ASCII, a control character, a reference to a
// row the file does not have, and NULL where a value is required.
std::vector<Value> wrongValues(const StoredKind& kind)
{
    std::vector<Value> wrong = {Value(std::string("caf\xe9")), Value(std::string("bell\x07"))};
    switch (kind.kind) {
    case StoredKind::Number:
        if (kind.min > LLONG_MIN) wrong.emplace_back(kind.min - 1);
        if (kind.max < LLONG_MAX) wrong.emplace_back(kind.max + 1);
        wrong.emplace_back("twelve");
        break;
    case StoredKind::Truth:
        wrong.emplace_back(7);
        wrong.emplace_back("yes please");
        break;
    case StoredKind::Mask:
        wrong.emplace_back("255.0.255.0");
        [[fallthrough]];
    case StoredKind::Address:
    case StoredKind::Wildcard:
        wrong.emplace_back("10.0.0.256");
        [[fallthrough]];
    case StoredKind::Ipv6:
    case StoredKind::Mac:
    case StoredKind::InterfaceName:
    case StoredKind::Word:
        wrong.emplace_back("nonsense");
        break;
    case StoredKind::Reference:
        wrong.emplace_back("NoSuchDevice");
        wrong.emplace_back(99999);
        break;
    case StoredKind::InterfaceOf:
        wrong.emplace_back("nonsense");
        wrong.emplace_back("Serial9/9");
        break;
    case StoredKind::Name:
        wrong.emplace_back("two words");
        wrong.emplace_back(std::string(kind.longest + 1, 'n'));
        break;
    case StoredKind::Text:
        wrong.emplace_back(std::string(kind.longest + 1, 't'));
        break;
    }
    if (kind.required) wrong.emplace_back();
    return wrong;
}

// Whether the check refuses the database in a sentence; the sentence it gave.
std::string refusal(Database& db, const StoredTable& table)
{
    try {
        checkStoredTable(db, table);
    } catch (const DbError& e) {
        return e.what();
    }
    return {};
}

// Whether the database takes a damaging write.
bool written(Database& db, const std::string& sql, const std::optional<Value>& value = std::nullopt)
{
    try {
        if (value) db.execute(sql, {*value});
        else db.execute(sql);
    } catch (const DbError&) {
        return false;
    }
    return true;
}

} // namespace

// The declaration covers the database as its schema says: every table has
// its declaration, every declared table is there, every column has a kind.
TEST(StoredColumns, EveryTableAndColumnOfTheDatabaseHasADeclaredKind)
{
    Database& db = *shippedImage();
    std::vector<std::string> tables;
    for (auto rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name");
         !rs.eof(); rs.moveNext())
        tables.push_back(rs[0].toString());
    ASSERT_FALSE(tables.empty());
    for (const std::string& name : tables) {
        SCOPED_TRACE(name);
        const StoredTable* table = storedTable(name);
        ASSERT_NE(table, nullptr) << "a table without a declaration";
        std::size_t position = 0;
        for (auto rs = db.query("SELECT name FROM pragma_table_info(?) ORDER BY cid", {Value(name)}); !rs.eof();
             rs.moveNext(), ++position)
            EXPECT_NE(storedKind(*table, position, rs[0].toString()), nullptr) << "no kind for " << rs[0].toString();
    }
    for (const StoredTable& table : storedTables()) {
        EXPECT_TRUE(db.tableExists(table.name)) << table.name;
        // A free text column says why it is one.
        for (const StoredColumn& column : table.columns)
            if (column.kind.kind == StoredKind::Text) EXPECT_FALSE(column.kind.why.empty()) << table.name << "." << column.name;
    }
    // The shipped database fits its declaration.
    EXPECT_NO_THROW(checkStoredTables(db));
}

// Walks the declaration: for every declared column of every table, each
// value of the wrong kind, written into the first row (into a new row where
// the table ships empty), is refused in a sentence naming the table; where
// the table has a row to damage, the sentence names the column and the row.
// A doubled row is refused too.
TEST(StoredColumns, EveryWrongValueOfEveryDeclaredColumnIsRefusedInASentence)
{
    for (const StoredTable& table : storedTables()) {
        SCOPED_TRACE(table.name);
        const std::string quotedTable = platform::db::quoteIdentifier(table.name);
        const bool hasRows = shippedImage()->scalar("SELECT count(*) FROM " + quotedTable).toInt() > 0;
        const std::vector<std::string> columns = shippedImage()->columnNames(table.name);
        for (std::size_t position = 0; position < columns.size(); ++position) {
            const StoredKind* kind = storedKind(table, position, columns[position]);
            ASSERT_NE(kind, nullptr) << columns[position];
            for (const Value& value : wrongValues(*kind)) {
                SCOPED_TRACE(columns[position] + " = " + (value.isNull() ? std::string("NULL") : value.toString()));
                auto db = copyOfShipped();
                const std::string column = platform::db::quoteIdentifier(columns[position]);
                // A value the schema itself refuses (a key given twice, NULL
                // where the schema says NOT NULL) cannot be in a file.
                if (!written(*db, hasRows ? "UPDATE " + quotedTable + " SET " + column
                                                + " = ? WHERE rowid = (SELECT min(rowid) FROM " + quotedTable + ")"
                                          : "INSERT INTO " + quotedTable + " (" + column + ") VALUES (?)",
                             value))
                    continue;
                const std::string why = refusal(*db, table);
                ASSERT_NE(why, "") << "taken";
                EXPECT_NE(why.find("has a table " + table.name + " with "), std::string::npos) << why;
                EXPECT_NE(why.find(": it is damaged or belongs to another version of the program."), std::string::npos)
                    << why;
                if (hasRows) {
                    EXPECT_NE(why.find(" " + columns[position] + " "), std::string::npos) << why;
                    EXPECT_NE(why.find(" (row "), std::string::npos) << why;
                }
            }
        }
        // A column required up to a count the row holds: empty on a row whose
        // count reaches it is refused, on a row whose count does not it is taken.
        for (std::size_t position = 0; position < columns.size(); ++position) {
            const StoredKind* kind = storedKind(table, position, columns[position]);
            if (!kind || kind->countColumn.empty()) continue;
            SCOPED_TRACE(columns[position] + " empty");
            const std::string column = platform::db::quoteIdentifier(columns[position]);
            const std::string count = platform::db::quoteIdentifier(kind->countColumn);
            for (const bool reached : {true, false}) {
                auto db = copyOfShipped();
                const std::string row = "SELECT min(rowid) FROM " + quotedTable + " WHERE " + count
                                        + (reached ? " >= ?" : " < ?");
                if (db->scalar(row, {Value(kind->countAt)}).isNull()) continue;
                db->execute("UPDATE " + quotedTable + " SET " + column + " = NULL WHERE rowid = (" + row + ")",
                            {Value(kind->countAt)});
                const std::string why = refusal(*db, table);
                if (reached) EXPECT_NE(why.find(" " + columns[position] + " is empty where its " + kind->countColumn), std::string::npos) << why;
                else EXPECT_EQ(why, "");
            }
        }
        // A row given twice.
        auto db = copyOfShipped();
        const bool doubled = hasRows ? written(*db, "INSERT INTO " + quotedTable + " SELECT * FROM " + quotedTable
                                                        + " WHERE rowid = (SELECT min(rowid) FROM " + quotedTable + ")")
                                     : written(*db, "INSERT INTO " + quotedTable + " DEFAULT VALUES")
                                           && written(*db, "INSERT INTO " + quotedTable + " DEFAULT VALUES");
        if (doubled) EXPECT_NE(refusal(*db, table), "") << "a doubled row taken";
    }
}

} // namespace kestrun
