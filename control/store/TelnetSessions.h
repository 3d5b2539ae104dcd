#pragma once
// The telnet sessions the lab's variables list: a device's session number
// (telnetsession_id, given at its first telnet login) and the three slots of
// the device a telnet was made from (telneted_host1 to 3), which show
// sessions lists and resume finds.
#include "Lab.h"

#include <array>
#include <string>

namespace kestrun {

// The variables that list the sessions a device holds, in the order its
// session list shows them.
inline constexpr std::array<const char*, 3> kTelnetSessionSlots = {"telneted_host1", "telneted_host2", "telneted_host3"};

// A telnet login from `origin` reached `target`: the target takes the next
// session number (counted on in `telnetCount`) unless it holds one, and the
// origin's first free slot names the target unless a slot names it already.
void startTelnetSession(Lab& lab, const std::string& origin, const std::string& target, int& telnetCount);

// The session from `origin` to `target` ends (exit or logout on the target,
// disconnect on the origin): the origin's slot that names the target is
// freed, and the target's number goes once no device's slot names it.
void endTelnetSession(Lab& lab, const std::string& origin, const std::string& target);

// Every session `origin` holds ends (the device reloads): each as above.
void endTelnetSessionsFrom(Lab& lab, const std::string& origin);

// Whether `origin` holds a session to `target` (a slot of it names it).
bool holdsTelnetSession(const Lab& lab, const std::string& origin, const std::string& target);

} // namespace kestrun
