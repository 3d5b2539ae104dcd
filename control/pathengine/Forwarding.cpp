#include "Forwarding.h"

#include "LaterChecks.h"
#include "Layer2Checks.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::text::iequals;

bool inNetwork(const std::string& address, const std::string& ip, const std::string& mask)
{
    const auto a = ipv4::valueOf(address), i = ipv4::valueOf(ip), m = ipv4::valueOf(mask);
    return a && i && m && (*a & *m) == (*i & *m);
}

// Whether the address lies in the network of an interface (one without an address has none).
bool inNetwork(const std::string& address, const InterfaceRow& row)
{
    return row.ip && row.mask && inNetwork(address, *row.ip, *row.mask);
}

bool isAddress(const std::string& text) { return ipv4::valueOf(text).has_value(); }

} // namespace

Forwarder::Forwarder(const LabInterfaces& interfaces, const RouteTables& routes, std::string traffic)
    : lab_(interfaces), t_(interfaces.tables()), routes_(routes), traffic_(std::move(traffic))
{
}

std::string Forwarder::hostAddress(const std::string& device) const
{
    const auto kind = t_.deviceKind(device);
    if (kind == DeviceKind::Switch) return t_.variables().value("FastEthernet1_ip_address", device).value_or("");
    if (kind == DeviceKind::WorkStation)
        for (const InterfaceRow* row : lab_.of(device)) return row->ip.value_or("");
    return {};
}

bool Forwarder::owns(const std::string& device, const std::string& address) const
{
    if (t_.deviceKind(device) == DeviceKind::Switch)
        return hostAddress(device) == address
               && t_.variables().value("FastEthernet1_shutdown", device).value_or("") != "down";
    const InterfaceRow* row = lab_.ownRow(device, address);
    return row && lab_.state(*row).protocol;
}

std::optional<Forwarder::Exit> Forwarder::exitFor(const std::string& device, const std::string& destination,
                                                  bool transit) const
{
    const auto kind = t_.deviceKind(device);
    if (kind == DeviceKind::Router && routes_.routing(device)) {
        const auto address = ipv4::valueOf(destination);
        const Route* route = address ? routes_.lookup(device, *address) : nullptr;
        if (!route) return std::nullopt;
        const InterfaceRow* row = lab_.named(device, route->interfaceName);
        if (!row) return std::nullopt;
        return Exit{row, route->forwardTo.empty() ? destination : route->forwardTo};
    }
    // A device that does not route reaches its own segments, and through its
    // default gateway what lies beyond; it forwards nobody else's packets.
    if (transit) return std::nullopt;
    const std::string gateway = t_.variables().value("default_gateway", device).value_or("");
    if (kind == DeviceKind::Switch) {
        const std::string own = hostAddress(device);
        const std::string mask = t_.variables().value("FastEthernet1_dec_mask", device).value_or("");
        if (inNetwork(destination, own, mask)) return Exit{nullptr, destination};
        if (isAddress(gateway) && inNetwork(gateway, own, mask)) return Exit{nullptr, gateway};
        return std::nullopt;
    }
    for (const InterfaceRow* row : lab_.of(device))
        if (lab_.carries(*row) && inNetwork(destination, *row)) return Exit{row, destination};
    if (isAddress(gateway))
        for (const InterfaceRow* row : lab_.of(device))
            if (lab_.carries(*row) && inNetwork(gateway, *row)) return Exit{row, gateway};
    return std::nullopt;
}

std::string Forwarder::switchHolding(const std::string& address) const
{
    return t_.variables().deviceWhere("FastEthernet1_ip_address", address).value_or("");
}

const InterfaceRow* Forwarder::translatingPeer(const InterfaceRow& exit, const std::string& address) const
{
    if (!inNetwork(address, exit) || !exit.farEnd) return nullptr;
    std::vector<const InterfaceRow*> peers;
    if (t_.deviceKind(exit.farEnd->device) == DeviceKind::Switch) {
        for (const auto& peer : lanRouters(t_, exit)) peers.push_back(lab_.named(peer.device, peer.name));
    } else {
        peers.push_back(lab_.named(exit.farEnd->device, exit.farEnd->interface));
    }
    for (const InterfaceRow* peer : peers) {
        if (!peer || !lab_.carries(*peer) || !t_.natTables().configured(peer->device)) continue;
        for (const auto& made : translations_)
            if (iequals(made.router, peer->device) && made.global == address) return peer;
        for (const auto* mapping : t_.natTables().mappingsOf(peer->device))
            if (mapping->insideGlobal == address && isAddress(mapping->insideLocal) && !mapping->overloadRule())
                return peer;
    }
    return nullptr;
}

