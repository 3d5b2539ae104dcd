// The spanning-tree computation on small topologies worked by hand: which
// switch is root and which ports are root ports (R) or designated (D).
#include "Install.h"
#include "LabData.h"
#include "Switching.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrun::testing {
namespace {

struct Bridge {
    const char* name;
    long long priority;
    const char* mac;   // "" = no bridge MAC row
    bool root = false;
};
struct Cable {
    const char* a;
    const char* aPort;
    const char* b;
    const char* bPort;
};
struct PortPriority {
    const char* device;
    const char* port;
    long long priority;
};
struct Topology {
    const char* title;
    std::vector<Bridge> bridges;
    std::vector<Cable> cables;
    std::vector<PortPriority> portPriorities;
    const char* root;
    const char* roles;   // "device port role" sorted, joined by ", "
};

void PrintTo(const Topology& t, std::ostream* os) { *os << t.title; }

class SpanningTree : public ::testing::TestWithParam<Topology> {
protected:
    void SetUp() override
    {
        installConfig();
        initializeEngine(session_, lab_, QUILLOR_APP_DIR);
    }

    Lab& lab() { return lab_; }
    SessionState session_;
    Lab lab_;

    void build(const Topology& t)
    {
        auto& db = lab().db();
        const std::string devices = lab().routerDeviceTable, links = lab().routerInterfaceTable;
        for (const char* table : {"stp_info", "stp_portinfo", "switch_macaddr", "tempstp", "temptbl"})
            db.execute(std::string("DELETE FROM ") + table);
        db.execute("DELETE FROM " + devices);
        db.execute("DELETE FROM " + links);
        long long number = 0;
        for (const auto& b : t.bridges) {
            ++number;
            db.execute("INSERT INTO " + devices + " (dev_no, dev_name) VALUES (?, ?)", {number, b.name});
            db.execute("INSERT INTO stp_info (devnum, devname, switch_priority, root_switch) VALUES (?, ?, ?, ?)",
                       {number, b.name, b.priority, b.root ? 1 : 0});
            if (*b.mac) db.execute("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {b.name, b.mac});
        }
        // Interface rows per device in port order, as a lab file lists them.
        struct End { std::string device, port, neighbour, neighbourPort; };
        std::vector<End> ends;
        for (const auto& c : t.cables) {
            ends.push_back({c.a, c.aPort, c.b, c.bPort});
            ends.push_back({c.b, c.bPort, c.a, c.aPort});
        }
        long long index = 0;
        for (const auto& b : t.bridges)
            for (const auto& e : ends)
                if (e.device == b.name)
                    db.execute("INSERT INTO " + links
                                   + " ([index], ref, int_name, next_hop_devname, next_hop_intname) VALUES (?, "
                                     "(SELECT dev_no FROM " + devices + " WHERE dev_name = ?), ?, ?, ?)",
                               {++index, e.device, e.port, e.neighbour, e.neighbourPort});
        for (const auto& p : t.portPriorities)
            db.execute("INSERT INTO stp_portinfo (devnum, devname, ports, port_priority) VALUES (0, ?, ?, ?)",
                       {p.device, p.port, p.priority});
    }

    std::string roles()
    {
        std::string out;
        auto rows = lab().db().query("SELECT devname, ports, desport, rootport FROM tempstp ORDER BY devname, ports");
        for (; !rows.eof(); rows.moveNext()) {
            if (!out.empty()) out += ", ";
            out += rows.text(0) + " " + rows.text(1) + " " + (rows[3].toBool() ? "R" : rows[2].toBool() ? "D" : "-");
        }
        return out;
    }
};

TEST_P(SpanningTree, ElectsTheRootAndGivesThePortsTheirRoles)
{
    const Topology& t = GetParam();
    build(t);
    EXPECT_EQ(switching::electRootBridge(lab()).name, t.root);
    switching::computeSpanningTree(lab());
    EXPECT_EQ(roles(), t.roles);
}

const Topology kTopologies[] = {
    {"triangle, lowest MAC is root; the lower MAC of the other two is designated between them",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002"}, {"SW3", 32768, "000a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW1",
     "SW1 F1 D, SW1 F2 D, SW2 F1 R, SW2 F2 D, SW3 F1 R"},
    {"triangle, a lower priority beats a lower MAC",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002"}, {"SW3", 4096, "000a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW3",
     "SW1 F1 D, SW1 F2 R, SW2 F2 R, SW3 F1 D, SW3 F2 D"},
    {"a switch configured as root wins whatever the priorities",
     {{"SW1", 4096, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002", true}},
     {{"SW1", "F1", "SW2", "F1"}},
     {},
     "SW2",
     "SW1 F1 R, SW2 F1 D"},
    {"two switches at the lowest priority: the lower MAC of the two, never the third",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 4096, "000a.0000.0009"}, {"SW3", 4096, "000a.0000.0005"}},
     {{"SW1", "F1", "SW3", "F1"}},
     {},
     "SW3",
     "SW1 F1 R, SW3 F1 D"},
    {"parallel links: the port of lower priority on the lower-MAC switch is kept",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002"}},
     {{"SW1", "FastEthernet0/1", "SW2", "FastEthernet0/7"}, {"SW1", "FastEthernet0/2", "SW2", "FastEthernet0/8"}},
     {{"SW1", "FastEthernet0/2", 64}},
     "SW1",
     "SW1 FastEthernet0/2 D, SW2 FastEthernet0/8 R"},
    {"parallel links at equal priority: the lower port name wins",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002"}},
     {{"SW1", "FastEthernet0/2", "SW2", "FastEthernet0/8"}, {"SW1", "FastEthernet0/1", "SW2", "FastEthernet0/7"}},
     {},
     "SW1",
     "SW1 FastEthernet0/1 D, SW2 FastEthernet0/7 R"},
    {"a line with bridge MACs: the far switch takes its root port toward the middle one",
     {{"SW1", 32768, "000a.0000.0001"}, {"SW2", 32768, "000a.0000.0002"}, {"SW3", 32768, "000a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW2", "F2", "SW3", "F1"}},
     {},
     "SW1",
     "SW1 F1 D, SW2 F1 R, SW2 F2 D, SW3 F1 R"},
    {"a line without bridge MACs or priorities: the far switch gets no root port",
     {{"SW1", 32768, ""}, {"SW2", 32768, ""}, {"SW3", 32768, ""}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW2", "F2", "SW3", "F1"}},
     {},
     "SW1",
     "SW1 F1 D, SW2 F1 R, SW2 F2 D"},
    {"equal priorities and equal MACs between two root neighbours: both ends designated",
     {{"SW1", 4096, ""}, {"SW2", 32768, ""}, {"SW3", 32768, ""}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW1",
     "SW1 F1 D, SW1 F2 D, SW2 F1 R, SW2 F2 D, SW3 F1 R, SW3 F2 D"},
    {"no spanning-tree rows: no root and no roles", {}, {}, {}, "", ""},
};

INSTANTIATE_TEST_SUITE_P(Topologies, SpanningTree, ::testing::ValuesIn(kTopologies),
                         [](const ::testing::TestParamInfo<Topology>& info) { return "Case" + std::to_string(info.index); });

} // namespace
} // namespace kestrun::testing
