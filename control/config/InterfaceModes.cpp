// Entering an interface's mode and the interface commands of the privileged
// and subinterface modes that are no column writes: the ARP cache, a
// subinterface's address removal.
#include "CommandHandlers.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "NamedInterface.h"
#include "Switching.h"

namespace kestrun {

namespace {

// "interface <type> <number>": the interface, port or subinterface the mode
// works on, resolved from the line's words. A subinterface needs a main
// interface without an address or map of its own; it is created on first use.
Outcome selectInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string type = m.keyword({"serial", "ethernet", "fastethernet", "bri", "vlan"});
    const std::string number = m.soleValue();
    ModeContext context;
    if (s.deviceKind == DeviceKind::Switch) {
        context.interfaceContext = type + number;
        context.switchPort = number;
        if (type != "vlan") context.interfaceName = type + number;
        enterModeContext(s, out, std::move(context));
        // The switch's one management interface sits in the VLAN selected.
        if (type == "vlan" && m.number("<VLAN_NUM>")) storeVariable(lab, {DeviceVariable::Vlan, "FastEthernet1"}, s.deviceName, number);
        return out;
    }
    const NamedInterface named =
        namedInterface(lab, s.deviceName, type, number, m.soleNumber()).value_or(NamedInterface{type + number});
    context.interfaceName = named.name;
    // A subinterface: a serial one typed with "point-to-point", an Ethernet
    // one by its number alone; its variables are those of its parent's port.
    const bool subinterface = named.subinterfaceNumber.has_value()
                              && (type == "serial" ? m.holds("point-to-point") : type == "ethernet" || type == "fastethernet");
    if (!subinterface) {
        enterModeContext(s, out, std::move(context));
        return out;
    }
    // The subinterface is named after its parent as the router spells it and
    // its number as a number ("Serial0.201" for "s0.0201" or "SERIAL0.201"):
    // the rows it writes carry that one name, whatever the typed form.
    context.interfaceName = config::storedInterfaceName(lab, s.deviceName, named.name);
    context.interfaceContext = type + named.subinterfacePort;
    context.subinterfacePort = named.subinterfacePort;
    context.subinterfaceNumber = named.subinterfaceNumber;
    enterModeContext(s, out, std::move(context));
    if (subinterfaceRefused(s, lab)) {
        out.nextMode = Mode::Config;
        enterModeContext(s, out, ModeContext{});
        out.message = "Please remove the IP address and manual resolution for the interface to configure subinterface";
        return out;
    }
    out.nextMode = Mode::Subinterface;
    createSubInt(s, lab);
    return out;
}

Outcome clearArpCacheCommand(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    clearArpCache(s, lab);
    return out;
}

Outcome noSubinterfaceAddress(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    noIpAddressSubInt(s, lab);
    return out;
}

} // namespace

void installInterfaceModes(Engine& engine)
{
    provideCommandHandler(engine, "selectInterface", {selectInterface, {}});
    provideCommandHandler(engine, "clearArpCache", {clearArpCacheCommand, {}});
    provideCommandHandler(engine, "noSubinterfaceAddress", {noSubinterfaceAddress, {}});
}

} // namespace kestrun
