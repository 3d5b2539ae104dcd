// Interface and subinterface commands of a router: the typed values go into
// the int_det columns (or the subinterface's frame_map columns) that the
// command-tree row names; addresses, encapsulations, shutdown, CDP and the
// removal forms have handlers of their own, named by their rows.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "DhcpLookups.h"
#include "InterfaceWrites.h"
#include "SerialLink.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

// Whether the subinterface's own configuration leaves it up (its frame_map
// row says "no shutdown"); a subinterface without a row counts as not shut.
bool subinterfaceNotShut(const std::vector<FrameMapRow>& maps, const std::string& number)
{
    const auto n = wholeNumber(number);
    if (!n) return true;
    for (const FrameMapRow& map : maps)
        if (map.subinterface == *n) return map.up;
    return true;
}

// A subinterface carries traffic only while its parent does: shutting the
// parent takes its subinterfaces down, bringing it back up restores each one
// that is not shut itself.
void subinterfacesFollowParent(Lab& lab, const std::string& device, const std::string& parent, long long devNo, bool parentUp)
{
    const std::string prefix = parent + ".";
    std::vector<std::string> names;
    for (InterfaceRow& row : interfacesOf(lab, device))
        if (platform::text::istartsWith(row.name, prefix)
            && std::none_of(names.begin(), names.end(), [&](const std::string& n) { return iequals(n, row.name); }))
            names.push_back(std::move(row.name));
    const auto maps = frameMaps(lab, device, parent);
    for (const auto& name : names)
        setInterfaceUp(lab, devNo, name, parentUp && subinterfaceNotShut(maps, name.substr(prefix.size())), false);
}

// Whether the parent of a subinterface is up (no row: not known to be down).
bool parentUp(Lab& lab, const std::string& device, const std::string& parent)
{
    const auto row = findInterface(lab, device, parent);
    return !row || row->up;
}

// A serial link's line protocol is up only while both ends run the same
// encapsulation: whenever one end's encapsulation or state changes, each end
// whose line is up takes its protocol from their agreement.
void settleSerialProtocol(Lab& lab, const std::string& device, const std::string& name)
{
    if (!icontains(name, "serial")) return;
    const auto port = findInterface(lab, device, name);
    if (!port || !port->farEnd) return;
    const CableEnd& link = *port->farEnd;
    const CableEnd ends[] = {{device, name}, link};
    const std::optional<InterfaceDetailRow> details[] = {interfaceDetail(lab, device, name),
                                                          interfaceDetail(lab, link.device, link.interface)};
    if (!details[0] || !details[1]) return;
    const auto encapsulation = [](const InterfaceDetailRow& d) { return serialEncapsulation(d.encapsulation.value_or("")); };
    const bool agree = encapsulation(*details[0]) == encapsulation(*details[1]);
    for (int k = 0; k < 2; ++k)
        if (iequals(details[k]->line, "up"))
            if (const auto index = intDeviceIndex(lab, ends[k].device)) setLineProtocol(lab, *index, ends[k].interface, agree);
}

// What a router's interface or subinterface command writes: the int_det row
// of the interface in its mode, or the frame_map row of the subinterface.
struct Target {
    SessionState& s;
    Lab& lab;
    const MatchedLine& m;
    long long devNo = 0;
    bool subinterface = false;
    SettingRow row;
    // A subinterface without a number of its own has no row (and never an
    // interface-level map row).
    bool haveRow = true;

    const std::string& name() const { return s.interfaceName; }
    // Writes the row's setting when the line's row hands it over; a row
    // that names no such parameter writes nothing.
    void write(InterfaceSetting setting, const std::string& value) const
    {
        if (std::any_of(m.params.begin(), m.params.end(),
                        [&](const std::string& p) { return interfaceSettingNamed(p) == setting; }))
            writeSetting(lab, row, setting, value);
    }
    // Each parameter of the row takes the value the line gives it.
    void pairValues() const
    {
        for (const auto& p : m.params)
            if (const std::string value = m.param(p); !value.empty()) writeNamed(p, value);
    }
    void setEvery(const std::string& text) const
    {
        for (auto it = m.params.rbegin(); it != m.params.rend(); ++it) writeNamed(*it, text);
    }
    // Takes every parameter of the row back to unset.
    void unsetEvery() const
    {
        for (auto it = m.params.rbegin(); it != m.params.rend(); ++it) writeNamed(*it, std::nullopt);
    }
    // The setting a parameter of the line's row names (the tree's set(...)).
    void writeNamed(const std::string& param, const std::optional<std::string>& value) const
    {
        if (const auto setting = interfaceSettingNamed(param)) writeSetting(lab, row, *setting, value);
    }
};

