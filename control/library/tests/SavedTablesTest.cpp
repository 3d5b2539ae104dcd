// Every table a device's saved configuration holds comes back as it was
// saved: one row typed on the default lab's router or switch, saved, changed,
// and then a reload answered No (the saved row back), a reload answered Yes
// (the change saved and back), an erase (nothing of it back) and a restore
// from the TFTP server (the saved row back again), each compared by the
// device's listing and the table's rows. The tables are walked from the
// database's own list.
#include "LabAccess.h"
#include "ConsoleModel.h"
#include "Engine.h"
#include "WholeEngine.h"
#include "LabData.h"
#include "LabRestore.h"
#include "NetDiagram.h"
#include "Schema.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <ostream>
#include <set>

namespace kestrun {
namespace {

namespace fs = std::filesystem;
using platform::ui::MessageBoxScript;
namespace box = platform::ui::box;

struct Case {
    const char* table;    // the table the lines give the device a row of
    const char* device;   // R1 or SW1 of the default lab
    const char* lines;    // configuration lines that type one row
    const char* change;   // configuration lines that change it
    bool keptByErase = false;   // a switch's VLAN database, which an erase leaves
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.table << " on " << c.device; }

// One row of each table, typed as a candidate types it.
const Case kCases[] = {
    {"route_ip_def", "R1", "interface Serial1\nip address 10.9.9.1 255.255.255.0\n",
     "interface Serial1\nip address 10.9.8.1 255.255.255.0\n"},
    {"int_det", "R1", "interface Serial0\ndescription LINK\nclock rate 64000\n",
     "interface Serial0\ndescription OTHER\nclock rate 56000\n"},
    {"ospf_dev_def", "R1", "router ospf 1\nrouter-id 1.1.1.1\n", "router ospf 1\nrouter-id 2.2.2.2\n"},
    {"ospf_ip_def", "R1", "router ospf 1\nnetwork 10.1.1.0 0.0.0.255 area 0\n",
     "router ospf 1\nno network 10.1.1.0 0.0.0.255 area 0\nnetwork 10.1.1.0 0.0.0.255 area 1\n"},
    {"eigrp_ip_def", "R1", "router eigrp 10\nnetwork 10.0.0.0\n", "router eigrp 10\nno network 10.0.0.0\n"},
    {"bgp_ip_def", "R1", "router bgp 100\nnetwork 10.1.1.0 mask 255.255.255.0\n",
     "router bgp 100\nno network 10.1.1.0 mask 255.255.255.0\n"},
    {"nat_dev_def", "R1", "ip nat pool Q 200.1.1.5 200.1.1.45 netmask 255.255.255.0\n", "no ip nat pool Q\n"},
    {"nat_inout_def", "R1", "ip nat inside source static 10.1.1.5 200.1.1.5\n",
     "ip nat inside source static 10.1.1.6 200.1.1.6\n"},
    {"frame_map_def", "R1", "interface Serial0\nencapsulation frame-relay\nframe-relay map ip 10.5.5.2 102 broadcast\n",
     "interface Serial0\nframe-relay map ip 10.5.5.3 103 broadcast\n"},
    {"IPV_Info", "R1", "ipv6 unicast-routing\ninterface Ethernet0\nipv6 address 2001:db8:1::1/64\n",
     "interface Ethernet0\nipv6 address 2001:db8:2::1/64\n"},
    {"dhcp_info_tbl", "R1", "ip dhcp pool PX\nnetwork 192.168.50.0 255.255.255.0\n",
     "ip dhcp pool PX\nnetwork 192.168.60.0 255.255.255.0\n"},
    {"access_list", "R1", "access-list 1 permit 10.1.1.0 0.0.0.255\n", "access-list 1 deny 10.2.2.0 0.0.0.255\n"},
    {"Ext_Aclist", "R1", "access-list 110 permit ip any any\n", "access-list 110 deny tcp any any eq 80\n"},
    {"Namd_Aclist", "R1", "ip access-list extended NAMED\npermit ip any any\nexit\ninterface Ethernet0\nip access-group NAMED in\n",
     "interface Ethernet0\nno ip access-group NAMED in\n"},
    {"Namd_Aclist_Det", "R1", "ip access-list extended NAMED\npermit ip any any\n",
     "ip access-list extended NAMED\ndeny tcp any any eq 80\n"},
    {"ARP", "R1", "interface Serial1\nip address 10.9.9.1 255.255.255.0\n", "interface Serial1\nip address 10.9.8.1 255.255.255.0\n"},
    {"bgp_negtbl", "R1", "router bgp 100\nneighbor GRP peer-group\n", "router bgp 100\nneighbor GRP2 peer-group\n"},
    {"bgp_process", "R1", "router bgp 100\nnetwork 10.1.1.0 mask 255.255.255.0\n",
     "no router bgp 100\nrouter bgp 200\nnetwork 10.1.1.0 mask 255.255.255.0\n"},
    {"dhcp_lease_time", "R1", "ip dhcp pool PX\nlease 3\n", "ip dhcp pool PX\nlease 5\n"},
    {"dialer_map", "R1", "interface Serial1\ndialer map ip 10.7.7.2 5551234\n", "interface Serial1\ndialer map ip 10.7.7.3 5551235\n"},
    {"eigrp_asnum", "R1", "router eigrp 10\nnetwork 10.0.0.0\n", "no router eigrp 10\nrouter eigrp 20\nnetwork 10.0.0.0\n"},
    // In the order the listing gives them, which a restore types them in.
    {"IPV6_eigrp_info", "R1",
     "ipv6 unicast-routing\ninterface Ethernet0\nipv6 address 2001:db8:1::1/64\nipv6 eigrp 5\nexit\nipv6 router eigrp 5\n",
     "ipv6 router eigrp 5\nno shutdown\n"},
    {"IPV6_OSPF_Info", "R1", "ipv6 unicast-routing\nipv6 router ospf 5\nrouter-id 1.1.1.1\n",
     "ipv6 router ospf 5\nrouter-id 2.2.2.2\n"},
    {"IPV6_rip_info", "R1", "ipv6 unicast-routing\ninterface Ethernet0\nipv6 address 2001:db8:1::1/64\nipv6 rip RIPX enable\n",
     "interface Ethernet0\nipv6 rip RIPY enable\n"},
    {"IPV6_riprouter_info", "R1", "ipv6 unicast-routing\nipv6 router rip RIPX\n", "ipv6 router rip RIPX\nmaximum-paths 2\n"},
    {"ipv6_ospf_virtual_link", "R1", "ipv6 unicast-routing\nipv6 router ospf 5\narea 1 virtual-link 2.2.2.2\n",
     "ipv6 router ospf 5\narea 1 virtual-link 3.3.3.3\n"},
    {"nat_pool", "R1", "ip nat pool Q 200.1.1.5 200.1.1.45 netmask 255.255.255.0\n",
     "ip nat pool Q 200.1.1.50 200.1.1.60 netmask 255.255.255.0\n"},
    // A pool rule with and without "overload", saved one way and changed to the other.
    {"nat_pool_overload", "R1",
     "ip nat pool P 200.1.1.5 200.1.1.45 netmask 255.255.255.0\nip nat inside source list 1 pool P overload\n",
     "ip nat inside source list 1 pool P\n"},
    {"nat_pool_overload", "R1", "ip nat pool P 200.1.1.5 200.1.1.45 netmask 255.255.255.0\nip nat inside source list 1 pool P\n",
     "ip nat inside source list 1 pool P overload\n"},
    {"network_statement", "R1", "router rip\nnetwork 10.0.0.0\n", "router rip\nnetwork 192.168.5.0\n"},
    {"ospf_stub_area", "R1", "router ospf 1\narea 1 stub\n", "router ospf 1\narea 1 stub no-summary\n"},
    {"pending_redistribution", "R1", "router rip\nredistribute eigrp 10\n", "router rip\nno redistribute eigrp 10\n"},
    {"pending_virtual_link", "R1", "router ospf 1\narea 1 virtual-link 2.2.2.2\n", "router ospf 1\narea 1 virtual-link 3.3.3.3\n"},
    {"process_line", "R1", "router ospf 1\ndefault-metric 10\n", "router ospf 1\ndefault-metric 20\n"},
    {"redist_tbl", "R1", "router rip\nnetwork 10.0.0.0\nredistribute static metric 3\n", "router rip\nno redistribute static\n"},
    {"rout_map_tbl", "R1", "route-map MAP permit 10\n", "route-map MAP deny 20\n"},
    {"staticroutedet", "R1", "ip route 10.50.0.0 255.255.0.0 10.1.1.5\n", "ip route 10.60.0.0 255.255.0.0 10.1.1.5\n"},
    {"stp_info", "SW1", "spanning-tree vlan 1 priority 4096\n", "spanning-tree vlan 1 priority 8192\n"},
    {"stp_portinfo", "SW1", "interface FastEthernet0/3\nspanning-tree cost 50\n", "interface FastEthernet0/3\nspanning-tree cost 60\n"},
    {"mac_addr", "SW1", "mac-address-table static 0000.1111.2222 vlan 1 interface FastEthernet0/5\n",
     "mac-address-table static 0000.1111.2223 vlan 1 interface FastEthernet0/6\n"},
    {"port_security", "SW1",
     "interface FastEthernet0/5\nswitchport mode access\nswitchport port-security\nswitchport port-security mac-address sticky 0000.1111.3333\n",
     "interface FastEthernet0/5\nswitchport port-security mac-address sticky 0000.1111.4444\n"},
    {"vlan_info", "SW1", "end\nvlan database\nvlan 30 name STAFF\nexit\nconfigure terminal\n",
     "end\nvlan database\nvlan 40 name SALES\nexit\nconfigure terminal\n", true},
};

// The device's reach to the TFTP server WS1 (10.1.1.10 on SW1's LAN).
std::string reachLines(const std::string& device)
{
    return device == "SW1" ? "configure terminal\ninterface vlan 1\nip address 10.1.1.2 255.255.255.0\nend\n"
                           : "configure terminal\ninterface Ethernet0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nend\n";
}

class SavedTables : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        static std::mt19937_64 rng{std::random_device{}()};
        app = fs::temp_directory_path() / ("kestrun-saved-tables-" + std::to_string(rng()));
        fs::create_directories(app);
        const fs::path built = QUILLOR_APP_DIR;
        for (const char* file : {"commandsbackup.mdb", "showcommands.txt"})
            if (fs::exists(built / file)) fs::copy_file(built / file, app / file);
        fs::copy(built / "userconf_files", app / "userconf_files", fs::copy_options::recursive);
        MessageBoxScript::enable();
        MessageBoxScript::clear();
        inst.lab = std::make_shared<Lab>();
        inst.lab->engine = wholeEngine();
        installLabRestore(*inst.lab->engine);
        inst.lab->appPath = app.string();
        initializeEngine(inst.session, *inst.lab, app.string());
        console = std::make_unique<ConsoleModel>(inst);
        console->startBanner();
        console->typeText("\n");
    }
    void TearDown() override
    {
        console.reset();
        inst.lab.reset();
        std::error_code ec;
        fs::remove_all(app, ec);
    }
    Lab& lab() { return *inst.lab; }
    // Moves the console to a device as the network diagram does.
    void moveTo(const std::string& device)
    {
        switchToHost(inst.session, lab(), device);
        inst.session.diagramPrompt = inst.session.startPrompt;
        console->afterDiagram();
    }
    std::string listing(const std::string& device)
    {
        return engineOf(lab()).services.deviceConfiguration(lab(), device);
    }
    // The condition that picks the device's own rows of the table by the owner
    // its rows are registered with (another device's rows may hold its
    // neighbour's copy of an address or an area, which is not its record).
    std::string ownRows(const std::string& table, platform::db::Params& params)
    {
        const StoredTable* declared = storedTable(table);
        if (!declared || declared->owner == Owner::None || declared->owner == Owner::SwitchNumber) return "1";
        const std::string column = platform::db::quoteIdentifier(declared->ownerColumn);
        params.push_back(onDevice);
        const auto numberIn = [&](const std::string& devices, const char* number) {
            return column + " IN (SELECT " + number + " FROM " + platform::db::quoteIdentifier(devices)
                   + " WHERE dev_name = ? COLLATE NOCASE)";
        };
        switch (declared->owner) {
        case Owner::Name: return column + " = ? COLLATE NOCASE";
        case Owner::RouterNumber: return numberIn(lab().routerDeviceTable, "dev_no");
        case Owner::InterfaceDevice: return numberIn("int_device", "[index]");
        case Owner::BgpNumber: return numberIn(lab().bgpDeviceTable, "dev_no");
        case Owner::FrameParent:
            return column + " IN (SELECT f.[index] FROM " + platform::db::quoteIdentifier(lab().frameInterfaceTable) + " f JOIN "
                   + platform::db::quoteIdentifier(lab().routerDeviceTable)
                   + " r ON r.dev_no = f.ref WHERE r.dev_name = ? COLLATE NOCASE)";
        default: return "1";
        }
    }
    // The device's rows of the table, in an order of their own. The hardware
    // address an interface row is handed when it is addressed is the
    // interface's own, not configuration: a restore that types the address
    // again hands another.
    std::string rowsOf(const std::string& table)
    {
        const auto handedOut = [&](const std::string& column) {
            for (const auto& [t, c] : {std::pair{"route_ip_def", "mac_addr"}, {"int_det", "mac_address"}, {"ARP", "mac_addr"}})
                if (table == t && column == c) return true;
            return false;
        };
        std::vector<std::string> rows;
        platform::db::Params params;
        const std::string own = ownRows(table, params);
        for (auto rs = testDatabase(lab()).query("SELECT * FROM " + platform::db::quoteIdentifier(table) + " WHERE " + own, params);
             !rs.eof(); rs.moveNext()) {
            std::string row;
            for (int c = 0; c < rs.fieldCount(); ++c)
                if (!handedOut(rs.fieldName(c))) row += (rs[c].isNull() ? "NULL" : rs[c].toString()) + "|";
            rows.push_back(row);
        }
        std::sort(rows.begin(), rows.end());
        std::string all;
        for (const auto& r : rows) all += r + "\n";
        return all;
    }
    void reload(box::Answer answer)
    {
        MessageBoxScript::answer(answer);
        console->typeText("reload\n\nenable\n");
    }

