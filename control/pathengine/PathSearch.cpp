#include "SerialLink.h"
#include "PathSearch.h"

#include "HopTests.h"
#include "Layer2Checks.h"
#include "LaterChecks.h"
#include "text/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrun {

using platform::text::lower;

ProtoTable tableOfMark(const std::string& mark)
{
    if (mark == "r") return ProtoTable::Router;
    if (mark == "e") return ProtoTable::Eigrp;
    return ProtoTable::Ospf;
}

namespace {

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// OSPF area attributes of one side of a link. Values never read are empty and
// count as equal.
struct Area {
    std::string number, type;
    bool backbone = false;
};

bool normalOrStub(const std::string& type) { return type == "N" || type == "S"; }

// Whether a packet that entered a device in one area may leave it into another.
bool areaCrossingPermitted(const Area& arrival, const Area& onward, bool virtualLink)
{
    if (onward.number == arrival.number) return true;
    if (normalOrStub(arrival.type) && (normalOrStub(onward.type) || onward.type == "T") && arrival.backbone
        && onward.backbone)
        return true;
    return virtualLink && (!arrival.backbone || !onward.backbone);
}

// Where a hop starts: an addressed interface of a router, and the address
// the packet entered that router through ("" at the start of the search).
struct HopStart {
    std::string device;
    std::string entry;
};

// One call of the search. Each router on the way forwards by what it knows
// itself: a network on the far end of one of its links, its static routes,
// the routes a routing protocol it runs learns across links whose ends agree,
// and its default gateway; the first way that reaches the target is
// recorded. Everything a candidate, a hop or a router stage reads is a
// parameter or a local of that step: nothing of an earlier candidate or an
// earlier search stands in for the current one.
class Search {
public:
    Search(const PathTables& tables, const SearchRequest& request, SearchState& state)
        : t_(tables), req_(request), st_(state),
          destinationHeld_(tables.interfaceByIp(ProtoTable::Router, request.destination).has_value())
    {
    }

    void run()
    {
        for (const auto& row : t_.routerInterfaces())
            if (platform::text::iequals(row.device, req_.startDevice) && !row.ip.empty() && row.ip != "UA")
                startAddresses_.push_back(row.ip);
        if (!routerConsole() && req_.hopCurrent.empty() && req_.hopPrevious.empty()) {
            fromHost();
            return;
        }
        translated_ = natEnabled(t_, req_.startDevice, req_.consoleKind);
        if (translated_) {
            // A host behind a translating router reaches the router itself,
            // and leaves through one of its outside interfaces, carrying the
            // inside global address.
            if (answers({req_.startDevice, ""}, {}, {})) {
                branch_ = {req_.destination, req_.destination};
                record();
                return;
            }
            for (const auto& exit : natExits(t_, req_.startDevice, req_.consoleDevice)) {
                translatedSource_ = exit.globalAddress;
                if (fromStart(exit.interfaceAddress)) return;
            }
            return;
        }
        for (const std::string& candidate : candidates())
            if (fromStart(candidate)) return;
    }

