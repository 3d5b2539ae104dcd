#pragma once
// The lab's access lists, read as typed rows:
//  - the numbered standard entries (access_list);
//  - the numbered extended entries (Ext_Aclist);
//  - the named lists of a router and where they are applied (Namd_Aclist)
//    and their entries (Namd_Aclist_Det);
//  - which protocol word carries which test traffic (Protocol_match);
//  - the port numbers of the port keywords (Protocols).
// A router is its number in the router device table. An unset port
// operator or application is NULL in the tables and none here.
// It also writes the lists' entries, the named lists and where the lists
// are applied.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// One entry of a numbered standard list.
struct StandardAclEntry {
    long long router = 0;
    long long list = 0;
    std::string address, wildcard;
    bool deny = false;
};

// The destination port condition of an extended entry ("eq 80").
struct PortCondition {
    std::string op;                                  // "eq", "neq", "lt", "gt" as typed
    long long port = 0;
};

// One entry of an extended list, numbered or named. An entry neither
// permits nor denies when its row sets neither mark.
struct ExtendedAclEntry {
    long long router = 0;
    long long list = 0;                              // the number; 0 for an entry of a named list
    bool permit = false, deny = false;
    std::string protocol;                            // "ip", "tcp" ... as stored
    std::string source, sourceWildcard;
    std::string destination, destinationWildcard;
    std::optional<PortCondition> destinationPort;    // none: no port condition
};

// One named list of a router and where it is applied.
struct NamedAcl {
    long long router = 0;
    std::string name;                                // "": a row that keeps the groups while no list is typed
    std::optional<std::string> inboundName, outboundName;  // the list applied in and out; none: no list
    std::optional<std::string> interface;            // the interface it is applied on; none: not applied
};

// A protocol word and one traffic kind it carries ("tcp" carries "telnet").
struct ProtocolMatch {
    std::string protocol, traffic;
};

// The rows in table order: every router's, or only those of one router when
// it is given. Nothing while the lab has no such table.
std::vector<StandardAclEntry> standardAclEntries(const Lab& lab, std::optional<long long> router = std::nullopt);
std::vector<ExtendedAclEntry> extendedAclEntries(const Lab& lab, std::optional<long long> router = std::nullopt);
std::vector<NamedAcl> namedAcls(const Lab& lab, std::optional<long long> router = std::nullopt);
std::vector<ExtendedAclEntry> namedAclEntries(const Lab& lab, std::optional<long long> router = std::nullopt);
std::vector<ProtocolMatch> protocolMatches(const Lab& lab);

// The port a port keyword stands for ("www" is 80), the keyword compared
// without letter case; none for a word that is no keyword.
std::optional<long long> portOfKeyword(const Lab& lab, const std::string& keyword);

// Whether the entry's router holds an entry equal to it already: in the
// numbered list of its number, or (holdsNamedAclEntry) among its named
// entries. Addresses and the protocol compare without letter case; an
// entry without a port condition equals another without one, whatever
// marker either row stores.
bool holdsStandardAclEntry(const Lab& lab, const StandardAclEntry& entry);
bool holdsExtendedAclEntry(const Lab& lab, const ExtendedAclEntry& entry);
bool holdsNamedAclEntry(const Lab& lab, const ExtendedAclEntry& entry);

// The entry's router holds it: in the numbered list of its number, or
// (addNamedAclEntry) among its named entries.
void addStandardAclEntry(Lab& lab, const StandardAclEntry& entry);
void addExtendedAclEntry(Lab& lab, const ExtendedAclEntry& entry);
void addNamedAclEntry(Lab& lab, const ExtendedAclEntry& entry);
// The router's numbered standard or extended list goes with its entries.
void dropStandardAcl(Lab& lab, long long router, long long list);
void dropExtendedAcl(Lab& lab, long long router, long long list);

// The router's interface (its name) applies the numbered list in the
// direction; none: no list.
void applyAcl(Lab& lab, long long router, const std::string& interface, bool inbound, std::optional<long long> list);

// The router holds a named list of that name (the caller checked it is new).
// The router's named groups hold on every one of its rows: the new row copies
// those of its first row, and the row that kept the groups while the router
// held no list becomes the list.
void addNamedAcl(Lab& lab, long long router, const std::string& name);
// The router applies the named list in the direction on the interface, on
// every one of its rows (a row without a list keeps it while it holds none).
void applyNamedAcl(Lab& lab, long long router, const std::string& interface, bool inbound, const std::string& name);
// The router no longer applies the named list in the direction on the
// interface; a row left holding no list and no group goes.
void unapplyNamedAcl(Lab& lab, long long router, const std::string& interface, bool inbound, const std::string& name);

} // namespace kestrun