bool Forwarder::crossTo(const Exit& exit, const std::string& device, std::string& nextDevice,
                        const InterfaceRow*& arrival) const
{
    arrival = lab_.holding(exit.nextHop);
    if (arrival) {
        if (!lab_.carries(*arrival) || iequals(arrival->device, device)) return false;
        nextDevice = arrival->device;
    } else if (nextDevice = switchHolding(exit.nextHop); !nextDevice.empty()) {
        if (!owns(nextDevice, exit.nextHop)) return false;
    } else {
        // An address no interface holds: a router across the link that
        // translates it to an inside host takes the packet.
        arrival = exit.row ? translatingPeer(*exit.row, exit.nextHop) : nullptr;
        if (!arrival) return false;
        nextDevice = arrival->device;
        return true;
    }
    if (!exit.row) return managementJoinsAddress(t_, device, exit.nextHop);
    // Each end lies in the other's network, under its own mask.
    if (!inNetwork(exit.nextHop, *exit.row) || (arrival && !inNetwork(exit.row->ip.value_or(""), *arrival)))
        return false;
    const auto& cable = lab_.cableOf(*exit.row);
    if (!cable) return false;
    if (t_.deviceKind(cable->device) == DeviceKind::Switch) return lanJoinsAddress(t_, *exit.row, exit.nextHop);
    // A point-to-point link: the far end of the cable (the parent's for a
    // subinterface), there the cabled port or one of its subinterfaces.
    return arrival && iequals(arrival->device, cable->device)
           && (LabInterfaces::atCableEnd(*arrival, *cable) || exit.row->name.find('.') != std::string::npos);
}

bool Forwarder::listsPass(const InterfaceRow& row, bool inbound, const std::string& source,
                          const std::string& destination) const
{
    return kestrun::listsPass(t_, row, inbound ? AclDirection::Inbound : AclDirection::Outbound, source, destination,
                              traffic_);
}

void Forwarder::translateInbound(const std::string& router, const InterfaceRow* arrival, std::string& destination) const
{
    if (!arrival || !arrival->natOutside || !t_.natTables().configured(router)) return;
    for (const auto& made : translations_)
        if (iequals(made.router, router) && made.global == destination) {
            destination = made.local;
            return;
        }
    // A mapping made by the list form names no host of its own: the router
    // answers on an address its hosts go out overloaded onto, unless a packet
    // of this command was translated to it.
    if (const NatMapping* mapping = staticMappingTo(router, destination)) destination = mapping->insideLocal;
}

const NatMapping* Forwarder::staticMappingTo(const std::string& router, const std::string& global) const
{
    for (const auto* mapping : t_.natTables().mappingsOf(router))
        if (mapping->insideGlobal == global && isAddress(mapping->insideLocal) && !mapping->overloadRule())
            return mapping;
    return nullptr;
}

bool Forwarder::translateOutbound(const std::string& router, const InterfaceRow* arrival, const InterfaceRow& exit,
                                  std::string& source)
{
    if (!arrival || !arrival->natInside || !exit.natOutside || !t_.natTables().configured(router)) return true;
    for (const auto& way : natExitsOf(t_, router, {source}))
        if (way.interfaceAddress == exit.ip) {
            translations_.push_back({router, way.globalAddress, source});
            source = way.globalAddress;
            return true;
        }
    // A host the router translates never leaves untranslated by an outside interface.
    return !natTranslates(t_, router, {source});
}

Delivery Forwarder::send(const std::string& device, const std::string& destination, std::string source)
{
    Delivery d;
    std::string at = device, target = destination;
    const InterfaceRow* arrival = nullptr;
    bool transit = false;
    const bool fromHost = t_.deviceKind(device) != DeviceKind::Router;
    // Once a router has translated the destination to an inside host, the
    // hops behind it are not the sender's to see.
    bool behindTranslation = false;
    for (int hop = 0; hop <= kHopLimit; ++hop) {
        const bool router = t_.deviceKind(at) == DeviceKind::Router;
        if (router && transit) {
            const std::string sentTo = target;
            translateInbound(at, arrival, target);
            behindTranslation = behindTranslation || target != sentTo;
        }
        // A router answers for the static inside global addresses it
        // translates, as for its own.
        const bool ownGlobal = router && !transit && t_.natTables().configured(at) && staticMappingTo(at, target);
        if (owns(at, target) || ownGlobal) {
            d.delivered = true;
            d.device = at;
            d.source = source;
            d.destination = target;
            return d;
        }
        const auto exit = exitFor(at, target, transit);
        if (!exit) return d;
        const std::string exitAddress = exit->row ? exit->row->ip.value_or("") : hostAddress(at);
        if (source.empty()) source = fromHost ? hostAddress(at) : exitAddress;
        // A router's own packets leave untranslated and without its outbound lists.
        if (router && transit
            && (!translateOutbound(at, arrival, *exit->row, source) || !listsPass(*exit->row, false, source, target)))
            return d;
        std::string next;
        const InterfaceRow* nextArrival = nullptr;
        if (!crossTo(*exit, at, next, nextArrival)) return d;
        // A translated address arrives at the translating router's own interface.
        const std::string arrivalAddress = nextArrival && nextArrival->ip ? *nextArrival->ip : exit->nextHop;
        if (!behindTranslation) d.hops.push_back({exitAddress, arrivalAddress});
        if (nextArrival && t_.deviceKind(next) == DeviceKind::Router && !listsPass(*nextArrival, true, source, target)) return d;
        at = next;
        arrival = nextArrival;
        transit = true;
    }
    return d;
}

Delivery Forwarder::roundTrip(const std::string& device, const std::string& destination)
{
    Delivery request = send(device, destination);
    if (!request.delivered || request.hops.empty()) return request;
    // The reply must come back to the sender, from the address the request
    // was sent to (a reply to a translated address another device holds
    // ends there).
    const Delivery reply = send(request.device, request.source, request.destination);
    request.delivered = reply.delivered && iequals(reply.device, device) && reply.source == destination;
    return request;
}

} // namespace kestrun
