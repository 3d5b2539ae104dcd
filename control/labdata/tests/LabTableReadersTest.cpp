// The readers a lab load reads its own tables back through: the variables
// table copied whole when the head extends it, and the look-ups that attach
// a record to a device's interface.
#include "LabAccess.h"
#include "DeviceVariables.h"
#include "Interfaces.h"
#include "LabTables.h"
#include "SimFixture.h"
#include "text/Text.h"

namespace kestrun::test {
namespace {

using LabTableReaders = SimFixture;

// A head read into a variables table that already holds devices keeps each
// of their cells as stored (an empty cell stays empty, not a text) and adds
// the new devices' columns after them.
TEST_F(LabTableReaders, ExtendingTheVariablesTableKeepsItsCells)
{
    prepareLab();
    auto& db = testDatabase(lab);
    db.execute("ALTER TABLE routervariables ADD COLUMN Old TEXT COLLATE NOCASE");
    db.execute("UPDATE routervariables SET Old = 'kept' WHERE Config_Variable = 'hostname'");
    db.execute("UPDATE routervariables SET Old = 7 WHERE Config_Variable = 'enable_password'");
    const auto before = variablesTableImage(lab);
    ASSERT_EQ(before.columns, (std::vector<std::string>{"Config_Variable", "Old"}));
    ASSERT_EQ(before.rows.size(), templateVariables(lab).size());

    readLabHead(lab, LabText::fromString("extend.con", crlf({"<KR-11>", "<R1>", "hostname:R1", "<routing information>", "<ospf information>",
                                "<eigrp information>", "<description>"})));
    const auto after = variablesTableImage(lab);
    EXPECT_EQ(after.columns, (std::vector<std::string>{"Config_Variable", "Old", "R1"}));
    ASSERT_EQ(after.rows.size(), before.rows.size());
    for (std::size_t i = 0; i < after.rows.size(); ++i) {
        const auto& row = after.rows[i];
        EXPECT_EQ(row.rowId, before.rows[i].rowId);
        EXPECT_EQ(row.variable(), before.rows[i].variable());
        EXPECT_EQ(row.cells[1].toString(), before.rows[i].cells[1].toString()) << row.variable();
        EXPECT_EQ(row.cells[1].isNull(), before.rows[i].cells[1].isNull()) << row.variable();
    }
    EXPECT_EQ(variableValue(lab, "hostname", "Old"), "kept");
    EXPECT_EQ(variableValue(lab, "enable_password", "Old"), "7");
    EXPECT_EQ(variableValue(lab, "hostname", "R1"), "R1");
}

// A record names its router and interface as the lab file writes them; the
// tables compare names without letter case.
TEST_F(LabTableReaders, InterfaceLookUpsCompareNamesAsTheTablesDo)
{
    loadExpLab(session, lab, app(), "lab-frame.exp");
    const auto frameInterfaces = rows("SELECT d.dev_name, i.int_name, i.[index] FROM frame_device d JOIN frame_ip i "
                                      "ON i.ref = d.dev_no ORDER BY d.rowid, i.rowid LIMIT 1");
    ASSERT_EQ(frameInterfaces.size(), 1u);
    const auto parts = platform::text::split(frameInterfaces.front(), '|');
    const struct {
        std::string device, interface;
        std::optional<long long> index;
    } cases[] = {
        {parts[0], parts[1], std::stoll(parts[2])},
        {platform::text::lower(parts[0]), platform::text::upper(parts[1]), std::stoll(parts[2])},
        {parts[0], "Serial9", std::nullopt},
        {"NoSuchRouter", parts[1], std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(frameInterfaceIndex(lab, c.device, c.interface), c.index) << c.device << " " << c.interface;

    initializeEngine(session, lab, app());
    EXPECT_EQ(detailInterfaceNames(lab, "r1"), (std::vector<std::string>{"Ethernet0", "Serial0", "Serial1"}));
    EXPECT_TRUE(detailInterfaceNames(lab, "SW1").empty()) << "a switch has no detail rows";
}

} // namespace
} // namespace kestrun::test
