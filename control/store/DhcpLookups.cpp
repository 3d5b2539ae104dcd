#include "DhcpLookups.h"

#include "Lab.h"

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
    // served this interface is the server row whose link ends here.
    auto mask = lab.db().scalar("SELECT mask_add FROM dhcp_info_tbl WHERE dhcp_type = 'server' "
                                "ORDER BY (next_hop_dev = ? AND next_hop_intname = ?) DESC, rowid LIMIT 1",
                                {device, interfaceName});
    return mask.isNull() ? std::string() : mask.toString();
}

} // namespace kestrun
