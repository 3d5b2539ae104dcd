// The spanning-tree shows of a switch: the vlan form computes the tree of
// the VLAN typed and prints its port roles; the plain form prints that of
// every VLAN the switch runs an instance of, in number order; the summary
// counts the roles in each of those trees. A VLAN without an active port of
// the switch has no instance. None of them writes the lab.
#include "ShowSupport.h"
#include "TableShows.h"

#include "SpanningTree.h"
#include "SpanningTreeSettings.h"
#include "SwitchingState.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

struct BridgeValues {
    long long priority = 0, hello = 0, maxAge = 0, forwardDelay = 0;
};

// The switch's settings of the VLAN, unset timers read as their standard
// values; `missing` stands in when the switch has no row.
BridgeValues bridgeValues(Lab& lab, const std::string& device, long long vlan, const BridgeValues& missing)
{
    const auto row = bridgeSettingsRow(lab, device, vlan);
    if (!row) return missing;
    return {row->priority.value_or(0), row->helloTime.value_or(2), row->maxAge.value_or(20), row->forwardTime.value_or(15)};
}

std::string timersLine(const char* hello, const BridgeValues& v)
{
    return std::string(hello) + std::to_string(v.hello) + " sec Max Age " + std::to_string(v.maxAge) + " sec Forward Delay "
           + std::to_string(v.forwardDelay) + " sec";
}

std::string portRow(Lab& lab, const std::string& device, const std::string& port, const char* role, const char* status)
{
    const long long priority = portPriorityOf(lab, device, port).value_or(kStartPortPriority);
    return port + "  " + role + status + "19    " + pad(std::to_string(priority), 10) + "P2p";
}

const char* const kPortHeader = "Interface        Role    Sts   Cost  Prio.Nbr  Type";

std::string noInstance(long long vlan)
{
    return "Spanning tree instance(s) for vlan " + std::to_string(vlan) + " does not exist.";
}

// The tree of one VLAN the switch runs an instance of: the root block, and on
// another switch than the root its bridge block; then its ports and their
// roles. The plain form (`everyBlock`) prints the bridge block on the root
// too, its root block saying "This bridge is the root" in place of a cost.
void writeInstance(Lab& lab, const std::string& device, long long vlan, const switching::LabSwitchPorts& switches,
                   ShowText& text, bool everyBlock)
{
    const switching::SpanningTree tree = switching::computeSpanningTree(
        lab, switching::scopeAround(lab, switching::spanningTreeScope(lab, vlan, switches), device));
    const std::string root = tree.root();
    if (root.empty()) return;
    // A switch without settings of a VLAN other than 1 has the settings it starts with.
    const BridgeValues defaults{switching::kDefaultBridgePriority, 2, 20, 15};
    const BridgeValues rootValues = bridgeValues(lab, root, vlan, defaults);
    const bool onRoot = device == root;
    text.write(switching::defaultVlanName(vlan) + kCr + "Spanning tree enabled protocol ieee" + kCr + "Root ID Priority "
               + std::to_string(rootValues.priority) + kCr + "Address " + switching::switchMac(lab, root) + kCr
               + (onRoot && everyBlock ? "This bridge is the root" : "Cost 19") + kCr + timersLine("Hello Time ", rootValues));
    if (onRoot && everyBlock)
        text.write("Bridge ID Priority " + std::to_string(rootValues.priority) + kCr + "Address "
                   + switching::switchMac(lab, root) + kCr + timersLine("Hello Time ", rootValues) + kCr + "Aging Time 300");
    if (onRoot) {
        text.write(kPortHeader);
        for (const auto& port : tree.designatedPorts(root)) text.write(portRow(lab, root, port, "Desg    ", "FWD   "));
        return;
    }
    const BridgeValues bridge = bridgeValues(lab, device, vlan, vlan == 1 ? BridgeValues{0, 2, 20, 15} : defaults);
    text.write("Bridge ID Priority " + std::to_string(bridge.priority) + kCr + "Address " + switching::switchMac(lab, device)
               + kCr + timersLine("Hello Time ", bridge) + kCr + "Aging Time 300");
    text.write(kPortHeader);
    for (const auto& port : tree.rootPorts(device)) text.write(portRow(lab, device, port, "RP      ", "FWD   "));
    for (const auto& port : tree.designatedPorts(device)) text.write(portRow(lab, device, port, "Desg    ", "FWD   "));
    for (const auto& port : tree.linkPorts(switching::spanningTreeNumber(lab, device)))
        if (!tree.hasRole(device, port)) text.write(portRow(lab, device, port, "NDP     ", "BLK   "));
}

} // namespace

