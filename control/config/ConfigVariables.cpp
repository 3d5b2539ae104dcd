// The commands that write the device's configuration variables: the values
// typed for the variables a command-tree row names go into the current
// device's cells (writeVariables); the commands that need more (addresses,
// host names, switch port modes, VLAN membership, the loopback interface,
// sessions) have handlers of their own, named by their rows.
#include "ConfigHandlers.h"
#include "DeviceVariables.h"
#include "CommandHandlers.h"
#include "ConfigSupport.h"
#include "Ipv4.h"
#include "NamedInterface.h"
#include "Switching.h"
#include "TelnetSessions.h"
#include "CablingLists.h"
#include "MacAddresses.h"
#include "RoutingProcesses.h"

#include <algorithm>
#include <ctime>

namespace kestrun {

using namespace config;

namespace {

// The ports of the interface range in force.
std::vector<std::string> rangePorts(const SessionState& s)
{
    std::vector<std::string> ports;
    for (int n = std::max(0, s.rangeFirst); n <= s.rangeLast && n < 16; ++n) {
        const auto& p = s.rangePorts[static_cast<std::size_t>(n)];
        if (!p.empty()) ports.push_back(p);
    }
    return ports;
}

// The value is the handler's own (a state word), never typed text.
void setAll(SessionState& s, Lab& lab, const std::vector<std::string>& params, const std::string& value)
{
    for (const auto& p : params)
        if (!p.empty()) storeVariable(lab, p, s.deviceName, value);
}

// The variables are cleared: they hold nothing.
void unsetAll(SessionState& s, Lab& lab, const std::vector<std::string>& params)
{
    for (const auto& p : params)
        if (!p.empty()) unsetVariable(lab, p, s.deviceName);
}

// One loopback interface per device: int_det, the router and protocol
// interface tables (BGP's too: a network statement may announce it) and IPV_Info.
void createLoopback(SessionState& s, Lab& lab)
{
    auto index = intDeviceIndex(lab, s.deviceName);
    if (!index) return;
    const auto held = interfaceDetails(lab, s.deviceName);
    if (std::any_of(held.begin(), held.end(),
                    [](const InterfaceDetailRow& row) { return platform::text::istartsWith(row.name, "loopback"); }))
        return;
    addLoopbackInterface(lab, *index, "Loopback" + std::to_string(s.validatedSubinterface));
}

// "disconnect n": closes session n opened from the current device.
void disconnectSession(SessionState& s, Lab& lab, const std::string& session)
{
    if (session.empty()) return;
    for (int k = 1; k <= 3; ++k) {
        const auto target = variableValue(lab, "telneted_host" + std::to_string(k), s.deviceName);
        if (!target || variableValue(lab, "telnetsession_id", *target) != session) continue;
        endTelnetSession(lab, s.deviceName, *target);
        return;
    }
}

} // namespace

std::vector<std::string> variableNames(const SessionState& s, const std::vector<std::string>& params, bool prefixed)
{
    std::vector<std::string> names = params;
    if (prefixed && !s.interfaceContext.empty())
        for (auto& p : names)
            if (!p.empty()) p = s.interfaceContext + "_" + p;
    // The switch's management interface keeps its state under FastEthernet1,
    // whatever VLAN it sits in.
    for (auto& p : names) {
        const auto cut = p.find('_');
        if (cut == std::string::npos || cut <= 4 || p.compare(0, 4, "vlan") != 0
            || p.find_first_not_of("0123456789", 4) != cut)
            continue;
        const std::string state = p.substr(cut);
        if (state == "_line" || state == "_prot" || state == "_shutdown") p = "FastEthernet1" + state;
    }
    return names;
}

void writeVariables(SessionState& s, Lab& lab, const MatchedLine& m, const std::vector<std::string>& names)
{
    // Variable k (parameter k of the row, as variableNames names it) takes
    // the value the line gives that parameter.
    for (std::size_t k = 0; k < names.size() && k < m.params.size(); ++k) {
        const std::string v = m.param(m.params[k]);
        if (!v.empty() && !names[k].empty()) storeVariable(lab, names[k], s.deviceName, v);
    }
}

namespace {

using Handler = Outcome (*)(SessionState&, Lab&, const MatchedLine&, Outcome);

// A switch keeps the address of its management interface unprefixed; a
// work station's address belongs to its one network card.
std::vector<std::string> addressVariables(SessionState& s, const MatchedLine& m)
{
    if (s.deviceKind == DeviceKind::WorkStation) {
        s.interfaceContext = "ethernet0";
        s.interfaceName = "ethernet0";
    }
    return variableNames(s, m.params, s.deviceKind != DeviceKind::Switch);
}

Outcome setVariables(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    writeVariables(s, lab, m, variableNames(s, m.params));
    return out;
}

// The row's variables all take one fixed value.
template <const char* Value>
Outcome setEvery(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setAll(s, lab, variableNames(s, m.params), Value);
    return out;
}

// The row's variables are cleared.
Outcome unsetEvery(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    unsetAll(s, lab, variableNames(s, m.params));
    return out;
}
constexpr char kDown[] = "down";
constexpr char kUp[] = "up";
constexpr char kEnable[] = "enable";
constexpr char kDisable[] = "disable";

// "no shutdown" on a switch: the port is no longer shut, and its line and
// protocol come up over a cable only; a port without one stays down, as the
// management interface, which needs none, comes up.
Outcome switchNoShutdown(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    for (const auto& name : variableNames(s, m.params)) {
        if (name.empty()) continue;
        const auto cut = name.rfind('_');
        const std::string port = name.substr(0, cut), state = name.substr(cut);
        const bool waits = state != "_shutdown" && platform::text::istartsWith(port, "FastEthernet0/");
        storeVariable(lab, name, s.deviceName, !waits || hasCable(lab, s.deviceName, port) ? kUp : kDown);
    }
    return out;
}

// Host names are unique in the lab; the console shows the new one.
Outcome hostname(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // Another device's name only: the device may be given its own again.
    for (const auto& device : deviceColumns(lab))
        if (!iequals(device, s.deviceName) && variableValue(lab, "hostname", device) == m.valueOf("<WORD>")) {
            out.message = "this host name is already assigned";
            return out;
        }
    writeVariables(s, lab, m, variableNames(s, m.params));
    if (const VariableCell name = variableCell(lab, "hostname", s.deviceName); name.rowExists()) out.hostName = name.shown();
    return out;
}

// "enable secret 5 HASH": the secret as a listing prints it, kept in that form.
Outcome encryptedSecret(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string hash = m.valueOf("<ENCRYPTED_SECRET>");
    for (const auto& name : variableNames(s, m.params))
        if (!name.empty()) storeVariable(lab, name, s.deviceName, std::string(kEncryptedSecretPrefix) + hash);
    return out;
}

// The address of a switch's management interface or a work station's card:
// a valid mask and an address no other interface holds.
Outcome hostAddress(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // A switch port switches: only the VLAN interface takes an address.
    if (s.deviceKind == DeviceKind::Switch && platform::text::istartsWith(s.interfaceContext, "fastethernet")) {
        out.found = false;
        return out;
    }
    const auto names = addressVariables(s, m);
    const std::string address = m.address(0), mask = m.address(1);
    if (address.empty() || mask.empty()) return out;
    // A mask with a gap is refused as the other malformed masks are.
    if (!ipv4::isContiguousMask(mask)) {
        out.found = false;
        return out;
    }
    if (checkIpDuplicate(s, lab, address, s.deviceName, s.interfaceContext)) {
        out.message = "This address is already assigned.Please choose another Address";
        return out;
    }
    if (s.deviceKind == DeviceKind::WorkStation) assignIntAddress(lab, address, mask, s.deviceName, s.interfaceContext);
    addSwitchEthIplist(lab, address, mask);
    writeVariables(s, lab, m, names);
    return out;
}

// The default gateway is one variable of the device, whatever mode it is typed in.
Outcome defaultGateway(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    std::vector<std::string> names = variableNames(s, m.params);
    for (auto& p : names)
        if (!p.empty()) p = "default_gateway";
    writeVariables(s, lab, m, names);
    return out;
}

// "no dialer-list N": the router's dialer list goes when it is list N; the
// list is held as its number, protocol and action.
Outcome noDialerList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto held = wholeNumber(variableValue(lab, "dlist_num", s.deviceName).value_or(""));
    if (!held || held != m.number("<D_LIST_NUM>")) return out;
    for (const char* variable : {"dlist_num", "dlist_protocol", "dlist_type"})
        unsetVariable(lab, variable, s.deviceName);
    return out;
}

// "interface loopback N": the device's one loopback interface, created on
// first use. Another number than the one it has answers so and stays in
// "(config)#".
Outcome loopbackInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const NamedInterface named = namedInterface(lab, s.deviceName, "loopback", m.valueOf("<LOOPBACK_NUM>")).value_or(NamedInterface{});
    ModeContext context;
    context.interfaceName = named.name;
    context.validatedSubinterface = named.loopbackNumber.value_or(0);
    enterModeContext(s, out, std::move(context));
    setAll(s, lab, variableNames(s, m.params), "enable");
    createLoopback(s, lab);
    const bool held = interfaceDetail(lab, s.deviceName, "loopback" + std::to_string(s.validatedSubinterface)).has_value();
    if (!held) {
        out.message = "Only one Loopback Interface is supported";
        out.nextMode = Mode::Config;
        enterModeContext(s, out, ModeContext{});
    }
    return out;
}

