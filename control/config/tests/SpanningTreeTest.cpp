// The spanning-tree computation on small topologies worked by hand: which
// switch is root and which ports are root ports (R) or designated (D).
#include "LabAccess.h"
#include "Engine.h"
#include "InstallConfig.h"
#include "LabData.h"
#include "SpanningTree.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kestrun::testing {
namespace {

// Builds small switch networks in the lab database and checks the spanning tree computed from
// them. A Topology describes switches, cables, port priorities and shut ports; build() writes it
// to the tables, the functions under test read the lab, and roles() turns the tree into text.
// Topologies worked by hand are compared with their written roles. Random meshes are compared with
// a separate textbook calculation, and with the same mesh after its dead cables are removed. All
// computations in a test share one lab, so each tree must be computed after its own build() and
// before the next.
struct Bridge {
    std::string name;
    long long priority;
    std::string mac;   // "" = no bridge MAC row
    bool root = false;
};
// One physical link. Which end is a and which is b has no meaning to build(), which writes a row
// from each side.
struct Cable {
    std::string a, aPort, b, bPort;
};
// Only ports that depart from the default need an entry; build() writes no priority row for the
// others.
struct PortPriority {
    std::string device, port;
    long long priority;
};
struct Port {
    std::string device, port;
};
struct Topology {
    std::string title;
    std::vector<Bridge> bridges;
    std::vector<Cable> cables;
    std::vector<PortPriority> portPriorities;
    const char* root;
    // A port that blocks is left out altogether: in the first triangle SW3 F2 has no role and does
    // not appear.
    const char* roles;   // "device port role" sorted, joined by ", "
    // Last and with a default, so that cases without shut ports can leave it off their
    // initialiser.
    std::vector<Port> shut = {};   // switch ports that "shutdown" took down
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Topology. Without it a failing case would be printed as raw bytes instead of its title.
void PrintTo(const Topology& t, std::ostream* os) { *os << t.title; }

class SpanningTreeLab : public ::testing::Test {
protected:
    void SetUp() override
    {
        installConfig(*engine_);
        // initializeEngine is handed the lab and not the engine, so the lab must hold the engine
        // by then.
        lab_.engine = engine_;
        initializeEngine(session_, lab_, QUILLOR_APP_DIR);
    }

    Lab& lab() { return lab_; }
    std::shared_ptr<Engine> engine_ = std::make_shared<Engine>();
    SessionState session_;
    Lab lab_;

