#include "AccessListTables.h"

#include "Lab.h"
#include "db/Database.h"
#include "text/Text.h"

namespace kestrun {

using platform::db::quoteIdentifier;
using platform::text::lower;

bool AccessListTables::protocolCarries(const std::string& protocol, const std::string& traffic) const
{
    auto it = carries.find(protocol);
    if (it != carries.end()) return it->second.count(lower(traffic)) > 0;
    // "ip" carries everything unless the table says otherwise.
    return protocol == "ip";
}

namespace {

bool tableExists(platform::db::Database& db, const std::string& name)
{
    return !name.empty()
           && !db.query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE", {name}).empty();
}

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

} // namespace

AccessListTables loadAccessListTables(const Lab& lab)
{
    AccessListTables t;
    auto& db = lab.db();
    if (tableExists(db, lab.routerInterfaceTable))
        for (auto rs = db.query("SELECT ip, in_acl_num, out_acl_num FROM " + quoteIdentifier(lab.routerInterfaceTable)
                                + " ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            t.applied.emplace(rs.text(0), std::make_pair(rs[1].isNull() ? -1 : rs[1].toInt(),
                                                         rs[2].isNull() ? -1 : rs[2].toInt()));
    for (auto rs = db.query("SELECT ref_devce, accesslist_num, ip, wildcard_mask, deny FROM access_list ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        if (auto r = ruleOf(rs.text(2), rs.text(3), "0.0.0.0", "255.255.255.255", !rs[4].toBool(), ""))
            t.standard[{rs[0].toInt(), rs[1].toInt()}].push_back(*r);
    for (auto rs = db.query("SELECT ref_device, acl_num, acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask"
                            " FROM Ext_Aclist ORDER BY rowid");
         !rs.eof(); rs.moveNext())
        if (auto r = ruleOf(rs.text(4), rs.text(5), rs.text(6), rs.text(7), rs[2].toBool(), rs.text(3)))
            t.extended[{rs[0].toInt(), rs[1].toInt()}].push_back(*r);
    if (tableExists(db, "Namd_Aclist"))
        for (auto rs = db.query("SELECT ref_dev, acl_name, in_acl_name, out_acl_name, intname FROM Namd_Aclist"
                                " ORDER BY rowid");
             !rs.eof(); rs.moveNext()) {
            NamedLists& lists = t.named[rs[0].toInt()];
            const std::string name = lower(rs.text(1));
            if (!name.empty() && name == lower(rs.text(2))) lists.inbound = true;
            if (!name.empty() && name == lower(rs.text(3))) lists.outbound = true;
            if (lists.inbound || lists.outbound) lists.interfaceName = rs.text(4);
        }
    if (tableExists(db, "Namd_Aclist_Det"))
        for (auto rs = db.query("SELECT ref_dev, acl_pmt, prot_type, saddr, swcmask, daddr, dwcmask FROM Namd_Aclist_Det"
                                " ORDER BY rowid");
             !rs.eof(); rs.moveNext())
            if (auto r = ruleOf(rs.text(3), rs.text(4), rs.text(5), rs.text(6), rs[1].toBool(), rs.text(2)))
                t.named[rs[0].toInt()].entries.push_back(*r);
    for (auto rs = db.query("SELECT trans_prot, command FROM Protocol_match ORDER BY rowid"); !rs.eof(); rs.moveNext())
        t.carries[lower(rs.text(0))].insert(lower(rs.text(1)));
    return t;
}

} // namespace kestrun
