// The placeholder rules for values the lab holds: an access list in use, an
// open telnet session.
#include "PlaceholderRules.h"

#include "DeviceVariables.h"
#include "SessionState.h"
#include "TelnetSessions.h"

namespace kestrun::placeholders {

void addLabValueRules(RuleTable& t)
{
    t["<AGNUM>"] = [](const RuleContext& c) { return variableValue(c.lab, "accesslist_num", c.s.deviceName) == c.word; };
    // The number of a telnet session open in the lab, whichever device holds
    // it, read as a number: "01" and "1" name one session for every command.
    t["<TELNET_ID>"] = [](const RuleContext& c) {
        const auto session = openTelnetSession(c.lab, c.word);
        if (!session) return false;
        c.v.readInteger = session->number;
        c.v.readValue = std::to_string(session->number);
        return true;
    };
}

} // namespace kestrun::placeholders