    // Replaces whatever topology the lab holds with t. The random tests call it hundreds of times
    // on one lab, so everything an earlier call wrote that could affect the next tree has to be
    // cleared or overwritten here.
    void build(const Topology& t)
    {
        auto& db = testDatabase(lab());
        const std::string devices = lab().routerDeviceTable, links = lab().routerInterfaceTable;
        for (const char* table : {"stp_info", "stp_portinfo", "switch_macaddr"})
            db.execute(std::string("DELETE FROM ") + table);
        db.execute("DELETE FROM " + devices);
        db.execute("DELETE FROM " + links);
        // Devices are numbered from 1 in the order of t.bridges; the interface rows below look the
        // number up by name.
        long long number = 0;
        for (const auto& b : t.bridges) {
            ++number;
            db.execute("INSERT INTO " + devices + " (dev_no, dev_name) VALUES (?, ?)", {number, b.name});
            db.execute("INSERT INTO stp_info (devnum, devname, switch_priority, root_switch) VALUES (?, ?, ?, ?)",
                       {number, b.name, b.priority, b.root ? 1 : 0});
            // An empty MAC means no row at all, not a row with an empty address; the cases without
            // bridge MACs depend on it.
            if (!b.mac.empty()) db.execute("INSERT INTO switch_macaddr (dev_name, mac_addr) VALUES (?, ?)", {b.name, b.mac});
        }
        // Interface rows per device in port order, as a lab file lists them.
        struct End { std::string device, port, neighbour, neighbourPort; };
        // Each cable becomes two ends: SW1 F1 to SW2 F1 gives a row for SW1 with neighbour SW2 and
        // one for SW2 with neighbour SW1.
        std::vector<End> ends;
        for (const auto& c : t.cables) {
            ends.push_back({c.a, c.aPort, c.b, c.bPort});
            ends.push_back({c.b, c.bPort, c.a, c.aPort});
        }
        // Counts on across devices, so the rows are grouped by switch. Within a switch they follow
        // t.cables: a case that lists FastEthernet0/2 before FastEthernet0/1 gets its rows in that
        // order, which shows that the lower name wins and not the first row.
        long long index = 0;
        for (const auto& b : t.bridges)
            for (const auto& e : ends)
                if (e.device == b.name)
                    db.execute("INSERT INTO " + links
                                   + " ([index], ref, int_name, next_hop_devname, next_hop_intname) VALUES (?, "
                                     "(SELECT dev_no FROM " + devices + " WHERE dev_name = ?), ?, ?, ?)",
                               {++index, e.device, e.port, e.neighbour, e.neighbourPort});
        // The device number is 0 in every row here; device name and port name tell the rows apart.
        for (const auto& p : t.portPriorities)
            db.execute("INSERT INTO stp_portinfo (devnum, devname, ports, port_priority) VALUES (0, ?, ?, ?)",
                       {p.device, p.port, p.priority});
        // Port line states in the switches' columns of the variables table:
        // none but the shut ports' "down".
        const std::string variables = platform::db::quoteIdentifier(lab().variablesTable);
        // Each device has its own column in the variables table, and a topology may name a switch
        // that has none yet. The lookup ignores case because SQLite column names do, and adding
        // one that differs only in case would fail.
        for (const auto& b : t.bridges) {
            const std::string column = platform::db::quoteIdentifier(b.name);
            if (db.scalar("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE", {lab().variablesTable, b.name})
                    .isNull())
                db.execute("ALTER TABLE " + variables + " ADD COLUMN " + column + " TEXT");
            // In LIKE a bare underscore matches any character, hence the escape. Setting NULL
            // wipes the "down" marks of the previous build, which would otherwise shut ports of
            // this one.
            db.execute("UPDATE " + variables + " SET " + column + " = NULL WHERE Config_Variable LIKE '%\\_line' ESCAPE '\\'");
        }
        for (const auto& p : t.shut) {
            const std::string variable = p.port + "_line", column = platform::db::quoteIdentifier(p.device);
            // execute() gives the number of rows changed; 0 means the variable has no row yet, so
            // it is inserted. Shutting port F2 of SW1 puts "down" in row F2_line, column SW1.
            if (db.execute("UPDATE " + variables + " SET " + column + " = 'down' WHERE Config_Variable = ?", {variable}) == 0)
                db.execute("INSERT INTO " + variables + " (Config_Variable, " + column + ") VALUES (?, 'down')", {variable});
        }
    }

