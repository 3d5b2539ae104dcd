/*
 * Reads dhcp_info_tbl into typed rows, works out which server row serves a client interface, and
 * writes pools and bindings. The functions that return whole rows share one SELECT and add their
 * own condition to it. Matching a client to its servers is done in one query over the DHCP table,
 * the router tables the lab names and the switch attachments in sw_riplist; the mask look-up and
 * the list of a server's bindings both rest on it. The writers update dhcp_info_tbl rows that are
 * already there and add none, so a router or interface without a row is left as it is.
 */
#include "LabDatabase.h"
#include "DhcpLookups.h"

#include "CablingLists.h"
#include "Lab.h"
#include "StoredText.h"
#include "text/Text.h"

namespace kestrun {

namespace {

using platform::db::Params;
using platform::db::Value;

// The condition is pasted in behind the alias s, so it must begin with a space and name its
// columns as s.ref, s.int_name and so on; values go through the parameters. The router's name
// comes from a subselect, not a join: a row whose router has no device row is still returned, and
// two device rows with one number do not double it.
std::vector<DhcpRow> dhcpRowsWhere(const Lab& lab, const std::string& where, const Params& params)
{
    const auto rs = database(lab).query(
        "SELECT s.rowid, s.ref, (SELECT dev_name FROM " + platform::db::quoteIdentifier(lab.routerDeviceTable)
            + " WHERE dev_no = s.ref ORDER BY rowid LIMIT 1), s.int_name, s.next_hop_dev, s.next_hop_intname,"
              " s.dhcp_type, s.pool_name, s.ip_add_range, s.mask_add, s.lease, s.domain_name, s.dns_serv_addr,"
              " s.default_gate_addr, s.ip_add, s.mac_addr FROM dhcp_info_tbl s"
            + where + " ORDER BY s.rowid",
        params);
    std::vector<DhcpRow> out;
    out.reserve(rs.rows().size());
    for (const auto& row : rs.rows()) {
        DhcpRow r;
        r.rowId = row[0].toInt();
        r.router = row[1].toInt();
        if (!row[2].isNull()) r.device = row[2].toString();
        r.interface = row[3].toString();
        r.farDevice = storedText(row[4]);
        r.farInterface = storedText(row[5]);
        r.type = storedText(row[6]);
        r.poolName = storedText(row[7]);
        r.network = storedText(row[8]);
        r.mask = storedText(row[9]);
        r.leaseDays = row[10].toInt();
        r.domainName = storedText(row[11]);
        r.dnsServer = storedText(row[12]);
        r.defaultRouter = storedText(row[13]);
        r.address = storedText(row[14]);
        r.mac = storedText(row[15]);
        out.push_back(std::move(r));
    }
    return out;
}

// Its callers put no LIMIT in their condition; the shared ORDER BY s.rowid is what makes the front
// row the first in table order.
std::optional<DhcpRow> firstOf(std::vector<DhcpRow> rows)
{
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

} // namespace

std::vector<DhcpRow> dhcpRowsOf(const Lab& lab, long long router)
{
    return dhcpRowsWhere(lab, " WHERE s.ref = ?", {router});
}

std::optional<DhcpRow> dhcpRowOf(const Lab& lab, long long router, const std::string& interfaceName)
{
    return firstOf(dhcpRowsWhere(lab, " WHERE s.ref = ? AND s.int_name = ?", {router, interfaceName}));
}

std::optional<std::string> dhcpLeaseOf(const Lab& lab, long long router, const std::string& interfaceName)
{
    // Rows without an address are passed over, so a later row of the same interface can still give
    // the lease where dhcpRowOf would stop at the first.
    for (auto& row : dhcpRowsWhere(lab, " WHERE s.ref = ? AND s.int_name = ?", {router, interfaceName}))
        if (row.address) return std::move(row.address);
    return std::nullopt;
}

std::optional<DhcpLeaseTime> dhcpLeaseTimeOf(const Lab& lab, const std::string& device)
{
    // LIMIT 1 has no order beside it: setDhcpLease deletes the device's rows before it inserts
    // one, so its writes leave a single row to find.
    auto rs = database(lab).query("SELECT hours, minutes FROM dhcp_lease_time WHERE router = ? LIMIT 1", {device});
    if (rs.eof()) return std::nullopt;
    return DhcpLeaseTime{rs["hours"].toInt(), rs["minutes"].toInt()};
}

std::optional<DhcpRow> dhcpRowAt(const Lab& lab, long long rowId)
{
    return firstOf(dhcpRowsWhere(lab, " WHERE s.rowid = ?", {rowId}));
}

std::vector<DhcpRow> dhcpBoundRows(const Lab& lab)
{
    std::vector<DhcpRow> out;
    // Whether a row is bound is asked of the converted address, not in the SQL, so it agrees with
    // what DhcpRow gives as none.
    for (auto& row : dhcpRowsWhere(lab, "", {}))
        if (row.address) out.push_back(std::move(row));
    return out;
}

std::vector<DhcpRow> dhcpRowsBoundTo(const Lab& lab, const std::string& address)
{
    std::vector<DhcpRow> out;
    for (auto& row : dhcpRowsWhere(lab, " WHERE s.ip_add = ?", {address}))
        if (row.address) out.push_back(std::move(row));
    return out;
}

// Looks at the first row of the interface only: if that one is unbound the answer is none, even
// when a later row holds an address. dhcpLeaseOf searches on.
std::optional<std::string> dhcpAddressOf(const Lab& lab, const std::string& interfaceName, const std::string& device)
{
    // The device's number is that of its first row, as every other look-up
    // of the router device table takes it.
    auto address = database(lab).scalar("SELECT ip_add FROM dhcp_info_tbl WHERE int_name = ? AND ref = "
                                   "(SELECT dev_no FROM " + platform::db::quoteIdentifier(lab.routerDeviceTable)
                                       + " WHERE dev_name = ? ORDER BY rowid LIMIT 1) ORDER BY rowid LIMIT 1",
                                   {interfaceName, device});
    return storedText(address);
}

std::optional<std::string> dhcpMaskOf(const Lab& lab, const std::string& interfaceName, const std::string& device)
{
    if (!dhcpAddressOf(lab, interfaceName, device)) return std::nullopt;
    // Several servers may hand out pools of different masks: the one that
    // served this interface is the server row serving it.
    if (auto row = dhcpServerRowOf(lab, device, interfaceName, false)) {
        // The server row was looked up without asking for a network, so a pool that has a mask but
        // no network yet still counts here.
        auto mask = database(lab).scalar("SELECT mask_add FROM dhcp_info_tbl WHERE rowid = ?", {*row});
        if (!mask.isNull()) return mask.toString();
    }
    // Reached when no server serves the interface, or when the serving row has no mask. The first
    // server row of the table then stands in; if its mask is NULL too, the result is an empty
    // string, not none.
    auto mask = database(lab).scalar("SELECT mask_add FROM dhcp_info_tbl WHERE dhcp_type = 'server' ORDER BY rowid LIMIT 1");
    return mask.isNull() ? std::string() : mask.toString();
}

std::optional<long long> dhcpServerRowOf(const Lab& lab, const std::string& device, const std::string& interfaceName,
                                         bool withNetwork)
{
    const auto rows = dhcpServerRowsOf(lab, device, interfaceName, withNetwork);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

// Builds one query from SQL fragments that share ?1 and ?2, so two values are bound however often
// the fragments repeat them. A server row qualifies when its own far end is the client interface,
// or when sw_riplist has its router and interface as the master of the client, or of the device
// the client is cabled to.
std::vector<long long> dhcpServerRowsOf(const Lab& lab, const std::string& device, const std::string& interfaceName,
                                        bool withNetwork)
{
    const std::string devices = platform::db::quoteIdentifier(lab.routerDeviceTable);
    const std::string interfaces = platform::db::quoteIdentifier(lab.routerInterfaceTable);
    // ?1 the client device, ?2 its interface; the device its interface is
    // cabled to (a switch, when the client sits behind one) and the client's
    // own number are looked up here.
    const std::string cabledTo = "(SELECT i.next_hop_devname FROM " + devices + " d JOIN " + interfaces
                                 + " i ON d.dev_no = i.ref WHERE d.dev_name = ?1 AND i.int_name = ?2"
                                   " ORDER BY d.rowid, i.rowid LIMIT 1)";
    // NULL when the client has no device row. The query compares it with IS NOT, which then still
    // holds for servers that have a number; with <> the comparison would be NULL and no row would
    // be found.
    const std::string clientNumber =
        "(SELECT dev_no FROM " + devices + " WHERE dev_name = ?1 ORDER BY rowid LIMIT 1)";
    // Serves as a condition and as the sort key: true is 1 and false 0, so DESC puts the directly
    // cabled servers first.
    const std::string direct = "(s.next_hop_dev = ?1 AND s.next_hop_intname = ?2)";
    // Must come before the query, which reads sw_riplist.
    switchAttachmentsUpToDate(lab);
    auto rows = database(lab).query(
        "SELECT s.rowid FROM dhcp_info_tbl s WHERE s.dhcp_type = 'server'"
            + std::string(withNetwork ? " AND s.ip_add_range IS NOT NULL" : "") + " AND s.ref IS NOT " + clientNumber
            + " AND (" + direct + " OR EXISTS (SELECT 1 FROM sw_riplist w JOIN " + devices
            + " d ON d.dev_name = w.mast_dev WHERE d.dev_no = s.ref AND w.mast_int = s.int_name"
              " AND (w.sub_dev = ?1 OR w.sub_dev = " + cabledTo + ")))"
            + " ORDER BY " + direct + " DESC, s.rowid",
        {device, interfaceName});
    std::vector<long long> out;
    for (; !rows.eof(); rows.moveNext()) out.push_back(rows.integer(0));
    return out;
}

std::vector<std::pair<std::string, std::optional<std::string>>> dhcpBindingsOf(const Lab& lab, const std::string& server)
{
    std::vector<std::pair<std::string, std::optional<std::string>>> out;
    for (const DhcpRow& client : dhcpBoundRows(lab)) {
        const std::optional<std::string>& mac = client.mac;
        // A client cabled to the router, or one the router serves through switches.
        if (client.farDevice && platform::text::iequals(*client.farDevice, server)) {
            out.emplace_back(*client.address, mac);
            continue;
        }
        // A client not cabled to this server is credited to the first row that serves it, so one
        // that several servers could reach through switches is listed for one of them. Unlike the
        // mask look-up, this asks for a pool with a network.
        const auto serving = dhcpServerRowOf(lab, client.device.value_or(std::string()), client.interface, true);
        if (!serving) continue;
        // The rowid is turned back into a row to get the owner's name; an owner without a device
        // row has none, and the client is then left out.
        const auto owner = dhcpRowAt(lab, *serving);
        if (owner && owner->device && platform::text::iequals(*owner->device, server))
            out.emplace_back(*client.address, mac);
    }
    return out;
}

namespace {

// The result is pasted into the UPDATE text, so it must stay one of these literals. The switch has
// no default, which lets a compiler warn about a setting added without a case; DomainName leaves
// through the final return.
const char* poolColumn(DhcpPoolSetting setting)
{
    switch (setting) {
    case DhcpPoolSetting::Type: return "dhcp_type";
    case DhcpPoolSetting::Name: return "pool_name";
    case DhcpPoolSetting::Network: return "ip_add_range";
    case DhcpPoolSetting::Mask: return "mask_add";
    case DhcpPoolSetting::DefaultRouter: return "default_gate_addr";
    case DhcpPoolSetting::DnsServer: return "dns_serv_addr";
    case DhcpPoolSetting::DomainName: break;
    }
    return "domain_name";
}

// Sets a pool column on the server's rows: those of its interfaces with a link.
void setPoolColumn(Lab& lab, long long router, const char* column, const Value& value)
{
    database(lab).execute(std::string("UPDATE dhcp_info_tbl SET ") + column + " = ? WHERE ref = ? AND next_hop_dev IS NOT NULL",
                     {value, router});
}

} // namespace

void setDhcpPool(Lab& lab, long long router, DhcpPoolSetting setting, const std::string& value)
{
    setPoolColumn(lab, router, poolColumn(setting), value);
}

// The days are found by the router's number, the hours and minutes by the device's name, so both
// arguments must mean the same router. A time row is written even when hours and minutes are both
// 0.
void setDhcpLease(Lab& lab, long long router, const std::string& device, long long days, const DhcpLeaseTime& time)
{
    // The days and the time lie in two tables; the transaction spans all three statements so that
    // they change together.
    platform::db::JoinedTransaction transaction(database(lab));
    setPoolColumn(lab, router, "lease", days);
    database(lab).execute("DELETE FROM dhcp_lease_time WHERE router = ?", {device});
    database(lab).execute("INSERT INTO dhcp_lease_time (router, hours, minutes) VALUES (?, ?, ?)",
                     {device, time.hours, time.minutes});
    transaction.commit();
}

// Writes the binding to every row of that interface. It does not look for the address elsewhere: a
// caller moving an address calls releaseDhcpAddress first, since afterwards that would clear the
// new binding too.
void bindDhcpAddress(Lab& lab, long long router, const std::string& interfaceName, const std::string& address,
                     const std::string& mac)
{
    database(lab).execute("UPDATE dhcp_info_tbl SET ip_add = ?, mac_addr = ? WHERE ref = ? AND int_name = ?",
                     {address, mac, router, interfaceName});
}

void releaseDhcpBinding(Lab& lab, long long router, const std::string& interfaceName)
{
    database(lab).execute("UPDATE dhcp_info_tbl SET ip_add = NULL, mac_addr = NULL WHERE ref = ? AND int_name = ?",
                     {router, interfaceName});
}

// Goes by the address alone, so it clears the binding on whichever router and interface hold it,
// where releaseDhcpBinding goes by place.
void releaseDhcpAddress(Lab& lab, const std::string& address)
{
    database(lab).execute("UPDATE dhcp_info_tbl SET ip_add = NULL, mac_addr = NULL WHERE ip_add = ?", {address});
}

} // namespace kestrun
