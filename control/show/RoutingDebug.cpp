// "debug ip rip" and "debug ip eigrp": the text a router's debugging would
// print for one round of updates, computed once from the interface tables by
// looking one, two and three routers away. No protocol runs and nothing is
// switched on: the command only answers.
#include "RoutingDebug.h"
#include "RoutingRows.h"
#include "ShowSupport.h"
#include "ShowText.h"

#include "text/Text.h"

#include <cmath>
#include <set>

namespace kestrun::show {

namespace {

using Row = RoutingInterfaceRow;

// The device and the interface at the far end of a row's cable; "" without one.
std::string farDevice(const Row& row) { return row.farEnd ? row.farEnd->device : std::string(); }
std::string farInterface(const Row& row) { return row.farEnd ? row.farEnd->interface : std::string(); }

// The rows of one interface table, read once, looked up by router or address.
class InterfaceRows {
public:
    // The whole table is read here, so the later lookups for one command all see the same rows.
    InterfaceRows(const Lab& lab, InterfaceTable table) : rows_(interfaceTableRows(lab, table)) {}

    // The rows of one router (its name compared without letter case), in table order.
    std::vector<Row> of(const std::string& device) const
    {
        std::vector<Row> out;
        // An empty name matches no row, so the far device of an interface without a cable can be
        // passed in directly and gives an empty list.
        for (const Row& row : rows_)
            if (!device.empty() && platform::text::iequals(row.device, device)) out.push_back(row);
        return out;
    }
    // The first row (table order) that holds the address.
    std::optional<Row> byAddress(const std::string& ip) const
    {
        // The search covers the rows of every router in the table; an address held twice gives the
        // row listed first, whichever router it belongs to.
        for (const Row& row : rows_)
            if (row.ip && platform::text::iequals(*row.ip, ip)) return row;
        return std::nullopt;
    }
    // The status of the interface that holds the address (false without one).
    bool addressUp(const std::string& address) const
    {
        const auto row = byAddress(address);
        return row && row->up;
    }

private:
    std::vector<Row> rows_;
};

// The network of an address, "" without address or mask or when either is not four numbers.
std::string net(const std::optional<std::string>& address, const std::optional<std::string>& mask)
{
    // The empty string stands for "no network", so callers test for it before they print a line.
    return address && mask ? networkOf(*address, *mask).value_or("") : std::string();
}

// ---- RIP ----

class RipDebug {
public:
    RipDebug(const Lab& lab, const std::string& device) : device_(device), rows_(lab, InterfaceTable::Router) {}

    void write(ShowText& text) const
    {
        text.write("RIP protocol debugging is on");
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != RouterProtocol::Rip || !x.farEnd || !x.nextHopIp) continue;
            text.write("RIP: received v1 update from " + *x.nextHopIp + " on " + x.name);
            // The "received" line above stays even when the far address is down; only the networks
            // learned over the link are left out.
            if (!rows_.addressUp(*x.nextHopIp)) continue;
            // Interfaces of the neighbour that are cabled back to this router are skipped, so the
            // shared link is not listed as a learned network. An interface without a cable, such
            // as a loopback, passes the test and is listed.
            for (const Row& y : rows_.of(x.farEnd->device))
                if (y.protocol == RouterProtocol::Rip && !isDevice(farDevice(y)) && y.up && y.ip)
                    if (const std::string n = net(y.ip, y.mask); !n.empty()) text.write("      " + n + " in 1 hops");
        }
        text.write(sending());
    }

private:
    static std::string networkLine(const std::string& network, int metric)
    {
        return "      network " + network + ", metric " + std::to_string(metric) + kCrLf;
    }

    bool isDevice(const std::string& name) const { return platform::text::iequals(name, device_); }