using TargetBody = void (*)(const Target&, Outcome&);

// Runs a router's interface command on its target (inside the line's transaction).
// Only routers own interface rows: on another device the line changes
// nothing. Dialer interfaces store nothing.
Outcome onInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out, TargetBody body)
{
    auto devNo = intDeviceIndex(lab, s.deviceName);
    if (!devNo) return out;
    Target t{s, lab, m, *devNo};
    if (s.mode == Mode::Subinterface) {
        auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
        const auto number = s.subinterfaceNumber;
        t.subinterface = true;
        t.row = SettingRow{true, index.value_or(-1), {}, number.value_or(-1)};
        t.haveRow = index && number && *number >= 0;
    } else {
        if (contains(s.interfaceName, "dail") && !contains(s.interfaceName, "IsdnBri")) {
            out.found = false;
            return out;
        }
        t.row = SettingRow{false, *devNo, s.interfaceName};
    }
    body(t, out);
    return out;
}

// The handler of a tree row: the body run on the interface in the mode.
template <TargetBody Body>
Outcome interfaceCommand(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    return onInterface(s, lab, m, std::move(out), Body);
}

// Values into the row's columns (clock rate, bandwidth, keepalive,
// description, dialer settings; a subinterface's description).
void columns(const Target& t, Outcome&)
{
    if (t.haveRow) t.pairValues();
}

const char* const kSubinterfacesHeld = "Please remove the subinterfaces of the interface to assign the IP address";

void address(const Target& t, Outcome& out)
{
    SessionState& s = t.s;
    Lab& lab = t.lab;
    const std::string& name = t.name();
    const std::string address = t.m.address(0);
    const std::string mask = t.m.mask();
    if (address.empty() || mask.empty()) return;
    if (checkIpDuplicate(s, lab, address, s.deviceName, name)) {
        out.message = "This address is already assigned.Please choose another Address";
        return;
    }
    // Re-entering the interface's own address is no conflict with the in-use list.
    const auto own = findInterface(lab, s.deviceName, name);
    if ((!own || own->ip != address) && addressListed(lab, address)) {
        out.message = "This address is already assigned to some other device or interface through DHCP pool, choose another address";
        return;
    }
    const auto routNo = routerNumber(lab, s.deviceName);
    if (routNo && dhcpLeaseOf(lab, *routNo, name)) {
        out.message = "Address is already assigned to this interface through DHCP server,first remove that address using no ip address dhcp command";
        return;
    }
    // An interface carries an address or subinterfaces, not both: as a
    // subinterface is refused on an addressed interface, the address is
    // refused on an interface that holds subinterfaces.
    const auto maps = frameMaps(lab, s.deviceName, name);
    if (std::any_of(maps.begin(), maps.end(), [](const FrameMapRow& map) { return map.subinterface.has_value(); })) {
        out.message = kSubinterfacesHeld;
        return;
    }
    // The interface's switch attachments take the address here: the line
    // does not build every attachment of the lab again.
    AttachmentsKeptInStep attachments(lab);
    assignIntAddress(lab, address, mask, s.deviceName, name);
    if (contains(name, "fastethernet") || contains(name, "ethernet")) buildEthIplist(lab);
    setUplinkAddress(lab, s.deviceName, name, address);
    t.pairValues();
    attachments.done();
}

void removeAddress(const Target& t, Outcome&)
{
    noIpAddress(t.s, t.lab, t.s.deviceName, t.name());
    setUplinkAddress(t.lab, t.s.deviceName, t.name(), std::nullopt);
}

void shutdown(const Target& t, Outcome&)
{
    if (t.subinterface) {
        if (t.haveRow) setSubinterfaceShut(t.lab, t.row, true);
        setInterfaceUp(t.lab, t.devNo, t.s.subinterfaceName(t.name()), false, false);
        return;
    }
    if (iequals(t.name(), "Loopback0")) return;
    t.setEvery("down");
    setInterfaceUp(t.lab, t.devNo, t.name(), false, false);
    subinterfacesFollowParent(t.lab, t.s.deviceName, t.name(), t.devNo, false);
}