// "no switchport port-security" answers with no reply line, as a line that
// ends on its last word does, though the tree lets sticky addresses follow it.
Outcome noPortSecurity(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (const auto column = variableColumn(lab, s.deviceName)) resetPortSecurity(s, lab, variableNames(s, m.params), *column);
    out.message.reset();
    return out;
}

Outcome noIpRouteHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    unsetAll(s, lab, variableNames(s, m.params));
    noIpRoute(s, lab, m);
    return out;
}

// "switchport mode trunk|access": every port of the range in force, and the
// port of the interface mode.
Outcome switchportMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string mode = m.holds("trunk") ? "trunk" : "access";
    for (const auto& port : rangePorts(s)) {
        storeVariable(lab, port + "_trunk_opmode", s.deviceName, mode);
        storeVariable(lab, port + "_trunk_admode", s.deviceName, mode);
    }
    if (!s.interfaceContext.empty()) setAll(s, lab, variableNames(s, m.params), mode);
    return out;
}

Outcome noSwitchportMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (s.interfaceContext.empty()) return out;
    for (const auto& p : variableNames(s, m.params)) {
        if (p == s.interfaceContext + "_trunk_opmode") storeVariable(lab, p, s.deviceName, "down");
        else if (p == s.interfaceContext + "_trunk_admode") storeVariable(lab, p, s.deviceName, "dynamic desirable");
    }
    return out;
}

