// The switching command handlers: the VLAN database, the VTP mode, static MAC
// entries, sticky secure addresses and the spanning-tree settings.
#include "Switching.h"

#include "CommandHandlers.h"
#include "MacAddresses.h"
#include "SpanningTreeSettings.h"
#include "Vlans.h"
#include "text/Text.h"

#include <algorithm>
#include <climits>

namespace kestrun::switching {

namespace {

const char* const kCrLf = "\r\n";

Outcome vlanDatabase(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    // Entering the database of a server counts one configuration revision.
    if (s.deviceKind == DeviceKind::Switch && variableValue(lab, "vtp_mode", s.deviceName) == "server" && lab.vtpRevision < SHRT_MAX)
        ++lab.vtpRevision;
    return out;
}

void addVlan(SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out)
{
    const auto number = m.number("<VLAN_NUM>");
    if (!number) return;
    const std::string named = m.valueOf("<WORD>");
    const bool renames = !named.empty();
    const std::string name = renames ? named : defaultVlanName(*number);
    const long long owner = switchNumber(lab, s.deviceName);
    if (vlanDefinedBy(lab, *number, owner)) {
        // A name given to a VLAN the switch holds renames it.
        if (renames) {
            renameVlanRow(lab, *number, owner, name);
            out.message = "VLAN  " + std::to_string(*number) + "  modified" + kCrLf + "    Name: " + name;
            return;
        }
        out.message = "This Vlan number already exists,give a different number";
        return;
    }
    if (*number == 1) {
        out.message = "VLAN 1is the default vlan give a different number";
        return;
    }
    insertVlanRow(lab, {*number, name, owner});
    out.message = "VLAN  " + std::to_string(*number) + "  added" + kCrLf + "    Name: " + name;
}

void removeVlan(SessionState& s, Lab& lab, const MatchedLine& m, Outcome&)
{
    const auto number = m.number("<VLAN_NUM>");
    if (!number) return;
    // The VLAN goes from every switch; only this switch's ports fall back to VLAN 1.
    deleteVlanRows(lab, *number);
    for (int port = 1; port <= kSwitchPorts; ++port) {
        const VariableKey variable(DeviceVariable::Vlan, "FastEthernet0/" + std::to_string(port));
        auto current = wholeNumber(variableValue(lab, variable, s.deviceName).value_or(""));
        if (current && *current == *number) storeVariable(lab, variable, s.deviceName, "1");
    }
}

// The VLANs of the database change on a server or a transparent switch only.
using VlanChange = void (*)(SessionState&, Lab&, const MatchedLine&, Outcome&);
CommandHandler vlanChange(VlanChange change)
{
    return {[change](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                const VariableCell mode = variableCell(lab, "vtp_mode", s.deviceName);
                if (!mode.columnExists() || (mode.value && platform::text::iequals(*mode.value, "client"))) {
                    out.message = "switch should be either in server or transparent mode to configure vlan";
                    return out;
                }
                change(s, lab, m, out);
                return out;
            },
            {}};
}

Outcome vtpMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // The mode word as the tree spells it; a device without a column keeps
    // its settings.
    storeVariable(lab, DeviceVariable::VtpMode, s.deviceName, m.keyword({"client", "server", "transparent"}));
    return out;
}

Outcome macAddressTableStatic(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // mac-address-table static <mac> vlan <n> interface fastethernet <port>
    const auto vlan = m.number("<VLAN_NUM>");
    const std::string port = m.valueOf("<PNUM>");
    if (!vlan || port.empty()) return out;
    insertStaticMacEntry(lab, s.deviceName, *vlan, m.valueOf("<MAC_ADDR>"), port);
    return out;
}

// A sticky secure address belongs to the port of the switch it is typed on.
Outcome stickyMac(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // switchport port-security mac-address sticky <mac>
    const std::string mac = m.valueOf("<MAC_ADDR>");
    if (mac.empty()) return out;
    insertStickyMac(lab, s.deviceName, s.switchPort, mac);
    return out;
}

Outcome noStickyMac(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // no switchport port-security mac-address sticky <mac>
    const std::string mac = m.valueOf("<MAC_ADDR>");
    if (mac.empty()) return out;
    deleteStickyMac(lab, s.deviceName, s.switchPort, mac);
    return out;
}

// ---- spanning tree ---------------------------------------------------------

// What a spanning-tree line changes, by the first keyword of this table that
// the line holds: the switch's setting of the VLAN, or (cost, port-priority
// typed without "vlan") the port's setting in the interface mode, and the
// number placeholder that holds the value. A setting without one is set to
// true, or for root primary to the priority that makes the switch root. A
// line without "vlan" sets VLAN 1.
struct SpanningTreeForm {
    std::string_view keyword;
    std::string_view placeholder;
    BridgeSetting setting;
    std::optional<PortSetting> portSetting;
};

const std::vector<SpanningTreeForm>& spanningTreeForms()
{
    using B = BridgeSetting;
    using P = PortSetting;
    static const std::vector<SpanningTreeForm> forms = {
        {"diameter", "<Diameter>", B::Diameter, {}},
        {"primary", {}, B::Priority, {}},
        {"root", {}, B::Root, {}},
        {"hello-time", "<HELLO_TIME>", B::HelloTime, {}},
        {"forward-time", "<Forward_Time>", B::ForwardTime, {}},
        {"max-age", "<Max_Age>", B::MaxAge, {}},
        {"priority", "<Switch_Priority>", B::Priority, {}},
        {"port-priority", "<Port_Priority>", B::PortPriority, P::Priority},
        {"cost", "<Cost>", B::Cost, P::Cost},
        {"vlan", {}, B::Enabled, {}},
    };
    return forms;
}

// The priority that makes the switch root of the VLAN: 24576, or 4096 below
// the lowest priority of the VLAN's other bridges where that is not above it.
long long rootPrimaryPriority(Lab& lab, const std::string& device, long long vlan)
{
    constexpr long long kRootPrimary = 24576, kStep = 4096;
    long long lowest = kDefaultBridgePriority;
    for (const BridgeSettings& b : vlanBridges(lab, spanningTreeScope(lab, vlan)))
        if (!platform::text::iequals(b.name, device) && b.priority) lowest = std::min(lowest, *b.priority);
    return lowest > kRootPrimary ? kRootPrimary : std::max(0LL, lowest - kStep);
}

Outcome spanningTree(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto form = std::find_if(spanningTreeForms().begin(), spanningTreeForms().end(),
                                   [&](const SpanningTreeForm& f) { return m.holds(f.keyword); });
    if (form == spanningTreeForms().end()) return out;
    const bool perVlan = m.holds("vlan");
    const long long vlan = perVlan ? m.number("<VLAN_NUM>").value_or(1) : 1;
    std::optional<long long> value;
    if (!form->placeholder.empty() && !(value = m.number(form->placeholder))) return out;
    const long long device = switchNumber(lab, s.deviceName);
    if (m.holds("no")) {
        // The VLAN's settings go with its row. Without its VLAN 1 row the
        // switch takes no part in VLAN 1's tree until a setting of VLAN 1
        // makes the row again; another VLAN's tree has the switch with the
        // settings it starts with.
        deleteBridgeSettingsRow(lab, device, vlan);
        return out;
    }
    if (!perVlan && form->portSetting) {
        // The port's row is made when its first setting is written.
        registerSpanningTreePort(lab, s.deviceName, s.interfaceName);
        setPortSetting(lab, device, s.interfaceName, *form->portSetting, value.value_or(1));
        return out;
    }
    if (form->keyword == "primary") value = rootPrimaryPriority(lab, s.deviceName, vlan);
    // The switch's row of the VLAN, with the settings it starts with, is
    // made when its first setting of the VLAN is written.
    if (!hasBridgeSettingsRow(lab, device, vlan)) insertBridgeSettingsRow(lab, device, s.deviceName, vlan);
    setBridgeSetting(lab, device, vlan, form->setting, value.value_or(1));
    return out;
}

} // namespace

void installSwitching(Engine& engine)
{
    provideCommandHandler(engine, "vlanDatabase", {vlanDatabase, {}});
    provideCommandHandler(engine, "vlan", vlanChange(addVlan));
    provideCommandHandler(engine, "noVlan", vlanChange(removeVlan));
    provideCommandHandler(engine, "vtpMode", {vtpMode, {}});
    provideCommandHandler(engine, "macAddressTableStatic", {macAddressTableStatic, {}});
    provideCommandHandler(engine, "stickyMac", {stickyMac, {}});
    provideCommandHandler(engine, "noStickyMac", {noStickyMac, {}});
    provideCommandHandler(engine, "spanningTree", {spanningTree, {}});
}

} // namespace kestrun::switching
