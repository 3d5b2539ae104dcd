// A start of the simulator on a damaged database: each table the shipped
// "commandsbackup.mdb" fills emptied, and each of its columns dropped, in
// turn. The tables and columns are the database file's own (sqlite_master,
// PRAGMA table_info), and each damaged copy is started the way the control
// starts: refused with a message naming the table (and the column), or, for
// a table whose rows a start makes anew, started with the same lab as the
// shipped file gives.
#include "LabAccess.h"
#include "SimFixture.h"

#include "MarkerWords.h"

#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>
#include <cstdlib>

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
    // A switch port's setting without a value on the switch that has the
    // port; a model no lab names; an OSPF record's cable that is not the
    // router interface table's.
    cases.push_back({"UPDATE routervariables_def SET def_SW1 = NULL WHERE Config_Variable = 'FastEthernet0/6_line'",
                     {"routervariables_def", "row ", "def_SW1", "needs a value"}});
    cases.push_back({"UPDATE device_def SET Dev_cat = '12345' WHERE Device_Name = 'R1'",
                     {"device_def", "row 1", "Dev_cat", "unknown device model \"12345\""}});
    cases.push_back({"UPDATE device_def SET Dev_cat = 'KS-12' WHERE Device_Name = 'R1'",
                     {"device_def", "row 1", "Dev_cat", "is not of the kind"}});
    cases.push_back({"UPDATE ospf_ip_def SET next_hop_devname = NULL, next_hop_intname = NULL "
                     "WHERE next_hop_devname = 'R2' AND rowid = (SELECT min(rowid) FROM ospf_ip_def WHERE next_hop_devname = 'R2')",
                     {"ospf_ip_def", "row ", "next_hop_devname", "where the routing section gives it"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        const auto what = refusal(damagedFolder([&](Database& d) { d.executeScript(c.damage); }));
        ASSERT_TRUE(what) << "started without a word";
        for (const std::string& name : c.named) EXPECT_NE(what->find(name), std::string::npos) << *what;
    }
}

// A cell of a default-lab table: its table and column, its row (by rowid and
// by its place in the table), and the value the shipped file holds there.
struct Cell {
    std::string table;
    std::string column;
    long long rowid = 0;
    long long row = 0;
    platform::db::Value shipped;
    bool onlyNull = false;   // walked with NULL only
};

// The cells of a default-lab table, from the file's own columns and rows.
// Every column is walked with every bad value, by default at one row of each
// column, and every row with no value at one of its columns, in turn
// (KESTRUN_DEFAULT_LAB_WALK=all walks every cell with every bad value).
std::vector<Cell> cellsOf(const std::string& table)
{
    auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    std::vector<std::string> columns;
    for (auto rs = db->query("SELECT name FROM pragma_table_info(?)", {table}); !rs.eof(); rs.moveNext())
        columns.push_back(rs[0].toString());
    std::vector<std::vector<Cell>> rows;
    for (auto rs = db->query("SELECT rowid, * FROM " + quoted(table) + " ORDER BY rowid"); !rs.eof(); rs.moveNext()) {
        rows.emplace_back();
        for (std::size_t c = 0; c < columns.size(); ++c)
            rows.back().push_back({table, columns[c], rs[0].toInt(), static_cast<long long>(rows.size()), rs[static_cast<int>(c) + 1]});
    }
    const char* walk = std::getenv("KESTRUN_DEFAULT_LAB_WALK");
    const bool all = walk && std::string(walk) == "all";
    std::vector<Cell> cells;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < columns.size(); ++c) {
            // Column c's row c (wrapped) with every bad value, row r's column
            // r (wrapped) with no value.
            if (all || r == c % rows.size()) cells.push_back(rows[r][c]);
            else if (c == r % columns.size()) {
                cells.push_back(rows[r][c]);
                cells.back().onlyNull = true;
            }
        }
    return cells;
}

