// Address shows of subsystem 17's tables: one interface's IPv6 state and the
// DHCP server's bindings.
#include "ShowSupport.h"
#include "TableShows.h"

#include "text/Text.h"

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// The groups of the prefix that the prefix length covers in whole (four for
// /64); the address itself when the length covers no group.
std::string prefixText(const std::string& address, const std::string& length)
{
    if (address == "UA") return "UA";
    const auto groups = platform::text::split(address, ':');
    const long n = static_cast<long>(platform::text::leadingNumber(length)) / 16;
    if (n < 1) return address;
    std::string prefix;
    for (long i = 0; i < n && i < static_cast<long>(groups.size()); ++i) prefix += (i ? ":" : "") + groups[i];
    return prefix;
}

// FE80:0000:0000:0000:0000:FEFF:FE00:0003 is shown as FE80::0000:FEFF:FE00:0003;
// a text of fewer than eight groups is shown as stored.
std::string linkLocalText(const std::string& stored)
{
    const auto g = platform::text::split(stored, ':');
    if (g.size() < 8) return stored;
    return g[0] + "::" + g[4] + ":" + g[5] + ":" + g[6] + ":" + g[7];
}

} // namespace

void writeIpv6Interface(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& name = r.session.interfaceName;
    auto row = lab.db().query("SELECT ip_fulladd, subnet_mask, interface_id, link_localaddr FROM IPV_Info "
                              "WHERE int_name = ? AND ref = ? ORDER BY rowid",
                              {name, routerNumber(lab, r.session.deviceName)});
    if (row.eof()) return;
    const std::string address = row.text(0), length = row.text(1), id = row.text(2), linkLocal = row.text(3);
    const bool enabled = address != "UA" || linkLocal != "UA";
    const std::string state = enabled ? "up" : "down";
    std::string subnet = length;
    if (enabled) subnet = prefixText(address, length) + "/" + length + (id != "UA" ? " EUI-64" : "");
    text.write(name + " is " + state + ", line protocol is " + state + kCr + "ipv6 is "
               + (enabled ? "enabled" : "disabled") + ", link local address is "
               + (enabled ? linkLocalText(linkLocal) : linkLocal) + kCr + "Global unicast address(es): " + address + ","
               + kCr + "Subnet is " + subnet + kCr + "MTU is 1500 bytes" + kCr
               + "ICMP error messages limited to every 500 milliseconds" + kCr
               + "ND advertised reachable time is 0 milliseconds" + kCr
               + "ND advertised retransmit interval is 0 milliseconds" + kCr
               + "ND router advertisements are sent every 200 seconds" + kCr
               + "ND router advertisements live for 1800 seconds" + kCr
               + "Hosts use stateles autoconfig for addresses." + kCr + "! Lines omitted for brevity");
}

void writeDhcpBindings(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    auto rows = lab.db().query("SELECT dhcp_type, lease FROM dhcp_info_tbl WHERE ref = ? AND dhcp_type <> 'UA' ORDER BY rowid",
                               {routerNumber(lab, r.session.deviceName)});
    if (rows.eof() || rows.text(0) != "server") return;
    text.write("IP Address        Hardware Address  Lease expiration  Type");
    const long long lease = rows[1].toInt();
    const std::string leaseText = std::to_string(lease == 0 ? 1 : lease) + " day(s)";
    auto bound = lab.db().query("SELECT ip_add, mac_addr FROM dhcp_info_tbl WHERE ip_add <> 'UA' AND next_hop_dev = ? "
                                "ORDER BY rowid",
                                {r.session.deviceName});
    for (; !bound.eof(); bound.moveNext())
        text.write(pad(bound.text(0), 18) + pad(bound.text(1), 18) + pad(leaseText, 18) + "Automatic");
}

} // namespace kestrun::show
