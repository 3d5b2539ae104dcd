#pragma once
// The telnet sessions open in the lab (Lab::telnetSessions), each its own by
// its number: show sessions lists those a device holds, resume and disconnect
// find one by its number, exit and logout end the one the console is in.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// How many sessions a device may hold at once: its session list has that many slots.
inline constexpr int kTelnetSessionSlots = 3;

// The replies of a telnet refused for want of a free slot, and of resume or
// disconnect of a session open elsewhere than on the console's device.
inline constexpr const char* kNoFreeTelnetSlot = "% Three sessions are open from this device: disconnect one first";
std::string sessionNotHeldReply(const std::string& number);

// Whether `origin` may open one more session: a slot of its list is free.
bool hasFreeTelnetSlot(const Lab& lab, const std::string& origin);

// A telnet login from `origin` reached `target`: a new session with the next
// number, in the origin's first free slot. None when every slot is taken.
std::optional<int> startTelnetSession(Lab& lab, const std::string& origin, const std::string& target);

// Session `number` ends (exit or logout on its device, disconnect on its
// origin); every other session stays as it is. Nothing for a number not open.
void endTelnetSession(Lab& lab, int number);

// Every session `origin` holds ends (the device reloads).
void endTelnetSessionsFrom(Lab& lab, const std::string& origin);

// The sessions `origin` holds, in the order of its slots.
std::vector<TelnetSession> telnetSessionsFrom(const Lab& lab, const std::string& origin);

// The open session with this number; none when no session has it.
std::optional<TelnetSession> openTelnetSession(const Lab& lab, int number);
// The open session whose number is written as `word` ("2"); none when the
// word is no number of an open session.
std::optional<TelnetSession> openTelnetSession(const Lab& lab, const std::string& word);

} // namespace kestrun