// The device names the default lab's device table holds.
std::vector<std::string> shippedDevices()
{
    std::vector<std::string> devices;
    auto db = Database::open((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    for (auto rs = db->query("SELECT Device_Name FROM device_def ORDER BY rowid"); !rs.eof(); rs.moveNext())
        devices.push_back(rs[0].toString());
    return devices;
}

class DefaultLabCells : public DamagedStart, public ::testing::WithParamInterface<std::string> {};

// Each cell of a default-lab table given no value (NULL, an empty text), each
// marker word, a value of another kind than the cell's (a word for a number,
// a control byte for a text) and, where the cell names a device, another
// device of the lab and a name no device has: the start refuses it naming
// the table, the row and the column, or starts the lab the shipped file
// starts (a marker word or an empty free text: the lab with the cell unset).
TEST_P(DefaultLabCells, AnyBadValueIsRefusedWithItsPlaceOrStartsTheSameLab)
{
    const std::string table = GetParam();
    const std::vector<Cell> cells = cellsOf(table);
    if (cells.empty()) GTEST_SKIP() << "the shipped file holds no rows of it";
    const std::vector<std::string> devices = shippedDevices();
    const std::string shipped = startedLab();
    for (const Cell& cell : cells) {
        const std::string place = table + "." + cell.column + " row " + std::to_string(cell.row);
        const auto start = [&](const platform::db::Value& value) {
            return refusal(damagedFolder([&](Database& d) {
                d.execute("UPDATE " + quoted(table) + " SET " + quoted(cell.column) + " = ? WHERE rowid = ?",
                          {value, cell.rowid});
            }));
        };
        // The refusal names the table, the row and the column (or, for one
        // end of a pair such as a cable's far device and interface, the
        // value that the other end does not fit).
        const auto expectPlace = [&](const std::string& what, const std::string& value) {
            EXPECT_TRUE(names(what, table)) << what;
            EXPECT_TRUE(names(what, cell.column) || (!value.empty() && what.find(value) != std::string::npos)) << what;
            // "row 3", or "rows 1 and 3" where it repeats another row's key.
            EXPECT_TRUE(std::regex_search(what, std::regex("rows? ([0-9]+ and )?" + std::to_string(cell.row) + "($|[^0-9])")))
                << what;
        };
        // No value: refused, the same lab, or where the column keeps a NULL
        // for a marker word, the lab a marker word there starts.
        const auto expectNullRefusedOrUnset = [&] {
            SCOPED_TRACE(place + " = NULL");
            if (const auto what = start(platform::db::Value())) {
                expectPlace(*what, "");
                return;
            }
            const std::string started = startedLab();
            if (started == shipped) return;
            const bool markerStarts = !start(platform::db::Value(std::string(kMarkerWords[0])));
            EXPECT_TRUE(markerStarts && startedLab() == started) << "started another lab";
        };
        expectNullRefusedOrUnset();
        if (cell.onlyNull) continue;
        const std::string text = cell.shipped.toString();
        {
            // An empty text: refused, the same lab, or (a text the cell
            // held, free text) the lab with that text empty.
            SCOPED_TRACE(place + " = \"\"");
            if (const auto what = start(platform::db::Value(std::string()))) expectPlace(*what, "");
            else if (!cell.shipped.isText() || text.empty()) EXPECT_TRUE(startedLab() == shipped) << "started another lab";
        }
        std::vector<platform::db::Value> bad;
        bad.emplace_back(cell.shipped.isInteger() ? std::string("zz") : "\x01" + text);
        const bool device = std::any_of(devices.begin(), devices.end(),
                                        [&](const std::string& d) { return platform::text::iequals(d, text); });
        if (device) {
            bad.emplace_back(std::string("R9"));
            for (const std::string& other : devices)
                if (!platform::text::iequals(other, text)) {
                    bad.emplace_back(other);
                    break;
                }
        }
        for (const platform::db::Value& value : bad) {
            SCOPED_TRACE(place + " = " + (value.isNull() ? "NULL" : platform::text::quoted(value.toString())));
            if (const auto what = start(value)) expectPlace(*what, value.isNull() ? std::string() : value.toString());
            else EXPECT_TRUE(startedLab() == shipped) << "started another lab";
        }
        // The marker words, the lab's "no value": each refused with its
        // place, or started with the cell unset.
        for (std::string_view marker : kMarkerWords) {
            SCOPED_TRACE(place + " = " + std::string(marker));
            if (const auto what = start(platform::db::Value(std::string(marker)))) expectPlace(*what, "");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(DefaultLabTables, DefaultLabCells, ::testing::ValuesIn(defaultLabTables()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

} // namespace
} // namespace kestrun::test
