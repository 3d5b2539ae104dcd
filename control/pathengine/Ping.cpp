#include "HopTests.h"
#include "Layer2Checks.h"
#include "LaterChecks.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

namespace {

constexpr const char* kCrLf = "\r\n";

bool isRouterConsole(const SessionState& s) { return s.deviceKind == 1; }

// The up interface of the origin router that holds the address, if any.
bool ownUpAddress(const PathTables& tables, const std::string& address, const std::string& origin)
{
    for (const auto& row : tables.routerInterfaces())
        if (row.ip == address && platform::text::iequals(row.device, origin) && row.ip != "UA" && row.up) return true;
    return false;
}

} // namespace

std::string deviceOfHostname(const PathTables& tables, const std::string& hostName)
{
    const auto* row = tables.variableRow("hostname");
    if (!row) return {};
    for (std::size_t i = 0; i < row->size(); ++i)
        if ((*row)[i] == hostName) return tables.deviceColumns()[i];
    return {};
}

std::string managementAddress(const PathTables& tables, const SessionState& session)
{
    if (session.deviceKind == 2)
        return tables.variable("FastEthernet1_ip_address", session.deviceName, true).value_or("");
    if (session.deviceKind == 3)
        for (const auto& row : tables.interfacesOf(ProtoTable::Router, session.deviceName)) return row.ip;
    return {};
}

namespace {

// The switch or work station that holds an address ("" when none does).
std::string hostHolding(const PathTables& tables, const std::string& address)
{
    if (const auto row = tables.interfaceByIp(ProtoTable::Router, address); row && tables.deviceKind(row->device) != 1)
        return row->device;
    if (const auto* management = tables.variableRow("FastEthernet1_ip_address"))
        for (std::size_t i = 0; i < management->size(); ++i)
            if ((*management)[i] == address) return tables.deviceColumns()[i];
    return {};
}

// The router addresses a host reaches over its cabling through switches
// (router subinterfaces on a trunk among them) in the host address's network.
std::vector<std::string> uplinkAddressesInNetwork(const PathTables& tables, const std::string& address)
{
    std::vector<std::string> out;
    const std::string host = hostHolding(tables, address);
    if (host.empty()) return out;
    for (const auto& uplink : tables.switchUplinks()) {
        if (!platform::text::iequals(uplink.subDevice, host)) continue;
        const auto row = tables.interfaceByIp(ProtoTable::Router, uplink.masterIp);
        if (!row || !platform::text::iequals(row->device, uplink.masterDevice)) continue;
        const auto hostNet = networkOf(address, row->mask);
        const auto routerNet = networkOf(row->ip, row->mask);
        if (hostNet && routerNet && *hostNet == *routerNet
            && std::find(out.begin(), out.end(), row->ip) == out.end())
            out.push_back(row->ip);
    }
    return out;
}

// Address and mask of the device holding an address on a switched LAN
// (an interface of a router or work station, or a switch's management
// interface), with whether that interface is up.
struct LanHolder {
    std::string device, address, mask;
    bool up = false;
};

std::optional<LanHolder> lanHolder(const PathTables& tables, const std::string& address)
{
    if (isNoAddress(address)) return std::nullopt;
    if (const auto row = tables.interfaceByIp(ProtoTable::Router, address))
        return LanHolder{row->device, row->ip, row->mask, row->up};
    if (const auto* management = tables.variableRow("FastEthernet1_ip_address"))
        for (std::size_t i = 0; i < management->size(); ++i)
            if ((*management)[i] == address) {
                const std::string& sw = tables.deviceColumns()[i];
                return LanHolder{sw, address, tables.variable("FastEthernet1_dec_mask", sw, true).value_or(""),
                                 tables.variable("FastEthernet1_shutdown", sw, true).value_or("") != "down"};
            }
    return std::nullopt;
}

bool sameNetworkUnder(const std::string& a, const std::string& b, const std::string& mask)
{
    const auto x = networkOf(a, mask), y = networkOf(b, mask);
    return x && y && *x == *y;
}

// Whether a switch or work station console reaches an address of another
// device on its own segment: both interfaces up, each address in the
// other's network, and the switched LAN joining the two.
bool segmentNeighbour(const PathTables& tables, const SessionState& s, const std::string& address)
{
    const auto target = lanHolder(tables, address);
    if (!target || !target->up || platform::text::iequals(target->device, s.deviceName)) return false;
    std::optional<InterfaceRow> own;
    LanHolder self;
    if (s.deviceKind == 2) {
        const std::string ip = tables.variable("FastEthernet1_ip_address", s.deviceName, true).value_or("");
        const auto held = lanHolder(tables, ip);
        if (!held || !platform::text::iequals(held->device, s.deviceName)) return false;
        self = *held;
    } else {
        const auto rows = tables.interfacesOf(ProtoTable::Router, s.deviceName);
        if (rows.empty()) return false;
        own = rows.front();
        self = LanHolder{s.deviceName, own->ip, own->mask, own->up};
    }
    if (!self.up || isNoAddress(self.address) || !sameNetworkUnder(self.address, address, self.mask)
        || !sameNetworkUnder(self.address, address, target->mask))
        return false;
    return own ? lanJoinsAddress(tables, *own, address) : managementJoinsAddress(tables, s.deviceName, address);
}

} // namespace

