// The commands of the routing processes: entering and removing a router mode,
// network statements, OSPF areas and "no area N stub", the RIP version,
// timers and path count, the OSPF router ID, redistribution, the default
// metric and the path count of the other processes.
#include "DeviceVariables.h"
#include "CommandHandlers.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Routing.h"
#include "Bgp.h"
#include "RoutingProcesses.h"

#include <cmath>

namespace kestrun::config {

namespace {

Outcome refused(Outcome out)
{
    out.found = false;
    return out;
}

// The number a "router" line gives its process: the EIGRP or BGP autonomous
// system. RIP has none, and the router's IPv4 OSPF is one process whatever
// number it is typed with (its statements and listing keep none).
template <RouterProtocol protocol> std::optional<long long> processNumber(const MatchedLine& m)
{
    if constexpr (protocol == RouterProtocol::Eigrp) return m.number("<AUT_SYS>");
    if constexpr (protocol == RouterProtocol::Bgp) return m.number("<AUT_SYSNUM>");
    return std::nullopt;
}

// "router rip|ospf N|eigrp AS|bgp AS": the router mode of that protocol (and
// its AS); "router eigrp AS" and "router bgp AS" also start the process. A
// router runs one BGP process: "router bgp" with another AS while one runs is
// refused, naming the AS that runs, and the console stays where it was.
template <RouterProtocol protocol>
Outcome enterRouter(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if constexpr (protocol == RouterProtocol::Bgp) {
        const auto running = bgpProcessAs(lab, s.deviceName);
        if (const auto typed = processNumber<protocol>(m); running && typed && *running != *typed) {
            out.message = "BGP is already running; AS is " + std::to_string(*running);
            out.rejected = true;
            return out;
        }
    }
    ModeContext router;
    router.routerProtocol = protocol;
    router.routerProcess.number = processNumber<protocol>(m);
    enterModeContext(s, out, std::move(router));
    if constexpr (protocol == RouterProtocol::Eigrp) routerEigrp(s, lab, s.routerProcess.number);
    if constexpr (protocol == RouterProtocol::Bgp) bgp::holdProcess(s, lab);
    return out;
}

// "no router rip|ospf N|eigrp AS|bgp AS": the process the line names, for its
// removal only: the global mode the line leaves the console in works on no
// process.
template <RouterProtocol protocol>
Outcome removeRouter(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    s.routerProtocol = protocol;
    s.routerProcess.number = processNumber<protocol>(m);
    noRouter(s, lab);
    s.routerProtocol.reset();
    s.routerProcess = {};
    return out;
}

// Only EIGRP AS 0 and OSPF process 1 are simulated: other numbers say so.
std::string eigrpNotFoundReply(const MatchedLine&) { return "only autonomus no 0 is supported"; }
std::string ospfNotFoundReply(const MatchedLine&) { return "only process no 1 is supported"; }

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

bool noNetworkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, m.size(), 3); }
bool networkWordsWrong(const SessionState& s, const MatchedLine& m) { return networkWordsWrong(s, m.size(), 2); }

Outcome networkCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (networkWordsWrong(s, m)) return refused(out);
    using enum RouterProtocol;
    const auto proto = s.routerProtocol;
    if (proto == Rip) network(s, lab, m.address(0), 0, {});
    else if (proto == Eigrp) network(s, lab, m.address(0), 0, m.address(1));
    else if (proto == Bgp) network(s, lab, m.address(0), 0, ipv4::invertedBits(m.address(1)));
    else if (proto == Ospf) network(s, lab, m.address(0), m.number("<AREA_ID>").value_or(0), m.address(1));
    return out;
}

Outcome noNetworkCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (noNetworkWordsWrong(s, m)) return refused(out);
    using enum RouterProtocol;
    const auto proto = s.routerProtocol;
    if (proto == Rip || proto == Eigrp || proto == Bgp || proto == Ospf)
        noNetwork(s, lab, m.address(0),
                  proto == Ospf || proto == Eigrp ? m.address(1) : proto == Bgp ? ipv4::invertedBits(m.address(1)) : std::string());
    return out;
}

// "area N virtual-link R".
Outcome ospfVirtualLink(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    out.message = areaVirtualLink(s, lab, m.number("<AREA_ID>").value_or(0), m.address(0));
    return out;
}

// "area N stub" ("S") and "area N stub no-summary" ("T", a totally stubby area).
template <char type>
Outcome ospfStub(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    out.message = areaStub(s, lab, m.number("<AREA_ID>").value_or(0), std::string(1, type));
    return out;
}

// "no area N stub [no-summary]": the area is no stub of the router any more.
Outcome noOspfStub(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    noAreaStub(s, lab, m.number("<AREA_ID>").value_or(0));
    return out;
}

// "version 1|2" (only "router rip" takes it): the version of this router's RIP.
Outcome ripVersion(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    storeVariable(lab, DeviceVariable::RipVersion, s.deviceName, m.keyword({"1", "2"}));
    return out;
}

// "timers U I H F" and "maximum-paths N" under "router rip": the router's
// own RIP settings.
Outcome ripTimers(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    std::string timers;
    for (std::size_t i = 0; i < 4; ++i)
        timers += (i ? " " : "") + std::to_string(m.number("<SECONDS1>", i).value_or(0));
    storeVariable(lab, DeviceVariable::RipTimers, s.deviceName, timers);
    return out;
}

