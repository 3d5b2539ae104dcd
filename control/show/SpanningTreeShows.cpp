// The spanning-tree shows of a switch: the plain form elects the root of
// VLAN 1 and prints the root and bridge blocks; the vlan form computes the
// tree of the VLAN typed and prints its port roles; the summary form counts
// the roles in the tree of each VLAN the switch holds. None of them writes
// the lab.
#include "ShowSupport.h"
#include "TableShows.h"

#include "SpanningTree.h"
#include "Switching.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

struct BridgeValues {
    long long priority = 0, hello = 0, maxAge = 0, forwardDelay = 0;
};

// The switch's stp_info values of the VLAN, zero timers read as their
// defaults; `missing` stands in when the switch has no row.
BridgeValues bridgeValues(Lab& lab, const std::string& device, long long vlan, const BridgeValues& missing)
{
    auto row = lab.db().query("SELECT switch_priority, hello_time, max_age, forward_time FROM stp_info WHERE devname = ? "
                              "AND vlan_num = ? ORDER BY rowid LIMIT 1",
                              {device, vlan});
    if (row.eof()) return missing;
    const auto orDefault = [](long long v, long long d) { return v == 0 ? d : v; };
    return {row[0].toInt(), orDefault(row[1].toInt(), 2), orDefault(row[2].toInt(), 20), orDefault(row[3].toInt(), 15)};
}

std::string timersLine(const char* hello, const BridgeValues& v)
{
    return std::string(hello) + std::to_string(v.hello) + " sec Max Age " + std::to_string(v.maxAge) + " sec Forward Delay "
           + std::to_string(v.forwardDelay) + " sec";
}

std::string portRow(Lab& lab, const std::string& device, const std::string& port, const char* role, const char* status)
{
    auto priority = lab.db().scalar("SELECT port_priority FROM stp_portinfo WHERE devname = ? AND ports = ? ORDER BY rowid LIMIT 1",
                                    {device, port});
    const std::string prio = priority.isNull() ? std::string("128") : std::to_string(priority.toInt());
    return port + "  " + role + status + "19    " + pad(prio, 10) + "P2p";
}

const char* const kPortHeader = "Interface        Role    Sts   Cost  Prio.Nbr  Type";

} // namespace

void writeSpanningTree(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const switching::RootBridge root = switching::electRootBridge(lab);
    if (root.name.empty()) return;
    const bool isRoot = device == root.name;
    BridgeValues rootValues, bridge;
    std::string rootMac = root.mac, bridgeMac = root.mac;
    if (isRoot) {
        rootValues = bridge = bridgeValues(lab, root.name, 1, {});
    } else {
        rootValues = bridgeValues(lab, root.name, 1, {});
        bridge = bridgeValues(lab, device, 1, {});
        bridgeMac = switching::switchMac(lab, device);
    }
    std::string out = "VLAN0001" + kCr + "Spanning tree enabled protocol ieee" + kCr + "Root ID Priority "
                      + std::to_string(rootValues.priority) + kCr + "        Address " + rootMac + kCr;
    if (isRoot) out += "This bridge is the root" + kCr;
    out += timersLine("Hello time ", rootValues) + kCr + kCr + "Bridge ID Priority " + std::to_string(bridge.priority) + kCr
           + "        Address " + bridgeMac + kCr + kCr + timersLine("Hello time ", bridge);
    text.write(out);
    text.write("[output omitted for brevity]");
}

void writeSpanningTreeVlan(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long vlan = switching::wholeNumber(r.line.at(r.line.size() - 1)).value_or(1);
    if (!switching::vlanKnown(lab, device, vlan)) {
        text.write("Spanning tree instance(s) for vlan " + std::to_string(vlan) + " does not exist.");
        return;
    }
    const switching::SpanningTree tree = switching::computeSpanningTree(lab, switching::spanningTreeScope(lab, vlan));
    const std::string root = tree.root();
    if (root.empty()) return;
    // A switch without settings of a VLAN other than 1 has the settings it starts with.
    const BridgeValues defaults{switching::kDefaultBridgePriority, 2, 20, 15};
    const BridgeValues rootValues = bridgeValues(lab, root, vlan, defaults);
    text.write(switching::defaultVlanName(vlan) + kCr + "Spanning tree enabled protocol ieee" + kCr + "Root ID Priority "
               + std::to_string(rootValues.priority) + kCr + "Address " + switching::switchMac(lab, root) + kCr + "Cost 19"
               + kCr + timersLine("Hello Time ", rootValues));
    if (device == root) {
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

void writeSpanningTreeSummary(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const switching::SpanningTree vlan1 = switching::computeSpanningTree(lab);
    if (vlan1.root().empty()) return;
    // VLAN 1 counts 16 ports; another VLAN the switch's ports that carry it.
    struct Row {
        long long vlan, blocking, forwarding, active;
    };
    std::vector<Row> rows;
    std::string rootOf;
    const long long vlan1Active = vlan1.portsWithRole(device);
    rows.push_back({1, 16 - vlan1Active, vlan1Active, 16});
    if (device == vlan1.root()) rootOf = "1";
    for (auto held = lab.db().query("SELECT DISTINCT vlan_num FROM vlan_info WHERE vlan_num <> 1 ORDER BY vlan_num"); !held.eof();
         held.moveNext()) {
        const long long vlan = held[0].toInt();
        if (!switching::vlanKnown(lab, device, vlan)) continue;
        const switching::VlanScope scope = switching::spanningTreeScope(lab, vlan);
        const switching::SpanningTree tree = switching::computeSpanningTree(lab, scope);
        const std::string own = platform::text::lower(device);
        const auto ports = static_cast<long long>(std::count_if(scope.ports.begin(), scope.ports.end(),
                                                                [&](const auto& p) { return p.first == own; }));
        const long long active = tree.portsWithRole(device);
        rows.push_back({vlan, ports - active, active, ports});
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