    // Builds one update per running interface that is up and has an address. The walk goes from
    // the link to the neighbour, over the neighbour's first other interface to a second router,
    // and from there to a third. Where the first or second step finds no next-hop address, farHops
    // writes the update instead; where another check fails, the walk stops and what was already
    // written stays.
    std::string sending() const
    {
        std::string out;
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != RouterProtocol::Rip || !x.up || !x.ip) continue;
            out += "RIP: sending v1 update to 255.255.255.255 via " + x.name + "(" + *x.ip + ")" + kCrLf;
            // The row is looked up again by address, so the mask and next hop used below come from
            // the first table row holding that address.
            const auto own = rows_.byAddress(*x.ip);
            if (!own) continue;
            if (!own->nextHopIp) {
                out += farHops(*x.ip, own->mask);
                continue;
            }
            if (net(x.ip, own->mask) != net(own->nextHopIp, own->nextHopMask)) continue;
            const Row* y = nullptr;
            // The list needs a name of its own because y points into it; of() returns a new
            // vector, and a pointer into a temporary one would dangle after the loop.
            const auto neighbourRows = rows_.of(farDevice(*own));
            // Only the neighbour's first interface other than this link's far end is followed. A
            // row without an address also counts as different and can be the one chosen.
            for (const Row& r : neighbourRows)
                if (r.ip != own->nextHopIp) { y = &r; break; }
            if (!y) continue;
            if (!y->nextHopIp) {
                out += farHops(*x.ip, own->mask);
                continue;
            }
            if (net(y->ip, y->mask) != net(y->nextHopIp, y->nextHopMask)) continue;
            const auto farRows = rows_.of(farDevice(*y));
            // These are the networks of the router two away, without the link the walk arrived on.
            // One whose cable leads straight back to this router gets metric 1, the others 2.
            for (const Row& z : farRows)
                if (z.ip != y->nextHopIp && z.ip)
                    if (const std::string n = net(z.ip, z.mask); !n.empty()) out += networkLine(n, isDevice(farDevice(z)) ? 1 : 2);
            const Row* w = nullptr;
            // The first interface that does not lead back to the neighbour decides. If it has no
            // cable, leads to this router or has no next-hop address, the walk ends without trying
            // a later one.
            for (const Row& r : farRows)
                if (!platform::text::iequals(farDevice(r), farDevice(*own))) { w = &r; break; }
            if (!w || !w->farEnd || isDevice(farDevice(*w)) || !w->nextHopIp) continue;
            for (const Row& v : rows_.of(farDevice(*w)))
                if (v.ip != w->nextHopIp && v.ip)
                    if (const std::string n = net(v.ip, v.mask); !n.empty()) out += networkLine(n, 1);
        }
        return out;
    }

    // The update sent on an interface facing no router: the router's other
    // networks and those of the routers beyond them.
    std::string farHops(const std::string& address, const std::optional<std::string>& mask) const
    {
        std::string out;
        std::set<std::string> written;
        // The network the update goes out on is kept so that further() never announces it back
        // onto itself.
        const std::string own = net(address, mask);
        // Adds a more distant network unless it is empty, is the sending network or is already in
        // the set. The first metric written for a network therefore stays, even if a later path
        // would give another.
        auto further = [&](const std::string& network, int metric) {
            if (network.empty() || network == own || written.count(network)) return;
            out += networkLine(network, metric);
            written.insert(network);
        };
        for (const Row& p : rows_.of(device_)) {
            if (p.ip == address) continue;
            if (p.nextHopIp) {
                // The link's network is worked out from the far end's address and mask. Without a
                // usable pair, the whole branch behind this interface is skipped.
                const std::string link = net(p.nextHopIp, p.nextHopMask);
                if (link.empty()) continue;
                out += networkLine(link, 1);
                written.insert(link);
                // With a neighbour on this link and another router behind it, the link has metric
                // 1, the neighbour's other networks 2 and a network of the router behind it 3.
                for (const Row& q : rows_.of(farDevice(p))) {
                    if (q.ip == p.nextHopIp) continue;
                    if (q.ip) further(net(q.ip, q.mask), 2);
                    // Each router beyond adds at most one network: the loop stops at its first
                    // interface that is neither the end of this link nor cabled to this router,
                    // even when that interface has no address.
                    for (const Row& beyond : rows_.of(farDevice(q))) {
                        if (beyond.ip == q.nextHopIp || isDevice(farDevice(beyond))) continue;
                        if (beyond.ip) further(net(beyond.ip, beyond.mask), 3);
                        break;
                    }
                }
            } else if (p.ip) {
                if (const std::string n = net(p.ip, p.mask); !n.empty()) out += networkLine(n, 1);
            }
        }
        return out;
    }

    // A reference, not a copy: the name passed to the constructor must outlive this object.
    const std::string& device_;
    InterfaceRows rows_;
};

// ---- EIGRP ----

struct LinkKind {
    double bandwidth;
    long long delay;
};

// Serial and Ethernet links have a bandwidth and a delay; other interfaces
// (loopback, ISDN, dialer) have none and give no metric line.
std::optional<LinkKind> linkKind(const std::string& interfaceName)
{
    // The name is matched by the words it contains, in any letter case, so FastEthernet0/0 takes
    // the same values as Ethernet0.
    const std::string name = platform::text::upper(interfaceName);
    if (name.find("SERIAL") != std::string::npos) return LinkKind{1544, 20000};
    if (name.find("ETHERNET") != std::string::npos) return LinkKind{10000, 1000};
    return std::nullopt;
}

// Serial gives 10000000 / 1544 * 256, about 1658031.09, and Ethernet exactly 256000. The fraction
// is kept here because external() adds the delay before it rounds.
double exactBandwidthTerm(double bandwidth) { return 10000000.0 / bandwidth * 256.0; }
// nearbyint does the rounding, and llround then only converts the whole number to an integer.
long long bandwidthTerm(double bandwidth) { return std::llround(std::nearbyint(exactBandwidthTerm(bandwidth))); }

// M and SM are each a total followed by its bandwidth and delay parts. A directly linked Serial
// gives 1658031 + 20000 * 256, so both halves read 6778031 - 1658031 5120000.
std::string metricLine(long long m, long long b, long long d, long long sm, long long sb, long long sd)
{
    auto n = [](long long v) { return std::to_string(v); };
    return "M " + n(m) + " - " + n(b) + " " + n(d) + " SM " + n(sm) + " - " + n(sb) + " " + n(sd);
}