    // Works on a sorted copy, so the text does not depend on the order in which the tree lists its
    // ports.
    static std::string roles(const switching::SpanningTree& tree)
    {
        auto ports = tree.ports;
        std::stable_sort(ports.begin(), ports.end(), [](const auto& a, const auto& b) {
            using platform::text::lower;
            // Ports are compared as lower-case text, not by number, so FastEthernet0/10 would come
            // before FastEthernet0/2; expected strings must follow that order.
            return std::make_pair(lower(a.device), lower(a.port)) < std::make_pair(lower(b.device), lower(b.port));
        });
        std::string out;
        for (const auto& p : ports) {
            if (!out.empty()) out += ", ";
            // The root flag is tested first, so a port with both flags prints R; a listed port
            // with neither prints a dash.
            out += p.device + " " + p.port + " " + (p.rootPort ? "R" : p.designated ? "D" : "-");
        }
        return out;
    }
};

// Joins the lab fixture with GoogleTest's parameter interface, which supplies GetParam().
class SpanningTree : public SpanningTreeLab, public ::testing::WithParamInterface<Topology> {};

TEST_P(SpanningTree, ElectsTheRootAndGivesThePortsTheirRoles)
{
    const Topology& t = GetParam();
    build(t);
    // Checked apart from the roles because a root can exist where no port has a role, as when the
    // root's only link is shut.
    EXPECT_EQ(switching::electRootBridge(lab()).name, t.root);
    EXPECT_EQ(roles(switching::computeSpanningTree(lab())), t.roles);
}

// Each entry gives title, switches, cables, port priorities, expected root, expected roles and,
// where needed, shut ports. For the parallel links with a priority of 64 on SW1 FastEthernet0/2,
// that value beats the default of 0/1, so the link from 0/2 to 0/8 is kept and SW2 gets 0/8 as
// root port. Its other port, 0/7, blocks and is missing from the roles. With 0/8 shut, only the
// link between 0/1 and 0/7 is left, and 0/7 becomes the root port.
const Topology kTopologies[] = {
    {"triangle, lowest MAC is root; the lower MAC of the other two is designated between them",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}, {"SW3", 32768, "020a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW1",
     "SW1 F1 D, SW1 F2 D, SW2 F1 R, SW2 F2 D, SW3 F1 R"},
    {"triangle, a lower priority beats a lower MAC",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}, {"SW3", 4096, "020a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW3",
     "SW1 F1 D, SW1 F2 R, SW2 F2 R, SW3 F1 D, SW3 F2 D"},
    {"a switch configured as root wins whatever the priorities",
     {{"SW1", 4096, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002", true}},
     {{"SW1", "F1", "SW2", "F1"}},
     {},
     "SW2",
     "SW1 F1 R, SW2 F1 D"},
    {"two switches at the lowest priority: the lower MAC of the two, never the third",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 4096, "020a.0000.0009"}, {"SW3", 4096, "020a.0000.0005"}},
     {{"SW1", "F1", "SW3", "F1"}},
     {},
     "SW3",
     "SW1 F1 R, SW3 F1 D"},
    // The link not kept is designated on the root too, and blocks at the far end.
    {"parallel links: the port of lower priority on the lower-MAC switch is kept",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}},
     {{"SW1", "FastEthernet0/1", "SW2", "FastEthernet0/7"}, {"SW1", "FastEthernet0/2", "SW2", "FastEthernet0/8"}},
     {{"SW1", "FastEthernet0/2", 64}},
     "SW1",
     "SW1 FastEthernet0/1 D, SW1 FastEthernet0/2 D, SW2 FastEthernet0/8 R"},
    {"parallel links at equal priority: the lower port name wins",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}},
     {{"SW1", "FastEthernet0/2", "SW2", "FastEthernet0/8"}, {"SW1", "FastEthernet0/1", "SW2", "FastEthernet0/7"}},
     {},
     "SW1",
     "SW1 FastEthernet0/1 D, SW1 FastEthernet0/2 D, SW2 FastEthernet0/7 R"},
    {"a line with bridge MACs: the far switch takes its root port toward the middle one",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}, {"SW3", 32768, "020a.0000.0003"}},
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
    // Shut ports and their links take no part: the port that blocked takes over.
    {"triangle with the root's port toward SW3 shut: SW3's root port faces SW2",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}, {"SW3", 32768, "020a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW1",
     "SW1 F1 D, SW2 F1 R, SW2 F2 D, SW3 F2 R",
     {{"SW1", "F2"}}},
    {"triangle with SW3's own port toward the root shut: the same",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}, {"SW3", 32768, "020a.0000.0003"}},
     {{"SW1", "F1", "SW2", "F1"}, {"SW1", "F2", "SW3", "F1"}, {"SW2", "F2", "SW3", "F2"}},
     {},
     "SW1",
     "SW1 F1 D, SW2 F1 R, SW2 F2 D, SW3 F2 R",
     {{"SW3", "F1"}}},
    {"parallel links with the preferred one shut: the other link is kept",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}},
     {{"SW1", "FastEthernet0/1", "SW2", "FastEthernet0/7"}, {"SW1", "FastEthernet0/2", "SW2", "FastEthernet0/8"}},
     {{"SW1", "FastEthernet0/2", 64}},
     "SW1",
     "SW1 FastEthernet0/1 D, SW2 FastEthernet0/7 R",
     {{"SW2", "FastEthernet0/8"}}},
    {"the root's only link shut: the root has no up port and nothing has a role",
     {{"SW1", 32768, "020a.0000.0001"}, {"SW2", 32768, "020a.0000.0002"}},
     {{"SW1", "F1", "SW2", "F1"}},
     {},
     "SW1",
     "",
     {{"SW1", "F1"}}},
};

