#include "HopTests.h"
#include "PathCommands.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun {

namespace {

constexpr const char* kCrLf = "\r\n";
constexpr const char* kHopTiming = "1000 msec 8 msec 4 msec";

std::string traceGroup(const std::string& address, const std::string& timing)
{
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to " + " " + address + " "
           + timing;
}

// The chosen path: the first and last index of its entries in the hop list.
struct Chosen {
    int first = 0, last = 0;
};

// The recorded path of lowest metric: the metrics of its outgoing interfaces
// (every second entry) summed, all read from one table: the hop protocol's,
// or the router table when the search ran on a marker. An entry without a row
// adds nothing; on equal sums the earlier path stays.
Chosen lowestMetricPath(const PathTables& tables, const SearchState& search)
{
    const auto& hops = search.paths.hops;
    const auto& bounds = search.paths.bounds;
    Chosen chosen;
    if (hops.size() <= 1) return chosen;
    const bool protocol = search.hopProtocol == "o" || search.hopProtocol == "r" || search.hopProtocol == "e";
    const ProtoTable table = protocol ? search.hopTable : ProtoTable::Router;
    long best = 0;
    for (std::size_t k = 1; k < bounds.size(); ++k) {
        long sum = 0;
        for (int i = bounds[k - 1]; i < bounds[k]; i += 2)
            if (auto row = tables.interfaceByIp(table, hops[static_cast<std::size_t>(i)])) sum += row->metric;
        if (k == 1 || sum < best) {
            best = sum;
            chosen = {bounds[k - 1], bounds[k] - 1};
        }
    }
    return chosen;
}

// Collects every path to the address and writes the hops of the lowest-metric
// one; empty when no path exists. `direct` tells that the address is an up
// interface of the start router itself.
std::string tracerouteHops(PathCommand& command, const std::string& address, const std::string& typed,
                           const std::string& start, bool& direct)
{
    const PathTables& tables = command.tables;
    // A neighbour on the console's own segment: one hop over the LAN.
    if (start.empty()) {
        direct = true;
        return traceGroup(typed, kHopTiming);
    }
    for (const auto& row : tables.routerInterfaces())
        if (row.ip == address && platform::text::iequals(row.device, start) && row.ip != "UA" && row.up) {
            // A host reaches its router's addresses on its own segment or through its gateway.
            if (command.session.deviceKind != 1 && !pingPath(command, address, typed, start)) return {};
            direct = true;
            return traceGroup(typed, kHopTiming);
        }
    SearchRequest request = requestFrom(command, address, start);
    auto& paths = command.search.paths;
    paths = PathLists{};
    sourceGateway(tables, command.session.deviceName, command.search);
    findPath(tables, request, command.search);

    // Again from every hop of every path found, with the hops already used
    // excluded; paths found meanwhile are walked as well.
    for (std::size_t k = 1; k < paths.bounds.size(); ++k) {
        const int from = paths.bounds[k - 1];
        for (int i = paths.bounds[k] - 2; i >= from && i >= 0; i -= 2) {
            const std::string hop = paths.hops[static_cast<std::size_t>(i)];
            if (hop == address) continue;
            const std::string next = paths.hops[static_cast<std::size_t>(i) + 1];
            const auto nextRow = tables.interfaceByIp(ProtoTable::Router, next);
            if (!nextRow) continue;
            SearchRequest again = request;
            again.pathBound = from;
            again.hopIndex = i;
            again.hopCurrent = hop;
            again.hopPrevious.clear();
            if (i > from && i > 0 && paths.hops[static_cast<std::size_t>(i) - 1] != address)
                again.hopPrevious = paths.hops[static_cast<std::size_t>(i) - 1];
            again.startDevice = nextRow->nextHopDevice;
            findPath(tables, again, command.search);
        }
    }
    const Chosen chosen = lowestMetricPath(tables, command.search);
    if (chosen.last < 1) return {};
    std::string text;
    // A host's path enters its gateway by the gateway's own address, which
    // is one hop however often the path names it.
    const std::string* previous = nullptr;
    for (int i = chosen.first; i <= chosen.last; ++i) {
        const std::string& hop = paths.hops[static_cast<std::size_t>(i)];
        if (!hop.empty() && !(previous && *previous == hop)) text += traceGroup(hop, std::string(kHopTiming) + " ");
        previous = &hop;
    }
    if (paths.hops[static_cast<std::size_t>(chosen.last)] != address) text += traceGroup(address, kHopTiming);
    if (typed != address) text += traceGroup(typed, kHopTiming);
    return text;
}

} // namespace

std::string traceroute(PathCommand& command, const std::string& word)
{
    command.traffic = "traceroute";
    const PathTables& tables = command.tables;
    const bool viaGateway = command.session.deviceKind != 1;
    command.search.sourceAddress = viaGateway ? managementAddress(tables, command.session) : std::string();
    bool direct = false;
    std::string reply;
    const Resolution r = resolveTarget(
        command, word,
        [&](PathCommand& c, const std::string& address, const std::string& candidate, const std::string& start) {
            direct = false;
            reply = tracerouteHops(c, address, candidate, start, direct);
            return !reply.empty();
        },
        [&](PathCommand&, const std::string& start, bool reached) {
            if (!reached || !viaGateway || direct) return;
            // From a switch or work station: the ping of the gateway router
            // first, the uplink of this device that is its default gateway
            // (or else its first addressed one), never an unassigned one.
            const std::string own =
                tables.variable("default_gateway", command.session.deviceName, false).value_or("");
            std::string gateway;
            for (const auto& uplink : tables.switchUplinks()) {
                if (!platform::text::iequals(uplink.masterDevice, start)
                    || !platform::text::iequals(uplink.subDevice, command.session.deviceName)
                    || isNoAddress(uplink.masterIp))
                    continue;
                if (gateway.empty() || uplink.masterIp == own) gateway = uplink.masterIp;
                if (gateway == own) break;
            }
            reply = pingSuccessText(gateway) + kCrLf + kCrLf + reply + kCrLf;
        });
    if (r.reached) return reply;
    return std::string(kCrLf) + "Trying " + word + kCrLf + "% Destination unreachable; gateway or host down";
}

} // namespace kestrun
