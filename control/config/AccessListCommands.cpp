// Numbered standard (1-99) and extended (100-199) access lists, named
// extended lists, and the access groups that apply a list to an interface.
#include "AccessListCommands.h"
#include "../store/AccessLists.h"   // the store's readers of the same tables (a header of the same name)
#include "Interfaces.h"
#include "Ipv4.h"

#include "CommandHandlers.h"
#include "ConfigSupport.h"
#include "Lab.h"
#include "Mode.h"
#include "SessionState.h"
#include "text/Text.h"

#include <algorithm>
#include <climits>
#include <tuple>

namespace kestrun::acl {

using platform::text::iequals;

namespace {

const std::string kAny = "any";
const std::string kHost = "host";
const std::string kEverything = "255.255.255.255";
const std::string kZero = "0.0.0.0";
const std::string kAddress = "<A.B.C.D>";

// The list number the line names: a standard or an extended list's number
// placeholder, or the whole number a name placeholder's word is ("300").
// None for a name or a word like "10abc".
std::optional<long long> listNumber(const MatchedLine& m, std::initializer_list<std::string_view> placeholders,
                                    std::string_view name = {})
{
    for (std::string_view placeholder : placeholders)
        if (auto n = m.number(placeholder)) return n;
    if (name.empty()) return std::nullopt;
    auto n = m.number(name);
    if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
    return n;
}

// "permit" or "deny", however the line typed it: the action placeholder of a
// numbered entry, the command word of a named list's entry.
std::string actionOf(const MatchedLine& m)
{
    const std::string typed = platform::text::lower(m.valueOf("<PERMIT/DENY>"));
    return typed.empty() ? m.keyword({"permit", "deny"}) : typed;
}

// A port keyword ("www", "telnet") as its number from Protocols, otherwise the
// whole number its placeholder read (which holds it to 0-65535); none for a
// keyword Protocols does not know.
std::optional<int> portNumber(Lab& lab, const LineEntry& port)
{
    if (const auto keyword = portOfKeyword(lab, port.text)) return static_cast<int>(*keyword);
    if (!port.number) return std::nullopt;
    return static_cast<int>(*port.number);
}

long long currentRouter(const SessionState& s, const Lab& lab) { return routerNumber(lab, s.deviceName).value_or(0); }

Outcome refused(Outcome out)
{
    out.found = false;
    return out;
}

// An extended entry of the typed words (action word at `offset`) with its
// port as a number; none when the line would store no entry.
struct StoredEntry {
    ExtendedEntry entry;
    int port = 0;
};

// The entry as the store holds it.
ExtendedAclEntry heldForm(const StoredEntry& stored, long long router, long long list)
{
    const ExtendedEntry& e = stored.entry;
    ExtendedAclEntry held{router, list, e.permit, e.deny, e.protocol, e.source, e.sourceWildcard, e.destination,
                          e.destinationWildcard, std::nullopt};
    if (e.portOperator) held.destinationPort = PortCondition{*e.portOperator, stored.port};
    return held;
}

std::optional<StoredEntry> storedExtended(Lab& lab, const MatchedLine& m)
{
    auto entry = parseExtended(m);
    if (!entry) return std::nullopt;
    StoredEntry stored{*entry};
    if (entry->port) {
        auto p = portNumber(lab, *entry->port);
        if (!p) return std::nullopt;
        stored.port = *p;
    }
    return stored;
}

Outcome accessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    auto number = listNumber(m, {"<ANUM>", "<ANUM1>"});
    if (!number) return out;
    const long long owner = currentRouter(s, lab);
    if (*number >= 1 && *number <= 99) {
        auto entry = parseStandard(m);
        if (!entry) return refused(out);
        // An entry the list holds already is stored once.
        const StandardAclEntry held{owner, *number, entry->address, entry->wildcard, entry->deny};
        if (!holdsStandardAclEntry(lab, held)) addStandardAclEntry(lab, held);
    } else if (*number >= 100 && *number <= 199) {
        auto stored = storedExtended(lab, m);
        if (!stored) return refused(out);
        const ExtendedAclEntry held = heldForm(*stored, owner, *number);
        if (!holdsExtendedAclEntry(lab, held)) addExtendedAclEntry(lab, held);
    }
    return out;
}

Outcome noAccessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    auto number = listNumber(m, {"<ANUM>", "<ANUM1>"});
    if (!number) return out;
    const long long owner = currentRouter(s, lab);
    if (*number >= 1 && *number <= 99)
        dropStandardAcl(lab, owner, *number);
    else if (*number >= 100 && *number <= 199)
        dropExtendedAcl(lab, owner, *number);
    return out;
}

