#include "NatTables.h"

#include "AccessListTables.h"
#include "Lab.h"
#include "text/Text.h"

#include <algorithm>

namespace kestrun {

using platform::db::quoteIdentifier;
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
    std::vector<const NatMapping*> out;
    for (const auto& m : mappings)
        if (iequals(m.device, device)) out.push_back(&m);
    return out;
}

bool NatTables::listPermits(long long router, long long list, const std::string& address) const
{
    const auto host = ipv4::valueOf(address);
    if (!host) return false;
    for (const auto& e : listEntries)
        if (e.router == router && e.list == list && wildcardMatch(*host, e.pattern, e.wildcard)) return e.permit;
    return false;
}

std::vector<long long> NatTables::listsStartingWith(long long router, const std::string& address) const
{
    std::vector<long long> out, seen;
    for (const auto& e : listEntries) {
        if (e.router != router || std::find(seen.begin(), seen.end(), e.list) != seen.end()) continue;
        seen.push_back(e.list);
        if (e.address == address) out.push_back(e.list);
    }
    return out;
}

NatTables loadNatTables(const Lab& lab)
{
    NatTables t;
    auto& db = lab.db();
    if (lab.hasTable(lab.natDeviceTable)) {
        const std::string d = quoteIdentifier(lab.natDeviceTable);
        for (auto rs = db.query("SELECT dev_name, nat_status FROM " + d + " ORDER BY rowid"); !rs.eof(); rs.moveNext())
            t.status.emplace(lower(rs.text(0)), rs[1].toInt() != 0);
        if (lab.hasTable(lab.natInOutTable))
            for (auto rs = db.query("SELECT d.dev_name, m.inside_local, m.inside_global, m.outside_local,"
                                    " m.outside_global, m.in_gl_rprot FROM "
                                    + d + " d JOIN " + quoteIdentifier(lab.natInOutTable)
                                    + " m ON d.dev_no = m.ref ORDER BY m.rowid, d.rowid");
                 !rs.eof(); rs.moveNext())
                t.mappings.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5)});
    }
    for (auto rs = db.query("SELECT dev_ref, beg_in_global, end_in_global, subnet_mask, accesslist_num, glob_port"
                            " FROM nat_pool ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        t.pools.push_back({rs[0].toInt(), rs.text(1), rs.text(2), rs.text(3), rs[4].toInt(), rs.text(5)});
    for (auto rs = db.query("SELECT ref_devce, accesslist_num, ip, wildcard_mask, deny FROM access_list ORDER BY rowid");
         !rs.eof(); rs.moveNext()) {
        const auto pattern = ipv4::valueOf(rs.text(2)), wildcard = ipv4::valueOf(rs.text(3));
        if (pattern && wildcard)
            t.listEntries.push_back({rs[0].toInt(), rs[1].toInt(), rs.text(2), *pattern, *wildcard, !rs[4].toBool()});
    }
    return t;
}

} // namespace kestrun
