// The handler that the shipped command tree names for each command, checked
// path by path against the rules that picked handlers before the tree named
// them: an ordered list of tests on the expanded words and the prompt, the
// first that holds wins. Placeholder words leave their expanded word empty, as
// the walk does. Word-count, interface-type and protocol checks happen inside
// the handlers, so they are not part of the choice.
#include "CommandHandlerCatalog.h"
#include "CommandHandlers.h"
#include "InterpreterFixture.h"

#include "LabData.h"
#include "../../config/Install.h"
#include "../../show/Install.h"

#include <array>
#include <functional>
#include <set>

namespace kestrun::test {
namespace {

using Words = std::array<std::string, 11>;

struct Rule {
    std::function<bool(const Words&, const std::string& prompt)> holds;
    const char* handler;
};

// The former dispatch order.
const std::vector<Rule>& formerRules()
{
    using W = const Words&;
    using P = const std::string&;
    static const std::vector<Rule> rules = {
        {[](W w, P) { return w[0] == "show"; }, "show"},
        {[](W w, P) { return w[0] == "copy" && w[1] != "tftp:" && w[2] != "tftp:"; }, "saveConfig"},
        {[](W w, P) { return w[0] == "copy" && w[1] == "running-config" && w[2] == "tftp:"; }, "copyToTftp"},
        {[](W w, P) { return w[0] == "copy" && w[1] == "tftp:" && (w[2] == "startup-config" || w[2] == "running-config"); },
         "copyFromTftp"},
        {[](W w, P) { return w[0] == "erase"; }, "eraseConfig"},
        {[](W w, P) { return w[0] == "resume"; }, "resume"},
        {[](W w, P) { return w[0] == "ping" && w[1] != "ipv6"; }, "ping"},
        {[](W w, P) { return w[0] == "ipv6" && w[1] == "enable"; }, "ipv6Interface"},
        {[](W w, P) { return w[0] == "traceroute" && w[1] != "ipv6"; }, "traceroute"},
        {[](W w, P) { return w[0] == "ping" && w[1] == "ipv6"; }, "pingIpv6"},
        {[](W w, P) { return w[0] == "traceroute" && w[1] == "ipv6"; }, "tracerouteIpv6"},
        {[](W w, P) { return w[0] == "vlan" && w[1] == "database"; }, "vlanDatabase"},
        {[](W w, P) { return w[0] == "spanning-tree" || (w[0] == "no" && w[1] == "spanning-tree" && w[2] == "vlan"); },
         "spanningTree"},
        {[](W w, P) { return w[0] == "interface" && w[1] != "range"; }, "selectInterface"},
        {[](W w, P) { return w[0] == "clear" && w[1] == "arp-cache"; }, "clearArpCache"},
        {[](W w, P) { return w[0] == "interface" && w[1] == "range"; }, "interfaceRange"},
        {[](W w, P) { return w[0] == "line"; }, "selectLine"},
        {[](W w, P) { return w[0] == "no" && w[1] == "router" && (w[2] == "ospf" || w[2] == "rip" || w[2] == "eigrp"); },
         "noRouter"},
        {[](W w, P) { return w[0] == "no" && w[1] == "network"; }, "noNetwork"},
        {[](W w, P) { return (w[0] == "vlan" || (w[0] == "no" && w[1] == "vlan")) && w[1] != "database"; }, "vlan"},
        {[](W w, P) { return w[0] == "vtp" && (w[1] == "client" || w[1] == "server" || w[1] == "transparent"); }, "vtpMode"},
        {[](W w, P p) { return w[0] == "network" && p != "(config-dhcp)#"; }, "network"},
        {[](W w, P) { return w[0] == "version" && w[1] == "2"; }, "ripVersion"},
        {[](W w, P) { return w[0] == "router"; }, "routerProtocol"},
        {[](W w, P) { return w[0] == "redistribute"; }, "redistribute"},
        {[](W w, P) { return w[0] == "default-metric"; }, "defaultMetric"},
        {[](W w, P) { return w[0] == "area"; }, "ospfArea"},
        {[](W w, P) { return w[0] == "write"; }, "writeConfig"},
        {[](W w, P) { return w[0] == "telnet"; }, "telnet"},
        {[](W w, P) { return w[0] == "mac-address-table"; }, "macAddressTableStatic"},
        {[](W w, P) {
             return w[0] == "switchport" && w[1] == "port-security" && w[2] == "mac-address" && w[3] == "sticky";
         }, "stickyMac"},
        {[](W w, P) { return w[0] == "frame-relay" && w[1] == "map"; }, "frameRelayMap"},
        {[](W w, P) { return w[0] == "no" && w[1] == "frame" && w[2] == "map"; }, "noFrameRelayMap"},
        {[](W w, P p) { return w[0] == "no" && w[1] == "ip" && w[2] == "address" && p == "(config-subif)#"; },
         "noSubinterfaceAddress"},
        {[](W w, P p) { return w[0] == "ip" && w[1] == "address" && p == "(config-subif)#"; }, "subinterfaceAddress"},
        {[](W w, P) { return w[0] == "frame-relay" && w[1] == "interface-dlci"; }, "frameRelayInterfaceDlci"},
        {[](W w, P) { return w[0] == "access-list"; }, "accessList"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "access-group"; }, "accessGroup"},
        {[](W w, P) { return w[0] == "no" && w[1] == "ip" && w[2] == "access-group"; }, "noAccessGroup"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "access-list" && w[2] == "extended"; }, "namedAccessList"},
        {[](W w, P p) { return (w[0] == "permit" || w[0] == "deny") && p == "(config-ext-acl)#"; }, "namedAccessListEntry"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "nat" && (w[2] == "pool" || w[6] == "pool"); }, "natPool"},
        {[](W w, P p) { return w[0] == "ip" && w[1] == "nat" && p == "(config)#"; }, "natMapping"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "nat"; }, "natInterface"},
        {[](W w, P) { return w[0] == "no" && w[1] == "ip" && w[2] == "nat" && (w[3] == "pool" || w[7] == "pool"); },
         "noNatPool"},
        {[](W w, P p) { return w[0] == "no" && w[1] == "ip" && w[2] == "nat" && p == "(config)#"; }, "noNatMapping"},
        {[](W w, P) { return w[0] == "no" && w[1] == "ip" && w[2] == "nat"; }, "noNatInterface"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "route"; }, "ipRoute"},
        {[](W w, P) { return w[0] == "no" && w[1] == "access-list"; }, "noAccessList"},
        {[](W w, P) { return w[0] == "no" && w[1] == "ip" && w[2] == "address" && w[3] != "dhcp"; }, "noIpAddress"},
        {[](W w, P p) { return w[0] == "ipv6" && w[1] == "address" && p == "(config-if)#"; }, "ipv6Interface"},
        {[](W w, P p) { return w[0] == "ipv6" && w[1] == "ospf" && p == "(config-if)#"; }, "ipv6Interface"},
        {[](W w, P) { return w[0] == "ipv6" && w[1] == "router" && w[2] == "ospf"; }, "ipv6RouterMode"},
        {[](W w, P p) { return w[0] == "ipv6" && w[1] == "rip" && p == "(config-if)#"; }, "ipv6Interface"},
        {[](W w, P) { return w[0] == "ipv6" && w[1] == "router" && w[2] == "rip"; }, "ipv6RouterMode"},
        {[](W w, P p) { return (w[0] == "timers" || w[0] == "maximum-paths") && p == "(config-router)#"; }, "ipv6RipTimers"},
        {[](W w, P p) { return w[0] == "ipv6" && w[1] == "eigrp" && p == "(config-if)#"; }, "ipv6Interface"},
        {[](W w, P) { return w[0] == "ipv6" && w[1] == "router" && w[2] == "eigrp"; }, "ipv6RouterMode"},
        {[](W w, P p) { return w[0] == "router-id" && p == "(config-router)#"; }, "ipv6RouterProcess"},
        {[](W w, P p) { return w[0] == "no" && w[1] == "shutdown" && p == "(config-router)#"; }, "ipv6RouterProcess"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "dhcp" && w[2] == "pool"; }, "dhcpPoolMode"},
        {[](W w, P) { return w[0] == "service" && w[1] == "dhcp"; }, "dhcpPool"},
        {[](W w, P p) {
             return (w[0] == "domain-name" || w[0] == "dns-server" || w[0] == "network" || w[0] == "lease" ||
                     w[0] == "default-router") && p == "(config-dhcp)#";
         }, "dhcpPool"},
        {[](W w, P) { return w[0] == "ip" && w[1] == "address" && w[2] == "dhcp"; }, "ipAddressDhcp"},
        {[](W w, P) { return w[0] == "no" && w[1] == "ip" && w[2] == "address" && w[3] == "dhcp"; }, "noIpAddressDhcp"},
        {[](W w, P) { return w[0] == "clear" && w[1] == "ip" && w[2] == "dhcp" && w[3] == "binding"; }, "clearDhcpBinding"},
        {[](W w, P) { return w[0] == "debug" && w[1] == "ip" && w[2] == "rip"; }, "debugIp"},
        {[](W w, P) { return w[0] == "debug" && w[1] == "ip" && w[2] == "eigrp"; }, "debugIp"},
        {[](W w, P) {
             return w[0] == "neighbor" && (w[2] == "password" || w[2] == "remote-as" || w[2] == "peer-group" || w[2] == "weight");
         }, "bgpNeighbor"},
        {[](W w, P) { return w[0] == "neighbor" && w[2] == "shutdown"; }, "bgpNeighborShutdown"},
        {[](W w, P) { return w[0] == "clear" && w[1] == "ip" && w[2] == "bgp"; }, "clearIpBgp"},
        {[](W w, P) { return w[0] == "bgp" && w[1] == "default" && w[2] == "local-preference"; }, "bgpDefaultLocalPreference"},
        {[](W w, P) { return w[0] == "route-map"; }, "routeMap"},
        {[](W w, P) { return w[0] == "set" || w[0] == "match"; }, "routeMapClause"},
    };
    return rules;
}

