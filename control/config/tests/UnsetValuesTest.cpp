// Unset is none (NULL) in the interface tables (addresses and cable ends), the
// interface detail rows, the frame-relay rows and the IPv6 and DHCP link
// rows: the marker words of the lab files and the simulator database ("UA",
// "NA", "Not Set" ...) are read as none at a load or a reset, and the
// handlers and new rows write none.
#include "LabAccess.h"
#include "ConfigFixture.h"

#include "LabData.h"
#include "StoredText.h"

namespace kestrun::testing {
namespace {

// The columns that may hold "no value", by table.
struct UnsetColumns {
    std::string Lab::*table;   // a table of the set in force; null: the fixed name
    const char* name;
    std::vector<const char*> columns;
};

const UnsetColumns kUnsetColumns[] = {
    {&Lab::routerInterfaceTable, "",
     {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "mac_addr", "next_hop_devname", "next_hop_intname"}},
    {&Lab::ospfInterfaceTable, "",
     {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "next_hop_devname", "next_hop_intname"}},
    {&Lab::eigrpInterfaceTable, "",
     {"ip", "mask", "next_hopip", "next_hopmask", "nwnum", "next_hop_devname", "next_hop_intname"}},
    {&Lab::bgpInterfaceTable, "",
     {"ip_add", "mask_add", "next_hopip", "next_hopmask", "next_hop_devname", "next_hop_intname"}},
    {nullptr, "int_det",
     {"ip_address", "mask_address", "encap_short", "lmi_type", "frame_type", "dailer_dest_ip", "d_group_num",
      "clock_rate", "bandwidth", "keepalive", "dlci_num", "isdn_spid"}},
    {&Lab::frameMapTable, "",
     {"subint_num", "subint_ip", "subint_mask", "protocol_name", "dest_ipadd", "frame_type", "encap_short",
      "dot1q_vlan"}},
    {nullptr, "IPV_Info",
     {"next_hop_dev", "next_hop_intname", "ip_fulladd", "ip_entadd", "subnet_mask", "interface_id", "next_hopip",
      "next_hopmask", "link_localaddr"}},
    {nullptr, "dhcp_info_tbl", {"next_hop_dev", "next_hop_intname"}},
    {nullptr, "IPV6_eigrp_info", {"router_id"}},
};

class UnsetValuesTest : public ConfigTest {
protected:
    // The rows of the table whose column holds a marker word, as "table.column: count".
    std::vector<std::string> markedColumns()
    {
        std::vector<std::string> marked;
        for (const UnsetColumns& u : kUnsetColumns) {
            const std::string table = u.table ? lab().*u.table : std::string(u.name);
            for (const char* column : u.columns) {
                const long long n = number("SELECT count(*) FROM \"" + table + "\" WHERE " + column
                                           + " COLLATE NOCASE IN ('UA', 'NA', 'Not Set', 'nill', 'Unassigned', '')");
                if (n != 0) marked.push_back(table + "." + column + ": " + std::to_string(n));
            }
        }
        return marked;
    }
    // Enters (creating it) a subinterface of the interface the session is in.
    void enterSubinterface(long long number)
    {
        s().subinterfaceNumber = number;
        s().mode = Mode::Subinterface;
        createSubInt(s(), lab());
    }
    long long unaddressedRows()
    {
        return number("SELECT count(*) FROM \"" + lab().routerInterfaceTable + "\" WHERE ip IS NULL AND mask IS NULL");
    }
};

// The default lab and every kind of shipped lab: no marker word is left in
// the working tables, and the interfaces without an address hold none.
TEST_F(UnsetValuesTest, ALoadedLabHoldsNoneWhereItsFileSaysNoValue)
{
    EXPECT_EQ(markedColumns(), std::vector<std::string>{}) << "default lab";
    EXPECT_GT(unaddressedRows(), 0);
    for (const char* file : {"lab-ospf.con", "lab-nat.con", "lab-vlan.con"}) {
        SCOPED_TRACE(file);
        loadConLab(s(), lab(), QUILLOR_APP_DIR, file);
        EXPECT_EQ(markedColumns(), std::vector<std::string>{});
        EXPECT_GT(unaddressedRows(), 0);
    }
    for (const char* file : {"lab-acl.con", "lab-nat-pool.con", "lab-vtp.con"}) {
        SCOPED_TRACE(file);
        loadConLab(s(), lab(), QUILLOR_APP_DIR, file);
        EXPECT_EQ(markedColumns(), std::vector<std::string>{});
    }
    for (const char* file : {"lab-frame.exp", "lab-stp.exp"}) {
        SCOPED_TRACE(file);
        loadExpLab(s(), lab(), QUILLOR_APP_DIR, file);
        EXPECT_EQ(markedColumns(), std::vector<std::string>{});
    }
    // A reset after a load gives the default lab's none again.
    resetDefaultLab(s(), lab());
    EXPECT_EQ(markedColumns(), std::vector<std::string>{});
}

// Every shipped lab's markers are read as none where its file is read: no
// column that holds NULL for "no value" holds a marker word after the load
// (a load does not go over the tables again to clear them).
TEST_F(UnsetValuesTest, EveryShippedLabIsReadWithNoneForItsMarkers)
{
    EXPECT_EQ(columnsHoldingMarkers(lab()), std::vector<std::string>{}) << "default lab";
    for (const char* file : {"lab-acl.con", "lab-frame.exp", "lab-nat.con", "lab-nat-pool.con", "lab-ospf.con",
                             "lab-stp.exp", "lab-vlan.con", "lab-vtp.con"}) {
        SCOPED_TRACE(file);
        if (std::string(file).ends_with(".exp")) loadExpLab(s(), lab(), QUILLOR_APP_DIR, file);
        else loadConLab(s(), lab(), QUILLOR_APP_DIR, file);
        EXPECT_EQ(columnsHoldingMarkers(lab()), std::vector<std::string>{});
    }
}

// What the interface commands take back or leave unset is none, never a word.
TEST_F(UnsetValuesTest, TheInterfaceCommandsWriteNone)
{
    address("serial0", "10.1.1.1", "255.255.255.0");
    useDevice("R2");
    address("serial0", "10.1.1.2", "255.255.255.0");
    useDevice("R1");
    inInterface("serial0");
    for (const char* typed : {"no ip address", "bandwidth 64", "no bandwidth", "clock rate 64000", "no clock rate",
                              "encapsulation frame-relay", "frame-relay map ip 10.9.9.9 100"})
        line(typed);
    EXPECT_EQ(markedColumns(), std::vector<std::string>{});
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(testDatabase(lab()).scalar(std::string("SELECT ip FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial0'").isNull());
        EXPECT_TRUE(testDatabase(lab()).scalar(std::string("SELECT next_hopip FROM ") + t + " WHERE ref = 2 AND int_name = 'Serial0'")
                        .isNull());
    }
    EXPECT_TRUE(testDatabase(lab()).scalar("SELECT bandwidth FROM int_det WHERE ref = 1 AND int_name = 'Serial0'").isNull());

    // A new subinterface holds no address in any interface table.
    inInterface("serial1");
    line("encapsulation frame-relay");
    enterSubinterface(1);
    line("frame-relay interface-dlci 101");
    EXPECT_EQ(markedColumns(), std::vector<std::string>{});
    EXPECT_EQ(text("SELECT frame_type FROM frame_map_def WHERE subint_num = 1"), "point-to-point");
    for (const char* t : {"route_ip_def", "ospf_ip_def", "eigrp_ip_def"})
        EXPECT_EQ(number(std::string("SELECT count(*) FROM ") + t + " WHERE ref = 1 AND int_name = 'Serial1.1' AND ip IS NULL"
                                                                   " AND mask IS NULL AND nwnum IS NULL"),
                  1)
            << t;

    // An IPv6 EIGRP interface before the process has a router id.
    s().subinterfaceNumber.reset();
    inInterface("ethernet0");
    line("ipv6 eigrp 10");
    EXPECT_EQ(markedColumns(), std::vector<std::string>{});
}

// A new loopback, a new subinterface without a cable and the commands that
// take settings back leave none, never a word, in every table of the
// interface; an interface without a cable holds none for its far end.
TEST_F(UnsetValuesTest, NewInterfacesAndTakenBackSettingsHoldNone)
{
    EXPECT_GT(number("SELECT count(*) FROM \"" + lab().routerInterfaceTable
                     + "\" WHERE next_hop_devname IS NULL AND next_hop_intname IS NULL"),
              0);
    line("interface loopback0");
    line("ip address 10.9.9.1 255.255.255.255");
    line("no ip address");
    line("no cdp enable");
    useDevice("R1");
    line("no cdp run");
    line("router bgp 100");
    line("neighbor 10.1.1.2 remote-as 200");
    useDevice("R1");
    inInterface("ethernet0");
    line("description uplink");
    line("no description");
    line("no ip address");
    line("shutdown");
    line("no shutdown");
    useDevice("R1");
    inInterface("ethernet0");
    enterSubinterface(5);
    line("encapsulation dot1q 5");
    line("no encapsulation dot1q 5");
    s().subinterfaceNumber.reset();
    EXPECT_EQ(markedColumns(), std::vector<std::string>{});
    EXPECT_EQ(number("SELECT count(*) FROM \"" + lab().routerInterfaceTable
                     + "\" WHERE int_name = 'Loopback0' AND next_hop_devname IS NULL AND ip IS NULL"),
              1);
}

// The lists' entries and an IPv6 OSPF process leave none in the columns
// they do not set (a source port operator, a router id).
TEST_F(UnsetValuesTest, ListEntriesAndProcessesHoldNoneForWhatTheyDoNotSet)
{
    line("access-list 101 permit tcp any any eq 80");
    line("ip access-list extended WEB");
    line("deny udp any any eq 53");
    useDevice("R1");
    line("ipv6 unicast-routing");
    line("ipv6 router ospf 1");
    EXPECT_GT(number("SELECT count(*) FROM Ext_Aclist"), 0);
    EXPECT_GT(number("SELECT count(*) FROM Namd_Aclist_Det"), 0);
    EXPECT_GT(number("SELECT count(*) FROM IPV6_OSPF_Info"), 0);
    EXPECT_EQ(columnsHoldingMarkers(lab()), std::vector<std::string>{});
}

} // namespace
} // namespace kestrun::testing
