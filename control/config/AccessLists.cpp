// Numbered standard (1-99) and extended (100-199) access lists, named
// extended lists, and the access groups that apply a list to an interface.
#include "AccessLists.h"
#include "../store/AccessLists.h"   // the store's readers of the same tables (a header of the same name)
#include "Interfaces.h"
#include "Ipv4.h"
#include "StoredText.h"

#include "CommandHandlers.h"
#include "ConfigSupport.h"
#include "Lab.h"
#include "Mode.h"
#include "SessionState.h"
#include "db/Database.h"
#include "text/Text.h"

#include <algorithm>
#include <climits>

namespace kestrun::acl {

using config::toNumber;
using platform::text::iequals;

namespace {

const std::string kAny = "any";
const std::string kHost = "host";
const std::string kEverything = "255.255.255.255";
const std::string kZero = "0.0.0.0";

using config::wordAt;

bool isPortOperator(const std::string& word) { return word == "eq" || word == "lt" || word == "gt" || word == "neq"; }

// The typed words with the keywords the tree completed ("ho" → "host") put
// back in full, so that an abbreviation is never stored as an address.
std::vector<std::string> completedWords(const MatchedLine& m)
{
    std::vector<std::string> words = m.path;
    for (std::size_t i = 0; i < words.size() && i < m.words.size(); ++i) {
        const std::string& expanded = m.words[i];
        if (expanded != words[i] && (expanded == kAny || expanded == kHost || expanded == "deny" ||
                                     expanded == "permit" || expanded == "in" || expanded == "out" ||
                                     expanded == "log" || isPortOperator(expanded)))
            words[i] = expanded;
    }
    return words;
}

// The list number of a word that is a whole number; none for a name or a
// word like "10abc".
std::optional<int> listNumber(const std::string& word)
{
    auto n = toNumber(word);
    if (!n || *n < INT_MIN || *n > INT_MAX) return std::nullopt;
    return static_cast<int>(*n);
}

// A port keyword ("www", "telnet") as its number from Protocols, otherwise a
// whole number from 0 to 65535; none for anything else.
std::optional<int> portNumber(Lab& lab, const std::string& word)
{
    if (const auto keyword = portOfKeyword(lab, word)) return static_cast<int>(*keyword);
    auto n = toNumber(word);
    if (!n || *n < 0 || *n > 65535) return std::nullopt;
    return static_cast<int>(*n);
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

// The entry as the store reads it back, for comparing with the rows held.
ExtendedAclEntry heldForm(const StoredEntry& stored, long long router, long long list)
{
    const ExtendedEntry& e = stored.entry;
    ExtendedAclEntry held{router, list, e.permit, e.deny, e.protocol, e.source, e.sourceWildcard, e.destination,
                          e.destinationWildcard, std::nullopt};
    if (!isUnsetMarker(e.portOperator)) held.destinationPort = PortCondition{e.portOperator, stored.port};
    return held;
}

std::optional<StoredEntry> storedExtended(Lab& lab, const std::vector<std::string>& words, std::size_t offset)
{
    auto entry = parseExtended(words, offset);
    if (!entry) return std::nullopt;
    StoredEntry stored{*entry};
    if (!entry->portWord.empty()) {
        auto p = portNumber(lab, entry->portWord);
        if (!p) return std::nullopt;
        stored.port = *p;
    }
    return stored;
}

Outcome accessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto words = completedWords(m);
    auto number = listNumber(wordAt(words, 1));
    if (!number) return out;
    const long long owner = currentRouter(s, lab);
    if (*number >= 1 && *number <= 99) {
        auto entry = parseStandard(words);
        if (!entry) return refused(out);
        // An entry the list holds already is stored once.
        const platform::db::Params row{*number, entry->address, entry->wildcard, entry->deny ? 1 : 0, owner};
        if (!holdsStandardAclEntry(lab, {owner, *number, entry->address, entry->wildcard, entry->deny}))
            lab.db().execute("INSERT INTO access_list (accesslist_num, ip, wildcard_mask, deny, ref_devce) "
                             "VALUES (?, ?, ?, ?, ?)",
                             row);
    } else if (*number >= 100 && *number <= 199) {
        auto stored = storedExtended(lab, words, 2);
        if (!stored) return refused(out);
        const auto& [entry, port] = *stored;
        const platform::db::Params row{*number, entry.permit ? 1 : 0, entry.deny ? 1 : 0, entry.protocol,
                                       entry.source, entry.sourceWildcard, entry.destination,
                                       entry.destinationWildcard, entry.portOperator, port, owner};
        if (!holdsExtendedAclEntry(lab, heldForm(*stored, owner, *number)))
            lab.db().execute("INSERT INTO Ext_Aclist (acl_num, acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, "
                             "dwcmask, doptr, dportno, ref_device) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                             row);
    }
    return out;
}

Outcome noAccessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    auto number = listNumber(wordAt(m.path, 2));
    if (!number) return out;
    const long long owner = currentRouter(s, lab);
    if (*number >= 1 && *number <= 99)
        lab.db().execute("DELETE FROM access_list WHERE accesslist_num = ? AND ref_devce = ?", {*number, owner});
    else if (*number >= 100 && *number <= 199)
        lab.db().execute("DELETE FROM Ext_Aclist WHERE acl_num = ? AND ref_device = ?", {*number, owner});
    return out;
}

// The three interface tables that hold the applied list numbers; only the
// router table's value is read back.
std::vector<std::string> groupTables(const Lab& lab)
{
    return {lab.routerInterfaceTable, lab.ospfInterfaceTable, lab.eigrpInterfaceTable};
}

// The numbered list the current interface applies in one direction; none
// when it applies none.
std::optional<long long> appliedList(const SessionState& s, const Lab& lab, bool inbound)
{
    const auto row = findInterface(lab, s.deviceName, s.interfaceName);
    if (!row) return std::nullopt;
    return inbound ? row->inAcl : row->outAcl;
}

void storeApplied(const SessionState& s, Lab& lab, const std::string& column, long long owner, long long value)
{
    platform::db::JoinedTransaction transaction(lab.db());
    for (const auto& table : groupTables(lab))
        lab.db().execute("UPDATE [" + table + "] SET " + column + " = ? WHERE ref = ? AND int_name = ?",
                         {value, owner, s.interfaceName});
    transaction.commit();
}

// "ip access-list extended NAME" records the list on the current router and
// enters the named-list mode. The entries typed there belong to the router,
// not to the list. The router's named groups hold on every one of its rows:
// a new list takes them over (a group naming it applies from now on), and
// the row that kept the groups while the router held no list becomes the list.
Outcome namedAccessList(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    out.nextMode = Mode::ExtendedAcl;
    const std::string name = wordAt(m.path, 3);
    if (name.empty()) return out;
    auto& db = lab.db();
    const long long owner = currentRouter(s, lab);
    // A list the router holds already is entered again, not added twice.
    const auto held = namedAcls(lab, owner);
    if (std::any_of(held.begin(), held.end(), [&](const NamedAcl& l) { return iequals(l.name, name); })) return out;
    platform::db::JoinedTransaction transaction(db);
    // The new row copies the groups of the router's first row as they are stored.
    if (db.execute("UPDATE Namd_Aclist SET acl_name = ? WHERE ref_dev = ? AND acl_name = ''", {name, owner}) == 0
        && db.execute("INSERT INTO Namd_Aclist (acl_name, ref_dev, in_acl_name, out_acl_name, intname) "
                      "SELECT ?, ref_dev, in_acl_name, out_acl_name, intname FROM Namd_Aclist WHERE ref_dev = ? "
                      "ORDER BY rowid LIMIT 1",
                      {name, owner})
               == 0)
        db.execute("INSERT INTO Namd_Aclist (acl_name, ref_dev, in_acl_name, out_acl_name) VALUES (?, ?, '', '')",
                   {name, owner});
    transaction.commit();
    return out;
}

// A permit or deny line of the named-list mode adds one entry to the router's
// named entries, of every form and with the port its numbered form takes.
Outcome namedAccessListEntry(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    auto stored = storedExtended(lab, completedWords(m), 0);
    if (!stored) return refused(out);
    const auto& [e, port] = *stored;
    const long long owner = currentRouter(s, lab);
    const platform::db::Params row{e.permit ? 1 : 0, e.deny ? 1 : 0, e.protocol, e.source, e.sourceWildcard,
                                   e.destination, e.destinationWildcard, e.portOperator, port, owner};
    // An entry the router holds already is stored once.
    if (!holdsNamedAclEntry(lab, heldForm(*stored, owner, 0)))
        lab.db().execute("INSERT INTO Namd_Aclist_Det (acl_pmt, acl_deny, prot_type, saddr, swcmask, daddr, dwcmask, "
                         "doptr, dportno, ref_dev) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         row);
    return out;
}

// Changes the router's named group of the direction word ("in" or "out") in
// one transaction: `change` gets the database, the direction's column and the
// router's number. Another word changes nothing.
template <typename Change>
Outcome changeNamedGroup(SessionState& s, Lab& lab, const std::string& direction, Outcome out, Change change)
{
    const char* column = direction == "in" ? "in_acl_name" : direction == "out" ? "out_acl_name" : nullptr;
    if (!column) return out;
    platform::db::JoinedTransaction transaction(lab.db());
    change(lab.db(), std::string(column), currentRouter(s, lab));
    transaction.commit();
    return out;
}

// "ip access-group NAME in|out" records the name as the router's inbound or
// outbound named list, and the interface, in every named list of the router.
// A router that holds no named list yet keeps the group on a row without a
// list name, which filters nothing until the list is typed.
// Named groups are never refused: they do not count as a numbered list.
Outcome namedAccessGroup(SessionState& s, Lab& lab, const std::vector<std::string>& words, Outcome out)
{
    const auto record = [&](platform::db::Database& db, const std::string& column, long long owner) {
        if (namedAcls(lab, owner).empty())
            db.execute("INSERT INTO Namd_Aclist (acl_name, ref_dev, in_acl_name, out_acl_name) VALUES ('', ?, '', '')",
                       {owner});
        db.execute("UPDATE Namd_Aclist SET " + column + " = ?, intname = ? WHERE ref_dev = ?",
                   {wordAt(words, 2), s.interfaceName, owner});
    };
    return changeNamedGroup(s, lab, wordAt(words, 3), out, record);
}

// "no ip access-group NAME in|out" takes the name off its direction when the
// current interface applies it there; a row left holding no list and no
// group goes.
Outcome noNamedAccessGroup(SessionState& s, Lab& lab, const std::vector<std::string>& words, Outcome out)
{
    const auto remove = [&](platform::db::Database& db, const std::string& column, long long owner) {
        db.execute("UPDATE Namd_Aclist SET " + column + " = '' WHERE ref_dev = ? AND " + column + " = ? AND intname = ?",
                   {owner, wordAt(words, 3), s.interfaceName});
        db.execute("DELETE FROM Namd_Aclist WHERE ref_dev = ? AND acl_name = '' AND in_acl_name = '' "
                   "AND out_acl_name = ''",
                   {owner});
    };
    return changeNamedGroup(s, lab, wordAt(words, 4), out, remove);
}

Outcome accessGroup(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto words = completedWords(m);
    // A word that is no whole number ("WEB", "10abc"), or 0, names a named list.
    auto number = listNumber(wordAt(words, 2));
    if (!number || *number == 0) return namedAccessGroup(s, lab, words, out);
    const bool inbound = wordAt(words, 3) == "in";
    const std::string column = inbound ? "in_acl_num" : "out_acl_num";
    const long long owner = currentRouter(s, lab);
    auto current = appliedList(s, lab, inbound);
    // The list applied already may be applied again; another one is refused.
    if (current && *current != *number) {
        out.message = "Another access list is applied on this interface\r\nPlease remove that list";
        return out;
    }
    storeApplied(s, lab, column, owner, *number);
    return out;
}

Outcome noAccessGroup(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto words = completedWords(m);
    // As typed on, a word that is no whole number, or 0, names a named list.
    auto number = listNumber(wordAt(words, 3));
    if (!number || *number == 0) return noNamedAccessGroup(s, lab, words, out);
    const bool inbound = wordAt(words, 4) == "in";
    const std::string column = inbound ? "in_acl_num" : "out_acl_num";
    const long long owner = currentRouter(s, lab);
    auto current = appliedList(s, lab, inbound);
    if (current && *current == *number) storeApplied(s, lab, column, owner, -1);
    return out;
}

} // namespace

std::optional<StandardEntry> parseStandard(const std::vector<std::string>& words)
{
    StandardEntry e;
    e.address = wordAt(words, 3);
    if (words.size() == 5) {
        if (wordAt(words, 3) == kHost)
            e.address = wordAt(words, 4);
        else
            e.wildcard = wordAt(words, 4);
    }
    e.deny = wordAt(words, 2) == "deny";
    if (wordAt(words, 3) == kAny) {
        e.address = kZero;
        e.wildcard = kEverything;
    }
    if (!ipv4::valueOf(e.address) || !ipv4::valueOf(e.wildcard)) return std::nullopt;
    return e;
}

std::optional<ExtendedEntry> parseExtended(const std::vector<std::string>& typed, std::size_t offset)
{
    // action protocol source destination [operator port] [log], where each
    // end is "any", "host A.B.C.D" or an address with its wildcard. An
    // address without a wildcard matches that host alone.
    std::size_t at = offset;
    auto next = [&]() { return wordAt(typed, at); };
    auto dotted = [](const std::string& word) { return word.find('.') != std::string::npos; };
    auto end = [&](std::string& address, std::string& wildcard) {
        const std::string word = next();
        if (word == kAny) {
            address = kZero;
            wildcard = kEverything;
            at += 1;
        } else if (word == kHost) {
            address = wordAt(typed, at + 1);
            wildcard = kZero;
            at += 2;
        } else {
            address = word;
            wildcard = dotted(wordAt(typed, at + 1)) ? wordAt(typed, at + 1) : kZero;
            at += dotted(wordAt(typed, at + 1)) ? 2 : 1;
        }
    };

    ExtendedEntry e;
    e.deny = next() == "deny";
    e.permit = !e.deny && next() == "permit";
    e.protocol = wordAt(typed, at + 1);
    at += 2;
    end(e.source, e.sourceWildcard);
    end(e.destination, e.destinationWildcard);
    if (isPortOperator(next())) {
        // Ports belong to the two protocols that have them.
        if (e.protocol != "tcp" && e.protocol != "udp") return std::nullopt;
        e.portOperator = next();
        e.portWord = wordAt(typed, at + 1);
        if (e.portWord.empty()) return std::nullopt;
        at += 2;
    }
    if (next() == "log") at += 1;
    if (at < typed.size()) return std::nullopt;
    for (const auto* quad : {&e.source, &e.sourceWildcard, &e.destination, &e.destinationWildcard})
        if (!ipv4::valueOf(*quad)) return std::nullopt;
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
