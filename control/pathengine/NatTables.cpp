/*
 * Copies the lab's address-translation rows into plain tables and answers the packet path's
 * questions about them. loadNatTables fills the tables in the order the rows arrive, and the
 * lookups only read them afterwards. Device names match regardless of case: status is keyed by the
 * lower-case name, while mappings are compared one by one.
 */
#include "NatTables.h"

#include "AccessListTables.h"
#include "AccessLists.h"
#include "Lab.h"
#include "NatMappings.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

std::optional<bool> NatTables::statusOf(const std::string& device) const
{
    auto it = status.find(lower(device));
    if (it == status.end()) return std::nullopt;
    return it->second;
}

std::vector<const NatMapping*> NatTables::mappingsOf(const std::string& device) const
{
    // The pointers lead into mappings, so they hold only while this object lives and that vector
    // is unchanged.
    std::vector<const NatMapping*> out;
    for (const auto& m : mappings)
        if (iequals(m.device, device)) out.push_back(&m);
    return out;
}

bool NatTables::listPermits(long long router, long long list, const std::string& address) const
{
    const auto host = ipv4::valueOf(address);
    if (!host) return false;
    // Stored order matters: a deny for one host works only ahead of a permit for its whole
    // network.
    for (const auto& e : listEntries)
        if (e.router == router && e.list == list && wildcardMatch(*host, e.pattern, e.wildcard)) return e.permit;
    return false;
}

NatTables loadNatTables(const Lab& lab)
{
    NatTables t;
    // emplace ignores a key already present, so the first of several rows for a device wins.
    for (const NatDeviceRow& d : natDevices(lab)) t.status.emplace(lower(d.device), d.translating);
    // Absent addresses become empty strings, which insideOverloadRule relies on.
    for (const NatMappingRow& m : natMappings(lab))
        if (m.device)
            t.mappings.push_back({*m.device, m.insideLocal.value_or(std::string()), m.insideGlobal.value_or(std::string()),
                                  m.outsideLocal.value_or(std::string()), m.outsideGlobal.value_or(std::string()),
                                  m.insideGlobalProtocol, m.sourceList, m.sourceInterface.value_or(std::string())});
    for (const NatPoolRow& p : natPools(lab))
        t.pools.push_back({p.router, p.first, p.last, p.mask, p.accessList,
                           p.protocol});
    for (const StandardAclEntry& e : standardAclEntries(lab)) {
        const auto pattern = ipv4::valueOf(e.address), wildcard = ipv4::valueOf(e.wildcard);
        if (pattern && wildcard) t.listEntries.push_back({e.router, e.list, e.address, *pattern, *wildcard, !e.deny});
    }
    return t;
}

} // namespace kestrun
