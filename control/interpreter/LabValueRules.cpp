// The placeholder rules for values the lab holds: an access list in use, an
// open telnet session.
#include "PlaceholderRules.h"

#include "DeviceVariables.h"
#include "SessionState.h"

namespace kestrun::placeholders {

void addLabValueRules(RuleTable& t)
{
    t["<AGNUM>"] = [](const RuleContext& c) { return variableValue(c.lab, "accesslist_num", c.s.deviceName) == c.word; };
    // A session number some device holds.
    t["<TELNET_ID>"] = [](const RuleContext& c) { return !devicesWhere(c.lab, "telnetsession_id", c.word).empty(); };
}

} // namespace kestrun::placeholders
