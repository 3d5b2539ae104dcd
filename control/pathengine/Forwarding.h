#pragma once
// A packet forwarded hop by hop through the routing tables, as the devices
// would: at each router it leaves by the best route for its destination
// (longest match, no other route tried), past the inbound list of the
// interface it arrived on and the outbound list of the one it leaves by,
// translated where address translation says; work stations and switches
// send what is not on their own segment to their default gateway. It dies
// after 255 hops. A round trip sends the reply back from the target to the
// request's source address.
#include "RouteTables.h"

#include <string>
#include <vector>

namespace kestrun {

// The hops a packet, IPv4 or IPv6, takes at most before it dies.
constexpr int kHopLimit = 255;

// One hop: the address of the interface the packet left by and of the one it
// arrived on. The hops are those the sender sees: a packet sent to an
// address a router translates arrives at the router's own interface, and
// what lies behind the translation is not shown.
struct Hop {
    std::string exitAddress, arrivalAddress;
};

struct Delivery {
    bool delivered = false;
    std::string device;       // where it was delivered
    std::string source;       // its source and destination as they arrived there
    std::string destination;
    std::vector<Hop> hops;
};

class Forwarder {
public:
    // `traffic` is the command the packets belong to ("ping", "traceroute",
    // "telnet"): the entries of the extended lists apply by it.
    Forwarder(const LabInterfaces& interfaces, const RouteTables& routes, std::string traffic);

    // A packet the device sends itself to the address; with no source given it
    // leaves with the address of the interface it leaves by (a work station's
    // or switch's own address).
    Delivery send(const std::string& device, const std::string& destination, std::string source = {});
    // The packet and its reply from the target back to the packet's source.
    // The verdict is the reply's; the hops are the request's.
    Delivery roundTrip(const std::string& device, const std::string& destination);

    // The address a switch or work station sends from; "" for a router.
    std::string hostAddress(const std::string& device) const;

private:
    struct Exit {
        const InterfaceRow* row = nullptr;  // none for a switch's management interface
        std::string nextHop;
    };
    // Where the device sends a packet for the address; none when it cannot.
    std::optional<Exit> exitFor(const std::string& device, const std::string& destination, bool transit) const;
    // The device across the exit's link that holds the next hop, with its
    // interface there (none for a switch's management interface).
    bool crossTo(const Exit& exit, const std::string& device, std::string& nextDevice,
                 const InterfaceRow*& arrival) const;
    bool owns(const std::string& device, const std::string& address) const;
    // The switch whose management address it is; "" for none.
    std::string switchHolding(const std::string& address) const;
    // The interface of a router across the exit's link that translates the
    // address of its network to an inside host; none when no router does.
    const InterfaceRow* translatingPeer(const InterfaceRow& exit, const std::string& address) const;
    bool listsPass(const InterfaceRow& row, bool inbound, const std::string& source,
                   const std::string& destination) const;
    // Address translation at a router: towards an inside host, and of an
    // inside host's source address on its way out (false when the packet
    // cannot leave that way).
    void translateInbound(const std::string& router, const InterfaceRow* arrival, std::string& destination) const;
    // The inside host a static mapping of the router gives the global
    // address (the list form names no host of its own); none without one.
    const NatMapping* staticMappingTo(const std::string& router, const std::string& global) const;
    bool translateOutbound(const std::string& router, const InterfaceRow* arrival, const InterfaceRow& exit,
                           std::string& source);

    const LabInterfaces& lab_;
    const PathTables& t_;
    const RouteTables& routes_;
    std::string traffic_;
    // Translations made by the packets of this command: the router, the
    // address given to the inside host and the host's own.
    struct Translation {
        std::string router, global, local;
    };
    std::vector<Translation> translations_;
};

} // namespace kestrun