// "switchport access vlan N": the switch must know the VLAN (VLAN 1, the
// default VLAN, its own, or its VTP domain's as "show vlan" lists them); the port of
// the interface mode and every port of the range in force join it. Read from
// a configuration, the VLAN is taken as written: the port keeps a VLAN its
// switch learned over VTP and lost since (a trunk cut, another domain), as it
// kept it when the switch lost it.
Outcome accessVlan(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto n = m.number("<VLAN_NUM>");
    if (!n) return out;
    if (!s.readingConfiguration && !switching::vlanKnown(lab, s.deviceName, *n)) {
        out.message = "This Vlan number doesn't exist,so you cant assign this no. to a port";
        return out;
    }
    // The number as the VLAN tables hold it, however it was typed ("010").
    const std::string vlan = std::to_string(*n);
    for (const auto& name : variableNames(s, m.params))
        if (!name.empty()) storeVariable(lab, name, s.deviceName, vlan);
    for (const auto& port : rangePorts(s)) storeVariable(lab, port + "_vlan", s.deviceName, vlan);
    return out;
}

// "clock set HH:MM:SS DAY MONTH YEAR": a day the month has is kept with the
// moment it was set, from which the clock runs on; another day is refused.
Outcome clockSet(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto day = m.number("<DAY>"), month = m.number("<MONTH>"), year = m.number("<YEAR>");
    if (!day || !month || !year || *month < 1 || *month > 12) return out;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const long long days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*day < 1 || *day > days[*month - 1]) {
        out.found = false;
        return out;
    }
    writeVariables(s, lab, m, variableNames(s, m.params));
    storeVariable(lab, "clock_set_at", s.deviceName, std::to_string(std::time(nullptr)));
    return out;
}

