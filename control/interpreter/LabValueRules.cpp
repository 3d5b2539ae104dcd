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
    // The number of a telnet session open in the lab, whichever device holds it.
    t["<TELNET_ID>"] = [](const RuleContext& c) { return openTelnetSession(c.lab, c.word).has_value(); };
}

} // namespace kestrun::placeholders