// The numbered list the current interface applies in one direction; none
// when it applies none.
std::optional<long long> appliedList(const SessionState& s, const Lab& lab, bool inbound)
{
    const auto row = findInterface(lab, s.deviceName, s.interfaceName);
    if (!row) return std::nullopt;
    return inbound ? row->inAcl : row->outAcl;
}

// "ip access-list extended NAME" records the list on the current router and
// enters the named-list mode. The entries typed there belong to the router,
// not to the list. The router's named groups hold on every one of its rows:
// a new list takes them over (a group naming it applies from now on), and
// the row that kept the groups while the router held no list becomes the list.
Outcome namedAccessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    out.nextMode = Mode::ExtendedAcl;
    const std::string name = m.valueOf("<WORD>");
    if (name.empty()) return out;
    const long long owner = currentRouter(s, lab);
    // A list the router holds already is entered again, not added twice.
    const auto held = namedAcls(lab, owner);
    if (std::any_of(held.begin(), held.end(), [&](const NamedAcl& l) { return iequals(l.name, name); })) return out;
    addNamedAcl(lab, owner, name);
    return out;
}

// A permit or deny line of the named-list mode adds one entry to the router's
// named entries, of every form and with the port its numbered form takes.
Outcome namedAccessListEntry(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    auto stored = storedExtended(lab, m);
    if (!stored) return refused(out);
    // An entry the router holds already is stored once.
    const ExtendedAclEntry held = heldForm(*stored, currentRouter(s, lab), 0);
    if (!holdsNamedAclEntry(lab, held)) addNamedAclEntry(lab, held);
    return out;
}

// Whether the direction word is "in" ("out": false); none for another word.
std::optional<bool> inboundOf(const std::string& direction)
{
    if (direction == "in") return true;
    if (direction == "out") return false;
    return std::nullopt;
}

// "ip access-group NAME in|out" records the name as the router's inbound or
// outbound named list, and the interface, in every named list of the router.
// A router that holds no named list yet keeps the group on a row without a
// list name, which filters nothing until the list is typed.
// Named groups are never refused: they do not count as a numbered list.
Outcome namedAccessGroup(SessionState& s, Lab& lab, const std::string& name, const std::string& direction, Outcome out)
{
    if (const auto inbound = inboundOf(direction))
        applyNamedAcl(lab, currentRouter(s, lab), s.interfaceName, *inbound, name);
    return out;
}

// "no ip access-group NAME in|out" takes the name off its direction when the
// current interface applies it there; a row left holding no list and no
// group goes.
Outcome noNamedAccessGroup(SessionState& s, Lab& lab, const std::string& name, const std::string& direction,
                           Outcome out)
{
    if (const auto inbound = inboundOf(direction))
        unapplyNamedAcl(lab, currentRouter(s, lab), s.interfaceName, *inbound, name);
    return out;
}

Outcome accessGroup(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string direction = m.keyword({"in", "out"});
    // A word that is no whole number ("WEB", "10abc"), or 0, names a named list.
    auto number = listNumber(m, {"<AGROUP>", "<AGROUP1>"}, "<WORD>");
    if (!number || *number == 0) return namedAccessGroup(s, lab, m.valueOf("<WORD>"), direction, out);
    const bool inbound = direction == "in";
    auto current = appliedList(s, lab, inbound);
    // The list applied already may be applied again; another one is refused.
    if (current && *current != *number) {
        out.message = "Another access list is applied on this interface\r\nPlease remove that list";
        return out;
    }
    applyAcl(lab, currentRouter(s, lab), s.interfaceName, inbound, *number);
    return out;
}

