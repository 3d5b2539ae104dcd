// "debug ip rip" and "debug ip eigrp": the text a router's debugging would
// print for one round of updates, computed once from the interface tables by
// looking one, two and three routers away. No protocol runs and nothing is
// switched on: the command only answers.
#include "RoutingDebug.h"
#include "ShowSupport.h"
#include "ShowText.h"

#include "text/Text.h"

#include <cmath>
#include <set>

namespace kestrun::show {

namespace {

bool unassigned(const std::string& v) { return v == "UA" || v == "NA"; }

struct Row {
    std::string name, ip, mask, nextIp, nextMask, nextDevice, nextInterface, protocol;
    bool up = false;
};

// The interface rows of one router, or every router, in table order.
class InterfaceRows {
public:
    InterfaceRows(Lab& lab, const std::string& deviceTable, const std::string& interfaceTable)
        : lab_(lab), select_("SELECT i.int_name, i.ip, i.mask, i.next_hopip, i.next_hopmask, i.next_hop_devname,"
                             " i.next_hop_intname, i.nw_protocol, i.int_status FROM "
                             + table(interfaceTable) + " i JOIN " + table(deviceTable) + " d ON d.dev_no = i.ref")
    {
    }

    std::vector<Row> of(const std::string& device) const
    {
        return rows(select_ + " WHERE d.dev_name = ? ORDER BY i.rowid", {device});
    }
    std::optional<Row> byAddress(const std::string& ip) const
    {
        auto found = rows(select_ + " WHERE i.ip = ? ORDER BY i.rowid LIMIT 1", {ip});
        if (found.empty()) return std::nullopt;
        return found.front();
    }

private:
    std::vector<Row> rows(const std::string& sql, const platform::db::Params& params) const
    {
        std::vector<Row> out;
        for (auto rs = lab_.db().query(sql, params); !rs.eof(); rs.moveNext())
            out.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6), rs.text(7),
                           rs[8].toBool()});
        return out;
    }

    Lab& lab_;
    std::string select_;
};

// The status of the router interface that holds the address (false without one).
bool addressUp(Lab& lab, const std::string& address)
{
    auto v = lab.db().scalar("SELECT int_status FROM " + table(lab.routerInterfaceTable) + " WHERE ip = ? ORDER BY rowid",
                             {address});
    return !v.isNull() && v.toBool();
}

// The network of an address, "" when the address or mask is not four numbers.
std::string net(const std::string& address, const std::string& mask) { return networkOf(address, mask).value_or(""); }

// ---- RIP ----

class RipDebug {
public:
    RipDebug(Lab& lab, const std::string& device)
        : lab_(lab), device_(device), rows_(lab, lab.routerDeviceTable, lab.routerInterfaceTable)
    {
    }

    void write(ShowText& text) const
    {
        text.write("RIP protocol debugging is on");
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != "r" || x.nextInterface == "UA" || x.nextDevice == "UA" || unassigned(x.nextIp)) continue;
            text.write("RIP: received v1 update from " + x.nextIp + " on " + x.name);
            if (!addressUp(lab_, x.nextIp)) continue;
            for (const Row& y : rows_.of(x.nextDevice))
                if (y.protocol == "r" && !platform::text::iequals(y.nextDevice, device_) && y.up && y.ip != "UA")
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

    std::string sending() const
    {
        std::string out;
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != "r" || !x.up) continue;
            out += "RIP: sending v1 update to 255.255.255.255 via " + x.name + "(" + x.ip + ")" + kCrLf;
            const auto own = rows_.byAddress(x.ip);
            if (!own) continue;
            if (unassigned(own->nextIp)) {
                out += farHops(x.ip, own->mask);
                continue;
            }
            if (net(x.ip, own->mask) != net(own->nextIp, own->nextMask)) continue;
            const Row* y = nullptr;
            const auto neighbourRows = rows_.of(own->nextDevice);
            for (const Row& r : neighbourRows)
                if (r.ip != own->nextIp) { y = &r; break; }
            if (!y) continue;
            if (unassigned(y->nextIp)) {
                out += farHops(x.ip, own->mask);
                continue;
            }
            if (net(y->ip, y->mask) != net(y->nextIp, y->nextMask)) continue;
            const auto farRows = rows_.of(y->nextDevice);
            for (const Row& z : farRows)
                if (z.ip != y->nextIp && !unassigned(z.ip))
                    if (const std::string n = net(z.ip, z.mask); !n.empty()) out += networkLine(n, isDevice(z.nextDevice) ? 1 : 2);
            const Row* w = nullptr;
            for (const Row& r : farRows)
                if (!platform::text::iequals(r.nextDevice, own->nextDevice)) { w = &r; break; }
            if (!w || w->nextDevice == "UA" || isDevice(w->nextDevice) || unassigned(w->nextIp)) continue;
            for (const Row& v : rows_.of(w->nextDevice))
                if (v.ip != w->nextIp && !unassigned(v.ip))
                    if (const std::string n = net(v.ip, v.mask); !n.empty()) out += networkLine(n, 1);
        }
        return out;
    }

    // The update sent on an interface facing no router: the router's other
    // networks and those of the routers beyond them.
    std::string farHops(const std::string& address, const std::string& mask) const
    {
        std::string out;
        std::set<std::string> written;
        const std::string own = net(address, mask);
        auto further = [&](const std::string& network, int metric) {
            if (network.empty() || network == own || written.count(network)) return;
            out += networkLine(network, metric);
            written.insert(network);
        };
        for (const Row& p : rows_.of(device_)) {
            if (p.ip == address) continue;
            if (!unassigned(p.nextIp)) {
                const std::string link = net(p.nextIp, p.nextMask);
                if (link.empty()) continue;
                out += networkLine(link, 1);
                written.insert(link);
                for (const Row& q : rows_.of(p.nextDevice)) {
                    if (q.ip == p.nextIp) continue;
                    if (q.ip != "UA") further(net(q.ip, q.mask), 2);
                    for (const Row& beyond : rows_.of(q.nextDevice)) {
                        if (beyond.ip == q.nextIp || isDevice(beyond.nextDevice)) continue;
                        if (!unassigned(beyond.ip)) further(net(beyond.ip, beyond.mask), 3);
                        break;
                    }
                }
            } else if (!unassigned(p.ip)) {
                if (const std::string n = net(p.ip, p.mask); !n.empty()) out += networkLine(n, 1);
            }
        }
        return out;
    }

    Lab& lab_;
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
    const std::string name = platform::text::upper(interfaceName);
    if (name.find("SERIAL") != std::string::npos) return LinkKind{1544, 20000};
    if (name.find("ETHERNET") != std::string::npos) return LinkKind{10000, 1000};
    return std::nullopt;
}