void noShutdown(const Target& t, Outcome&)
{
    if (t.subinterface) {
        if (t.haveRow) setSubinterfaceShut(t.lab, t.row, false);
        setInterfaceUp(t.lab, t.devNo, t.s.subinterfaceName(t.name()), parentUp(t.lab, t.s.deviceName, t.name()), false);
        return;
    }
    t.setEvery("up");
    setInterfaceUp(t.lab, t.devNo, t.name(), true, true);
    subinterfacesFollowParent(t.lab, t.s.deviceName, t.name(), t.devNo, true);
    settleSerialProtocol(t.lab, t.s.deviceName, t.name());
}

// "encapsulation frame-relay [ietf]": serial interfaces and their
// subinterfaces only; the type word is "cisco" unless given.
void frameRelayEncapsulation(const Target& t, Outcome& out)
{
    const std::string type = t.m.holds("ietf") ? std::string("ietf") : std::string("cisco");
    if (t.subinterface) {
        if (!t.haveRow) return;
        createSubInt(t.s, t.lab);   // again, when "no ip address" removed it
        t.write(InterfaceSetting::Encapsulation, "framerelay");
        t.write(InterfaceSetting::FrameType, type);
        return;
    }
    if (!contains(t.name(), "serial")) {
        out.found = false;
        return;
    }
    t.write(InterfaceSetting::Encapsulation, "framerelay");
    t.write(InterfaceSetting::FrameType, type);
    settleSerialProtocol(t.lab, t.s.deviceName, t.name());
}

// "encapsulation ppp|hdlc": both ends of a serial link must agree.
void encapsulation(const Target& t, Outcome&)
{
    t.pairValues();
    settleSerialProtocol(t.lab, t.s.deviceName, t.name());
}

void dot1qEncapsulation(const Target& t, Outcome&)
{
    if (!t.subinterface || !t.haveRow) return;
    createSubInt(t.s, t.lab);   // again, when "no ip address" removed it
    const auto vlan = t.m.number("<VLAN_NUM>");
    if (!vlan) return;
    t.write(InterfaceSetting::Encapsulation, "dot1q");
    t.write(InterfaceSetting::Dot1qVlan, std::to_string(*vlan));
}

void lmiType(const Target& t, Outcome& out)
{
    if (!contains(t.name(), "serial")) {
        out.found = false;
        return;
    }
    t.pairValues();
}

void cdpEnable(const Target& t, Outcome&) { t.setEvery("enabled"); }
void noCdpEnable(const Target& t, Outcome&) { t.setEvery("disabled"); }
void notSet(const Target& t, Outcome&) { t.unsetEvery(); }

// ISDN settings belong to a BRI interface.
void isdnSetting(const Target& t, Outcome& out)
{
    if (!contains(t.name(), "IsdnBri")) {
        out.found = false;
        return;
    }
    t.pairValues();
}

// "dialer map ip A N": the far address in the interface's row, the number
// apart from its dialer string, so each lists as typed.
void dialerMap(const Target& t, Outcome&)
{
    if (t.row.subinterface) {
        t.pairValues();
        return;
    }
    t.write(InterfaceSetting::DialerDestination, t.m.param("dailer_dest_ip"));
    setDialerMapNumber(t.lab, t.s.deviceName, t.name(), t.m.param("d_string"));
}

// "serial0" -> "serial"; "WAN Slot 0/Serial1" -> "Serial".
std::string interfaceType(const std::string& name)
{
    if (name.empty()) return {};
    if (name.find('/') == std::string::npos) return name.substr(0, name.size() - 1);
    auto parts = platform::text::split(name, '/');
    const std::string& mid = parts.size() > 1 ? parts[1] : std::string();
    return mid.empty() ? std::string() : mid.substr(0, mid.size() - 1);
}

// A serial interface or subinterface, however its name is spelled ("serial0",
// "Serial0" of "Serial0.201", "WAN Slot 0/Serial1").
bool onSerial(const SessionState& s)
{
    return iequals(interfaceType(s.interfaceName), "serial");
}

// "frame-relay interface-dlci N" on a serial interface; on a subinterface the
// DLCI also joins the subinterface's map.
Outcome interfaceDlci(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (!onSerial(s)) {
        out.found = false;
        return out;
    }
    if (out.nextMode.value_or(s.mode) == Mode::Subinterface)
        frameRelayInterfaceDlci(s, lab, static_cast<int>(m.number("<DLCI_NUM>").value_or(0)), out);
    if (out.rejected) return out;
    return onInterface(s, lab, m, std::move(out), columns);
}