// GoogleTest accepts only letters, digits and underscores in these names, so the titles cannot
// serve and the index does. Inserting a topology renumbers the cases after it.
INSTANTIATE_TEST_SUITE_P(Topologies, SpanningTree, ::testing::ValuesIn(kTopologies),
                         [](const ::testing::TestParamInfo<Topology>& info) { return "Case" + std::to_string(info.index); });

// ---- random switch meshes ---------------------------------------------------

// Switches SW1..SWn with different bridge MACs, at the default priority or
// with one of them preferred; each pair joined by no, one or two cables (at
// least one in a triangle), the k-th cable of a pair on the k-th free port of
// each end; each cable end shut at random.
Topology randomMesh(std::mt19937& rng, int switches, bool triangle)
{
    Topology t;
    std::vector<int> macs(static_cast<std::size_t>(switches));
    std::iota(macs.begin(), macs.end(), 1);
    // The numbers 1 to n stay distinct, so no two bridge IDs tie, while the lowest MAC can fall on
    // any switch. Standard libraries may shuffle differently, so a seed stands for the same mesh
    // only within one library.
    std::shuffle(macs.begin(), macs.end(), rng);
    // With three switches the draw is 0 to 5: 0 to 2 prefer a switch and 3 to 5 prefer none, so
    // about half the meshes are decided by MAC alone.
    const int preferred = static_cast<int>(rng() % static_cast<unsigned>(switches * 2));  // >= switches: none
    for (int i = 0; i < switches; ++i) {
        char mac[16];
        // Padding to four digits makes text order equal number order, which the comparison of MACs
        // as strings relies on. The result has 14 characters and fits the buffer with its
        // terminator.
        std::snprintf(mac, sizeof mac, "000a.0000.%04d", macs[static_cast<std::size_t>(i)]);
        t.bridges.push_back({"SW" + std::to_string(i + 1), i == preferred ? 4096 : 32768, mac});
    }
    std::vector<int> nextPort(static_cast<std::size_t>(switches), 1);
    // Each call uses up a port number of that switch, so it must be called exactly once per cable
    // end.
    auto portOf = [&](int sw) { return "FastEthernet0/" + std::to_string(nextPort[static_cast<std::size_t>(sw)]++); };
    for (int a = 0; a < switches; ++a)
        for (int b = a + 1; b < switches; ++b) {
            // One or two cables in a triangle, none to two otherwise, so a mesh that is not a
            // triangle may fall into separate parts.
            const int cables = triangle ? 1 + static_cast<int>(rng() % 2) : static_cast<int>(rng() % 3);
            for (int k = 0; k < cables; ++k) {
                const Cable c{t.bridges[static_cast<std::size_t>(a)].name, portOf(a), t.bridges[static_cast<std::size_t>(b)].name,
                              portOf(b)};
                // Each end is drawn on its own with a chance of 1 in 4, so a cable is up with 3/4
                // times 3/4, or 9 in 16. One cable may have both ends shut.
                if (rng() % 4 == 0) t.shut.push_back({c.a, c.aPort});
                if (rng() % 4 == 0) t.shut.push_back({c.b, c.bPort});
                t.cables.push_back(c);
            }
        }
    return t;
}

bool isShut(const Topology& t, const std::string& device, const std::string& port)
{
    return std::any_of(t.shut.begin(), t.shut.end(), [&](const Port& p) { return p.device == device && p.port == port; });
}

// One shut end is enough to take the whole cable down.
bool cableUp(const Topology& t, const Cable& c) { return !isShut(t, c.a, c.aPort) && !isShut(t, c.b, c.bPort); }

// The spanning tree by the textbook (IEEE 802.1D, every port cost 19, every
// port priority 128) over the cables up at both ends: the root has the lowest
// bridge ID; a switch's root port is the port of its lowest path cost to the
// root, ties going to the lowest bridge ID, then port, of the sender, then
// its own lowest port; on each cable the end of the lower path cost, bridge
// ID and port is designated. Only the switches the root reaches take part.
struct Textbook {
    // Empty when the topology has no switches; the other members are then empty too.
    std::string root;
    // Holds no entry for the root or for a switch the root does not reach; the comparison below
    // reads a missing entry as "no root port".
    std::map<std::string, std::string> rootPort;
    std::set<std::pair<std::string, std::string>> designated;
};

