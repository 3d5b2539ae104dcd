// The commands that write the device's configuration variables: the values
// typed for the variables a command-tree row names go into the current
// device's cells (writeVariables); the commands that need more (addresses,
// host names, switch port modes, VLAN membership, the loopback interface,
// sessions) have handlers of their own, named by their rows.
#include "ConfigHandlers.h"
#include "DeviceVariables.h"
#include "CommandHandlers.h"
#include "ConfigSupport.h"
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
void setAll(SessionState& s, Lab& lab, const VariableKeys& keys, const std::string& value)
{
    for (const auto& key : keys)
        if (key) storeVariable(lab, *key, s.deviceName, value);
}

// The variables are cleared: they hold nothing.
void unsetAll(SessionState& s, Lab& lab, const VariableKeys& keys)
{
    for (const auto& key : keys)
        if (key) unsetVariable(lab, *key, s.deviceName);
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

// "disconnect n": closes session n opened from the current device; any
// other session stays open. Returns whether the device held it.
bool disconnectSession(SessionState& s, Lab& lab, const std::string& number)
{
    const auto session = openTelnetSession(lab, number);
    if (!session || !platform::text::iequals(session->origin, s.deviceName)) return false;
    endTelnetSession(lab, session->number);
    return true;
}

} // namespace

VariableKeys variableKeys(const SessionState& s, const std::vector<std::string>& params, bool prefixed)
{
    VariableKeys keys;
    for (const auto& p : params) {
        std::optional<VariableKey> key = variableKeyNamed(p);
        if (key && prefixed && !s.interfaceContext.empty())
            key->port = key->port.empty() ? s.interfaceContext : s.interfaceContext + "_" + key->port;
        // The switch's management interface keeps its state under
        // FastEthernet1, whatever VLAN it sits in.
        using enum DeviceVariable;
        if (key && key->port.size() > 4 && key->port.starts_with("vlan")
            && key->port.find_first_not_of("0123456789", 4) == std::string::npos
            && (key->variable == Line || key->variable == Protocol || key->variable == Shutdown))
            key->port = "FastEthernet1";
        keys.push_back(std::move(key));
    }
    return keys;
}

void writeVariables(SessionState& s, Lab& lab, const MatchedLine& m, const VariableKeys& keys)
{
    // Variable k (parameter k of the row, as variableKeys keys it) takes
    // the value the line gives that parameter.
    for (std::size_t k = 0; k < keys.size() && k < m.params.size(); ++k) {
        const std::string v = m.param(m.params[k]);
        if (!v.empty() && keys[k]) storeVariable(lab, *keys[k], s.deviceName, v);
    }
}