// Frame-relay maps belong to serial interfaces.
template <bool broadcast>
Outcome frameRelayMapHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (!onSerial(s)) {
        out.found = false;
        return out;
    }
    frameRelayMap(s, lab, m, broadcast, out);
    return out;
}

Outcome noFrameRelayMapHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (!onSerial(s)) {
        out.found = false;
        return out;
    }
    noFrameRelayMap(s, lab, m);
    return out;
}

// "interface range": a switch's ports; a router has no range mode.
Outcome interfaceRange(SessionState& s, Lab&, const MatchedLine& m, Outcome out)
{
    if (s.deviceKind != DeviceKind::Switch) return out;
    ModeContext range;
    const std::string kind = m.keyword({"fastethernet"});
    const auto first = m.number("<PNUM>"), last = m.number("<PNUM1>");
    if (first && last) parseInterfaceRange(range, *first, *last, kind);
    range.interfaceName = kind + m.valueOf("<PNUM>") + "-" + m.valueOf("<PNUM1>");
    enterModeContext(s, out, std::move(range));
    out.nextMode = Mode::InterfaceRange;
    return out;
}

// "ip address A M" on a subinterface.
Outcome subinterfaceAddress(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string address = m.address(0);
    const std::string mask = m.mask();
    if (checkSubIntIpDuplicate(s, lab, address)) {
        out.message = "This address is already assigned.Please choose another Address";
        out.rejected = true;
        return out;
    }
    ipAddressSubInt(s, lab, address, mask, out);
    if (out.rejected) return out;
    return onInterface(s, lab, m, std::move(out), columns);
}

// "no ip address": of a router's interface, else of a switch's management
// interface or a work station's card.
Outcome noIpAddressHandler(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (s.deviceKind != DeviceKind::Router) return removeHostAddress(s, lab, m, std::move(out));
    return onInterface(s, lab, m, std::move(out), removeAddress);
}

} // namespace

namespace {

using Handler = Outcome (*)(SessionState&, Lab&, const MatchedLine&, Outcome);
struct RouterInterfaceHandler {
    const char* name;
    Handler run;
    // It writes the interface settings its row's set(...) names.
    bool writesNamedSettings;
};
constexpr RouterInterfaceHandler kRouterInterfaceHandlers[] = {
    {kInterfaceColumnsHandler.data(), interfaceCommand<columns>, true},
    {"interfaceAddress", interfaceCommand<address>, true},
    {"interfaceShutdown", interfaceCommand<shutdown>, true},
    {"interfaceNoShutdown", interfaceCommand<noShutdown>, true},
    {"frameRelayEncapsulation", interfaceCommand<frameRelayEncapsulation>, true},
    {"encapsulation", interfaceCommand<encapsulation>, true},
    {"dot1qEncapsulation", interfaceCommand<dot1qEncapsulation>, true},
    {"frameRelayLmiType", interfaceCommand<lmiType>, true},
    {"cdpEnable", interfaceCommand<cdpEnable>, true},
    {"noCdpEnable", interfaceCommand<noCdpEnable>, true},
    {"interfaceSettingNotSet", interfaceCommand<notSet>, true},
    {"isdnSetting", interfaceCommand<isdnSetting>, true},
    {"dialerMap", interfaceCommand<dialerMap>, true},
    {"frameRelayInterfaceDlci", interfaceDlci, true},
    {"subinterfaceAddress", subinterfaceAddress, true},
    {"noIpAddress", noIpAddressHandler, false},
    {"frameRelayMap", frameRelayMapHandler<false>, false},
    {"frameRelayMapBroadcast", frameRelayMapHandler<true>, false},
    {"noFrameRelayMap", noFrameRelayMapHandler, false},
    {"interfaceRange", interfaceRange, false},
};

} // namespace

void installRouterInterfaces(Engine& engine)
{
    for (const auto& handler : kRouterInterfaceHandlers) provideCommandHandler(engine, handler.name, {handler.run, {}});
}

bool writesInterfaceSettings(std::string_view handler)
{
    return std::any_of(std::begin(kRouterInterfaceHandlers), std::end(kRouterInterfaceHandlers),
                       [&](const RouterInterfaceHandler& h) { return h.writesNamedSettings && h.name == handler; });
}

} // namespace kestrun
