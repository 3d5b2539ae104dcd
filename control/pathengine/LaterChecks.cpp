/*
 * Tests a packet first against the numbered list, then against the named entries applied to an
 * interface; either can refuse it, so a permit from one never settles the answer alone.
 */
#include "LaterChecks.h"

#include "AccessListTables.h"
#include "PathTables.h"
#include "text/Text.h"

namespace kestrun {

bool listsPass(const PathTables& tables, const InterfaceRow& row, AclDirection direction, const std::string& source,
               const std::string& destination, const std::string& traffic)
{
    const AccessListTables& acl = tables.accessLists();
    const bool inbound = direction == AclDirection::Inbound;
    // An address that does not parse is matched as the value 0 rather than refused here.
    const std::uint32_t s = ipv4::valueOf(source).value_or(0), d = ipv4::valueOf(destination).value_or(0);
    // The first entry that matches decides; none matching drops the packet.
    auto firstMatch = [&](const std::vector<AclRule>& rules, bool extended) {
        // Standard entries compare the source alone, so destination and traffic count only when
        // extended is set.
        for (const auto& r : rules)
            if (wildcardMatch(s, r.source, r.sourceWildcard)
                && (!extended || (wildcardMatch(d, r.destination, r.destinationWildcard)
                                  && acl.protocolCarries(r.protocol, traffic))))
                return r.permit;
        return false;
    };
    // Numbered lists are looked up by the interface's address, so an interface without one skips
    // this stage.
    if (const auto applied = acl.applied.find(row.ip.value_or("")); row.ip && applied != acl.applied.end()) {
        const long long number = inbound ? applied->second.first : applied->second.second;
        const bool extended = number >= 100 && number <= 199;
        // For example, 10 is sought among the standard lists and 101 among the extended; 0 or 200
        // selects none.
        if ((number >= 1 && number <= 99) || extended) {
            const auto& lists = extended ? acl.extended : acl.standard;
            if (const auto it = lists.find({row.devNo, number});
                it != lists.end() && !it->second.empty() && !firstMatch(it->second, extended))
                return false;
        }
    }
    if (const auto named = acl.named.find(row.devNo); named != acl.named.end()) {
        const NamedLists& lists = named->second;
        // Named entries are matched as extended ones.
        if (platform::text::iequals(lists.interfaceName, row.name) && (inbound ? lists.inbound : lists.outbound)
            && !lists.entries.empty() && !firstMatch(lists.entries, true))
            return false;
    }
    return true;
}

} // namespace kestrun
