// Frame-relay maps of a serial interface and the map fields of a serial
// subinterface.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "InterfaceWrites.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

// What a map line names: the protocol, the far end's address, the DLCI and
// the encapsulation word the line may end on ("ietf", "cisco").
FrameMapLine mapLineOf(const MatchedLine& m, bool broadcast = false)
{
    FrameMapLine map{m.valueOf("<PROTOCOL_NAME>"), m.address(0), m.number("<DLCI_NUM>").value_or(0), broadcast};
    if (const std::string type = m.keyword({"ietf", "cisco"}); !type.empty()) map.frameType = type;
    return map;
}

} // namespace

void frameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m, bool broadcast, Outcome& outcome)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const FrameMapLine map = mapLineOf(m, broadcast);

    if (s.mode == Mode::Subinterface) {
        const auto number = s.subinterfaceNumber;
        if (!number) {
            outcome.message = "Please create the suninterface fiirst";
            return;
        }
        if (!index) return;
        setSubinterfaceMap(lab, *index, *number, map);
        return;
    }
    if (s.mode != Mode::Interface) return;

    const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
    if (std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& row) { return row.dlci == map.dlci; })) {
        outcome.message = "This DLCI number has been assigned,Please choose another DLCI number";
        return;
    }
    // An interface carries its own maps or subinterfaces, not both: as a
    // subinterface is refused on an interface with a map, the map is refused
    // on an interface that holds subinterfaces.
    if (std::any_of(maps.begin(), maps.end(), [](const FrameMapRow& row) { return row.subinterface.has_value(); })) {
        outcome.message = "Please remove the subinterfaces of the interface to configure manual resolution";
        return;
    }
    if (!index) return;
    // Every interface-level map is marked -1, whichever form made it.
    addInterfaceMap(lab, *index, map);
}

void noFrameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    if (!index || !m.number("<DLCI_NUM>")) return;
    const FrameMapLine map = mapLineOf(m);

    if (s.mode == Mode::Interface) {
        // The map goes by its address and DLCI, whatever followed them.
        removeInterfaceMap(lab, *index, map);
    } else if (s.mode == Mode::Subinterface) {
        // The subinterface stays; only the map fields that the map command wrote go back.
        const auto number = s.subinterfaceNumber;
        if (!number) return;
        clearSubinterfaceMap(lab, *index, *number, map);
    }
}

void frameRelayInterfaceDlci(SessionState& s, Lab& lab, int dlci, Outcome& outcome)
{
    const auto number = s.subinterfaceNumber;
    if (!number) {
        outcome.message = "Please create the subinterface fiirst";
        return;
    }
    // The point-to-point subinterface's circuit: its DLCI, as a lab file's
    // subinterface row holds it.
    const auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    if (!index) return;
    setSubinterfaceDlci(lab, *index, *number, dlci);
}

} // namespace kestrun