    // The routes the start router forwards by, one per network, in the order
    // the search tries them: its connected networks, the static routes it can
    // follow, the networks its routing protocols learn (through the router
    // nearest to it that announces them), and its default route.
    std::vector<TableRoute> routes()
    {
        std::vector<TableRoute> out;
        std::set<std::string> listed;
        auto add = [&](const std::string& code, const std::string& address, const std::string& mask,
                       const std::string& via, const std::string& interfaceName) {
            const auto network = networkOf(address, mask);
            if (!network || !listed.insert(*network + "/" + mask).second) return;
            out.push_back({code, *network, mask, via, interfaceName});
        };
        const auto rows = t_.interfacesOf(ProtoTable::Router, req_.startDevice);
        for (const auto& row : rows) startAddresses_.push_back(row.ip);
        for (const auto& row : rows)
            if (!isNoAddress(row.ip) && !isUnassigned(row.ip) && row.up) add("C", row.ip, row.mask, {}, row.name);
        // The interface a static route leaves by: towards its next hop over a link that carries it.
        auto exitTowards = [&](const std::string& nextHop) -> const InterfaceRow* {
            if (isNoAddress(nextHop) || isUnassigned(nextHop)) return nullptr;
            for (const auto& row : rows)
                if (leadsTo(row, nextHop) && cross(row, nextHop, true)) return &row;
            return nullptr;
        };
        const auto statics = t_.staticRoutes(req_.startDevice);
        for (const auto& route : statics)
            if (!isDefaultRoute(route))
                if (const auto* exit = exitTowards(route.nextHop))
                    add("S", route.destination, route.mask, route.nextHop, exit->name);
        for (const char* protocol : {"r", "e", "o"}) {
            const ProtoTable table = tableOfMark(protocol);
            walkProtocol({req_.startDevice, ""}, protocol, {},
                         [&](const std::vector<WalkNode>& nodes, std::size_t n,
                             const std::vector<InterfaceRow>& routerRows) {
                             std::size_t first = n;
                             while (nodes[first].parent > 0) first = static_cast<std::size_t>(nodes[first].parent);
                             std::string exitName;
                             for (const auto& row : rows)
                                 if (row.ip == nodes[first].out) exitName = row.name;
                             for (const auto& row : routerRows)
                                 if (!isNoAddress(row.ip) && !isUnassigned(row.ip) && row.up
                                     && protocolOfAddress(t_, table, protocol, row.ip))
                                     add(protocol == std::string("r") ? "R" : protocol == std::string("e") ? "D" : "O",
                                         row.ip, row.mask, nodes[first].at.entry, exitName);
                             return Visit::Expand;
                         });
        }
        for (const auto& route : statics)
            if (isDefaultRoute(route))
                if (const auto* exit = exitTowards(route.nextHop)) {
                    out.push_back({"S*", "0.0.0.0", "0.0.0.0", route.nextHop, exit->name});
                    break;
                }
        return out;
    }

private:
    bool routerConsole() const { return req_.consoleKind == 1; }

    // The packet's source address as the lists see it: beyond a NAT router
    // the inside global address the host's packets are translated to.
    const std::string& source() const { return translatedSource_.empty() ? st_.sourceAddress : translatedSource_; }

    bool aclsPass(const std::string& address, AclDirection direction) const
    {
        // The packet is addressed to the host a router address stands for.
        const std::string& destination = req_.beyond.empty() ? req_.destination : req_.beyond;
        return listsPass(t_, address, destination, source(), direction, req_.traffic);
    }

    bool excluded(const std::string& address) const
    {
        return address == req_.hopCurrent || address == req_.hopPrevious;
    }

    // ---- the start ----------------------------------------------------------------

    // The start router's addressed, up interfaces, but for those the caller
    // excludes and, from the origin, those of paths already recorded.
    std::vector<std::string> candidates() const
    {
        std::vector<std::string> out;
        for (const auto& row : t_.routerInterfaces()) {
            if (!platform::text::iequals(row.device, req_.startDevice) || isNoAddress(row.ip) || !row.up) continue;
            if (excluded(row.ip)) continue;
            if (contains(st_.paths.hops, row.ip) && platform::text::iequals(req_.startDevice, req_.originDevice))
                continue;
            out.push_back(row.ip);
        }
        return out;
    }

    // From the start router through one of its interfaces.
    bool fromStart(const std::string& candidate)
    {
        if (routerConsole()) st_.sourceAddress = candidate;
        branch_.clear();
        routersSeen_.clear();
        routersSeen_.insert(lower(req_.startDevice));
        return route({req_.startDevice, ""}, candidate);
    }