// Walks the EIGRP interface table for the routes, but asks the router interface table whether a
// neighbour's address is up, which is why it holds two sets of rows.
class EigrpDebug {
public:
    EigrpDebug(const Lab& lab, const std::string& device)
        : lab_(lab), device_(device), rows_(lab, InterfaceTable::Eigrp), routerRows_(lab, InterfaceTable::Router)
    {
    }

    void write(ShowText& text) const
    {
        static const std::string kRouteHead = "IP-EIGRP(Default-IP- Routing - Table : 100): Int ";
        text.write("IP-EIGRP Route Events debugging is on");
        text.write("IP-EIGRP : Processing incoming update packet");
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != RouterProtocol::Eigrp || !x.farEnd || !x.nextHopIp) continue;
            // The far end's interface name decides the metric, not this router's own; a far end
            // that is neither Serial nor Ethernet drops the link and everything behind it.
            const auto kind = linkKind(x.farEnd->interface);
            const std::string link = net(x.nextHopIp, x.nextHopMask);
            if (!kind || link.empty()) continue;
            const long long b = bandwidthTerm(kind->bandwidth), dl = kind->delay * 256;
            text.write(kRouteHead + link + "/24");
            text.write(metricLine(b + dl, b, dl, b + dl, b, dl));
            // The link's own route is already written at this point; a neighbour that is down only
            // loses the networks behind it.
            if (!routerRows_.addressUp(*x.nextHopIp)) continue;
            for (const Row& y : rows_.of(x.farEnd->device)) {
                if (y.protocol != RouterProtocol::Eigrp || platform::text::iequals(farDevice(y), device_) || !y.up || !y.ip)
                    continue;
                const auto own = linkKind(y.name);
                const std::string n = net(y.ip, y.mask);
                if (!own || n.empty()) continue;
                const long long b2 = bandwidthTerm(own->bandwidth), d2 = own->delay * 256;
                // M counts the delay of both links and SM only that of the neighbour's interface.
                // Over two Serial links that is 40000 * 256 = 10240000 against 5120000.
                const long long dt = (kind->delay + own->delay) * 256;
                text.write(kRouteHead + n + "/24");
                text.write(metricLine(b2 + dt, b2, dt, b2 + d2, b2, d2));
            }
        }
        text.write(external());
    }

private:
    // The external route of the router's first static route, when it leads to
    // the network of a link one or two hops away.
    std::string external() const
    {
        // Only the first static route is considered. The list must stay in scope, as destination
        // refers to a string inside it.
        const auto routes = staticRoutesOf(lab_, device_);
        if (routes.empty()) return {};
        const std::string& destination = routes.front().destination;
        const std::string head = "IP-EIGRP: Ext " + destination + " " + routes.front().mask + " ";
        for (const Row& own : rows_.of(device_)) {
            if (own.protocol != RouterProtocol::Eigrp || !own.up || !own.ip) continue;
            const auto a = rows_.byAddress(*own.ip);
            if (!a || !a->nextHopIp) continue;
            const auto kind = linkKind(farInterface(*a));
            if (!kind) continue;
            const long long b = bandwidthTerm(kind->bandwidth), dl = kind->delay * 256;
            // The destination must equal the link's network as text. The first match ends the
            // search, with the same numbers as the link's own route in write().
            if (destination == net(a->nextHopIp, a->nextHopMask)) return head + metricLine(b + dl, b, dl, b + dl, b, dl);
            const Row* z = nullptr;
            // Kept in a variable because z points into it.
            const auto neighbourRows = rows_.of(farDevice(*a));
            for (const Row& r : neighbourRows)
                if (r.ip != a->nextHopIp) { z = &r; break; }
            if (!z || !z->nextHopIp) continue;
            const auto farKind = linkKind(farInterface(*z));
            if (!farKind) continue;
            const double tf = exactBandwidthTerm(farKind->bandwidth);
            // As in write(), M takes the delay of both links, while SM takes that of the far link
            // alone.
            const long long dt = (farKind->delay + kind->delay) * 256, df = farKind->delay * 256;
            long long mx = b + dt, shown = b;
            if (static_cast<double>(b) > tf) {
                mx = std::llround(std::nearbyint(tf + static_cast<double>(dt)));
                shown = std::llround(std::nearbyint(tf));
            }
            if (destination == net(z->nextHopIp, z->nextHopMask)) return head + metricLine(mx, shown, dt, shown + df, shown, df);
        }
        // No interface led to the destination within two links, so there is no external line.
        return {};
    }

    const Lab& lab_;
    const std::string& device_;
    InterfaceRows rows_;
    InterfaceRows routerRows_;
};

} // namespace

Outcome debugRip(SessionState& session, Lab& lab, const MatchedLine&, Outcome out)
{
    ShowText text;
    // The temporary object lives only for this statement, so its reference to the session's device
    // name stays valid throughout.
    RipDebug(lab, session.deviceName).write(text);
    return finish(text, std::move(out));
}

Outcome debugEigrp(SessionState& session, Lab& lab, const MatchedLine&, Outcome out)
{
    ShowText text;
    EigrpDebug(lab, session.deviceName).write(text);
    return finish(text, std::move(out));
}

} // namespace kestrun::show
