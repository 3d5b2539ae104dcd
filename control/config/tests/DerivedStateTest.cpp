// What is derived from the configuration (the switch attachments, the line
// states and routing tables the shows and the packet path read) is computed
// again when a line writes to the lab, and only then: a line that changes
// nothing (a show, a ping, a refused line) writes nothing, and the next
// reader gets the value it got before; a line that changes the configuration
// makes every reader see the change.
#include "LabAccess.h"
#include "ConfigFixture.h"

#include "CablingLists.h"

#include "InstallPathEngine.h"
#include "InstallShow.h"
#include "RouteTables.h"
#include "PortsDown.h"

#include <sqlite3.h>

#include <algorithm>
#include <functional>
#include <random>

namespace kestrun::testing {
namespace {

class DerivedStateTest : public ConfigTest {
protected:
    void SetUp() override
    {
        ConfigTest::SetUp();
        installShow(engine());
        installPathEngine(engine());
    }
    // Types lines at the device's privileged prompt; the last line's outcome.
    Outcome type(const std::string& device, std::initializer_list<std::string> lines)
    {
        useDevice(device);
        s().mode = Mode::Privileged;
        Outcome out;
        for (const auto& line : lines) {
            s().typedLine = line;
            out = execCmd(s(), lab());
        }
        return out;
    }
    // The brief's line of an interface of the device.
    std::string briefLine(const std::string& device, const std::string& interface)
    {
        const Outcome out = type(device, {"show ip interface brief"});
        for (auto line : platform::text::split(out.output, '\n')) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.rfind(interface + " ", 0) == 0) return platform::text::trimBlanks(line);
        }
        return "none";
    }
    void linkR1R2()
    {
        type("R1", {"configure terminal", "interface serial 0", "ip address 10.1.1.1 255.255.255.0", "no shutdown", "end"});
        type("R2", {"configure terminal", "interface serial 0", "ip address 10.1.1.2 255.255.255.0", "no shutdown", "end"});
    }
    std::int64_t rowsWritten() { return sqlite3_total_changes64(testDatabase(lab()).handle()); }
    // Types the lines in global configuration mode of the device, each one
    // accepted (before each, beforeLine runs), then "end".
    void configureAccepted(const std::string& device, const std::vector<std::string>& lines,
                           const std::function<void()>& beforeLine = [] {})
    {
        useDevice(device);
        s().mode = Mode::Privileged;
        s().typedLine = "configure terminal";
        execCmd(s(), lab());
        for (const auto& line : lines) {
            s().typedLine = line;
            beforeLine();
            const Outcome out = execCmd(s(), lab());
            ASSERT_TRUE(out.runs() && !out.rejected) << line << ": " << out.message.value_or("");
        }
        s().typedLine = "end";
        execCmd(s(), lab());
    }
};

TEST_F(DerivedStateTest, LinesThatChangeNothingWriteNothing)
{
    linkR1R2();
    // The first reader after the lines above brings the switch attachments up
    // to date; from then on nothing is written.
    ASSERT_FALSE(switchAttachments(lab()).empty()) << "the lab has switch attachments";
    for (const std::string line : {"show clock", "show ip interface brief", "show running-config", "show ip route",
                                   "ping 10.1.1.2", "traceroute 10.1.1.2", "ping 10.9.9.9", "show clock nonsense",
                                   "interface serial 0", "configure terminal"}) {
        SCOPED_TRACE(line);
        const auto rows = rowsWritten();
        const auto generation = testDatabase(lab()).changeGeneration();
        type("R1", {line});
        EXPECT_EQ(rowsWritten(), rows);
        EXPECT_EQ(testDatabase(lab()).changeGeneration(), generation);
    }
}

TEST_F(DerivedStateTest, ReadersShareTheDerivedStateUntilALineWrites)
{
    linkR1R2();
    const auto derived = derivedLab(lab());
    type("R1", {"show clock", "ping 10.1.1.2", "show ip interface brief", "show clock nonsense"});
    EXPECT_EQ(derivedLab(lab()), derived) << "nothing was written";
    type("R1", {"configure terminal", "hostname Edge", "end"});
    EXPECT_NE(derivedLab(lab()), derived) << "a line wrote";
    // A write rolled back leaves a lab the kept value no longer describes.
    const auto before = derivedLab(lab());
    {
        platform::db::Transaction tx(testDatabase(lab()));
        testDatabase(lab()).execute("UPDATE " + lab().routerInterfaceTable + " SET int_status = 0");
        EXPECT_NE(derivedLab(lab()), before);
    }
    const auto after = derivedLab(lab());
    EXPECT_NE(after, before);
    EXPECT_TRUE(after->interfaces.state(*after->interfaces.named("R1", "Serial0")).protocol) << "the write is undone";
}

