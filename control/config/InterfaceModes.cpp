// Entering an interface's mode and the interface commands of the privileged
// and subinterface modes that are no column writes: the ARP cache, a
// subinterface's address removal.
#include "CommandHandlers.h"
#include "ConfigHandlers.h"
#include "Switching.h"

namespace kestrun {

namespace {

// "interface <type> <number>": the interface, port or subinterface the mode
// works on. A subinterface needs a main interface without an address or map
// of its own; it is created on first use.
Outcome selectInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto& w = m.words;
    const std::string typed2 = m.at(2);
    if (s.deviceKind == DeviceKind::Switch) {
        s.interfaceContext = w[1] + typed2;
        s.switchPort = typed2;
        // The switch's one management interface sits in the VLAN selected.
        if (w[1] == "vlan" && switching::wholeNumber(typed2)) storeVariable(lab, "FastEthernet1_vlan", s.deviceName, typed2);
        return out;
    }
    bool subinterface = false;
    if (w[1] == "serial" && w[3] == "point-to-point") {
        s.interfaceContext = "serial" + s.subinterfacePort;
        subinterface = true;
    } else if (!s.subinterfaceNumber.empty() && !s.subinterfacePort.empty() && (w[1] == "ethernet" || w[1] == "fastethernet")) {
        s.interfaceContext = (w[1] == "ethernet" ? std::string("ethernet") : std::string("fastethernet")) + s.subinterfacePort;
        subinterface = true;
    }
    if (!subinterface) {
        if (!w[2].empty()) s.interfaceContext = s.interfaceName = w[1] + w[2];
        s.subinterfacePort.clear();
        s.subinterfaceNumber.clear();
        return out;
    }
    if (subinterfaceRefused(s, lab)) {
        out.nextMode = Mode::Config;
        s.interfaceName.clear();
        s.interfaceContext.clear();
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