std::vector<std::string> segmentRouterAddresses(const PathTables& tables, const std::string& address,
                                                const std::string& startRouter)
{
    std::vector<std::string> out;
    auto masters = tables.segmentMasters(address);
    // Without a segment row (a host behind a trunk to router subinterfaces)
    // the routers its cabling reaches in its network stand for it.
    if (masters.empty()) masters = uplinkAddressesInNetwork(tables, address);
    for (const auto& master : masters) {
        const auto row = tables.interfaceByIp(ProtoTable::Router, master);
        const std::string router = row ? row->device : std::string();
        // A NAT router hides the hosts it translates: from outside they are
        // reached by their inside global addresses only.
        if (platform::text::iequals(router, startRouter) || !tables.natStatus(router)
            || !natTranslates(tables, router, {address}))
            out.push_back(master);
    }
    return out;
}

std::vector<std::string> switchUplinkRouters(const PathTables& tables, const std::string& device)
{
    std::vector<std::string> out;
    for (const auto& uplink : tables.switchUplinks())
        if (platform::text::iequals(uplink.subDevice, device)) out.push_back(uplink.masterDevice);
    return out;
}

Resolution resolveTarget(PathCommand& command, const std::string& word, const ReachTest& test,
                         const AfterStartRouter& afterStart)
{
    const PathTables& tables = command.tables;
    SessionState& s = command.session;
    bool reached = false;
    Resolution result;
    std::vector<std::string> candidates;
    if (word.find('.') != std::string::npos) {
        candidates.push_back(word);
    } else {
        const std::string device = deviceOfHostname(tables, word);
        if (tables.deviceKind(device) == 2) {
            const std::string a = tables.variable("FastEthernet1_ip_address", device, true).value_or("");
            if (a != "UA" && !a.empty()) candidates.push_back(a);
        } else if (!device.empty()) {
            for (const auto& row : tables.interfacesOf(ProtoTable::Router, device))
                if (!row.ip.empty() && row.ip != "UA") candidates.push_back(row.ip);
        }
    }
    for (const auto& candidate : candidates) {
        result.replyAddress = candidate;
        // A work station's address answers only while its interface is up.
        if (const auto held = tables.interfaceByIp(ProtoTable::Router, candidate);
            held && tables.deviceKind(held->device) == 3 && !held->up)
            continue;
        // A device on the console's own segment answers over the LAN alone,
        // whether or not a router serves the segment.
        if (!isRouterConsole(s) && segmentNeighbour(tables, s, candidate)) {
            reached = test(command, candidate, candidate, {});
            if (afterStart) afterStart(command, {}, reached);
            if (reached) break;
        }
        const auto starts =
            isRouterConsole(s) ? std::vector<std::string>{s.deviceName} : switchUplinkRouters(tables, s.deviceName);
        for (const auto& start : starts) {
            const auto standIns = segmentRouterAddresses(tables, candidate, start);
            if (standIns.empty()) {
                reached = test(command, candidate, candidate, start);
            } else {
                // A router address stands for the candidate only while up
                // switch ports join the two.
                for (const auto& address : standIns) {
                    const auto row = tables.interfaceByIp(ProtoTable::Router, address);
                    if (!row || !lanJoinsAddress(tables, *row, candidate)) continue;
                    if ((reached = test(command, address, candidate, start))) break;
                }
            }
            if (afterStart) afterStart(command, start, reached);
            if (reached) break;
        }
        if (reached) break;
    }
    result.reached = command.reached = reached;
    return result;
}

