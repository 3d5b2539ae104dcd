// A start of the simulator on a damaged database: each table the shipped
// "commandsbackup.mdb" fills emptied, and each of its columns dropped, in
// turn. The tables and columns are the database file's own (sqlite_master,
// PRAGMA table_info), and each damaged copy is started the way the control
// starts: refused with a message naming the table (and the column), or, for
// a table whose rows a start makes anew, started with the same lab as the
// shipped file gives.
#include "LabAccess.h"
#include "SimFixture.h"

#include "db/Database.h"

#include <functional>
#include <regex>

namespace kestrun::test {
namespace {

using platform::db::Database;

// The shipped database's own tables, in its order.
std::vector<std::string> shippedTables()
{
    std::vector<std::string> tables;
    auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    for (auto rs = db->query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        tables.push_back(rs[0].toString());
    return tables;
}

std::string quoted(const std::string& name) { return platform::db::quoteIdentifier(name); }

// Whether a message names a table or a column as a word of its own.
bool names(const std::string& message, const std::string& name)
{
    return std::regex_search(message, std::regex("(^|[^A-Za-z0-9_])" + name + "($|[^A-Za-z0-9_])"));
}

class DamagedStart : public SimFixture {
protected:
    // Every table of the started lab's working database, one text.
    std::string startedLab() const
    {
        std::string all;
        auto& db = testDatabase(lab);
        for (auto rs = db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.eof(); rs.moveNext())
            all += rs[0].toString() + ":\n" + dump(rs[0].toString());
        return all;
    }
    // A fresh application folder with the shipped database damaged by `damage`.
    std::string damagedFolder(const std::function<void(Database&)>& damage)
    {
        const fs::path folder = dir / ("start-" + std::to_string(++copies_));
        fs::create_directories(folder);
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"})
            fs::copy_file(fs::path(QUILLOR_APP_DIR) / file, folder / file);
        damage(*Database::open((folder / "commandsbackup.mdb").string()));
        return folder.string();
    }
    // The start's refusal, or none when it started.
    std::optional<std::string> refusal(const std::string& folder)
    {
        try {
            initializeEngine(session, lab, folder);
        } catch (const platform::db::DbError& e) {
            return std::string(e.what());
        }
        return std::nullopt;
    }

private:
    int copies_ = 0;
};

class StartDamage : public DamagedStart, public ::testing::WithParamInterface<std::string> {};

// A table emptied: the start refuses it naming the table, unless the start
// makes its rows anew and the lab starts as the shipped file starts it.
TEST_P(StartDamage, AnEmptiedTableIsRefusedOrMadeAnew)
{
    const std::string table = GetParam();
    const std::string shipped = startedLab();
    auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    if (db->scalar("SELECT count(*) FROM " + quoted(table)).toInt() == 0) GTEST_SKIP() << "the shipped file holds no rows of it";
    const auto what = refusal(damagedFolder([&](Database& d) { d.execute("DELETE FROM " + quoted(table)); }));
    if (what) {
        EXPECT_TRUE(names(*what, table)) << *what;
        return;
    }
    EXPECT_TRUE(startedLab() == shipped) << "the start took the emptied " << table << " and started another lab";
}

// A column dropped: the start refuses it naming the table and the column.
TEST_P(StartDamage, ADroppedColumnIsRefused)
{
    const std::string table = GetParam();
    std::vector<std::string> columns;
    {
        auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
        for (auto rs = db->query("SELECT name FROM pragma_table_info(?)", {table}); !rs.eof(); rs.moveNext())
            columns.push_back(rs[0].toString());
    }
    ASSERT_FALSE(columns.empty());
    if (columns.size() == 1) GTEST_SKIP() << "a table keeps at least one column";
    for (const std::string& column : columns) {
        SCOPED_TRACE(table + "." + column);
        const auto what = refusal(damagedFolder([&](Database& d) {
            // The indexes on the column go with it; a column a key holds is
            // dropped by making the table again without it.
            for (const std::string& index : [&] {
                     std::vector<std::string> names;
                     for (auto rs = d.query("SELECT i.name FROM sqlite_master i, pragma_index_info(i.name) c "
                                            "WHERE i.type = 'index' AND i.tbl_name = ? AND i.sql IS NOT NULL AND c.name = ?",
                                            {table, column});
                          !rs.eof(); rs.moveNext())
                         names.push_back(rs[0].toString());
                     return names;
                 }())
                d.execute("DROP INDEX " + quoted(index));
            try {
                d.execute("ALTER TABLE " + quoted(table) + " DROP COLUMN " + quoted(column));
            } catch (const platform::db::DbError&) {
                std::string kept;
                for (const std::string& c : columns)
                    if (c != column) kept += (kept.empty() ? "" : ", ") + quoted(c);
                d.execute("CREATE TABLE damaged_copy AS SELECT " + kept + " FROM " + quoted(table));
                d.execute("DROP TABLE " + quoted(table));
                d.execute("ALTER TABLE damaged_copy RENAME TO " + quoted(table));
            }
        }));
        ASSERT_TRUE(what) << "started without it";
        EXPECT_TRUE(names(*what, table)) << *what;
        EXPECT_TRUE(names(*what, column)) << *what;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedTables, StartDamage, ::testing::ValuesIn(shippedTables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The default lab's tables: the file's own that end in "_def".
std::vector<std::string> defaultLabTables()
{
    std::vector<std::string> tables;
    for (const std::string& table : shippedTables())
        if (table.ends_with("_def")) tables.push_back(table);
    return tables;
}

class DefaultLabDamage : public DamagedStart, public ::testing::WithParamInterface<std::string> {};

// A row of a table of the default lab deleted, each row of the table's own in
// turn: the start refuses it, unless the start makes the row anew and the lab
// starts as the shipped file starts it.
TEST_P(DefaultLabDamage, ADeletedRowIsRefusedOrMadeAnew)
{
    const std::string table = GetParam();
    std::vector<long long> rowids;
    {
        auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
        for (auto rs = db->query("SELECT rowid FROM " + quoted(table) + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
            rowids.push_back(rs[0].toInt());
    }
    if (rowids.empty()) GTEST_SKIP() << "the shipped file holds no rows of it";
    const std::string shipped = startedLab();
    for (long long rowid : rowids) {
        SCOPED_TRACE(table + " row " + std::to_string(rowid));
        const auto what = refusal(damagedFolder(
            [&](Database& d) { d.execute("DELETE FROM " + quoted(table) + " WHERE rowid = ?", {rowid}); }));
        if (!what) EXPECT_TRUE(startedLab() == shipped) << "the start took the row's loss and started another lab";
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultLabTables, DefaultLabDamage, ::testing::ValuesIn(defaultLabTables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// The default lab's devices by the variables table's own start columns
// ("def_R1"): each device's start host name emptied, or made another
// device's, is refused naming the device; so are the last interface detail
// row deleted and a port's variable row renamed.
TEST_F(DamagedStart, ADefaultLabDeviceWithoutItsRowsOrItsOwnNameIsRefused)
{
    std::vector<std::string> devices;
    {
        auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
        for (auto rs = db->query("SELECT name FROM pragma_table_info('routervariables_def') WHERE name LIKE 'def\\_%' ESCAPE '\\'");
             !rs.eof(); rs.moveNext())
            devices.push_back(rs[0].toString().substr(4));
    }
    ASSERT_GE(devices.size(), 2u);
    struct Case {
        std::string damage;
        std::vector<std::string> named;
    };
    std::vector<Case> cases;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const std::string column = quoted("def_" + devices[i]);
        const std::string other = devices[(i + 1) % devices.size()];
        cases.push_back({"UPDATE routervariables_def SET " + column + " = NULL WHERE Config_Variable = 'hostname'",
                         {"routervariables_def", devices[i]}});
        cases.push_back({"UPDATE routervariables_def SET " + column + " = '" + other + "' WHERE Config_Variable = 'hostname'",
                         {"routervariables_def", devices[i], other}});
        cases.push_back({"UPDATE routervariables_def SET " + column + " = 'R9' WHERE Config_Variable = 'hostname'",
                         {"routervariables_def", devices[i], "R9"}});
    }
    cases.push_back({"DELETE FROM int_det_def WHERE rowid = (SELECT max(rowid) FROM int_det_def)",
                     {"int_det_def", "Serial1", "R3"}});
    cases.push_back({"UPDATE routervariables_def SET Config_Variable = 'FastEthernet0/10_vlam' "
                     "WHERE Config_Variable = 'FastEthernet0/10_vlan'",
                     {"routervariables_def", "FastEthernet0/10_vlan"}});
    // The same port's rows gone from the template too: the switch's port has none.
    cases.push_back({"DELETE FROM routervariables_def WHERE Config_Variable LIKE 'FastEthernet0/10\\_%' ESCAPE '\\'; "
                     "DELETE FROM config_template WHERE Config_Variable LIKE 'FastEthernet0/10\\_%' ESCAPE '\\'",
                     {"routervariables_def", "FastEthernet0/10"}});
    // A cable that only one end names, as a lab file's routing section would refuse it.
    cases.push_back({"UPDATE route_ip_def SET next_hop_devname = NULL WHERE rowid = 1",
                     {"route_ip_def", "row 1", "names no far end back"}});
    cases.push_back({"UPDATE route_ip_def SET next_hop_intname = 'FastEthernet0/9' WHERE rowid = 1",
                     {"route_ip_def", "FastEthernet0/9", "names no far end back"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const auto what = refusal(damagedFolder([&](Database& d) { d.executeScript(c.damage); }));
        ASSERT_TRUE(what) << "started without a word";
        for (const std::string& name : c.named) EXPECT_NE(what->find(name), std::string::npos) << *what;
    }
}

} // namespace
} // namespace kestrun::test
