// Layer-2 readiness of BRI and frame-relay serial links, judged when the user
// leaves the interface's mode (the console runs leaveInterfaceMode) and
// stored as the l2_isdn / l2_frame flags.
#include "DeviceVariables.h"
#include "Interfaces.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

void storeFlag(SessionState& s, Lab& lab, Layer2Flag flag, const std::string& name, bool ready)
{
    if (const auto router = routerNumber(lab, s.deviceName)) setLayer2Ready(lab, *router, name, flag, ready);
}

} // namespace

void setIsdnL2Status(SessionState& s, Lab& lab)
{
    const auto detail = interfaceDetail(lab, s.deviceName, s.interfaceName);
    const bool ready = variableValue(lab, "isdn_switch_type", s.deviceName) && detail && detail->encapsulation == "ppp"
                       && detail->dialerAddress && iequals(variableValue(lab, "dlist_type", s.deviceName).value_or(""), "permit")
                       && detail->dialerMapString && detail->dialerGroup;
    storeFlag(s, lab, Layer2Flag::Isdn, s.interfaceName, ready);
}

namespace {

// A serial interface carries frame relay once it runs it and maps a circuit
// (on itself or on one of its subinterfaces).
bool frameRelayReady(Lab& lab, const std::string& device, const std::string& interfaceName)
{
    const auto detail = interfaceDetail(lab, device, interfaceName);
    return detail && detail->encapsulation == "framerelay" && detail->frameType
           && !frameMaps(lab, device, interfaceName).empty();
}

} // namespace

void setFrameL2Status(SessionState& s, Lab& lab)
{
    if (s.mode == Mode::Subinterface) {
        const std::string name = s.subinterfaceName(s.interfaceName);
        bool ready = false;
        if (const auto number = s.subinterfaceNumber) {
            // The subinterface's first row.
            const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
            const auto row = std::find_if(maps.begin(), maps.end(), [&](const FrameMapRow& m) { return m.subinterface == *number; });
            // A subinterface runs the encapsulation its parent runs, unless typed its own.
            const auto parent = interfaceDetail(lab, s.deviceName, s.interfaceName);
            const bool frameRelay = row != maps.end()
                                    && (row->encapsulation == "framerelay"
                                        || (!row->encapsulation && parent && parent->encapsulation == "framerelay"));
            ready = frameRelay && row->frameType;
        }
        storeFlag(s, lab, Layer2Flag::FrameRelay, name, ready);
        // The parent's circuits include the subinterface's now.
        if (frameRelayReady(lab, s.deviceName, s.interfaceName))
            storeFlag(s, lab, Layer2Flag::FrameRelay, s.interfaceName, true);
        return;
    }
    storeFlag(s, lab, Layer2Flag::FrameRelay, s.interfaceName, frameRelayReady(lab, s.deviceName, s.interfaceName));
}

// ---- leaving an interface mode ------------------------------------------------

namespace {

// The layer-2 readiness of the BRI, serial interface or subinterface being left.
Outcome leaveInterfaceMode(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    const bool routerInterface = s.mode == Mode::Interface && s.deviceKind != DeviceKind::Switch;
    if (routerInterface && s.interfaceName.find("IsdnBri") != std::string::npos) setIsdnL2Status(s, lab);
    if ((routerInterface && s.interfaceName.find("serial") != std::string::npos) || s.mode == Mode::Subinterface)
        setFrameL2Status(s, lab);
    return out;
}

} // namespace

void installLayer2Readiness(Engine& engine)
{
    provideCommandHandler(engine, std::string(kLeaveInterfaceModeHandler), {leaveInterfaceMode, {}});
}

// ---- interface ranges --------------------------------------------------------

void parseInterfaceRange(ModeContext& s, long long first, long long last, const std::string& typeWord)
{
    s.rangeFirst = static_cast<int>(std::clamp<long long>(first, 0, 15));
    s.rangeLast = static_cast<int>(std::clamp<long long>(last, -1, 15));
    for (int n = s.rangeFirst; n <= s.rangeLast; ++n)
        s.rangePorts[static_cast<std::size_t>(n)] = typeWord + "0/" + std::to_string(n);
}

} // namespace kestrun