std::string formerChoice(const Words& w, const std::string& prompt)
{
    for (const auto& r : formerRules())
        if (r.holds(w, prompt)) return r.handler;
    return {};
}

bool isPlaceholder(const std::string& word) { return !word.empty() && word[0] == '<'; }

struct PathChecker {
    const std::string* prompt = nullptr;
    int kind = 0;
    Words words;
    std::vector<std::string> failures;
    std::set<std::string> named;
    int paths = 0;

    void walk(const TreeRow& row, int level)
    {
        words[static_cast<std::size_t>(level)] = isPlaceholder(row.command) ? std::string() : row.command;
        if (!row.handler.empty()) named.insert(row.handler);
        bool endsHere = row.children.empty();
        for (const TreeRow* c : row.children) {
            if (c->command == "end_cmd") {
                endsHere = true;
                if (c->handler != row.handler) failures.push_back(where(level) + ": end_cmd names another handler");
            } else {
                walk(*c, level + 1);
            }
        }
        // A dispatched command has two words at least.
        if (endsHere && level >= 1) {
            ++paths;
            const std::string expected = formerChoice(words, *prompt);
            if (row.handler != expected)
                failures.push_back(where(level) + ": tree names '" + row.handler + "', the former rules pick '" + expected + "'");
        }
        words[static_cast<std::size_t>(level)].clear();
    }

