/*
 * Answers IPv6 ping and traceroute by walking a packet router by router through the lab's derived
 * tables, then walking the reply back. The commands normalise the typed address and share one
 * verdict from answerFor, which tries the loopback, then the router's own address, then a round
 * trip. A round trip is two runs of the same forwarding loop, the second aimed at the source
 * address the first one picked. Nothing is kept between calls, as the tables are fetched from the
 * lab for each verdict.
 */
#include "Ipv6Path.h"

#include "Forwarding.h"

#include "Ipv6Routes.h"
#include "Ipv6.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::text::iequals;

const char* const kCrLf = "\r\n";
const char* const kTimes = "1000 msec 8 msec 4 msec";

struct Ipv6Delivery {
    bool delivered = false;
    std::string device;  // where it was delivered
    std::vector<std::string> addresses;  // left by, entered by, ... (see findIpv6Path)
};

// Whether the router takes the packet as its own: it routes IPv6 and an
// interface of it that carries IPv6 holds the address.
bool owns(const Ipv6Tables& tables, const std::string& router, const std::string& address)
{
    // The address index keeps the first interface stored with an address, so when two routers hold
    // the same one, only the first counts as its owner.
    const Ipv6Interface* held = tables.holding(address);
    return held && held->carries && iequals(held->device, router) && tables.routing(router);
}

// A packet the router sends to the address, from the given source address or
// from the address of the interface it leaves by.
Ipv6Delivery send(const Ipv6Tables& tables, const std::string& router, const std::string& target, std::string source,
                  std::string& sentFrom)
{
    Ipv6Delivery d;
    std::string at = router;
    // The limit ends a packet caught in a routing loop. At hop 0 ownership is not tested, so the
    // packet has to leave the sending router before it can be delivered.
    for (int hop = 0; hop <= kHopLimit; ++hop) {
        if (hop > 0 && owns(tables, at, target)) {
            d.delivered = true;
            d.device = at;
            sentFrom = source;
            return d;
        }
        const Ipv6Route* route = tables.lookup(at, target);
        if (!route) return d;
        const Ipv6Interface* exit = nullptr;
        for (const Ipv6Interface* i : tables.interfacesOf(at))
            if (iequals(i->name, route->interfaceName)) exit = i;
        if (!exit) return d;
        // A connected route has no via, which means the target itself must sit on that link.
        const std::string nextHop = route->via.empty() ? target : route->via;
        // The next hop has to be an address some router holds across this link; otherwise the
        // packet is dropped here, even though a route matched.
        const Ipv6Interface* arrival = nullptr;
        for (const Ipv6Interface* peer : tables.peersOf(*exit))
            if (ipv6::normalAddress(peer->address) == ipv6::normalAddress(nextHop)) arrival = peer;
        if (!arrival) return d;
        // Set at the first hop only, when the caller gave no source. A reply passes its source in,
        // so it keeps the address that was pinged.
        if (source.empty()) source = exit->address;
        // Each hop adds two addresses: for A to B to C the list is A's exit, B's entry, B's exit,
        // C's entry.
        d.addresses.push_back(exit->address);
        d.addresses.push_back(arrival->address);
        at = arrival->device;
    }
    return d;
}

// The packet and its reply from the target's router back to its source.
Ipv6Delivery roundTrip(const Ipv6Tables& tables, const std::string& router, const std::string& target)
{
    std::string source;
    Ipv6Delivery request = send(tables, router, target, {}, source);
    if (!request.delivered) return request;
    // The reply starts at the router that took the request and heads for the request's source. Its
    // own hops are dropped, so the addresses returned describe the outward way, while delivered
    // now tells whether the reply arrived.
    std::string replyFrom;
    request.delivered = send(tables, request.device, source, target, replyFrom).delivered;
    return request;
}

bool isLoopback(const std::string& target)
{
    return target == "0000:0000:0000:0000:0000:0000:0000:0001" || target == "::1" || target == "0:0:0:0:0:0:0:1";
}

// Path means a full round trip succeeded; a request that arrives but whose reply is lost gives
// None.
enum class Answer { OwnAddress, Loopback, Path, None };

// The verdict of both commands: the router's own address (when it routes
// IPv6), a loopback form, or the addresses of a round trip.
Answer answerFor(const Lab& lab, const std::string& device, const std::string& target, std::vector<std::string>& path)
{
    // Tested before the tables are read, so the loopback answers even on a router that does not
    // route IPv6.
    if (isLoopback(target)) return Answer::Loopback;
    // This shared pointer has to stay in scope while tables and the interface pointers taken from
    // it are in use.
    const auto derived = derivedIpv6(lab);
    const Ipv6Tables& tables = derived->tables;
    const Ipv6Interface* held = tables.holding(target);
    if (held && iequals(held->device, device) && tables.routing(device)) return Answer::OwnAddress;
    const Ipv6Delivery delivery = roundTrip(tables, device, target);
    if (!delivery.delivered) return Answer::None;
    path = delivery.addresses;
    return Answer::Path;
}

} // namespace

std::vector<std::string> findIpv6Path(const Lab& lab, const std::string& startDevice, const std::string& target)
{
    // The verdict is dropped, so the list is also empty for the router's own address and for the
    // loopback.
    std::vector<std::string> path;
    answerFor(lab, startDevice, ipv6::normalAddress(target), path);
    return path;
}

bool pingIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    std::vector<std::string> path;
    return answerFor(lab, s.deviceName, ipv6::normalAddress(typedTarget), path) != Answer::None;
}

std::string pingIpv6Reply(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    const bool reached = pingIpv6(s, lab, typedTarget);
    const std::string expanded = ipv6::expandAddress(typedTarget);
    // Falls back to the text as typed when the address cannot be expanded, so the reply still
    // names a target.
    const std::string& target = expanded.empty() ? typedTarget : expanded;
    if (!reached) return "Trying " + target + kCrLf + "% Destination unreachable; gateway or host down";
    if (target == "::1" || target == "0000:0000:0000:0000:0000:0000:0000:0001" || target == "0:0:0:0:0:0:0:1")
        return std::string(kCrLf) + "64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms";
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to " + " " +
           target + " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf +
           "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
}

std::string tracerouteIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    const std::string shown = ipv6::expandAddress(typedTarget);
    std::vector<std::string> path;
    const Answer a = answerFor(lab, s.deviceName, ipv6::normalAddress(typedTarget), path);
    const std::string header = std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to ";
    if (a == Answer::OwnAddress || a == Answer::Loopback) return header + " " + shown + " " + kTimes;
    if (a == Answer::None) return {};
    std::string hops;
    for (std::size_t i = 0; i < path.size(); ++i)
        hops += kCrLf + std::to_string(i + 1) + " " + path[i] + " ," + kTimes;
    return header + shown + ", " + kTimes + " " + hops;
}

} // namespace kestrun
