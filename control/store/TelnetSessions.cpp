#include "TelnetSessions.h"

#include "DeviceVariables.h"

namespace kestrun {

namespace {

const char* const kSlots[] = {"telneted_host1", "telneted_host2", "telneted_host3"};

} // namespace

void endTelnetSession(Lab& lab, const std::string& origin, const std::string& target)
{
    for (const char* slot : kSlots) {
        if (variableValue(lab, slot, origin) != target) continue;
        unsetVariable(lab, slot, origin);
        break;
    }
    for (const auto& device : deviceColumns(lab))
        for (const char* slot : kSlots)
            if (variableValue(lab, slot, device) == target) return;
    unsetVariable(lab, "telnetsession_id", target);
}

void endTelnetSessionsFrom(Lab& lab, const std::string& origin)
{
    for (const char* slot : kSlots)
        if (const auto target = variableValue(lab, slot, origin)) endTelnetSession(lab, origin, *target);
}

bool holdsTelnetSession(const Lab& lab, const std::string& origin, const std::string& target)
{
    for (const char* slot : kSlots)
        if (variableValue(lab, slot, origin) == target) return true;
    return false;
}

} // namespace kestrun
