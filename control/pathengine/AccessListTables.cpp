/*
 * Turns the lab's access-list rows into the in-memory tables that packet checks read.
 * loadAccessListTables fills them in one pass: ruleOf converts each entry's four dotted quads to
 * 32-bit values, and the rules are grouped by router and list number, or by router alone for named
 * entries. Protocol words are stored in lower case, which protocolCarries relies on when it looks
 * them up.
 */
#include "AccessListTables.h"

#include "AccessLists.h"
#include "Interfaces.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

// The protocol must already be lower case, as ruleOf stores it; only the traffic word is folded
// here. Once the table has a row for "ip", just the traffic listed there is carried.
bool AccessListTables::protocolCarries(const std::string& protocol, const std::string& traffic) const
{
    auto it = carries.find(protocol);
    if (it != carries.end()) return it->second.count(lower(traffic)) > 0;
    // "ip" carries everything unless the table says otherwise.
    return protocol == "ip";
}

namespace {

// Stored entries hold dotted quads only; a row that does not is left out.
std::optional<AclRule> ruleOf(const std::string& source, const std::string& sourceWildcard,
                              const std::string& destination, const std::string& destinationWildcard, bool permit,
                              const std::string& protocol)
{
    auto s = ipv4::valueOf(source), sw = ipv4::valueOf(sourceWildcard);
    auto d = ipv4::valueOf(destination), dw = ipv4::valueOf(destinationWildcard);
    if (!s || !sw || !d || !dw) return std::nullopt;
    return AclRule{*s, *sw, *d, *dw, permit, lower(protocol)};
}

std::optional<AclRule> ruleOf(const ExtendedAclEntry& e)
{
    // An entry's port condition plays no part in the check.
    return ruleOf(e.source, e.sourceWildcard, e.destination, e.destinationWildcard, e.permit, e.protocol);
}

} // namespace

std::pair<long long, long long> appliedLists(const InterfaceRow& row)
{
    return {row.inAcl.value_or(-1), row.outAcl.value_or(-1)};
}

std::unordered_map<std::string, std::pair<long long, long long>> appliedLists(const std::vector<InterfaceRow>& interfaces)
{
    std::unordered_map<std::string, std::pair<long long, long long>> applied;
    // emplace keeps the first row of a repeated address, so later duplicates change nothing.
    for (const InterfaceRow& row : interfaces)
        if (row.ip) applied.emplace(*row.ip, appliedLists(row));
    return applied;
}

AccessListTables loadAccessListTables(const Lab& lab, const std::vector<InterfaceRow>& interfaces)
{
    AccessListTables t;
    t.applied = appliedLists(interfaces);
    for (const StandardAclEntry& e : standardAclEntries(lab))
        if (auto r = ruleOf(e.address, e.wildcard, "0.0.0.0", "255.255.255.255", !e.deny, ""))
            t.standard[{e.router, e.list}].push_back(*r);
    // The map key is created only for a converted rule, so a list whose rows all fail conversion
    // is absent, not empty.
    for (const ExtendedAclEntry& e : extendedAclEntries(lab))
        if (auto r = ruleOf(e)) t.extended[{e.router, e.list}].push_back(*r);
    for (const NamedAcl& acl : namedAcls(lab)) {
        NamedLists& lists = t.named[acl.router];
        // Without this check an empty name would equal an empty inbound or outbound name and mark
        // a list as applied.
        const bool named = !acl.name.empty();
        if (named && acl.inboundName && iequals(acl.name, *acl.inboundName)) lists.inbound = true;
        if (named && acl.outboundName && iequals(acl.name, *acl.outboundName)) lists.outbound = true;
        if (lists.inbound || lists.outbound) lists.interfaceName = acl.interface.value_or(std::string());
    }
    for (const ExtendedAclEntry& e : namedAclEntries(lab))
        if (auto r = ruleOf(e)) t.named[e.router].entries.push_back(*r);
    for (const ProtocolMatch& m : protocolMatches(lab)) t.carries[lower(m.protocol)].insert(lower(m.traffic));
    return t;
}

} // namespace kestrun