namespace {

using Handler = Outcome (*)(SessionState&, Lab&, const MatchedLine&, Outcome);

// A switch keeps the address of its management interface unprefixed; a
// work station's address belongs to its one network card.
VariableKeys addressVariables(SessionState& s, const MatchedLine& m)
{
    if (s.deviceKind == DeviceKind::WorkStation) {
        s.interfaceContext = "ethernet0";
        s.interfaceName = "ethernet0";
    }
    return variableKeys(s, m.params, s.deviceKind != DeviceKind::Switch);
}

Outcome setVariables(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    writeVariables(s, lab, m, variableKeys(s, m.params));
    return out;
}

// The row's variables all take one fixed value.
template <const char* Value>
Outcome setEvery(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setAll(s, lab, variableKeys(s, m.params), Value);
    return out;
}

// The row's variables are cleared.
Outcome unsetEvery(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    unsetAll(s, lab, variableKeys(s, m.params));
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
    for (const auto& key : variableKeys(s, m.params)) {
        if (!key) continue;
        const bool waits = key->variable != DeviceVariable::Shutdown && platform::text::istartsWith(key->port, "FastEthernet0/");
        storeVariable(lab, *key, s.deviceName, !waits || hasCable(lab, s.deviceName, key->port) ? kUp : kDown);
    }
    return out;
}

// Host names are unique in the lab; the console shows the new one.
Outcome hostname(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // Another device's name only: the device may be given its own again.
    for (const auto& device : deviceColumns(lab))
        if (!iequals(device, s.deviceName) && variableValue(lab, DeviceVariable::Hostname, device) == m.valueOf("<WORD>")) {
            out.message = "this host name is already assigned";
            return out;
        }
    writeVariables(s, lab, m, variableKeys(s, m.params));
    if (const VariableCell name = variableCell(lab, DeviceVariable::Hostname, s.deviceName); name.rowExists())
        out.hostName = name.shown();
    return out;
}

// "enable secret 5 HASH": the secret as a listing prints it, kept in that form.
Outcome encryptedSecret(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string hash = m.valueOf("<ENCRYPTED_SECRET>");
    for (const auto& key : variableKeys(s, m.params))
        if (key) storeVariable(lab, *key, s.deviceName, std::string(kEncryptedSecretPrefix) + hash);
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
    const std::string address = m.address(0);
    const std::string mask = m.mask();
    if (address.empty() || mask.empty()) return out;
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
    VariableKeys keys;
    for (const auto& p : m.params)
        keys.push_back(p.empty() ? std::nullopt : std::optional<VariableKey>(DeviceVariable::DefaultGateway));
    writeVariables(s, lab, m, keys);
    return out;
}

// "no dialer-list N": the router's dialer list goes when it is list N; the
// list is held as its number, protocol and action.
Outcome noDialerList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    using enum DeviceVariable;
    const auto held = wholeNumber(variableValue(lab, DialerListNumber, s.deviceName).value_or(""));
    if (!held || held != m.number("<D_LIST_NUM>")) return out;
    for (const DeviceVariable variable : {DialerListNumber, DialerListProtocol, DialerListType})
        unsetVariable(lab, variable, s.deviceName);
    return out;
}

// "interface loopback N": the device's one loopback interface, created on
// first use. Another number than the one it has answers so and stays in
// "(config)#".
Outcome loopbackInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const NamedInterface named =
        namedInterface(lab, s.deviceName, "loopback", m.valueOf("<LOOPBACK_NUM>"), m.number("<LOOPBACK_NUM>"))
            .value_or(NamedInterface{});
    ModeContext context;
    context.interfaceName = named.name;
    context.validatedSubinterface = named.loopbackNumber.value_or(0);
    enterModeContext(s, out, std::move(context));
    setAll(s, lab, variableKeys(s, m.params), "enable");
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
    if (const auto column = variableColumn(lab, s.deviceName)) resetPortSecurity(s, lab, variableKeys(s, m.params), *column);
    out.message.reset();
    return out;
}

Outcome noIpRouteHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    unsetAll(s, lab, variableKeys(s, m.params));
    noIpRoute(s, lab, m);
    return out;
}

// "switchport mode trunk|access": every port of the range in force, and the
// port of the interface mode.
Outcome switchportMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string mode = m.holds("trunk") ? "trunk" : "access";
    for (const auto& port : rangePorts(s)) {
        storeVariable(lab, {DeviceVariable::TrunkOperationalMode, port}, s.deviceName, mode);
        storeVariable(lab, {DeviceVariable::TrunkAdministrativeMode, port}, s.deviceName, mode);
    }
    if (!s.interfaceContext.empty()) setAll(s, lab, variableKeys(s, m.params), mode);
    return out;
}

Outcome noSwitchportMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (s.interfaceContext.empty()) return out;
    for (const auto& key : variableKeys(s, m.params)) {
        if (!key || key->port != s.interfaceContext) continue;
        if (key->variable == DeviceVariable::TrunkOperationalMode) storeVariable(lab, *key, s.deviceName, "down");
        else if (key->variable == DeviceVariable::TrunkAdministrativeMode)
            storeVariable(lab, *key, s.deviceName, "dynamic desirable");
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
    setAll(s, lab, variableKeys(s, m.params), vlan);
    for (const auto& port : rangePorts(s)) storeVariable(lab, {DeviceVariable::Vlan, port}, s.deviceName, vlan);
    return out;
}

