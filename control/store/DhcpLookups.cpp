#include "DhcpLookups.h"

#include "Lab.h"
#include "text/Text.h"

namespace kestrun {

std::string dhcpAddressOf(const Lab& lab, const std::string& interfaceName, const std::string& device)
{
    // The device's number is that of its first row, as every other look-up
    // of the router device table takes it.
    auto address = lab.db().scalar("SELECT ip_add FROM dhcp_info_tbl WHERE int_name = ? AND ref = "
                                   "(SELECT dev_no FROM " + platform::db::quoteIdentifier(lab.routerDeviceTable)
                                       + " WHERE dev_name = ? ORDER BY rowid LIMIT 1) ORDER BY rowid LIMIT 1",
                                   {interfaceName, device});
    return address.isNull() ? std::string("UA") : address.toString();
}

std::string dhcpMaskOf(const Lab& lab, const std::string& interfaceName, const std::string& device)
{
    const std::string address = dhcpAddressOf(lab, interfaceName, device);
    if (address.empty() || address == "UA") return "UA";
    // Several servers may hand out pools of different masks: the one that
    // served this interface is the server row serving it.
    if (auto row = dhcpServerRowOf(lab, device, interfaceName, false)) {
        auto mask = lab.db().scalar("SELECT mask_add FROM dhcp_info_tbl WHERE rowid = ?", {*row});
        if (!mask.isNull()) return mask.toString();
    }
    auto mask = lab.db().scalar("SELECT mask_add FROM dhcp_info_tbl WHERE dhcp_type = 'server' ORDER BY rowid LIMIT 1");
    return mask.isNull() ? std::string() : mask.toString();
}

std::optional<long long> dhcpServerRowOf(const Lab& lab, const std::string& device, const std::string& interfaceName,
                                         bool withNetwork)
{
    const auto rows = dhcpServerRowsOf(lab, device, interfaceName, withNetwork);
    if (rows.empty()) return std::nullopt;
    return rows.front();
}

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
    const std::string clientNumber =
        "(SELECT dev_no FROM " + devices + " WHERE dev_name = ?1 ORDER BY rowid LIMIT 1)";
    const std::string direct = "(s.next_hop_dev = ?1 AND s.next_hop_intname = ?2)";
    auto rows = lab.db().query(
        "SELECT s.rowid FROM dhcp_info_tbl s WHERE s.dhcp_type = 'server'"
            + std::string(withNetwork ? " AND s.ip_add_range <> 'UA'" : "") + " AND s.ref IS NOT " + clientNumber
            + " AND (" + direct + " OR EXISTS (SELECT 1 FROM sw_riplist w JOIN " + devices
            + " d ON d.dev_name = w.mast_dev WHERE d.dev_no = s.ref AND w.mast_int = s.int_name"
              " AND (w.sub_dev = ?1 OR w.sub_dev = " + cabledTo + ")))"
            + " ORDER BY " + direct + " DESC, s.rowid",
        {device, interfaceName});
    std::vector<long long> out;
    for (; !rows.eof(); rows.moveNext()) out.push_back(rows.integer(0));
    return out;
}

std::vector<std::pair<std::string, std::string>> dhcpBindingsOf(const Lab& lab, const std::string& server)
{
    const std::string devices = platform::db::quoteIdentifier(lab.routerDeviceTable);
    std::vector<std::pair<std::string, std::string>> out;
    auto rows = lab.db().query("SELECT c.ip_add, c.mac_addr, c.int_name, (SELECT dev_name FROM " + devices
                               + " WHERE dev_no = c.ref ORDER BY rowid LIMIT 1), c.next_hop_dev FROM dhcp_info_tbl c"
                                 " WHERE c.ip_add <> 'UA' ORDER BY c.rowid");
    for (; !rows.eof(); rows.moveNext()) {
        // A client cabled to the router, or one the router serves through switches.
        if (platform::text::iequals(rows.text(4), server)) {
            out.emplace_back(rows.text(0), rows.text(1));
            continue;
        }
        const auto serving = dhcpServerRowOf(lab, rows.text(3), rows.text(2), true);
        if (!serving) continue;
        auto owner = lab.db().scalar("SELECT (SELECT dev_name FROM " + devices
                                         + " WHERE dev_no = s.ref ORDER BY rowid LIMIT 1) FROM dhcp_info_tbl s"
                                           " WHERE s.rowid = ?",
                                     {*serving});
        if (!owner.isNull() && platform::text::iequals(owner.toString(), server))
            out.emplace_back(rows.text(0), rows.text(1));
    }
    return out;
}

} // namespace kestrun
