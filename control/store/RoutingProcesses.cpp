#include "RoutingProcesses.h"

#include "BgpTables.h"
#include "Interfaces.h"
#include "Ipv4.h"
#include "RoutingRows.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>
#include <map>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::text::lower;

// The classful network a dotted address lies in; none when it is not an address.
std::optional<std::uint32_t> classfulNetworkOf(const std::string& address)
{
    const auto value = ipv4::valueOf(address);
    if (!value) return std::nullopt;
    return *value & ipv4::classfulMask(*value);
}

} // namespace

std::vector<long long> eigrpSystemsOf(const Lab& lab, const std::string& device)
{
    std::vector<long long> out;
    const auto router = routerNumber(lab, device);
    if (!router) return out;
    for (auto rs = lab.db().query("SELECT As_Num AS as_number FROM eigrp_asnum WHERE dev_no = ? ORDER BY rowid", {*router});
         !rs.eof(); rs.moveNext())
        if (const long long as = rs["as_number"].toInt(); std::find(out.begin(), out.end(), as) == out.end())
            out.push_back(as);
    return out;
}

std::vector<EigrpInterfaceSystem> eigrpInterfaceSystems(const Lab& lab, const std::string& device)
{
    std::vector<EigrpInterfaceSystem> out;
    const auto rows = interfaceTableRows(lab, InterfaceTable::Eigrp, device);
    if (rows.empty()) return out;
    // The EIGRP statements of each router (by lower-case name), in the order typed.
    std::map<std::string, std::vector<std::pair<std::uint32_t, long long>>> statements;
    for (auto rs = lab.db().query("SELECT router, network, as_number FROM network_statement WHERE protocol = ? "
                                  "AND (? = '' OR router = ?) ORDER BY rowid",
                                  {std::string(protocolLetter(RouterProtocol::Eigrp)), device, device});
         !rs.eof(); rs.moveNext())
        if (const auto network = classfulNetworkOf(rs["network"].toString()))
            statements[lower(rs["router"].toString())].emplace_back(*network, rs["as_number"].toInt());
    // The first process of each router.
    std::map<std::string, long long> first;
    if (lab.hasTable(lab.routerDeviceTable))
        for (auto rs = lab.db().query("SELECT d.dev_name AS device, a.As_Num AS as_number FROM "
                                      + quoteIdentifier(lab.routerDeviceTable)
                                      + " d JOIN eigrp_asnum a ON a.dev_no = d.dev_no ORDER BY a.rowid");
             !rs.eof(); rs.moveNext())
            first.emplace(lower(rs["device"].toString()), rs["as_number"].toInt());
    for (const auto& row : rows) {
        if (row.protocol != RouterProtocol::Eigrp) continue;
        const std::string key = lower(row.device);
        std::optional<long long> as;
        if (const auto network = row.ip ? classfulNetworkOf(*row.ip) : std::nullopt; network && statements.count(key))
            for (const auto& [covered, system] : statements.at(key))
                if (covered == *network) {
                    as = system;
                    break;
                }
        if (!as)
            if (const auto it = first.find(key); it != first.end()) as = it->second;
        out.push_back({row.device, row.name, as.value_or(0)});
    }
    return out;
}

std::vector<long long> bgpSystemsOf(const Lab& lab, const std::string& device)
{
    std::vector<long long> out;
    const auto add = [&out](long long as) {
        if (std::find(out.begin(), out.end(), as) == out.end()) out.push_back(as);
    };
    for (const auto& row : bgpInterfaces(lab, device))
        if (row.announced && row.as != 0) add(row.as);
    for (const auto& statement : networkStatements(lab, device, RouterProtocol::Bgp)) add(statement.as);
    for (const auto& process : bgpProcessesOf(lab, device)) add(process.as);
    for (const auto& held : processLines(lab, device, RouterProtocol::Bgp)) add(held.as);
    return out;
}

std::vector<BgpNeighbourRow> bgpNeighbourRows(const Lab& lab, long long router)
{
    std::vector<BgpNeighbourRow> out;
    for (auto rs = lab.db().query("SELECT rowid AS row_id, neg_ip, neg_asnum, neg_pass, neg_conn, weight, peer_grpname, "
                                  "shutdown FROM bgp_negtbl WHERE ref = ? ORDER BY rowid",
                                  {router});
         !rs.eof(); rs.moveNext())
        out.push_back({rs["row_id"].toInt(), storedText(rs["neg_ip"]), rs["neg_asnum"].toString(), storedText(rs["neg_pass"]),
                       storedText(rs["peer_grpname"]), rs["neg_conn"].toBool(), rs["weight"].toInt(),
                       rs["shutdown"].toInt() != 0});
    return out;
}

} // namespace kestrun