// "clock set HH:MM:SS DAY MONTH YEAR": a day the month has is kept with the
// moment it was set, from which the clock runs on; another day is refused.
Outcome clockSet(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto day = m.number("<DAY>"), month = m.number("<MONTH>"), year = m.number("<YEAR>");
    // The placeholders hold the day to 1-31 and the month to 1-12.
    if (!day || !month || !year) return out;
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const long long days[] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (*day > days[*month - 1]) {
        out.found = false;
        return out;
    }
    writeVariables(s, lab, m, variableKeys(s, m.params));
    storeVariable(lab, DeviceVariable::ClockSetAt, s.deviceName, std::to_string(std::time(nullptr)));
    return out;
}

Outcome disconnect(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string number = m.valueOf("<TELNET_ID>");
    if (!disconnectSession(s, lab, number)) {
        out.message = sessionNotHeldReply(number);
        out.rejected = true;
        return out;
    }
    writeVariables(s, lab, m, variableKeys(s, m.params));
    return out;
}

// A switch keeps its management interface's description unprefixed; each
// port keeps its own.
VariableKeys descriptionVariables(const SessionState& s, const MatchedLine& m)
{
    const bool port = platform::text::istartsWith(s.interfaceContext, "fastethernet");
    return variableKeys(s, m.params, port || s.deviceKind != DeviceKind::Switch);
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
    const auto keys = addressVariables(s, m);
    // Removing the loopback's address disables the loopback.
    if (s.interfaceContext == "loopback") storeVariable(lab, DeviceVariable::LoopbackInterface, s.deviceName, "disable");
    for (const auto& key : keys) {
        if (!key || key->port.empty() || key->variable != DeviceVariable::IpAddress) continue;
        const auto old = variableValue(lab, *key, s.deviceName);
        if (!old) continue;
        dropSegmentsOfDevice(lab, *old);
        forgetUsedAddress(lab, *old);
    }
    unsetAll(s, lab, keys);
    return out;
}

namespace {

struct VariableHandler {
    const char* name;
    Handler run;
    bool writesNamedVariables;   // writes the variables its row's set(...) names
};

const VariableHandler kVariableHandlers[] = {
    {kSetVariablesHandler.data(), setVariables, true},
    {"hostname", hostname, true},
    {"encryptedSecret", encryptedSecret, true},
    {"hostAddress", hostAddress, true},
    {"defaultGateway", defaultGateway, false},
    {"markDown", setEvery<kDown>, true},
    {"switchNoShutdown", switchNoShutdown, true},
    {"enableFeature", setEvery<kEnable>, true},
    {"disableFeature", setEvery<kDisable>, true},
    {"clearVariables", unsetEvery, true},
    {"unsetVariables", unsetEvery, true},
    {"loopbackInterface", loopbackInterface, true},
    {"noDialerList", noDialerList, false},
    {"noPortSecurity", noPortSecurity, true},
    {"noIpRoute", noIpRouteHandler, true},
    {"switchportMode", switchportMode, true},
    {"noSwitchportMode", noSwitchportMode, true},
    {"accessVlan", accessVlan, true},
    {"disconnect", disconnect, true},
    {"clockSet", clockSet, true},
    {"portDescription", portDescription, true},
    {"noPortDescription", noPortDescription, true},
};

} // namespace

void installConfigVariables(Engine& engine)
{
    for (const auto& handler : kVariableHandlers) provideCommandHandler(engine, handler.name, {handler.run, {}});
}

bool writesNamedVariables(std::string_view handler)
{
    // "no ip address" off a router takes back the host address its row names.
    return handler == "noIpAddress"
           || std::any_of(std::begin(kVariableHandlers), std::end(kVariableHandlers),
                          [&](const VariableHandler& h) { return h.writesNamedVariables && h.name == handler; });
}

void resetPortSecurity(SessionState& s, Lab& lab, const VariableKeys& keys, const std::string& column)
{
    // A port's settings only; each goes back to its start.
    for (const auto& key : keys) {
        if (!key || key->port.empty() || key->port.find('_') != std::string::npos) continue;
        using enum DeviceVariable;
        const char* value = key->variable == PortSecurity              ? "disable"
                            : key->variable == SecurityMaximum         ? "1"
                            : key->variable == SecurityViolationMode ? "shutdown"
                                                                       : nullptr;
        if (value) storeVariable(lab, *key, column, value);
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