Outcome ripMaximumPaths(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    storeVariable(lab, DeviceVariable::RipMaximumPaths, s.deviceName, std::to_string(m.number("<NUMBER1>").value_or(0)));
    return out;
}

// "router-id A.B.C.D" under "router ospf": the OSPF router ID, which then no
// longer follows the interface addresses.
Outcome ospfRouterIdCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    ospfRouterId(s, lab, m.address(0));
    return out;
}

// The source a redistribute line (or its "no" form) names: its word, and
// the process or AS number of OSPF, EIGRP and BGP.
RedistributedSource redistributedSource(const MatchedLine& m)
{
    RedistributedSource source{m.keyword({"static", "connected", "rip", "ospf", "eigrp", "bgp"}), std::nullopt};
    if (source.protocol == "ospf") source.number = m.number("<PROC_ID1>");
    else if (source.protocol == "eigrp") source.number = m.number("<AUT_SYS>");
    else if (source.protocol == "bgp") source.number = m.number("<AUT_SYSNUM>");
    return source;
}

// The values of a metric as the line gives them: one, or EIGRP's five
// (bandwidth or metric, delay, reliability, load, MTU).
std::vector<long long> metricValues(const MatchedLine& m, std::string_view first)
{
    std::vector<long long> values;
    for (std::string_view placeholder : {first, std::string_view("<Delay>"), std::string_view("<Reliability>"),
                                         std::string_view("<Load>"), std::string_view("<MTU>")})
        if (const auto value = m.number(placeholder)) values.push_back(*value);
    return values;
}

// "redistribute SOURCE [N] [metric M [D R L MTU]] [subnets]".
Outcome redistributeCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    ProcessLine line;
    line.source = redistributedSource(m);
    if (m.holds("metric")) line.metric = metricValues(m, "<Metric>");
    line.subnets = m.holds("subnets");
    if (!redistribute(s, lab, line)) return refused(out);
    return out;
}

// "no redistribute SOURCE [N] ...": the words after the source do not matter.
Outcome noRedistributeCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    noRedistribute(s, lab, redistributedSource(m));
    return out;
}

// "default-metric M" (EIGRP: its five values).
Outcome defaultMetricCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    defaultMetric(s, lab, metricValues(m, "<Bandwidth1>"));
    return out;
}

// "no default-metric [M ...]".
Outcome noDefaultMetricCommand(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    noDefaultMetric(s, lab);
    return out;
}

// "maximum-paths N" under OSPF, EIGRP and BGP.
Outcome maximumPathsCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (const auto paths = m.number("<NUMBER1>")) maximumPaths(s, lab, *paths);
    return out;
}

} // namespace

void installRoutingCommands(Engine& engine)
{
    using enum RouterProtocol;
    provideCommandHandler(engine, "routerRip", {enterRouter<Rip>, {}});
    provideCommandHandler(engine, "routerOspf", {enterRouter<Ospf>, {}, ospfNotFoundReply});
    provideCommandHandler(engine, "routerEigrp", {enterRouter<Eigrp>, {}, eigrpNotFoundReply});
    provideCommandHandler(engine, "routerBgp", {enterRouter<Bgp>, {}});
    provideCommandHandler(engine, "noRouterRip", {removeRouter<Rip>, {}});
    provideCommandHandler(engine, "noRouterOspf", {removeRouter<Ospf>, {}});
    provideCommandHandler(engine, "noRouterEigrp", {removeRouter<Eigrp>, {}});
    provideCommandHandler(engine, "noRouterBgp", {removeRouter<Bgp>, {}});
    provideCommandHandler(engine, "network", {networkCommand, [](const SessionState& s, const MatchedLine& m) {
                                          return networkWordsWrong(s, m);
                                      }});
    provideCommandHandler(engine, "noNetwork", {noNetworkCommand, noNetworkWordsWrong});
    provideCommandHandler(engine, "ospfVirtualLink", {ospfVirtualLink, {}});
    provideCommandHandler(engine, "ospfStub", {ospfStub<'S'>, {}});
    provideCommandHandler(engine, "ospfTotallyStub", {ospfStub<'T'>, {}});
    provideCommandHandler(engine, "noOspfStub", {noOspfStub, {}});
    provideCommandHandler(engine, "ripVersion", {ripVersion, {}});
    provideCommandHandler(engine, "ripTimers", {ripTimers, {}});
    provideCommandHandler(engine, "ripMaximumPaths", {ripMaximumPaths, {}});
    provideCommandHandler(engine, "ospfRouterId", {ospfRouterIdCommand, {}});
    provideCommandHandler(engine, "redistribute", {redistributeCommand, {}});
    provideCommandHandler(engine, "noRedistribute", {noRedistributeCommand, {}});
    provideCommandHandler(engine, "defaultMetric", {defaultMetricCommand, {}});
    provideCommandHandler(engine, "noDefaultMetric", {noDefaultMetricCommand, {}});
    provideCommandHandler(engine, "maximumPaths", {maximumPathsCommand, {}});
}

} // namespace kestrun::config
