/*
 * Keeps the lab's open telnet sessions in one list, where a session has a number counted across
 * the lab and a slot that is unique only within its origin device. Starting takes the lowest free
 * slot. Ending erases the entry, and that alone frees the slot, since free slots are worked out
 * from the list each time.
 */
#include "TelnetSessions.h"

#include "text/Text.h"

#include <algorithm>
#include <charconv>

namespace kestrun {

namespace {

using platform::text::iequals;

bool slotTaken(const Lab& lab, const std::string& origin, int slot)
{
    return std::any_of(lab.telnetSessions.open.begin(), lab.telnetSessions.open.end(),
                       [&](const TelnetSession& t) { return t.slot == slot && iequals(t.origin, origin); });
}

std::optional<int> freeSlot(const Lab& lab, const std::string& origin)
{
    // With slots 0 and 2 taken, the answer is 1; none means that the device holds all its slots.
    for (int slot = 0; slot < kTelnetSessionSlots; ++slot)
        if (!slotTaken(lab, origin, slot)) return slot;
    return std::nullopt;
}

} // namespace

std::string sessionNotHeldReply(const std::string& number)
{
    return "% Session " + number + " is not open from this device";
}

bool hasFreeTelnetSlot(const Lab& lab, const std::string& origin) { return freeSlot(lab, origin).has_value(); }

std::optional<int> startTelnetSession(Lab& lab, const std::string& origin, const std::string& target)
{
    const auto slot = freeSlot(lab, origin);
    if (!slot) return std::nullopt;
    TelnetSessionList& list = lab.telnetSessions;
    // The number is raised only once a slot is found, so a refused start uses none up. After a
    // lastNumber of 4 the session gets 5.
    list.open.push_back({++list.lastNumber, origin, target, *slot});
    return list.lastNumber;
}

void endTelnetSession(Lab& lab, int number)
{
    std::erase_if(lab.telnetSessions.open, [&](const TelnetSession& t) { return t.number == number; });
}

void endTelnetSessionsFrom(Lab& lab, const std::string& origin)
{
    std::erase_if(lab.telnetSessions.open, [&](const TelnetSession& t) { return iequals(t.origin, origin); });
}

std::vector<TelnetSession> telnetSessionsFrom(const Lab& lab, const std::string& origin)
{
    std::vector<TelnetSession> held;
    for (const TelnetSession& t : lab.telnetSessions.open)
        if (iequals(t.origin, origin)) held.push_back(t);
    // The list is in order of starting, which a reused slot upsets: end slot 0 while 1 is open,
    // start another, and the list reads 1, 0.
    std::sort(held.begin(), held.end(), [](const TelnetSession& a, const TelnetSession& b) { return a.slot < b.slot; });
    return held;
}

std::optional<TelnetSession> openTelnetSession(const Lab& lab, int number)
{
    for (const TelnetSession& t : lab.telnetSessions.open)
        if (t.number == number) return t;
    return std::nullopt;
}

std::optional<TelnetSession> openTelnetSession(const Lab& lab, const std::string& word)
{
    int number = 0;
    const char* end = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(word.data(), end, number);
    // The whole word must be a number: "3x" stops short of the end, "+3" does not parse, and one
    // too large for an int sets ec.
    if (word.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return openTelnetSession(lab, number);
}

} // namespace kestrun