// A line that writes only what is shown (a description, a banner) keeps the
// derived state and rebuilds nothing; a line that changes what the line
// states, routes or packet path read makes the next reader compute again.
TEST_F(DerivedStateTest, OnlyWritesThatFeedTheDerivedStateRecomputeIt)
{
    linkR1R2();
    struct Case {
        const char* device;
        std::vector<std::string> lines;  // typed in global configuration mode
        bool recomputes;
    };
    const Case cases[] = {
        {"R1", {"interface serial 0", "description uplink to R2"}, false},
        {"R1", {"interface serial 0", "no description"}, false},
        {"R1", {"interface ethernet 0", "description LAN"}, false},
        {"R1", {"banner motd #Authorised access only#"}, false},
        {"SW1", {"interface fastethernet 0/1", "description to R1"}, false},
        {"R1", {"interface serial 0", "ip address 10.1.1.5 255.255.255.0"}, true},
        {"R1", {"interface serial 0", "shutdown"}, true},
        {"R1", {"interface serial 0", "no shutdown"}, true},
        {"R1", {"interface serial 0", "encapsulation ppp"}, true},
        {"R1", {"ip route 10.7.7.0 255.255.255.0 10.1.1.2"}, true},
        {"R1", {"hostname Edge"}, true},
        {"SW1", {"interface fastethernet 0/1", "shutdown"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        const auto derived = derivedLab(lab());
        const auto full = testDatabase(lab()).changeGeneration();
        configureAccepted(c.device, c.lines);
        EXPECT_NE(testDatabase(lab()).changeGeneration(), full) << "the line wrote";
        EXPECT_EQ(derivedLab(lab()) != derived, c.recomputes);
    }
    // What was written quietly is listed.
    type("R1", {"configure terminal", "interface serial 0", "description uplink to R2", "end"});
    EXPECT_NE(type("R1", {"show running-config"}).output.find(" description uplink to R2"), std::string::npos);
}

// The switch attachments a reader gets after each line are what building
// them from scratch gives. A line that gives an interface an address keeps
// them in step itself, so the reader does not build them again; any other
// line that writes (a subinterface and its address, a shut interface, a new
// host name) leaves them to be built by the next reader, not by the line.
TEST_F(DerivedStateTest, SwitchAttachmentsAreReadAsBuiltFromScratchBuiltByTheReaderWhenNotKeptInStep)
{
    linkR1R2();
    // The table as it holds them, read after a reader has brought it up to date.
    const auto attachments = [&] {
        switchAttachmentsUpToDate(lab());
        std::string all;
        for (auto rs = testDatabase(lab()).query("SELECT sub_dev, mast_ip, mast_int, mast_dev FROM sw_riplist ORDER BY rowid"); !rs.eof();
             rs.moveNext())
            all += rs.text(0) + " " + rs.text(1) + " " + rs.text(2) + " " + rs.text(3) + "\n";
        return all;
    };
    struct Case {
        const char* device;
        std::vector<std::string> lines;  // typed in global configuration mode; the last one is watched
        bool keptInStep;
        const char* listed;  // an attachment the line leaves; "" for none in particular
    };
    const Case cases[] = {
        {"R1", {"interface ethernet 0", "ip address 192.168.1.1 255.255.255.0"}, true, "192.168.1.1 Ethernet0 R1"},
        {"R1", {"interface ethernet 0", "ip address 192.168.7.1 255.255.255.0"}, true, "192.168.7.1 Ethernet0 R1"},
        {"R1", {"interface serial 0", "ip address 10.1.1.9 255.255.255.0"}, true, ""},
        {"R1", {"interface ethernet 0", "no ip address"}, false, ""},
        {"R1", {"interface ethernet 0", "shutdown"}, false, ""},
        {"R1", {"interface ethernet 0.10", "encapsulation dot1q 10", "ip address 192.168.10.1 255.255.255.0"}, false,
         "192.168.10.1 Ethernet0.10 R1"},
        {"R1", {"hostname Edge"}, false, "SW1  Ethernet0 R1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.back());
        // Before each line the attachments are current, as a reader leaves them.
        configureAccepted(c.device, c.lines, [&] { switchAttachmentsUpToDate(lab()); });
        EXPECT_EQ(switchAttachmentsCurrent(lab()), c.keptInStep);
        const auto derived = derivedLab(lab());
        const std::string read = attachments();
        EXPECT_TRUE(switchAttachmentsCurrent(lab()));
        EXPECT_EQ(derivedLab(lab()), derived) << "building them keeps what is derived from the lab";
        if (*c.listed) EXPECT_NE(read.find(c.listed), std::string::npos) << read;
        rebuildSwitchAttachments(lab());
        EXPECT_EQ(read, attachments()) << "as built from scratch";
    }
}

TEST_F(DerivedStateTest, ShowsAndPingFollowTheConfiguration)
{
    linkR1R2();
    EXPECT_EQ(briefLine("R1", "Serial0"), "Serial0                  10.1.1.1       YES Manual  up      up");
    EXPECT_NE(type("R1", {"ping 10.1.1.2"}).message.value_or("").find("!!!!!"), std::string::npos);
    type("R2", {"configure terminal", "interface serial 0", "shutdown", "end"});
    EXPECT_EQ(briefLine("R1", "Serial0"), "Serial0                  10.1.1.1       YES Manual  down    down");
    EXPECT_EQ(type("R1", {"ping 10.1.1.2"}).message.value_or("").find("!!!!!"), std::string::npos);
    type("R2", {"configure terminal", "interface serial 0", "no shutdown", "end"});
    EXPECT_EQ(briefLine("R1", "Serial0"), "Serial0                  10.1.1.1       YES Manual  up      up");
    EXPECT_NE(type("R1", {"ping 10.1.1.2"}).message.value_or("").find("!!!!!"), std::string::npos);
}

// Everything a reader takes from the derived state, as text: each interface
// row with its line state, and each router's routes.
std::string derivedText(const DerivedLab& derived)
{
    std::string text;
    const auto optional = [](const std::optional<std::string>& v) { return v ? *v : std::string("-"); };
    const auto systemsText = [](const std::vector<long>& systems) {
        std::string out;
        for (const long as : systems) out += (out.empty() ? "" : ",") + std::to_string(as);
        return out.empty() ? std::string("0") : out;
    };
    std::vector<std::string> devices;
    for (const InterfaceRow& row : derived.tables.routerInterfaces()) {
        const LineState state = derived.interfaces.state(row);
        text += row.device + " " + std::to_string(row.devNo) + " " + row.name + " " + optional(row.ip) + " "
                + optional(row.mask) + " " + optional(row.nextHopIp) + " " + optional(row.nextHopMask) + " "
                + (row.farEnd ? row.farEnd->device + ":" + row.farEnd->interface : "-") + " "
                + std::to_string(row.protocol ? static_cast<int>(*row.protocol) : -1) + " "
                + std::to_string(row.up) + std::to_string(row.l2Isdn) + std::to_string(row.l2Frame)
                + std::to_string(row.natInside) + std::to_string(row.natOutside) + " "
                + std::to_string(row.inAcl.value_or(-1)) + " " + std::to_string(row.outAcl.value_or(-1)) + " "
                + std::to_string(state.line) + std::to_string(state.protocol) + "\n";
        if (std::find(devices.begin(), devices.end(), row.device) == devices.end()) devices.push_back(row.device);
    }
    // What the packet path reads of the other tables, kept in parts and read
    // again only when the tables a part was read from were written.
    const PathTables& tables = derived.tables;
    for (const std::string device : {"R1", "R2", "R3", "SW1", "WS1"}) {
        const auto kind = tables.deviceKind(device);
        text += device + " kind " + std::to_string(kind ? static_cast<int>(*kind) : -1) + " nat "
                + std::to_string(tables.natStatus(device)) + " hostname "
                + tables.variables().value("hostname", device).value_or("-") + "\n";
        for (const StaticRoute& route : tables.staticRoutes(device))
            text += " static " + route.destination + " " + route.mask + " " + route.nextHop + "\n";
        for (const VirtualLink& link : tables.virtualLinks(device)) text += " link " + link.area + " " + link.routerId + "\n";
        for (int port = 1; port <= 12; ++port)
            if (tables.portDown(device, "FastEthernet0/" + std::to_string(port))) text += " down " + std::to_string(port);
    }
    for (const InterfaceRow& row : tables.routerInterfaces()) {
        text += row.device + " " + row.name + " eigrp " + systemsText(tables.eigrpSystems(row.device, row.name)) + " frame "
                + std::to_string(tables.frameRelayMapped(row)) + " dot1q "
                + std::to_string(tables.dot1qVlan(row.device, row.name).value_or(-1));
        // A description is only shown, never derived from: a write of it
        // alone keeps the derived state (see shownOnly).
        if (const InterfaceDetailRow* detail = tables.interfaceDetail(row.device, row.name))
            text += " detail " + optional(detail->ip) + " " + optional(detail->mask) + " " + std::to_string(detail->noShutdown)
                    + " " + optional(detail->encapsulation) + " " + optional(detail->frameType) + " "
                    + optional(detail->clockRate);
        if (row.ip)
            for (const std::string& master : tables.segmentMasters(*row.ip)) text += " master " + master;
        text += "\n";
    }
    const AccessListTables& lists = tables.accessLists();
    const NatTables& nat = tables.natTables();
    text += "lists " + std::to_string(lists.standard.size()) + " " + std::to_string(lists.extended.size()) + " "
            + std::to_string(lists.named.size()) + " applied " + std::to_string(lists.applied.size()) + " nat "
            + std::to_string(nat.mappings.size()) + " " + std::to_string(nat.pools.size()) + " "
            + std::to_string(nat.listEntries.size()) + " redistributions " + std::to_string(tables.redistributions().size())
            + " vlans " + std::to_string(tables.hasVlans()) + std::to_string(tables.vlanDefined(5)) + "\n";
    for (const auto& device : devices)
        for (const Route& route : derived.routes.routesOf(device))
            text += device + " " + std::to_string(static_cast<int>(route.source)) + " " + std::to_string(route.network) + "/"
                    + std::to_string(route.mask) + " " + std::to_string(route.distance) + " "
                    + std::to_string(route.metric) + " " + route.via + " " + route.interfaceName + " " + route.forwardTo
                    + "\n";
    return text;
}

// After any run of writes, typed or not, the derived state a reader gets
// (brought up to date from the one kept where only interface rows were
// updated) is what deriving it from scratch gives.
TEST_F(DerivedStateTest, DerivedStateAfterWritesIsWhatDerivingItFromScratchGives)
{
    linkR1R2();
    std::mt19937 random(84);
    const auto pick = [&](const std::vector<std::string>& from) { return from[random() % from.size()]; };
    const std::vector<std::string> routers = {"R1", "R2", "R3"};
    const std::vector<std::string> interfaces = {"serial 0", "serial 1", "ethernet 0"};
    const std::string table = lab().routerInterfaceTable;
    const auto rowIds = [&] {
        std::vector<std::int64_t> ids;
        for (auto rs = testDatabase(lab()).query("SELECT rowid FROM " + table); !rs.eof(); rs.moveNext()) ids.push_back(rs.integer(0));
        return ids;
    };
    const std::vector<std::function<void()>> writes = {
        // Typed lines: addresses, shut and opened interfaces, routing processes.
        [&] {
            const std::string address = "10." + std::to_string(random() % 4) + ".1." + std::to_string(1 + random() % 2);
            type(pick(routers), {"configure terminal", "interface " + pick(interfaces),
                                 "ip address " + address + " 255.255.255.0", "no shutdown", "end"});
        },
        [&] { type(pick(routers), {"configure terminal", "interface " + pick(interfaces), "shutdown", "end"}); },
        [&] { type(pick(routers), {"configure terminal", "interface " + pick(interfaces), "no ip address", "end"}); },
        [&] { type(pick(routers), {"configure terminal", "router rip", "network 10.0.0.0", "end"}); },
        [&] { type(pick(routers), {"configure terminal", "ip route 10.7.7.0 255.255.255.0 10.1.1.2", "end"}); },
        // Lines that write the other tables the packet path reads: interface
        // details, lists, translation, redistribution, virtual links, the
        // variables, VLANs and a switch's ports.
        [&] {
            type(pick(routers), {"configure terminal", "interface " + pick(interfaces),
                                 "description link " + std::to_string(random() % 9), "end"});
        },
        [&] { type(pick(routers), {"configure terminal", "interface serial 0", "encapsulation ppp", "end"}); },
        [&] { type(pick(routers), {"configure terminal", "interface serial 0", "encapsulation hdlc", "end"}); },
        [&] { type(pick(routers), {"configure terminal", "interface serial 1", "clock rate 64000", "end"}); },
        [&] {
            type(pick(routers), {"configure terminal", "access-list " + std::to_string(1 + random() % 3) + " permit any",
                                 "interface " + pick(interfaces), "ip access-group 1 in", "end"});
        },
        [&] {
            type(pick(routers), {"configure terminal", "interface " + pick(interfaces),
                                 random() % 2 ? "ip nat inside" : "ip nat outside", "exit",
                                 "ip nat pool P 11.1.1.1 11.1.1.9 netmask 255.255.255.0", "end"});
        },
        [&] {
            type(pick(routers), {"configure terminal", "router ospf 1", "network 10.0.0.0 0.255.255.255 area 0",
                                 "redistribute static", "area 1 virtual-link 10.1.1." + std::to_string(1 + random() % 2),
                                 "end"});
        },
        [&] { type(pick(routers), {"configure terminal", "hostname H" + std::to_string(random() % 3), "end"}); },
        [&] { type("SW1", {"configure terminal", "vlan " + std::to_string(4 + random() % 3), "end"}); },
        [&] {
            type("SW1", {"configure terminal", "interface fastethernet 0/" + std::to_string(1 + random() % 4),
                         random() % 2 ? "shutdown" : "no shutdown", "end"});
        },
        // Rows written directly: updated, added, removed, a write rolled back.
        [&] {
            const auto ids = rowIds();
            testDatabase(lab()).execute("UPDATE " + table + " SET int_status = ?, ip = ? WHERE rowid = ?",
                               {static_cast<long long>(random() % 2), "10.5.5." + std::to_string(1 + random() % 9),
                                ids[random() % ids.size()]});
        },
        [&] {
            testDatabase(lab()).execute("INSERT INTO " + table + " (ref, int_name, ip, mask, int_status) SELECT dev_no, ?, ?, "
                               "'255.255.255.255', 1 FROM " + lab().routerDeviceTable + " WHERE dev_name = ?",
                               {"Loopback" + std::to_string(random() % 50), "11.0.0." + std::to_string(random() % 250),
                                pick(routers)});
        },
        [&] { testDatabase(lab()).execute("DELETE FROM " + table + " WHERE int_name LIKE 'Loopback%' AND rowid % 2 = ?",
                                 {static_cast<long long>(random() % 2)}); },
        [&] {
            platform::db::Transaction tx(testDatabase(lab()));
            testDatabase(lab()).execute("UPDATE " + table + " SET int_status = 1 - int_status");
        },
    };
    derivedLab(lab());
    for (int step = 0; step < 120; ++step) {
        const std::size_t which = random() % writes.size();
        SCOPED_TRACE("step " + std::to_string(step) + ", write " + std::to_string(which));
        writes[which]();
        // Another reader may derive the ports down first: the snapshot then
        // takes them as kept, with the tables they were read from.
        if (random() % 4 == 0) switching::portsDown(lab());
        // Readers in between keep a derived state to be brought up to date.
        if (random() % 3 != 0) continue;
        const std::string kept = derivedText(*derivedLab(lab()));
        ASSERT_EQ(kept, derivedText(DerivedLab(lab())));
    }
    // An address typed is told to the derived state row by row.
    const auto generation = testDatabase(lab()).changeGenerationBesidesQuiet();
    type("R1", {"configure terminal", "interface serial 1", "ip address 10.9.9.1 255.255.255.0", "end"});
    const auto written = testDatabase(lab()).rowChangesSince(generation);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(std::any_of(written->begin(), written->end(), [&](const auto& row) { return row.table == table; }));
    EXPECT_EQ(derivedText(*derivedLab(lab())), derivedText(DerivedLab(lab())));
}

} // namespace
} // namespace kestrun::testing