double exactBandwidthTerm(double bandwidth) { return 10000000.0 / bandwidth * 256.0; }
long long bandwidthTerm(double bandwidth) { return std::llround(std::nearbyint(exactBandwidthTerm(bandwidth))); }

std::string metricLine(long long m, long long b, long long d, long long sm, long long sb, long long sd)
{
    auto n = [](long long v) { return std::to_string(v); };
    return "M " + n(m) + " - " + n(b) + " " + n(d) + " SM " + n(sm) + " - " + n(sb) + " " + n(sd);
}

class EigrpDebug {
public:
    EigrpDebug(Lab& lab, const std::string& device)
        : lab_(lab), device_(device), rows_(lab, lab.eigrpDeviceTable, lab.eigrpInterfaceTable)
    {
    }

    void write(ShowText& text) const
    {
        static const std::string kRouteHead = "IP-EIGRP(Default-IP- Routing - Table : 100): Int ";
        text.write("IP-EIGRP Route Events debugging is on");
        text.write("IP-EIGRP : Processing incoming update packet");
        for (const Row& x : rows_.of(device_)) {
            if (x.protocol != "e" || x.nextInterface == "UA" || x.nextDevice == "UA" || unassigned(x.nextIp)) continue;
            const auto kind = linkKind(x.nextInterface);
            const std::string link = net(x.nextIp, x.nextMask);
            if (!kind || link.empty()) continue;
            const long long b = bandwidthTerm(kind->bandwidth), dl = kind->delay * 256;
            text.write(kRouteHead + link + "/24");
            text.write(metricLine(b + dl, b, dl, b + dl, b, dl));
            if (!addressUp(lab_, x.nextIp)) continue;
            for (const Row& y : rows_.of(x.nextDevice)) {
                if (y.protocol != "e" || platform::text::iequals(y.nextDevice, device_) || !y.up || y.ip == "UA") continue;
                const auto own = linkKind(y.name);
                const std::string n = net(y.ip, y.mask);
                if (!own || n.empty()) continue;
                const long long b2 = bandwidthTerm(own->bandwidth), d2 = own->delay * 256;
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
        auto route = lab_.db().query("SELECT dest_ipadd, dest_mask FROM staticroutedet WHERE refdev = ? ORDER BY rowid",
                                     {routerNumber(lab_, device_)});
        if (route.eof()) return {};
        const std::string destination = route.text(0), mask = route.text(1);
        const std::string head = "IP-EIGRP: Ext " + destination + " " + mask + " ";
        for (const Row& own : rows_.of(device_)) {
            if (own.protocol != "e" || !own.up) continue;
            const auto a = rows_.byAddress(own.ip);
            if (!a || unassigned(a->nextIp)) continue;
            const auto kind = linkKind(a->nextInterface);
            if (!kind) continue;
            const long long b = bandwidthTerm(kind->bandwidth), dl = kind->delay * 256;
            if (destination == net(a->nextIp, a->nextMask)) return head + metricLine(b + dl, b, dl, b + dl, b, dl);
            const Row* z = nullptr;
            const auto neighbourRows = rows_.of(a->nextDevice);
            for (const Row& r : neighbourRows)
                if (r.ip != a->nextIp) { z = &r; break; }
            if (!z || unassigned(z->nextIp)) continue;
            const auto farKind = linkKind(z->nextInterface);
            if (!farKind) continue;
            const double tf = exactBandwidthTerm(farKind->bandwidth);
            const long long dt = (farKind->delay + kind->delay) * 256, df = farKind->delay * 256;
            long long mx = b + dt, shown = b;
            if (static_cast<double>(b) > tf) {
                mx = std::llround(std::nearbyint(tf + static_cast<double>(dt)));
                shown = std::llround(std::nearbyint(tf));
            }
            if (destination == net(z->nextIp, z->nextMask)) return head + metricLine(mx, shown, dt, shown + df, shown, df);
        }
        return {};
    }

    Lab& lab_;
    const std::string& device_;
    InterfaceRows rows_;
};

} // namespace

Outcome debugRip(SessionState& session, Lab& lab, const MatchedLine&, Outcome out)
{
    ShowText text;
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
