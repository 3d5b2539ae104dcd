// The spanning-tree shows of a switch: the plain form elects the root of
// VLAN 1 and prints the root and bridge blocks; the vlan form computes the
// tree of the VLAN typed and the summary form that of VLAN 1, and both print
// its port roles. None of them writes the lab.
#include "ShowSupport.h"
#include "TableShows.h"

#include "SpanningTree.h"
#include "Switching.h"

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
    const switching::SpanningTree tree = switching::computeSpanningTree(lab);
    const std::string root = tree.root();
    if (root.empty()) return;
    text.write("Root switch for vlans: " + std::string(device == root ? "1" : "none") + kCr
               + "Portfast bpdu-guard disabled for bridge." + kCr + "UplinkFast is disabled" + kCr + kCr
               + "Summary of connected spanning tree ports by vlan" + kCr
               + "Name      Blocking   Listening   Learning  Forwarding   STP Active");
    const std::string rule(66, '-');
    const long long active = tree.portsWithRole(device);
    const std::string counts = std::to_string(16 - active) + std::string(9, ' ') + "0           0         "
                               + pad(std::to_string(active), 13) + "16";
    text.write(rule);
    text.write("VLAN1     " + counts);
    text.write(rule);
    text.write("1 VLAN    " + counts);
}

} // namespace kestrun::show