// Gives 12 for FastEthernet0/12, so ports compare by number. The name needs a number after its
// first slash: a name such as F1 would make std::stoi throw.
int portNumber(const std::string& port) { return std::stoi(port.substr(port.find('/') + 1)); }

// Reads neither the configured-root flag nor the port priorities, so it fits only topologies that
// use neither, such as those of randomMesh.
Textbook textbookTree(const Topology& t)
{
    Textbook out;
    std::map<std::string, std::pair<long long, std::string>> bridgeId;
    // Pairs compare by priority first and MAC second: 4096 with a high MAC still beats 32768 with
    // a low one.
    for (const auto& b : t.bridges) bridgeId[b.name] = {b.priority, b.mac};
    for (const auto& b : t.bridges)
        if (out.root.empty() || bridgeId[b.name] < bridgeId[out.root]) out.root = b.name;
    if (out.root.empty()) return out;
    std::vector<Cable> up;
    for (const auto& c : t.cables)
        if (cableUp(t, c)) up.push_back(c);
    std::map<std::string, int> cost{{out.root, 0}};
    // The cables come in no useful order, so the passes repeat until none lowers a cost. In a line
    // of root, B and C, B gets 19 and C 38, in one pass or two depending on the order. A switch
    // that is cut off gets no cost at all.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& c : up)
            for (const auto& [from, to] : {std::pair{c.a, c.b}, std::pair{c.b, c.a}})
                if (cost.count(from) && (!cost.count(to) || cost[from] + 19 < cost[to])) {
                    cost[to] = cost[from] + 19;
                    grew = true;
                }
    }
    using Vector = std::tuple<int, std::pair<long long, std::string>, int, int>;
    // Best offer so far for each switch. The tuple's order is the tie-break order: path cost,
    // sender's bridge ID, sender's port, own port.
    std::map<std::string, Vector> best;
    for (const auto& c : up)
        for (const auto& [self, port, sender, senderPort] :
             {std::tuple{c.a, c.aPort, c.b, c.bPort}, std::tuple{c.b, c.bPort, c.a, c.aPort}}) {
            // The root takes no root port, and a sender without a cost is cut off from the root
            // and has nothing to offer.
            if (self == out.root || !cost.count(sender)) continue;
            // With two cables from the root's ports 1 and 2, both offers cost 19 and name the same
            // sender, so the sender's port decides and the cable from port 1 wins.
            const Vector v{cost[sender] + 19, bridgeId[sender], portNumber(senderPort), portNumber(port)};
            if (!best.count(self) || v < best[self]) {
                best[self] = v;
                out.rootPort[self] = port;
            }
        }
    for (const auto& c : up) {
        // Testing one end is enough: the cable is up, so the root reaches both ends or neither.
        if (!cost.count(c.a)) continue;
        const auto endA = std::tuple{cost[c.a], bridgeId[c.a], portNumber(c.aPort)};
        const auto endB = std::tuple{cost[c.b], bridgeId[c.b], portNumber(c.bPort)};
        // The ends cannot tie, since the bridge IDs differ. On a cable of the root the costs are 0
        // and 19, so the root's end is the designated one.
        if (endA < endB) out.designated.insert({c.a, c.aPort});
        else out.designated.insert({c.b, c.bPort});
    }
    return out;
}