    fs::path app;
    std::string onDevice;   // the device the case types on
    ControlInstance inst;
    std::unique_ptr<ConsoleModel> console;
};

TEST_P(SavedTables, ComeBackAsSaved)
{
    const Case& c = GetParam();
    const std::string device = onDevice = c.device;
    const std::string table = c.table;
    const bool configured = storedTable(table)->saved == Saved::Configured;
    moveTo("WS1");
    console->typeText("ip address 10.1.1.10 255.255.255.0\n");
    moveTo(device);
    console->typeText("enable\n");
    const std::string fresh = listing(device), freshRows = rowsOf(table);
    console->typeText(reachLines(device));
    const std::string before = rowsOf(table);
    console->typeText("configure terminal\n" + std::string(c.lines) + "end\n");
    const bool typed = rowsOf(table) != before;
    console->typeText("copy running-config startup-config\n");
    const std::string saved = listing(device), savedRows = rowsOf(table);
    console->typeText("copy running-config tftp:\n10.1.1.10\nsaved\n");
    ASSERT_NE(console->text().find("bytes copied"), std::string::npos) << console->text();
    const std::string change = "configure terminal\n" + std::string(c.change) + "end\n";
    console->typeText(change);
    const std::string changed = listing(device), changedRows = rowsOf(table);
    // The lines give the table its row, or their change does (a pool rule
    // saved without "overload"); the change shows in the listing, or in the
    // rows alone (a switch's VLAN database).
    ASSERT_TRUE(typed || changedRows != savedRows) << "neither the lines nor their change alter " << table << "\n"
                                                   << console->text();
    ASSERT_TRUE(changed != saved || changedRows != savedRows) << console->text();

    // No: the saved row is back.
    reload(box::No);
    EXPECT_EQ(listing(device), saved) << "reload No";
    EXPECT_EQ(rowsOf(table), savedRows) << "reload No";
    // Yes: the change is saved, and back.
    console->typeText(change);
    reload(box::Yes);
    EXPECT_EQ(listing(device), changed) << "reload Yes";
    EXPECT_EQ(rowsOf(table), changedRows) << "reload Yes";
    // Erased: nothing of it comes back.
    console->typeText("write erase\n\n");
    reload(box::No);
    if (c.keptByErase) {
        EXPECT_EQ(rowsOf(table), changedRows) << "erase";
    } else {
        EXPECT_EQ(listing(device), fresh) << "erase";
        // A device's own rows (its interfaces, its ports) stay, their settings at their start.
        if (configured) EXPECT_EQ(rowsOf(table), freshRows) << "erase";
    }
    // Restored from the server: the saved row again.
    console->typeText(reachLines(device) + "copy tftp: startup-config\n10.1.1.10\nsaved\nrestored\n");
    reload(box::No);
    EXPECT_EQ(listing(device), saved) << "TFTP restore\n" << console->text();
    EXPECT_EQ(rowsOf(table), c.keptByErase ? changedRows : savedRows) << "TFTP restore";
}

INSTANTIATE_TEST_SUITE_P(EveryTable, SavedTables, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.table) + "_" + std::to_string(info.index); });

// Every table of the database that holds a device's saved configuration on
// the default lab has a case above.
TEST(SavedTablesCases, CoverEveryTableADeviceSaves)
{
    std::set<std::string> typed;
    for (const Case& c : kCases) typed.insert(c.table);
    auto db = platform::db::Database::memoryCopyOf((fs::path(QUILLOR_APP_DIR) / "commandsbackup.mdb").string());
    for (auto rs = db->query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"); !rs.eof(); rs.moveNext()) {
        const std::string name = rs[0].toString();
        const StoredTable* declared = storedTable(name);
        ASSERT_NE(declared, nullptr) << name;
        if (declared->saved == Saved::No || !inForceWith(*declared, false)) continue;
        // A table of names alone (a device's number and name): no line sets it.
        if (std::all_of(declared->columns.begin(), declared->columns.end(),
                        [&](const StoredColumn& c) { return roleOf(name, c.name) == Role::Identity; }))
            continue;
        EXPECT_TRUE(typed.count(name)) << name << " holds a device's saved rows and has no case";
    }
}

} // namespace
} // namespace kestrun
