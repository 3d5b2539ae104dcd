#include "TelnetSessions.h"

#include "DeviceVariables.h"
#include "NamedVariableWrites.h"

namespace kestrun {

void startTelnetSession(Lab& lab, const std::string& origin, const std::string& target, int& telnetCount)
{
    if (variableCell(lab, "telnetsession_id", target).state == VariableState::Unset)
        storeVariable(lab, DeviceVariable::TelnetSessionId, target, std::to_string(++telnetCount));
    const char* freeSlot = nullptr;
    for (const char* slot : kTelnetSessionSlots) {
        const VariableCell cell = variableCell(lab, slot, origin);
        if (cell.value == target) return;
        if (cell.state == VariableState::Unset && !freeSlot) freeSlot = slot;
    }
    if (freeSlot) storeVariableNamed(lab, freeSlot, origin, target);
}

void endTelnetSession(Lab& lab, const std::string& origin, const std::string& target)
{
    for (const char* slot : kTelnetSessionSlots) {
        if (variableValue(lab, slot, origin) != target) continue;
        unsetVariableNamed(lab, slot, origin);
        break;
    }
    for (const auto& device : deviceColumns(lab))
        for (const char* slot : kTelnetSessionSlots)
            if (variableValue(lab, slot, device) == target) return;
    unsetVariable(lab, DeviceVariable::TelnetSessionId, target);
}

void endTelnetSessionsFrom(Lab& lab, const std::string& origin)
{
    for (const char* slot : kTelnetSessionSlots)
        if (const auto target = variableValue(lab, slot, origin)) endTelnetSession(lab, origin, *target);
}

bool holdsTelnetSession(const Lab& lab, const std::string& origin, const std::string& target)
{
    for (const char* slot : kTelnetSessionSlots)
        if (variableValue(lab, slot, origin) == target) return true;
    return false;
}

} // namespace kestrun