TEST_F(SpanningTreeLab, RandomTrianglesWithShutPortsAgreeWithTheTextbook)
{
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // A fresh generator per seed means that a failing seed can be run again alone, without the
        // ones before it.
        std::mt19937 rng(seed);
        const Topology t = randomMesh(rng, 3, true);
        build(t);
        const switching::SpanningTree tree = switching::computeSpanningTree(lab());
        const Textbook expected = textbookTree(t);
        // Adds the seed and the computed roles to any failure in the rest of this round.
        SCOPED_TRACE("seed " + std::to_string(seed) + ": " + roles(tree));
        // Everything below is measured from the root, so a wrong one ends the test here instead of
        // causing a run of follow-on failures.
        ASSERT_EQ(switching::electRootBridge(lab()).name, expected.root);
        for (const auto& b : t.bridges) {
            const auto it = expected.rootPort.find(b.name);
            // Compares whole lists, so a second root port on a switch fails, and so does one on
            // the root or on a switch that is cut off.
            EXPECT_EQ(tree.rootPorts(b.name), it == expected.rootPort.end() ? std::vector<std::string>{}
                                                                            : std::vector<std::string>{it->second})
                << b.name;
        }
        // Where two switches have one cable up between them, its designated
        // end; shut ports have no role at all.
        for (const auto& c : t.cables) {
            if (!cableUp(t, c)) {
                EXPECT_FALSE(tree.hasRole(c.a, c.aPort)) << c.a << " " << c.aPort;
                EXPECT_FALSE(tree.hasRole(c.b, c.bPort)) << c.b << " " << c.bPort;
                continue;
            }
            // The count includes c itself, so 1 means that no other cable is up between these two
            // switches.
            const auto parallel = std::count_if(t.cables.begin(), t.cables.end(), [&](const Cable& o) {
                return cableUp(t, o) && ((o.a == c.a && o.b == c.b) || (o.a == c.b && o.b == c.a));
            });
            // Asking about c.a covers both ends, because the cable is known to be up at this
            // point.
            const bool reached = c.a == expected.root || expected.rootPort.count(c.a) == 1;
            // For two cables up between a pair, only the root ports are compared, in the loop
            // above. The designated ends are left out, as are cables the root does not reach.
            if (parallel != 1 || !reached) continue;
            for (const auto& [device, port] : {std::pair{c.a, c.aPort}, std::pair{c.b, c.bPort}}) {
                const auto ports = tree.designatedPorts(device);
                const bool designated = std::find(ports.begin(), ports.end(), port) != ports.end();
                // Both ends are checked, so the far end must also be found not designated.
                EXPECT_EQ(designated, expected.designated.count({device, port}) == 1) << device << " " << port;
            }
        }
    }
}

// Shutting a port is the same as pulling its cable: the tree of a mesh with
// shut ports equals the tree of the mesh without those cables.
TEST_F(SpanningTreeLab, ShutPortsCountAsCablesPulled)
{
    // The links are compared in the order the tree holds them, the roles in sorted order; a mere
    // change in the order of links therefore counts as a difference.
    const auto same = [](const switching::SpanningTree& a, const switching::SpanningTree& b) {
        std::ostringstream x, y;
        for (const auto& l : a.links) x << l.owner << l.port << l.neighbour << l.neighbourPort << ";";
        for (const auto& l : b.links) y << l.owner << l.port << l.neighbour << l.neighbourPort << ";";
        return x.str() == y.str() && roles(a) == roles(b);
    };
    for (unsigned seed = 1; seed <= 200; ++seed) {
        std::mt19937 rng(seed);
        // The switch count runs through 3, 4 and 5 with the seed. Pairs may go without a cable
        // here, so disconnected meshes are covered too.
        const Topology shut = randomMesh(rng, 3 + static_cast<int>(seed % 3), false);
        Topology pulled = shut;
        // The shut list must go as well; otherwise build() would mark the ports down again and the
        // two sides would not be independent.
        pulled.shut.clear();
        pulled.cables.clear();
        // Kept cables hold their order and port names: if the cable on port 1 goes, the next one
        // stays on port 2, so the two trees can be compared name by name.
        for (const auto& c : shut.cables)
            if (cableUp(shut, c)) pulled.cables.push_back(c);
        build(shut);
        // Must be computed before the next build(), which overwrites the lab it reads from.
        const auto withShutPorts = switching::computeSpanningTree(lab());
        build(pulled);
        const auto withoutCables = switching::computeSpanningTree(lab());
        EXPECT_TRUE(same(withShutPorts, withoutCables)) << "seed " << seed << ": " << roles(withShutPorts) << " | "
                                                        << roles(withoutCables);
    }
}

} // namespace
} // namespace kestrun::testing
