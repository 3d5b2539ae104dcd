// A device's configuration as one record: every table that holds a device's
// rows is in it, and a reload puts back exactly what was saved (or the lab's
// own configuration, or nothing but a switch's VLAN database after an
// erase), settings without a "no" form included.
#include "LabAccess.h"
#include "ShowFixture.h"
#include "DeviceRecord.h"
#include "DeviceVariables.h"
#include "Schema.h"
#include "StoredText.h"
#include "../RunningConfig.h"

#include <algorithm>
#include <set>

namespace kestrun::show {
namespace {

using platform::db::quoteIdentifier;

class DeviceRecords : public ConfiguredShowEngine {
protected:
    static void loadLab(const std::string& file)
    {
        freshLab();
        if (file.ends_with(".exp")) loadExpLab(state(), state(), QUILLOR_APP_DIR, file);
        else if (!file.empty()) loadConLab(state(), state(), QUILLOR_APP_DIR, file);
    }
};

// A table the schema gains that holds a device's rows must be named in the
// records, or among the tables no record holds.
TEST_F(DeviceRecords, EveryTableIsInTheRecordsOrNamedOutsideThem)
{
    for (const char* lab : {"", "lab-ospf.con"}) {
        SCOPED_TRACE(lab);
        loadLab(lab);
        std::set<std::string> known;
        for (const auto& name : recordedTables(state())) {
            known.insert(platform::text::lower(name));
            // The other set's twin of a lab table goes with it.
            known.insert(platform::text::lower(name.ends_with("_def") ? name.substr(0, name.size() - 4) : name + "_def"));
        }
        for (const auto& name : tablesOutsideRecords()) known.insert(platform::text::lower(std::string(name)));
        for (auto rs = testDatabase(state()).query("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
             !rs.eof(); rs.moveNext())
            EXPECT_TRUE(known.count(platform::text::lower(rs.text(0)))) << rs.text(0) << " is in no record and not named outside them";
    }
}

struct Change {
    const char* lab;
    const char* device;
    DeviceKind kind;
    const char* lines;   // accepted lines, some without a "no" form
    const char* listed;  // what the listing holds after them
};

const Change kChanges[] = {
    {"", "R1", DeviceKind::Router, "banner exec #hello#\r\nbanner login #bye#", "banner login"},
    {"", "R1", DeviceKind::Router, "interface Serial0\r\n encapsulation ppp", "encapsulation ppp"},
    {"", "R1", DeviceKind::Router,
     "interface Serial1\r\n encapsulation frame-relay\r\n frame-relay lmi-type ansi\r\n frame-relay interface-dlci 100",
     "frame-relay lmi-type ansi"},
    {"", "R1", DeviceKind::Router,
     "service dhcp\r\nip dhcp pool PX\r\n network 192.168.50.0 255.255.255.0\r\n default-router 192.168.50.1",
     "ip dhcp pool PX"},
    {"", "SW1", DeviceKind::Switch, "vtp domain CORPX\r\nvtp password SECR", "CORPX"},
    {"", "SW1", DeviceKind::Switch,
     "interface FastEthernet0/3\r\n speed 10\r\n duplex full\r\n spanning-tree cost 50\r\n spanning-tree port-priority 64",
     "spanning-tree cost 50"},
    {"", "SW1", DeviceKind::Switch, "ip default-gateway 10.8.8.1", "ip default-gateway 10.8.8.1"},
    {"lab-vlan.con", "SW1", DeviceKind::Switch, "interface FastEthernet0/7\r\n switchport access vlan 20",
     "switchport access vlan 20"},
    {"lab-vlan.con", "SW2", DeviceKind::Switch, "interface FastEthernet0/10\r\n switchport access vlan 20",
     "switchport access vlan 20"},
    {"lab-frame.exp", "HUB", DeviceKind::Router, "interface Serial0.102 point-to-point\r\n description CHANGED", "CHANGED"},
};

// Answered No, a reload puts back what was saved, or the lab's own
// configuration: the listing and every row and cell of the device as they
// were, whether or not the lines typed since have a "no" form.
TEST_F(DeviceRecords, AReloadPutsBackExactlyWhatWasSaved)
{
    for (const Change& c : kChanges) {
        for (const bool saved : {false, true}) {
            SCOPED_TRACE(std::string(c.lab) + " " + c.device + ": " + c.lines + (saved ? " (saved)" : ""));
            loadLab(c.lab);
            useDevice(c.device, c.kind);
            if (saved) {
                configure(c.device, c.lines);
                type("copy running-config startup-config");
            }
            const DeviceRecord before = takeRecord(state(), c.device);
            const std::string listing = deviceConfiguration(state(), c.device);
            configure(c.device, saved ? "hostname OTHER" : c.lines);
            ASSERT_NE(deviceConfiguration(state(), c.device), listing);
            ASSERT_NE(deviceConfiguration(state(), c.device).find(c.listed), std::string::npos);
            EXPECT_EQ(reloadDevice(state(), c.device), std::nullopt);
            EXPECT_EQ(deviceConfiguration(state(), c.device), listing);
            EXPECT_TRUE(takeRecord(state(), c.device) == before);
        }
    }
}

// After an erase a reload leaves nothing configured on the device, settings
// without a "no" form included, but a switch's VLAN database (its VTP domain
// among it); a save after the erase is what comes back.
TEST_F(DeviceRecords, AnEraseAndAReloadLeaveNothingConfigured)
{
    loadLab("lab-vlan.con");
    const std::string own = deviceConfiguration(state(), "SW2");
    ASSERT_NE(own.find("vtp domain"), std::string::npos) << own;
    ASSERT_NE(own.find("switchport access vlan 20"), std::string::npos) << own;
    useDevice("SW2", DeviceKind::Switch);
    type("write erase");
    EXPECT_EQ(reloadDevice(state(), "SW2"), std::nullopt);
    const std::string empty = deviceConfiguration(state(), "SW2");
    EXPECT_EQ(empty.find("switchport access vlan"), std::string::npos) << empty;
    for (std::size_t at = own.find("\r\nvtp "); at != std::string::npos; at = own.find("\r\nvtp ", at + 2)) {
        const std::string line = own.substr(at, own.find("\r\n", at + 2) - at);
        EXPECT_NE(empty.find(line), std::string::npos) << line << "\n" << empty;
    }
    // Every port of the empty switch is back in VLAN 1.
    useDevice("SW2", DeviceKind::Switch);
    const std::string brief = type("show vlan brief").output;
    EXPECT_NE(brief.find("fa0/1,fa0/2,fa0/3,fa0/4,"), std::string::npos) << brief;
    // Again: the same empty configuration.
    EXPECT_EQ(reloadDevice(state(), "SW2"), std::nullopt);
    EXPECT_EQ(deviceConfiguration(state(), "SW2"), empty);
    // The lab's own listing types back onto the empty switch in its order:
    // the trunk that brings VLAN 20 comes before the port given it.
    EXPECT_EQ(typeConfiguration(state(), "SW2", own), std::vector<std::string>{});
    EXPECT_EQ(deviceConfiguration(state(), "SW2"), own);
    useDevice("SW2", DeviceKind::Switch);
    type("write erase");
    EXPECT_EQ(reloadDevice(state(), "SW2"), std::nullopt);
    configure("SW2", "vtp domain AFTER");
    useDevice("SW2", DeviceKind::Switch);
    type("copy running-config startup-config");
    configure("SW2", "vtp domain LATER");
    EXPECT_EQ(reloadDevice(state(), "SW2"), std::nullopt);
    EXPECT_NE(deviceConfiguration(state(), "SW2").find("vtp domain AFTER"), std::string::npos);
}

// An erased device comes back as a new one starts: the default lab's devices
// are unconfigured, so their shows read the same after an erase and a reload,
// the settings that start at a value (CDP hold time and version 2, VTP
// pruning, a switch port's state and mode) included.
TEST_F(DeviceRecords, AnErasedDeviceShowsWhatAnUnconfiguredOneShows)
{
    struct Case {
        const char* device;
        DeviceKind kind;
        std::vector<const char*> shows;
    };
    const Case cases[] = {
        {"R1", DeviceKind::Router, {"show running-config", "show cdp", "show ip interface brief", "show ip route", "show protocols"}},
        {"SW1",
         DeviceKind::Switch,
         {"show cdp", "show vtp status", "show ip interface brief", "show interfaces fastethernet 0/2 switchport"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.device);
        loadLab("");
        const auto shown = [&] {
            useDevice(c.device, c.kind);
            std::string all;
            for (const char* show : c.shows) {
                std::string text = type(show).output;
                // The VTP status ends with the time it is shown at.
                if (const auto at = text.find("Configuration last modified"); at != std::string::npos) text.resize(at);
                all += std::string(show) + "\n" + text + "\n";
            }
            return all;
        };
        const std::string unconfigured = shown();
        useDevice(c.device, c.kind);
        type("write erase");
        ASSERT_EQ(reloadDevice(state(), c.device), std::nullopt);
        EXPECT_EQ(shown(), unconfigured);
        // No setting went back to a marker word its table starts it with.
        EXPECT_EQ(columnsHoldingMarkers(state()), std::vector<std::string>{});
    }
}

// An erase gives every configuration variable of a router and of a switch the
// value the default lab starts the device with (its start column), "no value"
// included: the variables are walked from the variables table's rows, each
// set to a value of its own and saved first. Only what an erase leaves alone
// is passed over (the VLAN database, the saved memory, the sessions, the
// clock).
TEST_F(DeviceRecords, AnEraseGivesEveryVariableTheDefaultLabsStart)
{
    for (const auto& [device, kind] : {std::pair{"R1", DeviceKind::Router}, std::pair{"SW1", DeviceKind::Switch}}) {
        SCOPED_TRACE(device);
        loadLab("");
        const std::string table = quoteIdentifier(state().variablesTable);
        const std::string start = quoteIdentifier(std::string("def_") + device);
        const std::string own = quoteIdentifier(device);
        std::vector<std::string> variables;
        for (auto rs = testDatabase(state()).query("SELECT Config_Variable FROM " + table + " ORDER BY rowid"); !rs.eof();
             rs.moveNext()) {
            const NamedKind* declared = variableNamed(rs.text(0));
            if (!declared || declared->saved == Saved::Configured) variables.push_back(rs.text(0));
        }
        ASSERT_GT(variables.size(), kind == DeviceKind::Switch ? 150u : 50u);
        for (const std::string& variable : variables)
            exec("UPDATE " + table + " SET " + own + " = ? WHERE Config_Variable = ?", {"was " + variable, variable});
        useDevice(device, kind);
        type("copy running-config startup-config");
        type("write erase");
        ASSERT_EQ(reloadDevice(state(), device), std::nullopt);
        int compared = 0;
        for (auto rs = testDatabase(state()).query("SELECT Config_Variable, " + start + ", " + own + " FROM " + table
                                                   + " ORDER BY rowid");
             !rs.eof(); rs.moveNext()) {
            if (std::find(variables.begin(), variables.end(), rs.text(0)) == variables.end()) continue;
            ++compared;
            EXPECT_EQ(storedText(rs[2]), storedText(rs[1])) << rs.text(0);
        }
        EXPECT_EQ(compared, static_cast<int>(variables.size()));
    }
}

// The reload needs nothing but the lab in memory: a lab file deleted since it
// loaded still gives the device back as it loaded.
TEST_F(DeviceRecords, AReloadNeedsNotTheLabFile)
{
    loadLab("lab-ospf.con");
    const std::string own = deviceConfiguration(state(), "R1");
    state().labFile = "/nonexistent/userconf_files/lab-ospf.con";
    configure("R1", "hostname CHANGED\r\ninterface Serial1\r\n description gone");
    EXPECT_EQ(reloadDevice(state(), "R1"), std::nullopt);
    EXPECT_EQ(deviceConfiguration(state(), "R1"), own);
}

// A load takes every device's own record at once: each is the record the
// device gives on its own, on the default lab and on every shipped lab. The
// default lab comes twice, after other labs: a start takes the records the
// first start of the same database took, which must be what it holds too.
TEST_F(DeviceRecords, ALoadRecordsEachDeviceAsTakingItsRecordAloneGives)
{
    for (const char* lab : {"", "lab-acl.con", "", "lab-ospf.con", "", "lab-frame.exp", "lab-nat.con", "lab-nat-pool.con", "lab-ospf.con",
                            "lab-stp.exp", "lab-vlan.con", "lab-vtp.con"}) {
        SCOPED_TRACE(lab);
        loadLab(lab);
        // A loaded lab's records are built from its text on a copy of their
        // own: they must be what the working lab holds right after the load.
        for (const std::string& device : deviceColumns(state())) {
            const DeviceRecord* own = labRecordOf(state(), device);
            ASSERT_NE(own, nullptr) << device;
            EXPECT_TRUE(*own == takeRecord(state(), device)) << device;
        }
    }
}

} // namespace
} // namespace kestrun::show