void writeSpanningTree(ShowRequest& r, ShowText& text)
{
    const std::vector<long long> vlans = switching::spanningTreeInstances(r.lab, r.session.deviceName);
    if (vlans.empty()) {
        text.write("No spanning tree instance exists.");
        return;
    }
    // Every VLAN's tree spans the same switches and ports, read once.
    const switching::LabSwitchPorts switches = switching::labSwitchPorts(r.lab);
    for (long long vlan : vlans) writeInstance(r.lab, r.session.deviceName, vlan, switches, text, true);
}

void writeSpanningTreeVlan(ShowRequest& r, ShowText& text)
{
    const long long vlan = r.line.number("<VLAN_NUM>").value_or(1);
    if (!switching::runsInstance(r.lab, r.session.deviceName, vlan)) {
        text.write(noInstance(vlan));
        return;
    }
    writeInstance(r.lab, r.session.deviceName, vlan, switching::labSwitchPorts(r.lab), text, false);
}

void writeSpanningTreeSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    // VLAN 1 counts 16 ports; another VLAN the switch's ports that carry it.
    struct Row {
        long long vlan, blocking, forwarding, active;
    };
    std::vector<Row> rows;
    std::string rootOf;
    const std::vector<long long> vlans = switching::spanningTreeInstances(lab, device);
    const switching::LabSwitchPorts switches = vlans.empty() ? switching::LabSwitchPorts{} : switching::labSwitchPorts(lab);
    for (long long vlan : vlans) {
        const switching::VlanScope scope = switching::scopeAround(lab, switching::spanningTreeScope(lab, vlan, switches), device);
        const switching::SpanningTree tree = switching::computeSpanningTree(lab, scope);
        const long long forwarding = tree.portsWithRole(device);
        long long ports = 16;
        if (vlan != 1) {
            const std::string own = platform::text::lower(device);
            ports = static_cast<long long>(std::count_if(scope.ports.begin(), scope.ports.end(),
                                                         [&](const auto& p) { return p.first == own; }));
        }
        rows.push_back({vlan, ports - forwarding, forwarding, ports});
        if (device == tree.root()) rootOf += (rootOf.empty() ? "" : ", ") + std::to_string(vlan);
    }
    text.write("Root switch for vlans: " + (rootOf.empty() ? std::string("none") : rootOf) + kCr
               + "Portfast bpdu-guard disabled for bridge." + kCr + "UplinkFast is disabled" + kCr + kCr
               + "Summary of connected spanning tree ports by vlan" + kCr
               + "Name      Blocking   Listening   Learning  Forwarding   STP Active");
    const std::string rule(66, '-');
    const auto counts = [](const Row& row) {
        return std::to_string(row.blocking) + std::string(9, ' ') + "0           0         "
               + pad(std::to_string(row.forwarding), 13) + std::to_string(row.active);
    };
    Row total{0, 0, 0, 0};
    text.write(rule);
    for (const Row& row : rows) {
        text.write(pad("VLAN" + std::to_string(row.vlan), 10) + counts(row));
        total.blocking += row.blocking;
        total.forwarding += row.forwarding;
        total.active += row.active;
    }
    text.write(rule);
    text.write(pad(std::to_string(rows.size()) + " VLAN", 10) + counts(total));
}

} // namespace kestrun::show
