// Each routing process of a router keeps its own network statements, on
// lab-ospf (R1 Ethernet0 192.168.1.1/24 and Serial0 10.1.1.1/30 - R2 Serial0
// 10.1.1.2/30 and Serial1 10.2.2.1/30 - R3 Serial0 10.2.2.2/30 and Ethernet0
// 192.168.3.1/24), its OSPF taken away and the processes of each row typed
// instead: two EIGRP processes over one classful network, over disjoint
// networks and over the same interfaces, and EIGRP beside RIP and OSPF. R2's
// processes are typed in both orders; its listing must hold each process with
// the statements typed under it alone, "show ip protocols" the networks of
// the interfaces each covers, and the pings the reachability the row states.
// Then each process of R2 is taken away in turn: every other one, the shows
// and the pings are then those of a fresh lab that never had it.
// On the default lab, "show ip protocols" and the OSPF shows follow the
// statements and the interfaces that run a protocol now.
#include "TypedConsole.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

namespace kestrun::test {
namespace {

// A process as typed: its head line and the statements under it.
struct Process {
    std::string head;
    std::vector<std::string> lines;

    // The process's block in "show ip protocols" is named so.
    std::string shownName() const
    {
        if (head == "router rip") return "rip";
        return "\"" + head.substr(std::string("router ").size()) + "\"";
    }
};

// The lines typed on R2: interface lines first, then its processes.
std::string typedLines(const std::string& setup, const std::vector<Process>& processes)
{
    std::string lines = "configure terminal\nno router ospf 1\n" + setup;
    for (const auto& p : processes) {
        lines += p.head + "\n";
        for (const auto& l : p.lines) lines += l + "\n";
        // A "no router" line stays in the global configuration mode.
        if (!p.lines.empty()) lines += "exit\n";
    }
    return lines + "end\n";
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// The "router" sections of a listing: head line and the lines under it.
std::map<std::string, std::vector<std::string>> routerSections(const std::string& listing)
{
    std::map<std::string, std::vector<std::string>> out;
    std::vector<std::string>* section = nullptr;
    for (const auto& line : linesOf(listing)) {
        if (line.rfind("router ", 0) == 0) section = &out[line];
        else if (section && line.rfind(" ", 0) == 0) section->push_back(line.substr(1));
        else section = nullptr;
    }
    return out;
}

// The networks of each block of "show ip protocols", by the name it shows.
std::map<std::string, std::vector<std::string>> shownNetworks(const std::string& protocols)
{
    std::map<std::string, std::vector<std::string>> out;
    std::vector<std::string>* networks = nullptr;
    bool listing = false;
    for (const auto& line : linesOf(protocols)) {
        if (line.rfind("Routing Protocol is ", 0) == 0) {
            networks = &out[line.substr(std::string("Routing Protocol is ").size())];
            listing = false;
        } else if (line == "Routing for Networks:") {
            listing = true;
        } else if (line.rfind("Distance:", 0) == 0 || line.find('#') != std::string::npos) {
            listing = false;
        } else if (listing && networks && !line.empty()) {
            networks->push_back(line);
        }
    }
    return out;
}

const char* const kRouters[] = {"R1", "R2", "R3"};

// What a typed lab answers: R2's router sections and protocol networks, and
// every router's pings to every address of the chain.
struct Answers {
    std::map<std::string, std::vector<std::string>> sections, networks;
    std::map<std::string, bool> pings;   // "R1 10.2.2.2"
};

struct Case {
    const char* name;
    std::string r1, r2Setup, r3;        // the lines typed on R1 and R3, and R2's interface lines
    std::vector<Process> r2;            // R2's processes
    std::map<std::string, std::vector<std::string>> networks;  // by the name "show ip protocols" gives
    std::map<std::string, bool> pings;  // the pings the case names, "R1 10.2.2.2"
};

Answers typeLab(const Case& c, const std::vector<Process>& r2)
{
    TypedConsole console("lab-ospf.con");
    for (const auto& [router, lines] : {std::pair{"R1", c.r1}, std::pair{"R3", c.r3}}) {
        console.enablePassword = std::string(router) == "R1" ? "tvpwd" : "";
        console.type(router, lines);
    }
    console.enablePassword.clear();
    console.type("R2", typedLines(c.r2Setup, r2));
    Answers a;
    a.sections = routerSections(console.type("R2", "show running-config\n"));
    a.networks = shownNetworks(console.type("R2", "show ip protocols\n"));
    std::set<std::string> targets{"192.168.1.1", "10.1.1.1", "10.1.1.2", "10.2.2.1", "10.2.2.2", "192.168.3.1"};
    for (const auto& [ping, reached] : c.pings) targets.insert(ping.substr(ping.find(' ') + 1));
    for (const char* router : kRouters)
        for (const auto& target : targets) a.pings[std::string(router) + " " + target] = console.ping(router, target);
    return a;
}

std::string shown(const std::map<std::string, std::vector<std::string>>& m)
{
    std::string out;
    for (const auto& [key, lines] : m) {
        out += key + ":";
        for (const auto& l : lines) out += " [" + l + "]";
        out += "\n";
    }
    return out;
}

// The processes as the listing must hold them: each with the lines typed under it.
std::map<std::string, std::vector<std::string>> typedSections(const std::vector<Process>& processes)
{
    std::map<std::string, std::vector<std::string>> out;
    for (const auto& p : processes) out[p.head] = p.lines;
    return out;
}

// R1 and R3 each run one process over their serial link and LAN.
const std::string kR1Eigrp10 = "configure terminal\nno router ospf 1\nrouter eigrp 10\nnetwork 10.0.0.0\nnetwork 192.168.1.0\nend\n";
const std::string kR3Eigrp20 = "configure terminal\nno router ospf 1\nrouter eigrp 20\nnetwork 10.0.0.0\nnetwork 192.168.3.0\nend\n";

const Case kCases[] = {
    {"two EIGRP processes, wildcards in one classful network",
     kR1Eigrp10, "", kR3Eigrp20,
     {{"router eigrp 10", {"network 10.1.1.0 0.0.0.3"}}, {"router eigrp 20", {"network 10.2.2.0 0.0.0.3"}}},
     {{"\"eigrp 10\"", {"10.1.1.0"}}, {"\"eigrp 20\"", {"10.2.2.0"}}},
     // AS 10 covers R2's Serial0 alone: R1 learns nothing of 10.2.2.0, R3 nothing of 10.1.1.0.
     {{"R1 10.1.1.2", true}, {"R1 10.2.2.1", false}, {"R1 10.2.2.2", false}, {"R3 10.1.1.1", false},
      {"R2 192.168.1.1", true}, {"R2 192.168.3.1", true}, {"R1 192.168.3.1", false}}},
    {"two EIGRP processes over the same interfaces",
     kR1Eigrp10, "", kR3Eigrp20,
     {{"router eigrp 10", {"network 10.0.0.0"}}, {"router eigrp 20", {"network 10.0.0.0"}}},
     {{"\"eigrp 10\"", {"10.1.1.0", "10.2.2.0"}}, {"\"eigrp 20\"", {"10.1.1.0", "10.2.2.0"}}},
     // Both serial networks run in both systems; the LANs stay in their own.
     {{"R1 10.2.2.2", true}, {"R3 10.1.1.1", true}, {"R1 192.168.3.1", false}, {"R3 192.168.1.1", false},
      {"R2 192.168.1.1", true}, {"R2 192.168.3.1", true}}},
    {"two EIGRP processes over disjoint networks",
     kR1Eigrp10, "interface serial 1\nip address 172.16.2.1 255.255.255.252\nexit\n",
     "configure terminal\nno router ospf 1\ninterface serial 0\nip address 172.16.2.2 255.255.255.252\nexit\n"
     "router eigrp 20\nnetwork 172.16.0.0\nnetwork 192.168.3.0\nend\n",
     {{"router eigrp 10", {"network 10.0.0.0"}}, {"router eigrp 20", {"network 172.16.0.0"}}},
     {{"\"eigrp 10\"", {"10.1.1.0"}}, {"\"eigrp 20\"", {"172.16.2.0"}}},
     {{"R1 172.16.2.2", false}, {"R2 192.168.1.1", true}, {"R2 192.168.3.1", true}, {"R1 192.168.3.1", false},
      {"R3 192.168.1.1", false}}},
    {"EIGRP beside RIP in one classful network",
     kR1Eigrp10, "",
     "configure terminal\nno router ospf 1\nrouter rip\nnetwork 10.0.0.0\nnetwork 192.168.3.0\nend\n",
     {{"router rip", {"network 10.0.0.0"}}, {"router eigrp 10", {"network 10.1.1.0 0.0.0.3"}}},
     {{"rip", {"10.1.1.0", "10.2.2.0"}}, {"\"eigrp 10\"", {"10.1.1.0"}}},
     // R3 learns 10.1.1.0 by RIP, R1 nothing of 10.2.2.0: no reply comes back.
     {{"R1 10.2.2.2", false}, {"R3 10.1.1.1", false}, {"R2 192.168.1.1", true}, {"R2 192.168.3.1", true}}},
    {"EIGRP beside OSPF in one classful network",
     kR1Eigrp10, "",
     "configure terminal\nno router ospf 1\nrouter ospf 1\nnetwork 10.2.2.0 0.0.0.3 area 0\n"
     "network 192.168.3.0 0.0.0.255 area 0\nend\n",
     {{"router ospf 1", {"network 10.2.2.0 0.0.0.3 area 0"}}, {"router eigrp 10", {"network 10.0.0.0"}}},
     {{"\"ospf 1\"", {"10.2.2.0"}}, {"\"eigrp 10\"", {"10.1.1.0", "10.2.2.0"}}},
     {{"R1 10.2.2.1", true}, {"R1 10.2.2.2", false}, {"R2 192.168.1.1", true}, {"R2 192.168.3.1", true},
      {"R1 192.168.3.1", false}}},
};

class RoutingProcessStatements : public ::testing::TestWithParam<Case> {};

TEST_P(RoutingProcessStatements, EachProcessKeepsItsOwnStatements)
{
    const Case& c = GetParam();
    auto reversed = c.r2;
    std::reverse(reversed.begin(), reversed.end());
    for (const auto& order : {c.r2, reversed}) {
        SCOPED_TRACE("R2 typed from " + order.front().head);
        const Answers a = typeLab(c, order);
        EXPECT_EQ(shown(a.sections), shown(typedSections(order)));
        EXPECT_EQ(shown(a.networks), shown(c.networks));
        for (const auto& [ping, reached] : c.pings) EXPECT_EQ(a.pings.at(ping), reached) << "ping from " << ping;
    }
    // Each process taken away: the rest is as if it had never been typed.
    for (std::size_t gone = 0; gone < c.r2.size(); ++gone) {
        SCOPED_TRACE("no " + c.r2[gone].head);
        std::vector<Process> rest = c.r2;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(gone));
        // The process goes after all were typed.
        std::vector<Process> typed = c.r2;
        typed.push_back({"no " + c.r2[gone].head, {}});
        const Answers after = typeLab(c, typed), fresh = typeLab(c, rest);
        EXPECT_EQ(shown(after.sections), shown(typedSections(rest)));
        EXPECT_EQ(shown(after.sections), shown(fresh.sections));
        EXPECT_EQ(shown(after.networks), shown(fresh.networks));
        for (const auto& [ping, reached] : fresh.pings) EXPECT_EQ(after.pings.at(ping), reached) << "ping from " << ping;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RoutingProcessStatements, ::testing::ValuesIn(kCases), [](const auto& info) {
    std::string name;
    for (const char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

// The interface count of each area in "show ip ospf".
std::string ospfCounts(TypedConsole& console)
{
    std::string out;
    for (const auto& line : linesOf(console.type("R1", "show ip ospf\n")))
        if (const auto at = line.find("Number of interfaces in this area is "); at != std::string::npos)
            out += line.substr(at + 37) + " ";
    return out;
}

// On the default lab's R1, step by step: what "show ip protocols" says of
// each protocol and what "show ip ospf" counts follow the statements and the
// interfaces that run a protocol now.
TEST(RoutingProcessShows, ProtocolsShowWhatTheStatementsAndInterfacesSay)
{
    const struct {
        const char* step;
        std::string lines;
        std::map<std::string, std::vector<std::string>> networks;
        std::string ospf;  // ospfCounts
    } steps[] = {
        {"three OSPF statements, one of them covering no interface",
         "configure terminal\ninterface serial 0\nip address 12.0.0.1 255.255.255.252\nno shutdown\n"
         "interface ethernet 0\nip address 10.1.1.1 255.255.255.0\nno shutdown\nexit\nrouter ospf 1\n"
         "network 12.0.0.0 0.0.0.255 area 0\nnetwork 10.0.0.0 0.255.255.255 area 0\nnetwork 5.5.5.0 0.0.0.255 area 0\nend\n",
         {{"\"ospf 1\"", {"10.1.1.0", "12.0.0.0"}}},
         "2 "},
        {"RIP and EIGRP beside it",
         "configure terminal\nrouter rip\nnetwork 10.0.0.0\nrouter eigrp 7\nnetwork 12.0.0.0 0.0.0.3\nend\n",
         {{"\"ospf 1\"", {"10.1.1.0", "12.0.0.0"}}, {"rip", {"10.1.1.0"}}, {"\"eigrp 7\"", {"12.0.0.0"}}},
         "2 "},
        {"the Ethernet's address taken away",
         "configure terminal\ninterface ethernet 0\nno ip address\nend\n",
         {{"\"ospf 1\"", {"12.0.0.0"}}, {"\"eigrp 7\"", {"12.0.0.0"}}},
         "1 "},
        {"no ip routing", "configure terminal\nno ip routing\nend\n", {}, ""},
        {"ip routing again", "configure terminal\nip routing\nend\n",
         {{"\"ospf 1\"", {"12.0.0.0"}}, {"\"eigrp 7\"", {"12.0.0.0"}}},
         "1 "},
        {"no router ospf", "configure terminal\nno router ospf 1\nend\n", {{"\"eigrp 7\"", {"12.0.0.0"}}}, ""},
    };
    TypedConsole console;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        console.type("R1", step.lines);
        const std::string protocols = console.type("R1", "show ip protocols\n");
        EXPECT_EQ(shown(shownNetworks(protocols)), shown(step.networks)) << protocols;
        // No network line carries a wildcard or an area no statement gives.
        EXPECT_EQ(protocols.find(" area "), std::string::npos) << protocols;
        EXPECT_EQ(ospfCounts(console), step.ospf);
    }
}

} // namespace
} // namespace kestrun::test
