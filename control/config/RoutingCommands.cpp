// The commands of the routing processes: entering and removing a router mode,
// network statements, OSPF areas and "no area N stub", the RIP version,
// timers and path count, the OSPF router ID.
#include "DeviceVariables.h"
#include "CommandHandlers.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Routing.h"

#include <cmath>

namespace kestrun::config {

namespace {

// The whole number a word begins with (0 when none).
long long wholeNumber(const std::string& word)
{
    const double v = platform::text::leadingNumber(word);
    return std::isfinite(v) ? static_cast<long long>(std::trunc(v)) : 0;
}

Outcome refused(Outcome out)
{
    out.found = false;
    return out;
}

// "router rip|ospf N|eigrp AS|bgp AS": the router mode's protocol and AS.
Outcome routerProtocol(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string& w1 = m.words[1];
    ModeContext router;
    if (w1 == "rip") router.routerProtocol = RouterProtocol::Rip;
    else if (w1 == "ospf") router.routerProtocol = RouterProtocol::Ospf;
    else if (w1 == "eigrp") router.routerProtocol = RouterProtocol::Eigrp;
    else if (w1 == "bgp") router.routerProtocol = RouterProtocol::Bgp;
    if (w1 == "eigrp" || w1 == "bgp") router.routerAs = m.at(2);
    enterModeContext(s, out, std::move(router));
    if (w1 == "eigrp") routerEigrp(s, lab, s.routerAs);
    return out;
}

// Only EIGRP AS 0 and OSPF process 1 are simulated: other numbers say so.
std::string routerNotFoundReply(const MatchedLine& m)
{
    if (m.words[1] == "eigrp") return "only autonomus no 0 is supported";
    if (m.words[1] == "ospf") return "only process no 1 is supported";
    return {};
}

Outcome noRouterCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string& w2 = m.words[2];
    using enum RouterProtocol;
    const std::optional<RouterProtocol> protocol = w2 == "ospf"    ? std::optional(Ospf)
                                                   : w2 == "rip"   ? std::optional(Rip)
                                                   : w2 == "eigrp" ? std::optional(Eigrp)
                                                   : w2 == "bgp"   ? std::optional(Bgp)
                                                                   : std::nullopt;
    if (!protocol) return out;
    // The process the line names, for its removal only: the global mode the
    // line leaves the console in works on no process.
    s.routerProtocol = protocol;
    s.routerAs = *protocol == Eigrp || *protocol == Bgp ? m.at(3) : std::string();
    noRouter(s, lab);
    s.routerProtocol.reset();
    s.routerAs.clear();
    return out;
}

// The network forms take one address under RIP, an address and an optional
// wildcard under EIGRP, an address and an optional "mask" and mask under BGP
// (more words are refused) and address,
// wildcard, "area" and area number under OSPF (two words or fewer are
// refused); "no network" one word more. The refusal holds whether the tree
// found the line complete or not.
bool networkWordsWrong(const SessionState& s, std::size_t words, std::size_t base)
{
    using enum RouterProtocol;
    const auto proto = s.routerProtocol;
    if (proto == Rip) return words > base;
    if (proto == Eigrp) return words > base + 1;
    if (proto == Bgp) return words > base + 2;
    if (proto == Ospf) return words <= base;
    return false;
}

bool noNetworkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, m.path.size(), 3); }
bool networkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, m.path.size(), 2); }

Outcome networkCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (networkWordsWrong(s, m)) return refused(out);
    using enum RouterProtocol;
    const auto proto = s.routerProtocol;
    if (proto == Rip) network(s, lab, m.at(1), 0, {});
    else if (proto == Eigrp) network(s, lab, m.at(1), 0, m.at(2));
    else if (proto == Bgp) network(s, lab, m.at(1), 0, ipv4::invertedBits(m.at(3)));
    else if (proto == Ospf) network(s, lab, m.at(1), wholeNumber(m.at(4)), m.at(2));
    return out;
}

Outcome noNetworkCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (noNetworkWordsWrong(s, m)) return refused(out);
    using enum RouterProtocol;
    const auto proto = s.routerProtocol;
    if (proto == Rip || proto == Eigrp || proto == Bgp || proto == Ospf)
        noNetwork(s, lab, m.at(2), proto == Ospf || proto == Eigrp ? m.at(3) : proto == Bgp ? ipv4::invertedBits(m.at(4)) : std::string());
    return out;
}

// "area N stub [no-summary]", "area N virtual-link R".
Outcome ospfArea(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto& w = m.words;
    const long long area = wholeNumber(m.at(1));
    if (w[2] == "virtual-link") {
        out.message = areaVirtualLink(s, lab, area, m.at(3));
    } else if (w[2] == "stub") {
        const std::string type = m.path.size() == 3 ? "S" : (w[3] == "no-summary" ? "T" : "");
        if (!type.empty()) out.message = areaStub(s, lab, area, type);
    }
    return out;
}

// "no area N stub [no-summary]": the area is no stub of the router any more.
Outcome noOspfArea(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (m.at(3) == "stub") noAreaStub(s, lab, wholeNumber(m.at(2)));
    return out;
}

// "version 1|2" (only "router rip" takes it): the version of this router's RIP.
Outcome ripVersion(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    storeVariable(lab, "rip_version", s.deviceName, m.at(1));
    return out;
}

// "timers U I H F" and "maximum-paths N" under RIP and the IPv6 processes:
// IPv4 RIP's are the router's own settings, the IPv6 modes' belong to its
// RIPng process.
Outcome ripProcessSetting(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (s.routerProtocol == RouterProtocol::Ipv6) {
        if (!ipv6RipTimers(s, lab, m.path)) out.found = false;
        return out;
    }
    if (m.words[0] == "timers")
        storeVariable(lab, "rip_timers", s.deviceName, m.at(1) + " " + m.at(2) + " " + m.at(3) + " " + m.at(4));
    else
        storeVariable(lab, "rip_maximum_paths", s.deviceName, m.at(1));
    return out;
}

// "router-id A.B.C.D": under "router ospf" the OSPF router ID, which then no
// longer follows the interface addresses; under the other modes the IPv6
// processes' identifier.
Outcome routerId(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (s.routerProtocol == RouterProtocol::Ospf) ospfRouterId(s, lab, m.at(1));
    else if (s.routerProtocol == RouterProtocol::Ipv6) {
        if (!ipv6RouterId(s, lab, m.at(1))) out.found = false;
    } else ipv6Eigrp(s, lab, m.path);
    return out;
}

} // namespace

void installRoutingCommands(Engine& engine)
{
    provideCommandHandler(engine, "routerProtocol", {routerProtocol, {}, routerNotFoundReply});
    provideCommandHandler(engine, "noRouter", {noRouterCommand, {}});
    provideCommandHandler(engine, "network", {networkCommand, [](const SessionState& s, const MatchedLine& m) {
                                          return networkWordsWrong(s, m);
                                      }});
    provideCommandHandler(engine, "noNetwork", {noNetworkCommand, noNetworkWordsWrong});
    provideCommandHandler(engine, "ospfArea", {ospfArea, {}});
    provideCommandHandler(engine, "noOspfArea", {noOspfArea, {}});
    provideCommandHandler(engine, "ripVersion", {ripVersion, {}});
    provideCommandHandler(engine, "ripProcessSetting", {ripProcessSetting, {}});
    provideCommandHandler(engine, "routerId", {routerId, {}});
}

} // namespace kestrun::config