    std::string where(int level) const
    {
        std::string out = std::to_string(kind) + " " + *prompt;
        for (int i = 0; i <= level; ++i) out += " " + (words[static_cast<std::size_t>(i)].empty() ? std::string("<>") : words[static_cast<std::size_t>(i)]);
        return out;
    }
};

class HandlerBinding : public InterpreterFixture {
protected:
    void SetUp() override
    {
        InterpreterFixture::SetUp();
        useShippedTree();
        installShow();     // the show folder provides its handlers
        installConfig();   // and so does the configuration folder (switching, IPv6, DHCP)
    }
};

// Every mode of every device kind that the shipped tree writes.
const std::pair<int, const char*> kModes[] = {
    {1, ">"}, {1, "#"}, {1, "(config)#"}, {1, "(config-if)#"}, {1, "(config-subif)#"}, {1, "(config-line)#"},
    {1, "(config-router)#"}, {1, "(config-route-map)#"}, {1, "(config-ext-acl)#"}, {1, "(config-dhcp)#"},
    {2, ">"}, {2, "#"}, {2, "(config)#"}, {2, "(config-if)#"}, {2, "(config-if-range)#"}, {2, "(config-line)#"},
    {2, "(vlan)#"}, {3, ":"}};

TEST_F(HandlerBinding, EveryCommandPathNamesTheHandlerTheFormerRulesPicked)
{
    PathChecker check;
    const auto& tree = commandTreeOf(lab());
    for (const auto& [kind, prompt] : kModes) {
        const std::string p = prompt;
        check.prompt = &p;
        check.kind = kind;
        for (const TreeRow* row : tree.modeRows(p, kind)) check.walk(*row, 0);
    }
    EXPECT_GT(check.paths, 0);
    for (const auto& f : check.failures) ADD_FAILURE() << f;
}

TEST_F(HandlerBinding, EveryNamedHandlerIsProvidedByCode)
{
    for (const auto& name : commandHandlerCatalog())
        EXPECT_NE(findCommandHandler(std::string(name)), nullptr) << name;
    const auto& tree = commandTreeOf(lab());
    std::set<std::string> named;
    for (const auto& [kind, prompt] : kModes) {
        TreeRows todo = tree.modeRows(prompt, kind);
        while (!todo.empty()) {
            const TreeRow* r = todo.back();
            todo.pop_back();
            if (!r->handler.empty()) named.insert(r->handler);
            for (const TreeRow* c : r->children) todo.push_back(c);
        }
    }
    EXPECT_FALSE(named.empty());
    for (const auto& n : named) EXPECT_NE(findCommandHandler(n), nullptr) << n;
}

} // namespace
} // namespace kestrun::test
