// "show ip route": the code legend, the gateway of last resort and the
// router's routing table, the very table its packets are forwarded by: each
// network once, grouped under its classful "is subnetted" line, with the
// route's administrative distance and metric; the default route last.
#include "ShowSupport.h"
#include "TableShows.h"

#include "Ipv4.h"
#include "RouteTables.h"

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

struct ClassLiterals {
    const char* connected;
    const char* suffix;
};

// The class of a network by its first octet and the key of its group; none
// for the first octets that are not listed (0, 224 and above).
std::optional<std::pair<ClassLiterals, std::string>> groupOf(std::uint32_t network)
{
    static const ClassLiterals kA{"C        ", ".0.0.0 is subnetted, "};
    static const ClassLiterals kB{"C    ", ".0.0 is subnetted, "};
    static const ClassLiterals kC{"C    ", ".0 is subnetted, "};
    const auto o1 = std::to_string(network >> 24), o2 = std::to_string((network >> 16) & 255),
               o3 = std::to_string((network >> 8) & 255);
    const std::uint32_t first = network >> 24;
    if (first > 0 && first < 128) return std::make_pair(kA, o1);
    if (first > 127 && first < 192) return std::make_pair(kB, o1 + "." + o2);
    if (first > 191 && first < 224) return std::make_pair(kC, o1 + "." + o2 + "." + o3);
    return std::nullopt;
}

// The route's code, padded to the column where the network begins.
std::string codeOf(const Route& route)
{
    std::string code;
    switch (route.source) {
    case RouteSource::Connected: code = "C"; break;
    case RouteSource::Static: code = "S"; break;
    case RouteSource::Rip: code = "R"; break;
    case RouteSource::Eigrp: code = route.external ? "D EX" : "D"; break;
    case RouteSource::Ospf: code = route.external ? "O E2" : route.interArea ? "O IA" : "O"; break;
    case RouteSource::Bgp: code = "B"; break;
    }
    return code + std::string(10 - code.size(), ' ');
}

std::string routeLine(const Route& route, const ClassLiterals& literals)
{
    const std::string network = ipv4::textOf(route.network);
    if (route.source == RouteSource::Connected)
        return literals.connected + network + " is directly connected, " + route.interfaceName;
    if (route.via.empty()) return codeOf(route) + network + " is directly connected, " + route.interfaceName;
    const std::string measure = "[" + std::to_string(route.distance) + "/" + std::to_string(route.metric) + "]";
    if (route.source == RouteSource::Static) return codeOf(route) + network + "       " + measure + " via " + route.via;
    return codeOf(route) + network + "       " + measure + " via " + route.via + ", 00:00:08, " + route.interfaceName;
}

// The default route, its code starred as a candidate default ("S*", "O*IA");
// a learned one names its interface as the other learned routes do.
std::string defaultLine(const Route& route)
{
    std::string code = codeOf(route);
    code[1] = '*';
    const std::string line = code + "0.0.0.0/0 [" + std::to_string(route.distance) + "/" + std::to_string(route.metric)
                             + "] via " + (route.via.empty() ? route.interfaceName : route.via);
    if (route.source == RouteSource::Static || route.via.empty()) return line;
    return line + ", 00:00:08, " + route.interfaceName;
}

// The groups of the routes, each a line break, its header, a line break and
// its lines, per classful network in the order of its first route; the
// default route follows them.
std::string routeGroups(const std::vector<Route>& routes)
{
    std::string text;
    std::vector<bool> written(routes.size(), false);
    for (std::size_t e = 0; e < routes.size(); ++e) {
        if (written[e] || routes[e].isDefault()) continue;
        const auto group = groupOf(routes[e].network);
        if (!group) continue;
        const auto& [literals, key] = *group;
        int count = 0;
        std::string lines;
        for (std::size_t m = e; m < routes.size(); ++m) {
            if (written[m] || routes[m].isDefault()) continue;
            const auto memberGroup = groupOf(routes[m].network);
            if (!memberGroup || memberGroup->second != key) continue;
            ++count;
            lines += kCr + routeLine(routes[m], literals);
            written[m] = true;
        }
        text += kCr + kCr + "     " + key + literals.suffix + std::to_string(count) + " subnets" + kCr + lines;
    }
    for (const auto& route : routes)
        if (route.isDefault()) text += kCr + defaultLine(route);
    return text;
}

// The router's default route names the gateway of last resort, else its
// default gateway.
std::string gatewayLine(Lab& lab, const std::string& device, const std::vector<Route>& routes)
{
    for (const auto& route : routes)
        if (route.isDefault())
            return " Gateway of last resort is " + (route.via.empty() ? route.interfaceName : route.via)
                   + " to network 0.0.0.0";
    if (const auto gateway = variableValue(lab, "default_gateway", device))
        return " Gateway of last resort is " + *gateway + " to network 0.0.0.0 ";
    return " Gateway of last resort is not set";
}

} // namespace

void writeRoutingTable(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    // The lab's routing tables as every command shares them: the interfaces'
    // line states are worked out once, not again for this show.
    const auto derived = derivedLab(lab);
    const std::vector<Route>& routes = derived->routes.routesOf(device);
    std::string out = "Codes: C - connected, S - static, I - IGRP, R - RIP, M - mobile, B - BGP_" + kCr
                      + "D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area" + kCr
                      + "N1 - OSPF NSSA external type 1, N2 - OSPF NSSA external type 2" + kCr
                      + "E1 - OSPF external type 1, E2 - OSPF external type 2, E - EGP" + kCr
                      + "i - IS-IS, L1 - IS-IS level-1, L2 - IS-IS level-2, ia - IS-IS inter area" + kCr
                      + "* - candidate default, U - per-user static route, o - ODR" + kCr
                      + "P - periodic downloaded static route" + kCr + "  " + kCr + gatewayLine(lab, device, routes)
                      + kCr + " ";
    out += routeGroups(routes);
    text.write(out);
}

} // namespace kestrun::show