SearchRequest requestFrom(const PathCommand& command, const std::string& address, const std::string& candidate,
                          const std::string& start)
{
    SearchRequest r;
    r.destination = address;
    if (candidate != address) r.beyond = candidate;
    r.startDevice = start;
    r.originDevice = start;
    r.consoleKind = command.session.deviceKind;
    r.consoleDevice = command.session.deviceName;
    r.traffic = command.traffic;
    for (const auto& row : command.tables.interfacesOf(ProtoTable::Router, start))
        if (!row.ip.empty() && row.ip != "UA") r.destinationDevices.push_back(row.ip);
    return r;
}

std::string pingSuccessText(const std::string& address)
{
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to " + " "
           + address + " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf
           + "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
}

bool pingPath(PathCommand& command, const std::string& address, const std::string& candidate,
              const std::string& start)
{
    const PathTables& tables = command.tables;
    const SessionState& s = command.session;
    // A neighbour on the console's own segment was reached over the LAN alone.
    if (start.empty()) return true;
    // A router reaches its own up addresses (one standing for a host behind
    // it was joined to the host by the LAN before it was tried).
    if (isRouterConsole(s) && ownUpAddress(tables, address, start)) return true;
    if (isInsideGlobal(tables, address, start)) return true;
    const SearchRequest request = requestFrom(command, address, candidate, start);
    command.search.paths = PathLists{};
    sourceGateway(tables, s.deviceName, command.search);
    findPath(tables, request, command.search);
    return command.search.paths.anyPath();
}

std::string ping(PathCommand& command, const std::string& word)
{
    command.search.sourceAddress =
        isRouterConsole(command.session) ? std::string() : managementAddress(command.tables, command.session);
    const Resolution r = resolveTarget(command, word, [](PathCommand& c, const std::string& address,
                                                         const std::string& candidate, const std::string& start) {
        return pingPath(c, address, candidate, start);
    });
    if (r.reached) return pingSuccessText(r.replyAddress);
    return "Trying " + word + kCrLf + "% Destination unreachable; gateway or host down";
}

bool isReachable(const SessionState& session, const Lab& lab, const std::string& address)
{
    const std::string wanted = platform::text::trim(address);
    if (wanted.empty()) return false;
    try {
        const LabSnapshot tables(lab);
        SessionState asking = session;
        PathCommand command{asking, lab, tables};
        const bool reached =
            resolveTarget(command, wanted, [](PathCommand& c, const std::string& a, const std::string& candidate,
                                              const std::string& start) { return pingPath(c, a, candidate, start); })
                .reached;
        if (!reached) return false;
        // An address that interfaces hold is reached only while one of them is up.
        bool held = false;
        for (const auto& row : tables.routerInterfaces()) {
            if (row.ip != wanted) continue;
            if (row.up) return true;
            held = true;
        }
        return !held;
    } catch (const platform::db::DbError&) {
        return false;  // tables that cannot be read show no path
    }
}

} // namespace kestrun