    // The console is a work station or a switch: its packet enters the start
    // router through the interface facing it. A host with an address reaches
    // that interface on its own segment; anything beyond only through a
    // default gateway that is this very interface.
    void fromHost()
    {
        const auto facing = facingInterface();
        if (!facing || !hostUp()) return;
        branch_ = {facing->ip, facing->ip};
        // Without its gateway the host reaches the facing interface alone.
        if (facing->ip == req_.destination) {
            record(facing->device);
            return;
        }
        const std::string gateway = t_.variable("default_gateway", req_.consoleDevice, false).value_or("");
        if (gateway != facing->ip || !aclsPass(facing->ip, AclDirection::Inbound)) return;
        routersSeen_.clear();
        const std::string host = hostAddress();
        if (natEnabled(t_, req_.startDevice, req_.consoleKind) && natTranslates(t_, req_.startDevice, {host})) {
            // The router translates the host: the packet leaves by an outside
            // interface carrying the inside global address. What the host
            // reaches by the router's other interfaces it reaches
            // untranslated; it never leaves untranslated by an outside one.
            if (answers({facing->device, facing->ip}, facing->mask, {})) {
                record(facing->device);
                return;
            }
            routersSeen_.insert(lower(facing->device));
            for (const auto& exit : natExitsOf(t_, req_.startDevice, {host})) {
                if (exit.insideAddress != facing->ip) continue;
                translatedSource_ = exit.globalAddress;
                if (route({facing->device, facing->ip}, exit.interfaceAddress)) return;
            }
            translatedSource_.clear();
            for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.startDevice))
                if (row.natOutside) closedExits_.push_back(row.ip);
            routersSeen_.clear();
        }
        arrive({facing->device, facing->ip}, facing->mask);
    }

    // The start router's interface towards the console device: of the
    // uplinks the cabling gives, the first that is addressed, up, in the
    // host's network (one subinterface per VLAN on a trunk) and joined to the
    // host by up switch ports, read afresh from the router's own row.
    std::optional<InterfaceRow> facingInterface() const
    {
        const auto hostNet = networkOf(hostAddress(), hostMaskOf());
        if (!hostNet) return std::nullopt;
        for (const auto& uplink : t_.switchUplinks()) {
            if (!platform::text::iequals(uplink.subDevice, req_.consoleDevice)
                || !platform::text::iequals(uplink.masterDevice, req_.startDevice))
                continue;
            for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.startDevice)) {
                if (row.name != uplink.masterInterface || isNoAddress(row.ip) || !row.up) continue;
                const auto net = networkOf(row.ip, hostMaskOf());
                if (net && *net == *hostNet && lanJoins(t_, row, req_.consoleDevice)) return row;
            }
        }
        return std::nullopt;
    }

    std::string hostAddress() const
    {
        if (t_.deviceKind(req_.consoleDevice) == 2)
            return t_.variable("FastEthernet1_ip_address", req_.consoleDevice, false).value_or("");
        for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.consoleDevice)) return row.ip;
        return {};
    }

    std::string hostMaskOf() const
    {
        if (t_.deviceKind(req_.consoleDevice) == 2)
            return t_.variable("FastEthernet1_dec_mask", req_.consoleDevice, false).value_or("");
        for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.consoleDevice)) return row.mask;
        return {};
    }

    bool hostUp() const
    {
        if (t_.deviceKind(req_.consoleDevice) == 2)
            return t_.variable("FastEthernet1_shutdown", req_.consoleDevice, false).value_or("") != "down";
        for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.consoleDevice)) return row.up;
        return false;
    }

    // ---- links --------------------------------------------------------------------

    // Whether the link of an interface carries the packet: a serial link only
    // when both ends run the same encapsulation, frame relay moreover with the
    // same LMI type and a ready layer 2; a BRI only with a ready layer 2.
    bool linkReady(const InterfaceRow& row) const
    {
        if (row.name.find("Serial") != std::string::npos) {
            const auto own = t_.encapsulation(row.device, row.name);
            if (!own) return true;
            const std::string ownKind = serialEncapsulation(own->first);
            if (ownKind != serialEncapsulation(peerEncapsulation(t_, row.nextHopIp))) return false;
            if (ownKind == "framerelay") return row.l2Frame && own->second == peerLmiType(t_, row.nextHopIp);
            return true;
        }
        if (row.name.find("IsdnBri") != std::string::npos) return row.l2Isdn;
        return true;
    }

    // The interface and its far end lie in one network, each under its own mask.
    static bool sameLinkNetwork(const InterfaceRow& out)
    {
        const auto a = parseQuad(out.ip), m = parseQuad(out.mask);
        const auto b = parseQuad(out.nextHopIp), n = parseQuad(out.nextHopMask);
        return a && m && b && n && (*a & *m) == (*b & *n);
    }

    // An interface whose link is a switched LAN: no far address of its own,
    // cabled to a switch.
    bool onLan(const InterfaceRow& row) const
    {
        return isNoAddress(row.nextHopIp) && !isNoAddress(row.nextHopDevice) && t_.deviceKind(row.nextHopDevice) == 2;
    }

    static bool sameNetwork(const InterfaceRow& a, const InterfaceRow& b)
    {
        const auto x = parseQuad(a.ip), m = parseQuad(a.mask);
        const auto y = parseQuad(b.ip), n = parseQuad(b.mask);
        return x && m && y && n && (*x & *m) == (*y & *n);
    }

    // Whether the link of an interface may lead to an address: the far end
    // of a point-to-point link, or an address of the interface's network on
    // its switched LAN (whether a router holds it there, `cross` tells).
    bool leadsTo(const InterfaceRow& row, const std::string& address) const
    {
        if (row.nextHopIp == address) return true;
        if (!onLan(row)) return false;
        const auto a = parseQuad(address), own = parseQuad(row.ip), m = parseQuad(row.mask);
        return a && own && m && (*a & *m) == (*own & *m);
    }

    // The far ends of the interface's link (the point-to-point peer, the
    // routers of its switched LAN) whose routers hold a static translation of
    // the target, when the target lies in the link's network.
    std::vector<std::string> translatingPeers(const InterfaceRow& row) const
    {
        std::vector<std::string> out;
        const auto target = parseQuad(req_.destination), own = parseQuad(row.ip), mask = parseQuad(row.mask);
        if (!target || !own || !mask || (*target & *mask) != (*own & *mask)) return out;
        if (onLan(row)) {
            for (const auto& peer : lanRouters(t_, row))
                if (answersForGlobal(t_, peer.device, req_.destination)) out.push_back(peer.ip);
        } else if (!isNoAddress(row.nextHopIp) && answersForGlobal(t_, row.nextHopDevice, req_.destination)) {
            out.push_back(row.nextHopIp);
        }
        return out;
    }

    // The packet leaves a router through `out` and crosses its link to the
    // address `far`: both ends up and addressed in one network, the link
    // ready (on a switched LAN: up switch ports between the two), the lists
    // on both ends passing it. Returns the far end's interface row.
    std::optional<InterfaceRow> cross(const InterfaceRow& out, const std::string& far, bool fromOrigin) const
    {
        if (isNoAddress(out.ip) || isUnassigned(out.ip) || !out.up || excluded(out.ip) || contains(closedExits_, out.ip))
            return std::nullopt;
        if (isNoAddress(far) || isUnassigned(far) || excluded(far)) return std::nullopt;
        if (contains(startAddresses_, far) || contains(req_.destinationDevices, far)) return std::nullopt;
        const auto farRow = t_.interfaceByIp(ProtoTable::Router, far);
        if (!farRow || !farRow->up) return std::nullopt;
        if (far == out.nextHopIp) {
            if (!sameLinkNetwork(out) || !linkReady(out)) return std::nullopt;
        } else if (t_.deviceKind(farRow->device) != 1 || !sameNetwork(out, *farRow)
                   || !lanJoins(t_, out, farRow->device, farRow->name)) {
            return std::nullopt;
        }
        if (req_.routesOnly) return farRow;  // routes are learned whatever the lists filter
        // A router's own packets leave without its outbound lists.
        if (!(fromOrigin && routerConsole()) && !aclsPass(out.ip, AclDirection::Outbound)) return std::nullopt;
        if (!aclsPass(far, AclDirection::Inbound)) return std::nullopt;
        return farRow;
    }

    // The packet arrives at an address of a hop device: the address is the
    // target, or the device translates it to the target.
    bool arrivesAt(const std::string& address, const std::string& mask, const std::string& device) const
    {
        return arrivesAt(address, mask, device, natOutsideCheck(t_, device, req_.startDevice));
    }
    // The same with the device's translation asked once by the caller.
    bool arrivesAt(const std::string& address, const std::string& mask, const std::string& device,
                   const NatHop& nat) const
    {
        bool translated = true;
        if (nat.onHopDevice)
            translated = !address.empty() && address != "UA"
                         && natOutsideLocal(t_, address, mask, req_.destination, device,
                                            [this](const std::string& out, const std::string& host) {
                                                return req_.routesOnly
                                                       || listsPass(t_, out, host, source(), AclDirection::Outbound,
                                                                    req_.traffic);
                                            });
        const bool isTarget = address == req_.destination;
        return (translated && nat.onHopDevice) || (isTarget && !nat.onHopDevice && !nat.onStartDevice)
               || (isTarget && nat.noOutsideMap);
    }

    // The device answers for the target: through the address the packet
    // entered by, or another of its addressed interfaces that is up and, when
    // the packet came by a routing protocol, announced by it.
    bool answers(const HopStart& at, const std::string& entryMask, const std::string& protocol) const
    {
        return answers(at, entryMask, protocol, t_.interfacesOf(ProtoTable::Router, at.device));
    }
    // The same over the device's router rows, read once by the caller.
    bool answers(const HopStart& at, const std::string& entryMask, const std::string& protocol,
                 const std::vector<InterfaceRow>& rows) const
    {
        return reachesDestination(at, entryMask, protocol, rows)
               && (req_.beyond.empty() || aclsPass(req_.destination, AclDirection::Outbound));
    }
    bool reachesDestination(const HopStart& at, const std::string& entryMask, const std::string& protocol,
                            const std::vector<InterfaceRow>& rows) const
    {
        const NatHop nat = natOutsideCheck(t_, at.device, req_.startDevice);
        if (!at.entry.empty() && arrivesAt(at.entry, entryMask, at.device, nat)) return true;
        for (const auto& row : rows) {
            if (row.ip == at.entry || isNoAddress(row.ip) || isUnassigned(row.ip) || !row.up) continue;
            if (!arrivesAt(row.ip, row.mask, at.device, nat)) continue;
            if (protocol.empty() || protocolOfAddress(t_, tableOfMark(protocol), protocol, row.ip)) return true;
        }
        return false;
    }

    // The target is an address of the device (up or not).
    bool holdsTarget(const std::vector<InterfaceRow>& rows) const
    {
        for (const auto& row : rows)
            if (row.ip == req_.destination) return true;
        return false;
    }

    // ---- router stages ------------------------------------------------------------

    // The packet has entered a router: it is there, or the router forwards it.
    bool arrive(const HopStart& at, const std::string& entryMask)
    {
        const auto rows = t_.interfacesOf(ProtoTable::Router, at.device);
        if (answers(at, entryMask, {}, rows)) return record(at.device);
        if (holdsTarget(rows)) return false;  // its interface with the target is down
        if (!routersSeen_.insert(lower(at.device)).second) return false;
        return route(at, {}, rows);
    }

    // The ways a router forwards the packet, in order: the target on the far
    // end of one of its links, its static routes towards the target, the
    // routing protocols it runs, its default route, its default gateway. A
    // way that does not
    // reach the target gives way to the next. `only` limits the router's
    // outgoing interface (the candidate at the start).
    bool route(const HopStart& at, const std::string& only)
    {
        return route(at, only, t_.interfacesOf(ProtoTable::Router, at.device));
    }
    // The same over the router's rows, read once by the caller.
    bool route(const HopStart& at, const std::string& only, const std::vector<InterfaceRow>& rows)
    {
        const bool origin = at.entry.empty();
        auto usable = [&](const InterfaceRow& row) { return only.empty() || row.ip == only; };

        for (const auto& row : rows)
            if (usable(row) && leadsTo(row, req_.destination) && step(row, req_.destination, origin, "")) return true;
        // An address of a link's network that no interface holds: a router
        // across the link that translates it to an inside host receives it.
        if (!destinationHeld_)
            for (const auto& row : rows)
                if (usable(row))
                    for (const auto& far : translatingPeers(row))
                        if (step(row, far, origin, "")) return true;

        const auto statics = t_.staticRoutes(at.device);
        auto followStatic = [&](bool defaultRoutes) {
            for (const auto& staticRoute : statics) {
                if (isDefaultRoute(staticRoute) != defaultRoutes || !covers(staticRoute)) continue;
                for (const auto& row : rows)
                    if (usable(row) && leadsTo(row, staticRoute.nextHop)
                        && step(row, staticRoute.nextHop, origin, "sr"))
                        return true;
            }
            return false;
        };
        if (followStatic(false)) return true;

        for (const char* protocol : {"r", "e", "o"})
            if (protocolRoute(at, protocol, only)) return true;

        // The default route, when no other route matches.
        if (followStatic(true)) return true;

        const std::string gateway = t_.variable("default_gateway", at.device, true).value_or("");
        if (!isNoAddress(gateway) && !isUnassigned(gateway) && gateway != "<>")
            for (const auto& row : rows)
                if (usable(row) && leadsTo(row, gateway) && step(row, gateway, origin, "dr")) return true;
        return false;
    }

    // A route whose mask has no bits: it matches every destination.
    static bool isDefaultRoute(const StaticRoute& route) { return parseQuad(route.mask) == std::optional<std::uint32_t>(0); }

    // A static route's destination network holds the target.
    bool covers(const StaticRoute& route) const
    {
        if (isNoAddress(route.nextHop) || isUnassigned(route.nextHop)) return false;
        const auto target = networkOf(req_.destination, route.mask);
        const auto network = networkOf(route.destination, route.mask);
        return target && network && *target == *network;
    }

    // Over one link to the next router, which then answers or forwards.
    bool step(const InterfaceRow& out, const std::string& farAddress, bool origin, const char* mark)
    {
        const auto far = cross(out, farAddress, origin);
        if (!far) return false;
        branch_.push_back(out.ip);
        branch_.push_back(far->ip);
        mark_.push_back(mark);
        const bool reached = arrive({far->device, far->ip}, far->mask);
        branch_.resize(branch_.size() - 2);
        mark_.pop_back();
        return reached;
    }

    // ---- routing protocols -------------------------------------------------------

    // Two neighbours exchange a protocol's routes over a link when both ends
    // run it: in one EIGRP autonomous system, in one OSPF area.
    bool neighbours(const std::string& protocol, const InterfaceRow& near, const InterfaceRow& far) const
    {
        if (near.protocol != protocol || far.protocol != protocol) return false;
        if (protocol == "e") {
            const long a = eigrpAsOf(t_, near.device), b = eigrpAsOf(t_, far.device);
            return a == b;
        }
        if (protocol == "o") return near.areaNum == far.areaNum;
        return true;
    }

    // A router the protocol walk entered: where it entered, from which node
    // (-1 for the router walked from) and through which address of that node.
    struct WalkNode {
        HopStart at;
        std::string entryMask;
        int parent;
        std::string out;
    };
    // What the walk does after visiting a router: stop, leave its links
    // alone, or go on over them.
    enum class Visit { Stop, Prune, Expand };

    // The protocol's routes from the router: a breadth-first walk over the
    // links whose ends are neighbours in the protocol. `visit(nodes, n,
    // routerRows)` sees every router entered, nearest first; true when it
    // stopped the walk.
    template <class Visitor>
    bool walkProtocol(const HopStart& from, const std::string& protocol, const std::string& only, Visitor&& visit)
    {
        const ProtoTable table = tableOfMark(protocol);
        std::vector<WalkNode> nodes{{from, {}, -1, {}}};
        std::set<std::string> seen{lower(from.device)};
        for (std::size_t n = 0; n < nodes.size(); ++n) {
            const WalkNode node = nodes[n];
            const auto rows = t_.interfacesOf(table, node.at.device);
            if (n > 0) {
                const auto routerRows =
                    table == ProtoTable::Router ? rows : t_.interfacesOf(ProtoTable::Router, node.at.device);
                const Visit next = visit(nodes, n, routerRows);
                if (next == Visit::Stop) return true;
                if (next == Visit::Prune) continue;
            }
            Area arrival;
            bool arrivalKnown = false;
            if (protocol == "o" && !node.at.entry.empty())
                if (auto e = t_.interfaceByIp(table, node.at.entry); e && e->protocol == protocol) {
                    arrival = {e->areaNum, e->areaType, e->backbone};
                    arrivalKnown = true;
                }
            for (const auto& row : rows) {
                if (n == 0 && !only.empty() && row.ip != only) continue;
                if (row.protocol != protocol || isNoAddress(row.ip)) continue;
                if (arrivalKnown && !areaCrossingPermitted(arrival, {row.areaNum, row.areaType, row.backbone},
                                                           row.virtualLink))
                    continue;
                const auto own = table == ProtoTable::Router ? std::optional<InterfaceRow>(row)
                                                             : t_.interfaceByIp(ProtoTable::Router, row.ip);
                if (!own) continue;
                // The far end of a point-to-point link, or the routers of its switched LAN.
                std::vector<std::string> farAddresses;
                if (onLan(*own)) {
                    if (!isNoAddress(own->ip) && own->up)
                        for (const auto& peer : lanRouters(t_, *own))
                            if (sameNetwork(*own, peer)) farAddresses.push_back(peer.ip);
                } else if (!seen.count(lower(own->nextHopDevice))) {
                    farAddresses.push_back(own->nextHopIp);
                }
                for (const auto& farAddress : farAddresses) {
                    const auto farRouter = cross(*own, farAddress, n == 0 && from.entry.empty());
                    if (!farRouter || seen.count(lower(farRouter->device))) continue;
                    const auto far = t_.interfaceByIp(table, farRouter->ip);
                    if (!far || !neighbours(protocol, row, *far)) continue;
                    seen.insert(lower(farRouter->device));
                    nodes.push_back({{farRouter->device, farRouter->ip}, farRouter->mask, static_cast<int>(n), row.ip});
                }
            }
        }
        return false;
    }

    // Where the protocol's routes lead from the router, up to a router that
    // answers for the target on an interface announced in it.
    bool protocolRoute(const HopStart& from, const std::string& protocol, const std::string& only)
    {
        return walkProtocol(from, protocol, only,
                            [&](const std::vector<WalkNode>& nodes, std::size_t n,
                                const std::vector<InterfaceRow>& routerRows) {
                                if (answers(nodes[n].at, nodes[n].entryMask, protocol, routerRows)) {
                                    recordWalk(nodes, n, protocol);
                                    return Visit::Stop;
                                }
                                return holdsTarget(routerRows) ? Visit::Prune : Visit::Expand;
                            });
    }

    template <class Nodes>
    bool recordWalk(const Nodes& nodes, std::size_t last, const std::string& protocol)
    {
        std::vector<std::string> hops;
        for (int n = static_cast<int>(last); nodes[static_cast<std::size_t>(n)].parent >= 0;
             n = nodes[static_cast<std::size_t>(n)].parent) {
            hops.insert(hops.begin(), nodes[static_cast<std::size_t>(n)].at.entry);
            hops.insert(hops.begin(), nodes[static_cast<std::size_t>(n)].out);
        }
        const std::size_t before = branch_.size();
        branch_.insert(branch_.end(), hops.begin(), hops.end());
        mark_.push_back(protocol);
        record(nodes[last].at.device);
        branch_.resize(before);
        mark_.pop_back();
        return true;
    }

    // ---- recording ------------------------------------------------------------

    // Records the slice of the path being extended followed by the branch,
    // unless it is already recorded or loops back into the slice. Either way
    // the search ends.
    bool record(const std::string& = {})
    {
        // The way the path was found marks the search (a routing protocol
        // letter, "sr" or "dr") until the command's next source lookup.
        if (st_.hopProtocol.empty())
            for (const auto& m : mark_)
                if (!m.empty()) {
                    st_.hopProtocol = m;
                    st_.hopTable = tableOfMark(m);
                    break;
                }
        if (!branch_.empty()) {
            st_.nextHopAddress = branch_.back();
            if (auto row = t_.interfaceByIp(ProtoTable::Router, branch_.back())) st_.nextHopMask = row->mask;
        }
        auto& hops = st_.paths.hops;
        std::vector<std::string> path;
        for (int i = req_.pathBound; i < req_.hopIndex && i < static_cast<int>(hops.size()); ++i)
            if (hops[static_cast<std::size_t>(i)] != req_.destination) path.push_back(hops[static_cast<std::size_t>(i)]);
        for (const auto& b : branch_) path.push_back(b);

        if (known(path)) return true;
        for (int i = req_.pathBound; i < req_.hopIndex && i < static_cast<int>(hops.size()); ++i) {
            const auto& h = hops[static_cast<std::size_t>(i)];
            if (h != req_.destination && contains(branch_, h)) return true;
        }
        hops.pop_back();  // the empty entry that ends the list
        hops.insert(hops.end(), path.begin(), path.end());
        hops.push_back("");
        st_.paths.bounds.push_back(static_cast<int>(hops.size()) - 1);
        return true;
    }

    // The path stands in the hop list already, starting at an entry equal to
    // its first hop. The comparison stops at the end of the list.
    bool known(const std::vector<std::string>& path) const
    {
        const auto& hops = st_.paths.hops;
        if (path.size() < 2) return false;
        for (std::size_t i = 0; i + path.size() <= hops.size(); ++i)
            if (std::equal(path.begin(), path.end(), hops.begin() + static_cast<std::ptrdiff_t>(i))) return true;
        return false;
    }

    const PathTables& t_;
    const SearchRequest& req_;
    SearchState& st_;

    const bool destinationHeld_;  // an interface holds the destination address
    std::vector<std::string> startAddresses_;
    // The hops of the path under construction, in pairs: outgoing interface,
    // the address it reaches.
    std::vector<std::string> branch_;
    // How each step of the branch was chosen ("" a link to the target).
    std::vector<std::string> mark_;
    // Routers already routed from in this call: a loop of gateways or static
    // routes ends there.
    std::set<std::string> routersSeen_;
    bool translated_ = false;  // the candidates are the start router's translating outside interfaces
    std::string translatedSource_;
    // The start router's outside interfaces, closed to a translated host's untranslated packets.
    std::vector<std::string> closedExits_;
};

} // namespace

std::vector<TableRoute> routingTable(const PathTables& tables, const std::string& router)
{
    SearchRequest request;
    request.startDevice = request.originDevice = request.consoleDevice = router;
    request.routesOnly = true;
    SearchState state;
    return Search(tables, request, state).routes();
}

void findPath(const PathTables& tables, const SearchRequest& request, SearchState& state)
{
    Search(tables, request, state).run();
}

void sourceGateway(const PathTables& tables, const std::string& consoleDevice, SearchState& state)
{
    state.hopProtocol.clear();
    if (tables.deviceKind(consoleDevice) != 3) return;
    for (const auto& row : tables.interfacesOf(ProtoTable::Router, consoleDevice))
        if (row.name == "Ethernet0") {
            state.nextHopAddress = row.nextHopIp;
            break;
        }
    for (ProtoTable table : {ProtoTable::Router, ProtoTable::Ospf, ProtoTable::Eigrp}) {
        const auto row = tables.interfaceByIp(table, state.nextHopAddress);
        if (row && row->protocol != "d") {
            state.hopProtocol = row->protocol;
            state.hopTable = table;
            return;
        }
    }
}

} // namespace kestrun
