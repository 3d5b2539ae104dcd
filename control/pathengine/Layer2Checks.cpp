#include "Layer2Checks.h"

#include "text/Text.h"

#include <optional>
#include <set>

namespace kestrun {

namespace {

using platform::text::iequals;
using platform::text::lower;

bool isSwitch(const PathTables& tables, const std::string& device) { return tables.deviceKind(device) == DeviceKind::Switch; }

std::string switchVariable(const PathTables& tables, const std::string& name, const std::string& device)
{
    return tables.variables().value(name, device).value_or("");
}

// A port's access VLAN: VLAN 1 while none is recorded; none when the value
// is no whole number.
std::optional<long> accessVlan(const PathTables& tables, const std::string& sw, const std::string& port)
{
    const VariableCell cell = tables.variables().cell(port + "_vlan", sw);
    if (!cell.columnExists() || !cell.value) return 1;
    const auto& value = cell.value;
    const auto vlan = platform::text::wholeNumber(*value, {.minus = false, .mostDigits = 9});
    if (!vlan) return std::nullopt;
    return static_cast<long>(*vlan);
}

bool trunks(const PathTables& tables, const std::string& sw, const std::string& port)
{
    return switchVariable(tables, port + "_trunk_opmode", sw) == "trunk";
}

// A switch port carries frames unless it or its far end is shut.
bool portUp(const PathTables& tables, const std::string& sw, const std::string& port)
{
    return !tables.portDown(sw, port);
}

bool managementUp(const PathTables& tables, const std::string& sw)
{
    return switchVariable(tables, "FastEthernet1_shutdown", sw) != "down";
}

// The VLAN of a switch's management interface: the one "interface vlan N"
// selected last, VLAN 1 until then.
long managementVlan(const PathTables& tables, const std::string& sw)
{
    const std::string value = switchVariable(tables, "FastEthernet1_vlan", sw);
    return static_cast<long>(platform::text::wholeNumber(value, {.minus = false, .mostDigits = 4}).value_or(1));
}

// A frame in the switch's management VLAN reaches its management interface while that is not shut.
bool reachesManagement(const PathTables& tables, const std::string& sw, long vlan)
{
    return vlan == managementVlan(tables, sw) && managementUp(tables, sw);
}

bool vlanActive(const PathTables& tables, long vlan)
{
    return vlan == 1 || !tables.hasVlans() || tables.vlanDefined(vlan);
}

bool vtpAgrees(const PathTables& tables, const std::string& a, const std::string& b)
{
    return switchVariable(tables, "vtp_domain", a) == switchVariable(tables, "vtp_domain", b)
           && switchVariable(tables, "vtp_pass", a) == switchVariable(tables, "vtp_pass", b);
}

// A subinterface of the interface: its name is the interface's, a dot and a number.
bool subinterfaceOf(const std::string& name, const std::string& parent)
{
    return name.size() > parent.size() + 1 && name[parent.size()] == '.'
           && iequals(name.substr(0, parent.size()), parent);
}

// A frame inside one switch, in one VLAN.
struct Frame {
    std::string sw;
    long vlan = 1;
};

// The VLAN in which a frame from an interface enters the switch port at the
// far end of its cable; none when the port is shut or does not take it.
std::optional<long> entryVlan(const PathTables& tables, const InterfaceRow& from, const CableEnd& cable)
{
    const std::string& sw = cable.device;
    const std::string& port = cable.interface;
    if (!portUp(tables, sw, port)) return std::nullopt;
    const bool trunk = trunks(tables, sw, port);
    if (from.name.find('.') != std::string::npos) {
        // A subinterface's frames carry their VLAN's tag, which only a trunk takes.
        const auto tag = tables.dot1qVlan(from.device, from.name);
        if (!tag || !trunk) return std::nullopt;
        return tag;
    }
    if (trunk) return 1;
    return accessVlan(tables, sw, port);
}

// Walks the switched LAN from the frames given, breadth first over the
// (switch, VLAN) pairs reached. `arrive(row)` is called for every up
// interface of another kind of device that takes a frame, `enter(frame)` for
// every switch and VLAN entered; the walk stops as soon as one returns true.
template <class Arrive, class Enter>
bool walkFrames(const PathTables& tables, std::vector<Frame> queue, Arrive&& arrive, Enter&& enter)
{
    std::set<std::string> seen;
    std::vector<Frame> start;
    start.swap(queue);
    auto push = [&](Frame frame) {
        if (!vlanActive(tables, frame.vlan)) return false;
        if (!seen.insert(lower(frame.sw) + '\n' + std::to_string(frame.vlan)).second) return false;
        queue.push_back(frame);
        return enter(queue.back());
    };
    for (auto& frame : start)
        if (push(frame)) return true;
    for (std::size_t n = 0; n < queue.size(); ++n) {
        const Frame frame = queue[n];
        for (const InterfaceRow* port : tables.interfacesOf(frame.sw)) {
            if (!port->farEnd || !portUp(tables, frame.sw, port->name)) continue;
            const bool trunk = trunks(tables, frame.sw, port->name);
            if (!trunk && accessVlan(tables, frame.sw, port->name) != frame.vlan) continue;
            const std::string& far = port->farEnd->device;
            const std::string& farPort = port->farEnd->interface;
            if (isSwitch(tables, far)) {
                if (!portUp(tables, far, farPort) || trunk != trunks(tables, far, farPort)) continue;
                if (trunk) {
                    if (vtpAgrees(tables, frame.sw, far) && push({far, frame.vlan})) return true;
                } else if (const auto vlan = accessVlan(tables, far, farPort); vlan && push({far, *vlan})) {
                    return true;
                }
                continue;
            }
            // An interface takes untagged frames (an access port's, or VLAN 1
            // on a trunk); its subinterfaces the frames tagged with their VLAN.
            for (const InterfaceRow* row : tables.interfaceFamily(far, farPort)) {
                if (!row->up) continue;
                const bool takes = iequals(row->name, farPort)
                                       ? (!trunk || frame.vlan == 1)
                                       : trunk && subinterfaceOf(row->name, farPort)
                                             && tables.dot1qVlan(row->device, row->name) == frame.vlan;
                if (takes && arrive(*row)) return true;
            }
        }
    }
    return false;
}

// The same from an interface: across a cable to a switch, or straight to
// the interface at the other end of the cable.
template <class Arrive, class Enter>
bool walkLan(const PathTables& tables, const InterfaceRow& from, Arrive&& arrive, Enter&& enter)
{
    if (!from.up || !from.farEnd) return false;
    const CableEnd& cable = *from.farEnd;
    if (!isSwitch(tables, cable.device)) {
        for (const InterfaceRow* row : tables.interfaceFamily(cable.device, cable.interface))
            if (iequals(row->name, cable.interface) && row->up) return arrive(*row);
        return false;
    }
    const auto vlan = entryVlan(tables, from, cable);
    if (!vlan) return false;
    return walkFrames(tables, {Frame{cable.device, *vlan}}, arrive, enter);
}

// Walks towards the device holding an address; true when none holds it.
template <class Walk>
bool joinsAddress(const PathTables& tables, const std::string& address, Walk&& walk)
{
    auto towards = [&](const std::string& device, const std::string& interface) {
        return walk(
            [&](const InterfaceRow& row) {
                return iequals(row.device, device) && (interface.empty() || iequals(row.name, interface));
            },
            [&](const Frame& frame) {
                return interface.empty() && iequals(frame.sw, device) && reachesManagement(tables, device, frame.vlan);
            });
    };
    if (const auto row = tables.interfaceByIp(address)) return towards(row->device, row->name);
    if (const auto sw = tables.variables().deviceWhere("FastEthernet1_ip_address", address)) return towards(*sw, {});
    return true;
}

} // namespace

bool lanJoins(const PathTables& tables, const InterfaceRow& from, const std::string& device,
              const std::string& interface)
{
    return walkLan(
        tables, from,
        [&](const InterfaceRow& row) {
            return iequals(row.device, device) && (interface.empty() || iequals(row.name, interface));
        },
        [&](const Frame& frame) { return iequals(frame.sw, device) && reachesManagement(tables, frame.sw, frame.vlan); });
}

std::vector<InterfaceRow> lanRouters(const PathTables& tables, const InterfaceRow& from)
{
    std::vector<InterfaceRow> out;
    if (!from.farEnd || !isSwitch(tables, from.farEnd->device)) return out;
    walkLan(
        tables, from,
        [&](const InterfaceRow& row) {
            if (!iequals(row.device, from.device) && tables.deviceKind(row.device) == DeviceKind::Router) out.push_back(row);
            return false;
        },
        [](const Frame&) { return false; });
    return out;
}

bool lanJoinsAddress(const PathTables& tables, const InterfaceRow& from, const std::string& address)
{
    return joinsAddress(tables, address, [&](auto&& arrive, auto&& enter) { return walkLan(tables, from, arrive, enter); });
}

bool managementJoinsAddress(const PathTables& tables, const std::string& switchName, const std::string& address)
{
    if (!managementUp(tables, switchName)) return false;
    return joinsAddress(tables, address, [&](auto&& arrive, auto&& enter) {
        return walkFrames(tables, {Frame{switchName, managementVlan(tables, switchName)}}, arrive, enter);
    });
}

} // namespace kestrun