Outcome noAccessGroup(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string direction = m.keyword({"in", "out"});
    // As typed on, a word that is no whole number, or 0, names a named list.
    auto number = listNumber(m, {"<AGROUP>", "<AGROUP1>"}, "<WORD>");
    if (!number || *number == 0) return noNamedAccessGroup(s, lab, m.valueOf("<WORD>"), direction, out);
    const bool inbound = direction == "in";
    auto current = appliedList(s, lab, inbound);
    if (current && *current == *number) applyAcl(lab, currentRouter(s, lab), s.interfaceName, inbound, std::nullopt);
    return out;
}

} // namespace

namespace {

// The end of an entry (source or destination) that begins at entry `at`:
// "any", "host" and an address, or an address with its wildcard (an address
// alone matches that host); `at` moves past it. None when no end begins there.
std::optional<std::pair<std::string, std::string>> takeEnd(const std::vector<LineEntry>& entries, std::size_t& at)
{
    const auto isAddress = [&](std::size_t i) { return i < entries.size() && entries[i].is(kAddress); };
    if (at < entries.size() && entries[at].is(kAny)) {
        at += 1;
        return std::pair{kZero, kEverything};
    }
    if (at < entries.size() && entries[at].is(kHost)) {
        if (!isAddress(at + 1)) return std::nullopt;
        at += 2;
        return std::pair{entries[at - 1].text, kZero};
    }
    if (!isAddress(at)) return std::nullopt;
    const std::string address = entries[at].text;
    const bool withWildcard = isAddress(at + 1);
    at += withWildcard ? 2 : 1;
    return std::pair{address, withWildcard ? entries[at - 1].text : kZero};
}

} // namespace

std::optional<StandardEntry> parseStandard(const MatchedLine& m)
{
    // access-list N permit|deny (any | host A | A [W])
    const auto entries = m.entriesAfter("<PERMIT/DENY>");
    std::size_t at = 0;
    const auto end = takeEnd(entries, at);
    if (!end || at != entries.size()) return std::nullopt;
    StandardEntry e;
    std::tie(e.address, e.wildcard) = *end;
    e.deny = actionOf(m) == "deny";
    return e;
}

std::optional<ExtendedEntry> parseExtended(const MatchedLine& m)
{
    // [access-list N] permit|deny protocol source destination [operator port],
    // where each end is "any", "host A.B.C.D" or an address with its wildcard.
    const auto entries = m.entriesAfter("<PROT_TYPE>");
    std::size_t at = 0;
    const auto source = takeEnd(entries, at);
    const auto destination = source ? takeEnd(entries, at) : std::nullopt;
    if (!destination) return std::nullopt;
    ExtendedEntry e;
    const std::string action = actionOf(m);
    e.deny = action == "deny";
    e.permit = action == "permit";
    e.protocol = platform::text::lower(m.valueOf("<PROT_TYPE>"));
    std::tie(e.source, e.sourceWildcard) = *source;
    std::tie(e.destination, e.destinationWildcard) = *destination;
    if (at < entries.size()) {
        // Ports belong to the two protocols that have them.
        const LineEntry& op = entries[at];
        const std::string portOperator = op.is("neq") ? op.text : op.is("<OPRTR>") ? platform::text::lower(op.text) : "";
        if (portOperator.empty() || (e.protocol != "tcp" && e.protocol != "udp") || at + 1 >= entries.size())
            return std::nullopt;
        e.portOperator = portOperator;
        e.port = entries[at + 1];
        at += 2;
    }
    if (at != entries.size()) return std::nullopt;
    return e;
}

void installAccessLists(Engine& engine)
{
    provideCommandHandler(engine, "namedAccessList", {namedAccessList, {}});
    provideCommandHandler(engine, "namedAccessListEntry", {namedAccessListEntry, {}});
    provideCommandHandler(engine, "accessList", {accessList, {}});
    provideCommandHandler(engine, "noAccessList", {noAccessList, {}});
    provideCommandHandler(engine, "accessGroup", {accessGroup, {}});
    provideCommandHandler(engine, "noAccessGroup", {noAccessGroup, {}});
}

} // namespace kestrun::acl
