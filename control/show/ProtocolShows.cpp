// "show protocols" (every interface with its states) and "show ip protocols"
// (one block per routing protocol running on the router, over the
// interfaces that run it now; nothing on a router that does not route).
#include "RoutingProcesses.h"
#include "LineStates.h"
#include "RoutingRows.h"
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

#include <algorithm>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// The network of a row's address; none without a four-number address and mask.
std::optional<std::string> networkOfRow(const RoutingInterfaceRow& row)
{
    return row.ip && row.mask ? networkOf(*row.ip, *row.mask) : std::nullopt;
}

// RIP's timers: update, invalid, hold down and flush, the router's own when
// it was given them.
std::vector<std::string> ripTimers(Lab& lab, const std::string& device)
{
    auto timers = platform::text::split(variableValue(lab, "rip_timers", device).value_or(""), ' ');
    if (timers.size() != 4) timers = {"30", "180", "180", "240"};
    return timers;
}

// RIP's block: its update timers, version and key chain per interface.
std::string ripBlock(Lab& lab, const std::string& device)
{
    const auto rows = runningProtocolRows(lab, InterfaceTable::Router, RouterProtocol::Rip, device);
    if (rows.empty()) return {};
    const std::string word = variableValue(lab, "rip_version", device) == "2" ? "rip v2" : "rip";
    const auto timers = ripTimers(lab, device);
    std::string text = "Routing Protocol is " + word + kCr + "Sending updates every " + timers[0]
                       + " seconds, next due in 2 seconds" + kCr + "Invalid after " + timers[1] + " seconds, hold down "
                       + timers[2] + ", flushed after " + timers[3] + kCr
                       + "Outgoing update filter list for all interfaces is not set " + kCr
                       + "Incoming update filter list for all interfaces is not set " + kCr + "Redistributing:" + word
                       + kCr + "Default version control: send version 2, receive version 2 " + kCr
                       + "Interface  Send  Recv  Key-chain  ";
    for (const auto& row : rows) text += kCr + pad(row.name, 11) + " 2    " + " 2    " + "trees ";
    text += kCr + "Routing for Networks:";
    // A row without a four-number address has no network and gives no line.
    for (const auto& row : rows)
        if (auto network = networkOfRow(row)) text += kCr + *network;
    return text;
}

const char* const kFilterLines = "Outgoing update filter list for all interfaces is not set\r\n"
                                  "Incoming update filter list for all interfaces is not set";

// EIGRP's blocks, one per autonomous system its interfaces run in (in the
// order of their first interface): the process, metric weights and
// distances and the networks of its own interfaces; it has no update timers
// of its own to show.
std::string eigrpBlocks(Lab& lab, const std::string& device)
{
    const auto rows = runningProtocolRows(lab, InterfaceTable::Eigrp, RouterProtocol::Eigrp, device);
    const auto systems = eigrpInterfaceSystems(lab, device);
    // Whether the interface runs in the system.
    const auto runsIn = [&](const RoutingInterfaceRow& row, long long as) {
        return std::any_of(systems.begin(), systems.end(), [&](const EigrpInterfaceSystem& s) {
            return s.as == as && platform::text::iequals(s.interface, row.name);
        });
    };
    std::vector<long long> order;
    for (const auto& row : rows)
        for (const auto& s : systems)
            if (platform::text::iequals(s.interface, row.name) && std::find(order.begin(), order.end(), s.as) == order.end())
                order.push_back(s.as);
    std::string blocks;
    for (const long long as : order) {
        const std::string process = "eigrp " + std::to_string(as);
        std::string text = "Routing Protocol is \"" + process + "\"" + kCr + kFilterLines + kCr
                           + "Default networks flagged in outgoing updates" + kCr
                           + "Default networks accepted from incoming updates" + kCr
                           + "EIGRP metric weight K1=1, K2=0, K3=1, K4=0, K5=0" + kCr + "EIGRP maximum hopcount 100" + kCr
                           + "EIGRP maximum metric variance 1" + kCr + "Redistributing: " + process + kCr
                           + "Automatic network summarization is in effect" + kCr + "Maximum path: 4" + kCr
                           + "Routing for Networks:";
        for (const auto& row : rows)
            if (runsIn(row, as))
                if (auto network = networkOfRow(row)) text += kCr + *network;
        blocks += (blocks.empty() ? "" : kCr) + text + kCr + "Distance: internal 90 external 170";
    }
    return blocks;
}

// OSPF's block: process 1, its router ID, its areas by type and the network
// of each interface that runs it.
std::string ospfBlock(Lab& lab, const std::string& device)
{
    const auto rows = runningProtocolRows(lab, InterfaceTable::Ospf, RouterProtocol::Ospf, device);
    if (rows.empty()) return {};
    std::string text = "Routing Protocol is \"ospf 1\"" + kCr + kFilterLines;
    const auto routerId = ospfRouterId(lab, device);
    if (routerId && octetsOf(*routerId) && *routerId != "0.0.0.0") text += kCr + "Router ID " + *routerId;
    // Each area counts once, by the type its last interface row gives it.
    std::vector<std::pair<std::string, std::string>> areas;
    std::string networks;
    for (const auto& row : rows) {
        if (!row.area) continue;   // in no area: neither counted nor listed
        const std::string& area = *row.area;
        auto it = std::find_if(areas.begin(), areas.end(), [&](const auto& a) { return a.first == area; });
        if (it == areas.end()) areas.emplace_back(area, row.areaType);
        else it->second = row.areaType;
        // The network of the interface alone: a wildcard or an area beside it
        // would read as a statement that the configuration may not hold.
        if (const auto network = networkOfRow(row)) networks += kCr + *network;
    }
    const auto stub = std::count_if(areas.begin(), areas.end(),
                                    [](const auto& a) { return a.second == "S" || a.second == "T"; });
    text += kCr + "Number of areas in this router is " + std::to_string(areas.size()) + ". "
            + std::to_string(areas.size() - stub) + " normal " + std::to_string(stub) + " stub 0 nssa";
    return text + kCr + "Maximum path: 4" + kCr + "Routing for Networks:" + networks + kCr
           + "Distance: (default is 110)";
}

} // namespace

void writeProtocols(ShowRequest& r, ShowText& text)
{
    text.write("Global values:" + kCr + "Internet Protocol routing is enabled");
    const LineStates states(r.lab);
    const std::string& device = r.session.deviceName;
    const auto subinterfaces = subinterfacesOf(r.lab, device);
    const auto write = [&](const std::string& name, const std::string& line, const std::string& protocol) {
        text.write(name + " is " + states.shown(device, name, "line", line) + " , line protocol is "
                   + states.shown(device, name, "prot", protocol));
    };
    // Each interface, then its subinterfaces with their own states.
    for (const auto& row : interfaceDetails(r.lab, device)) {
        write(row.name, row.line, row.protocolState);
        for (const auto& sub : subinterfaces)
            if (platform::text::iequals(sub.parent, row.name)) write(row.name + "." + sub.number, sub.stored(), sub.stored());
    }
}

void writeIpProtocols(ShowRequest& r, ShowText& text)
{
    const std::string& device = r.session.deviceName;
    text.write(eigrpBlocks(r.lab, device));
    text.write(ripBlock(r.lab, device));
    text.write(ospfBlock(r.lab, device));
}

} // namespace kestrun::show