Outcome disconnect(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    disconnectSession(s, lab, m.valueOf("<TELNET_ID>"));
    writeVariables(s, lab, m, variableNames(s, m.params));
    return out;
}

// A switch keeps its management interface's description unprefixed; each
// port keeps its own.
std::vector<std::string> descriptionVariables(const SessionState& s, const MatchedLine& m)
{
    const bool port = platform::text::istartsWith(s.interfaceContext, "fastethernet");
    return variableNames(s, m.params, port || s.deviceKind != DeviceKind::Switch);
}

Outcome portDescription(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    writeVariables(s, lab, m, descriptionVariables(s, m));
    return out;
}

Outcome noPortDescription(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    unsetAll(s, lab, descriptionVariables(s, m));
    return out;
}

} // namespace

// "no ip address" of a switch's management interface or a work station: the
// address's segment rows and its in-use entry go, the variables hold nothing.
Outcome removeHostAddress(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    noIpAddress(s, lab, s.deviceName, s.deviceKind == DeviceKind::WorkStation ? std::string("ethernet0") : s.interfaceName);
    const auto names = addressVariables(s, m);
    // Removing the loopback's address disables the loopback.
    if (s.interfaceContext == "loopback") storeVariable(lab, "loopback_int", s.deviceName, "disable");
    for (const auto& p : names) {
        if (p.size() < 11 || !iequals(p.substr(p.size() - 11), "_ip_address")) continue;
        const auto old = variableValue(lab, p, s.deviceName);
        if (!old) continue;
        dropSegmentsOfDevice(lab, *old);
        forgetUsedAddress(lab, *old);
    }
    unsetAll(s, lab, names);
    return out;
}

void installConfigVariables(Engine& engine)
{
    const std::pair<const char*, Handler> handlers[] = {
        {kSetVariablesHandler.data(), setVariables},
        {"hostname", hostname},
        {"encryptedSecret", encryptedSecret},
        {"hostAddress", hostAddress},
        {"defaultGateway", defaultGateway},
        {"markDown", setEvery<kDown>},
        {"switchNoShutdown", switchNoShutdown},
        {"enableFeature", setEvery<kEnable>},
        {"disableFeature", setEvery<kDisable>},
        {"clearVariables", unsetEvery},
        {"unsetVariables", unsetEvery},
        {"loopbackInterface", loopbackInterface},
        {"noDialerList", noDialerList},
        {"noPortSecurity", noPortSecurity},
        {"noIpRoute", noIpRouteHandler},
        {"switchportMode", switchportMode},
        {"noSwitchportMode", noSwitchportMode},
        {"accessVlan", accessVlan},
        {"disconnect", disconnect},
        {"clockSet", clockSet},
        {"portDescription", portDescription},
        {"noPortDescription", noPortDescription},
    };
    for (const auto& [name, run] : handlers) provideCommandHandler(engine, name, {run, {}});
}

void resetPortSecurity(SessionState& s, Lab& lab, const std::vector<std::string>& params, const std::string& column)
{
    for (const auto& p : params) {
        auto cut = p.find('_');
        if (cut == std::string::npos) continue;
        std::string tail;
        for (char c : p.substr(cut + 1))
            if (c != '_') tail += c;
        const char* value = tail == "security" ? "disable" : tail == "secmax" ? "1" : tail == "secviolatmode" ? "shutdown" : nullptr;
        if (value) storeVariable(lab, p, column, value);
    }
    deleteStickyMacs(lab, s.deviceName, s.switchPort);
}

void noIpRoute(SessionState& s, Lab& lab, const MatchedLine& m)
{
    // no ip route <address> <mask> [<next hop>]
    const std::string dest = m.address(0), mask = m.address(1), hop = m.address(2);
    if (!routerNumber(lab, s.deviceName) || dest.empty() || mask.empty()) return;
    dropStaticRoutes(lab, s.deviceName, dest, mask, hop.empty() ? std::nullopt : std::optional(hop));
}

} // namespace kestrun
