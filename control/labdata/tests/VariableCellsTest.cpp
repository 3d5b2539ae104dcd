// The configuration variables on the default lab, read and written as typed
// cells: a stored text is a value, none is NULL, a missing row or device column says which is
// missing, a device's column is found without letter case, and the start
// columns of the default lab's table are no device's cells.
#include "LabAccess.h"
#include "NamedVariableWrites.h"
#include "DeviceVariables.h"
#include "SimFixture.h"
#include "StoredText.h"

#include <algorithm>

namespace kestrun::test {
namespace {

using VariableCells = SimFixture;

TEST_F(VariableCells, StoredTextBecomesATypedCell)
{
    // A text stored is a value, whatever word it spells; a cleared cell holds none.
    for (const char* text : {"10.1.1.9", "a banner with  two blanks ", "nill", "NILL", "Not Set", "UA", "unassigned", "NA"}) {
        ASSERT_TRUE(storeVariableNamed(lab, "banner_motd", "R2", text)) << text;
        const VariableCell cell = variableCell(lab, "banner_motd", "R2");
        EXPECT_EQ(cell.state, VariableState::Set) << text;
        EXPECT_EQ(cell.value, text) << text;
        EXPECT_EQ(cell.shown(), text) << "a show prints the value";
        EXPECT_EQ(readVariableTable(lab).cell("banner_motd", "R2").value, text) << text;
    }
    ASSERT_TRUE(unsetVariableNamed(lab, "banner_motd", "R2"));
    EXPECT_EQ(variableCell(lab, "banner_motd", "R2").state, VariableState::Unset);
    EXPECT_EQ(variableCell(lab, "banner_motd", "R2").shown(), "");
    EXPECT_EQ(readVariableTable(lab).cell("banner_motd", "R2").value, std::nullopt);
}

// The markers the lab files and the start rows give for "no value" become
// none where they are read into the working cells.
TEST_F(VariableCells, TheMarkersOfTheStartRowsBecomeNone)
{
    for (const char* marker : {"nill", "NILL", "Not Set", "UA", "ua", "unassigned", "Unassigned", "", "NA", "na"}) {
        testDatabase(lab).execute("UPDATE routervariables_def SET R2 = ? WHERE Config_Variable = 'banner_motd'", {marker});
        clearMarkers(lab);
        EXPECT_EQ(variableCell(lab, "banner_motd", "R2").state, VariableState::Unset) << marker;
    }
    testDatabase(lab).execute("UPDATE routervariables_def SET R2 = 'welcome' WHERE Config_Variable = 'banner_motd'");
    clearMarkers(lab);
    EXPECT_EQ(variableValue(lab, "banner_motd", "R2"), "welcome");
    // The start columns are read from the file with none for its markers too.
    EXPECT_TRUE(testDatabase(lab).scalar("SELECT def_R2 FROM routervariables_def WHERE Config_Variable = 'banner_motd'").isNull());
}

TEST_F(VariableCells, RowsAndDeviceColumnsAreFoundWithoutLetterCase)
{
    struct Case {
        const char* variable;
        const char* device;
        VariableState state;
    };
    const Case cases[] = {
        {"hostname", "R2", VariableState::Set},
        {"HostName", "r2", VariableState::Set},
        {"no_such_variable", "R2", VariableState::NoRow},
        {"hostname", "R9", VariableState::NoColumn},
        // The default lab's table holds a start column before each device's.
        {"hostname", "def_R2", VariableState::NoColumn},
        {"hostname", "Config_Variable", VariableState::NoColumn},
        {"hostname", "R1\"; DROP TABLE device; --", VariableState::NoColumn},
    };
    const VariableTable table = readVariableTable(lab);
    for (const auto& c : cases) {
        EXPECT_EQ(variableCell(lab, c.variable, c.device).state, c.state) << c.variable << " " << c.device;
        EXPECT_EQ(table.cell(c.variable, c.device).state, c.state) << c.variable << " " << c.device;
    }
    EXPECT_EQ(variableValue(lab, "HOSTNAME", "r2"), "R2");
    EXPECT_TRUE(testDatabase(lab).tableExists("device"));
}

TEST_F(VariableCells, WritesReachOnlyAnExistingDeviceCell)
{
    EXPECT_TRUE(storeVariableNamed(lab, "Banner_Motd", "r3", "welcome to R3"));
    EXPECT_EQ(variableValue(lab, "banner_motd", "R3"), "welcome to R3");
    EXPECT_FALSE(storeVariableNamed(lab, "no_such_variable", "R3", "x"));
    EXPECT_FALSE(storeVariableNamed(lab, "banner_motd", "R9", "x"));
    EXPECT_FALSE(storeVariableNamed(lab, "banner_motd", "def_R3", "x"));
    EXPECT_TRUE(testDatabase(lab).scalar("SELECT def_R3 FROM routervariables_def WHERE Config_Variable = 'banner_motd'").isNull())
        << "the start column keeps its value";
    EXPECT_TRUE(unsetVariableNamed(lab, "banner_motd", "R3"));
    EXPECT_EQ(variableCell(lab, "banner_motd", "R3").state, VariableState::Unset);
}

// A device column added after the table was first read is found, by the
// cell readers, the writer and the whole-table reader alike.
TEST_F(VariableCells, AColumnAddedLaterIsFound)
{
    EXPECT_EQ(variableCell(lab, "hostname", "R4").state, VariableState::NoColumn);
    testDatabase(lab).execute("ALTER TABLE routervariables_def ADD COLUMN def_R4 TEXT");
    testDatabase(lab).execute("ALTER TABLE routervariables_def ADD COLUMN R4 TEXT");
    EXPECT_TRUE(storeVariableNamed(lab, "hostname", "R4", "R4"));
    EXPECT_EQ(variableValue(lab, "hostname", "r4"), "R4");
    EXPECT_EQ(readVariableTable(lab).value("hostname", "R4"), "R4");
    EXPECT_EQ(devicesWhere(lab, "hostname", "R4"), std::vector<std::string>{"R4"});
}

// A value is looked for among the devices' values only: not in the row's
// name, not in a start column, and a marker is no value to look for.
TEST_F(VariableCells, DevicesHoldingAValue)
{
    storeVariableNamed(lab, "telnetsession_id", "R3", "4");
    testDatabase(lab).execute("UPDATE routervariables_def SET def_R2 = '5' WHERE Config_Variable = 'telnetsession_id'");
    const VariableTable table = readVariableTable(lab);
    struct Case {
        const char* text;
        std::vector<std::string> devices;
    };
    const Case cases[] = {
        {"4", {"R3"}}, {"5", {}}, {"telnetsession_id", {}}, {"nill", {}}, {"NA", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(devicesWhere(lab, "telnetsession_id", c.text), c.devices) << c.text;
        const auto first = table.deviceWhere("telnetsession_id", c.text);
        EXPECT_EQ(first ? std::vector<std::string>{*first} : std::vector<std::string>{}, c.devices) << c.text;
    }
}

} // namespace
// Each variable the engine writes has one row name, read back to it; a key
// with a port writes that port's row, and a row the table lacks takes nothing.
TEST_F(VariableCells, TypedKeysWriteTheRowsTheyName)
{
    std::vector<std::string_view> seen;
    for (const auto& [variable, name] : deviceVariableNames()) {
        EXPECT_EQ(deviceVariableNamed(name), variable) << name;
        EXPECT_EQ(variableName(variable), name);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), name), 0) << name << " names two variables";
        seen.push_back(name);
    }
    struct Case {
        VariableKey key;
        const char* device;
        const char* row;
        bool written;
    };
    const Case cases[] = {
        {DeviceVariable::BannerMotd, "R2", "banner_motd", true},
        {{DeviceVariable::Description, "FastEthernet0/3"}, "SW1", "FastEthernet0/3_description", true},
        {{DeviceVariable::Speed, "FastEthernet0/12"}, "sw1", "FastEthernet0/12_speed", true},
        {{DeviceVariable::Speed, "FastEthernet0/13"}, "SW1", "FastEthernet0/13_speed", false},
        {DeviceVariable::BannerMotd, "R9", "banner_motd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(variableName(c.key), c.row);
        EXPECT_EQ(storeVariable(lab, c.key, c.device, "typed"), c.written) << c.row;
        EXPECT_EQ(variableValue(lab, c.row, c.device), c.written ? std::optional<std::string>("typed") : std::nullopt) << c.row;
        EXPECT_EQ(variableValue(lab, c.key, c.device), variableValue(lab, c.row, c.device)) << c.row;
        EXPECT_EQ(unsetVariable(lab, c.key, c.device), c.written) << c.row;
        EXPECT_EQ(variableCell(lab, c.key, c.device).state, c.written ? VariableState::Unset : variableCell(lab, c.row, c.device).state);
    }
}

} // namespace kestrun::test
