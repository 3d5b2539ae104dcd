#pragma once
// The access lists the packet path checks, loaded once per command: the list
// numbers applied to each router interface, the numbered and named entries as
// 32-bit patterns, and which protocol carries which test traffic.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "Interfaces.h"
#include "Ipv4.h"

namespace kestrun {

struct Lab;

// True when the address matches the pattern at every bit the wildcard has 0.
inline bool wildcardMatch(std::uint32_t address, std::uint32_t pattern, std::uint32_t wildcard)
{
    return ((address ^ pattern) & ~wildcard) == 0;
}

struct AclRule {
    std::uint32_t source = 0, sourceWildcard = 0;
    std::uint32_t destination = 0, destinationWildcard = 0;
    bool permit = false;
    std::string protocol;  // lower case; standard entries leave it empty
};

// The named entries of one router (they belong to the router, not to one of
// its lists) and where its named lists are applied: on one interface, inbound,
// outbound or both.
struct NamedLists {
    std::vector<AclRule> entries;
    std::string interfaceName;
    bool inbound = false, outbound = false;
};

// A list of one router: the router's number in the router device table and
// the list's number.
using OwnedList = std::pair<long long, long long>;

struct AccessListTables {
    // in_acl_num and out_acl_num of the first router-table row of each address.
    std::unordered_map<std::string, std::pair<long long, long long>> applied;
    std::map<OwnedList, std::vector<AclRule>> standard;
    std::map<OwnedList, std::vector<AclRule>> extended;
    // By router number.
    std::unordered_map<long long, NamedLists> named;
    // Protocol word (lower case) → the commands whose traffic it carries.
    std::unordered_map<std::string, std::set<std::string>> carries;

    // Whether an entry of that protocol applies to the traffic.
    bool protocolCarries(const std::string& protocol, const std::string& traffic) const;
};

// The lists of the lab and where they are applied, by the rows of its router
// interface table (allInterfaces, read once by the caller).
AccessListTables loadAccessListTables(const Lab& lab, const std::vector<InterfaceRow>& interfaces);
// The in and out list numbers of a row (-1: none), and by address those of
// the first row (table order) holding it.
std::pair<long long, long long> appliedLists(const InterfaceRow& row);
std::unordered_map<std::string, std::pair<long long, long long>> appliedLists(const std::vector<InterfaceRow>& interfaces);

} // namespace kestrun
