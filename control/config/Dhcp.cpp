// DHCP: a router's pool (written on each of its linked interfaces' rows of
// dhcp_info_tbl), a client Ethernet interface taking an address from the
// server at the other end of its link, and releasing and clearing bindings.
// No DHCP message is exchanged: the client reads the server's row directly.
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Devices.h"
#include "DhcpLookups.h"
#include "Ipv4.h"

#include "CommandHandlers.h"
#include "ConsoleServices.h"

namespace kestrun {

using namespace config;

namespace {

const char* const kNoPoolAddress = "There is no address in the pool,first configure dhcp pool or there is no proper "
                                   "connection between client and server to assign the address";

long long currentRouter(const SessionState& s, const Lab& lab) { return routerNumber(lab, s.deviceName).value_or(0); }

// The interface a client command works on: the current interface of a
// router, the network card (its one interface row) of the work station.
std::string clientInterface(const SessionState& s, const Lab& lab)
{
    if (s.deviceKind != DeviceKind::WorkStation) return s.interfaceName;
    auto v = lab.db().scalar("SELECT int_name FROM " + tbl(lab.routerInterfaceTable) + " WHERE ref = ? ORDER BY rowid LIMIT 1",
                             {currentRouter(s, lab)});
    return v.isNull() ? std::string() : lower(v.toString());   // as the console names interfaces
}

// Sets a pool column on the server's rows: those of its interfaces with a link.
void setPool(Lab& lab, long long devNo, const char* column, const platform::db::Value& value)
{
    lab.db().execute(std::string("UPDATE dhcp_info_tbl SET ") + column + " = ? WHERE ref = ? AND next_hop_dev <> 'UA'",
                     {value, devNo});
}

// A DHCP client holds the address.
bool boundToClient(const Lab& lab, const std::string& address)
{
    return !lab.db().scalar("SELECT 1 FROM dhcp_info_tbl WHERE ip_add = ? LIMIT 1", {address}).isNull();
}

// "default-router" and "dns-server" of the pool: addresses in use (most
// often the server's own interface); one that DHCP handed to a client is
// refused.
void poolAddress(const SessionState& s, Lab& lab, const char* column, const std::string& address, Outcome& out)
{
    if (boundToClient(lab, address)) {
        out.message = "This address already assigned to some other device or interface,choose another address";
        return;
    }
    if (!addressListed(lab, address)) rememberUsedAddress(lab, address);
    setPool(lab, currentRouter(s, lab), column, address);
}

// The work station whose network card holds the leased address takes it
// off again, as "no ip address" would.
void dropWorkStationLease(const SessionState& s, Lab& lab, const std::string& device, const std::string& intName,
                          const std::string& address)
{
    const auto devNo = routerNumber(lab, device);
    if (!devNo || isMarker(address)
        || lab.db()
               .scalar("SELECT 1 FROM " + tbl(lab.routerInterfaceTable) + " WHERE ref = ? AND int_name = ? AND ip = ?",
                       {*devNo, intName, address})
               .isNull()
        || kindOfDevice(lab, device) != DeviceKind::WorkStation)
        return;
    SessionState station = s;
    station.deviceKind = DeviceKind::WorkStation;
    noIpAddress(station, lab, device, intName);
}

// Releases the interface's binding: its address leaves the used list, and a
// work station's network card gives it up.
void releaseBinding(const SessionState& s, Lab& lab, long long devNo, const std::string& intName)
{
    auto row = lab.db().query("SELECT ip_add FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                              {devNo, intName});
    if (!row.eof() && !isMarker(row.text(0))) {
        forgetUsedAddress(lab, row.text(0));
        if (s.deviceKind == DeviceKind::WorkStation) dropWorkStationLease(s, lab, s.deviceName, intName, row.text(0));
    }
    lab.db().execute("UPDATE dhcp_info_tbl SET ip_add = 'UA', mac_addr = 'UA' WHERE ref = ? AND int_name = ?",
                     {devNo, intName});
}

// The interface's own leased address, "" when it holds none.
std::string leasedAddress(const Lab& lab, long long devNo, const std::string& intName)
{
    auto v = lab.db().scalar("SELECT ip_add FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                             {devNo, intName});
    return v.isNull() || isMarker(v.toString()) ? std::string() : v.toString();
}

// The first server row whose lease could reach the client: the server
// interface up and addressed in the pool's network, and the cabling between
// the two carrying frames (ports up, one VLAN).
std::optional<long long> reachableServerRow(const Lab& lab, const std::string& client, const std::string& intName)
{
    const auto& carries = engineOf(lab).services.lanCarries;
    for (const long long row : dhcpServerRowsOf(lab, client, intName, true)) {
        auto server = lab.db().query(
            "SELECT d.dev_name, i.int_name, i.ip, i.int_status, s.ip_add_range, s.mask_add FROM dhcp_info_tbl s JOIN "
                + tbl(lab.routerDeviceTable) + " d ON d.dev_no = s.ref JOIN " + tbl(lab.routerInterfaceTable)
                + " i ON i.ref = d.dev_no AND i.int_name = s.int_name WHERE s.rowid = ? ORDER BY d.rowid, i.rowid LIMIT 1",
            {row});
        if (server.eof() || !server[3].toBool()) continue;
        const auto own = ipv4::networkOf(server.text(2), server.text(5));
        const auto pool = ipv4::networkOf(server.text(4), server.text(5));
        if (!own || !pool || *own != *pool) continue;
        if (carries && !carries(lab, client, intName, server.text(0), server.text(1))) continue;
        return row;
    }
    return std::nullopt;
}

// ip address dhcp on the current interface of a client router.
void ipAddressDhcp(const SessionState& s, Lab& lab, Outcome& out)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    const std::string intName = clientInterface(s, lab);
    // A work station's network card holds its leased address: asking again is no conflict.
    if (!db.scalar("SELECT 1 FROM " + tbl(lab.routerInterfaceTable)
                       + " WHERE ref = ? AND int_name = ? AND ip <> 'UA' AND ip <> ? LIMIT 1",
                   {devNo, intName, leasedAddress(lab, devNo, intName)})
             .isNull()) {
        out.message = "Address is already assigned to this interface,remove that address using no ip address command";
        return;
    }
    if (!contains(intName, "ethernet")) {
        out.message = "Only Ethernet interface is allowed to assign the IP address";
        return;
    }
    // The server at the other end of the interface's cable, or on its Ethernet segment behind switches.
    const auto serverRow = reachableServerRow(lab, s.deviceName, intName);
    if (!serverRow) {
        out.message = kNoPoolAddress;
        return;
    }
    auto server = db.query("SELECT dns_serv_addr, default_gate_addr, domain_name, ip_add_range, mask_add FROM dhcp_info_tbl "
                           "WHERE rowid = ?",
                           {*serverRow});
    if (server.eof()) {
        out.message = kNoPoolAddress;
        return;
    }
    if (server.text(0) == "UA") {
        out.message = "IP address of a DNS server that is available to a DHCP client is not specified";
        return;
    }
    if (server.text(1) == "UA") {
        out.message = "IP address of the default router for a DHCP client is not specified";
        return;
    }
    if (server.text(2) == "UA") {
        out.message = "Domain-Name for the DHCP client is not specified";
        return;
    }
    JoinedTransaction tx(db);
    // A new request replaces the interface's earlier binding.
    releaseBinding(s, lab, devNo, intName);
    const auto address = freePoolAddress(lab, server.text(3), server.text(4));
    if (!address) {
        tx.commit();
        out.message = kNoPoolAddress;
        return;
    }
    db.execute("UPDATE dhcp_info_tbl SET ip_add = ?, mac_addr = ? WHERE ref = ? AND int_name = ?",
               {*address, "00A0.c914." + randomMacPart(), devNo, intName});
    if (s.deviceKind == DeviceKind::WorkStation) {
        // A work station's network card takes the lease as its address, the
        // pool's mask and its default router as gateway, as if typed.
        assignIntAddress(lab, *address, server.text(4), s.deviceName, intName);
        addSwitchEthIplist(lab, *address, server.text(4));
        storeVariable(lab, "default_gateway", s.deviceName, server.text(1));
    }
    if (!addressListed(lab, *address)) rememberUsedAddress(lab, *address);
    tx.commit();
}

// clear ip dhcp binding <address>|*, on the server.
void clearDhcpBinding(const SessionState& s, Lab& lab, const std::vector<std::string>& w)
{
    const long long devNo = currentRouter(s, lab);
    auto& db = lab.db();
    auto typed = db.query("SELECT dhcp_type FROM dhcp_info_tbl WHERE ref = ? AND dhcp_type <> 'UA' ORDER BY rowid", {devNo});
    if (typed.empty()) return;
    typed.moveLast();
    if (typed.text(0) != "server") return;
    if (w.size() != 5) return;
    // The bindings of the clients this router serves, cabled to it or on its
    // Ethernet segments behind switches.
    std::vector<std::string> addresses;
    for (const auto& binding : dhcpBindingsOf(lab, s.deviceName))
        if (w[4] == "*" || binding.first == w[4]) addresses.push_back(binding.first);
    JoinedTransaction tx(db);
    for (const auto& address : addresses) {
        forgetUsedAddress(lab, address);
        std::vector<std::pair<std::string, std::string>> clients;
        for (auto rows = db.query("SELECT (SELECT dev_name FROM " + tbl(lab.routerDeviceTable)
                                      + " WHERE dev_no = c.ref ORDER BY rowid LIMIT 1), c.int_name FROM dhcp_info_tbl c"
                                        " WHERE c.ip_add = ? ORDER BY c.rowid",
                                  {address});
             !rows.eof(); rows.moveNext())
            clients.emplace_back(rows.text(0), rows.text(1));
        for (const auto& [device, intName] : clients) dropWorkStationLease(s, lab, device, intName, address);
        db.execute("UPDATE dhcp_info_tbl SET ip_add = 'UA', mac_addr = 'UA' WHERE ip_add = ?", {address});
    }
    tx.commit();
}

Outcome serviceDhcp(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    setPool(lab, currentRouter(s, lab), "dhcp_type", std::string("server"));
    return out;
}

// "ip dhcp pool <name>": the pool's name, and the pool's mode.
Outcome poolMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setPool(lab, currentRouter(s, lab), "pool_name", m.at(3));
    out.nextMode = Mode::Dhcp;
    return out;
}

Outcome poolNetwork(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    // A mask with a gap is refused as the other malformed masks are.
    if (!ipv4::isContiguousMask(m.at(2))) {
        out.found = false;
        return out;
    }
    const long long devNo = currentRouter(s, lab);
    JoinedTransaction tx(lab.db());
    setPool(lab, devNo, "ip_add_range", m.at(1));
    setPool(lab, devNo, "mask_add", m.at(2));
    tx.commit();
    return out;
}

Outcome poolDefaultRouter(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (m.size() == 2) poolAddress(s, lab, "default_gate_addr", m.at(1), out);
    return out;
}

Outcome poolDnsServer(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (m.size() == 2) poolAddress(s, lab, "dns_serv_addr", m.at(1), out);
    return out;
}

Outcome poolDomainName(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (m.size() == 2) setPool(lab, currentRouter(s, lab), "domain_name", m.at(1));
    return out;
}

Outcome poolLease(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setPool(lab, currentRouter(s, lab), "lease", toNumber(m.at(1)).value_or(0));
    return out;
}

// An interface, a switch's management address or a DHCP client holds the
// address (a lab file's addresses are in use without being listed).
bool addressHeld(Lab& lab, const std::string& address)
{
    if (!lab.db().scalar("SELECT 1 FROM " + tbl(lab.routerInterfaceTable) + " WHERE ip = ? LIMIT 1", {address}).isNull()
        || boundToClient(lab, address))
        return true;
    return !devicesWhere(lab, "FastEthernet1_ip_address", address).empty();
}

} // namespace

std::optional<std::string> freePoolAddress(Lab& lab, const std::string& network, const std::string& mask)
{
    const auto net = ipv4::valueOf(network), bits = ipv4::valueOf(mask);
    if (!net || !bits) return std::nullopt;
    const unsigned long long first = *net & *bits, broadcast = first | (~*bits & 0xFFFFFFFFull);
    for (unsigned long long a = first + 1; a < broadcast; ++a) {
        const std::string text = ipv4::textOf(static_cast<std::uint32_t>(a));
        if (!addressListed(lab, text) && !addressHeld(lab, text)) return text;
    }
    return std::nullopt;
}

void installDhcp(Engine& engine)
{
    provideCommandHandler(engine, "serviceDhcp", {serviceDhcp, {}});
    provideCommandHandler(engine, "dhcpPoolMode", {poolMode, {}});
    provideCommandHandler(engine, "dhcpNetwork", {poolNetwork, {}});
    provideCommandHandler(engine, "dhcpDefaultRouter", {poolDefaultRouter, {}});
    provideCommandHandler(engine, "dhcpDnsServer", {poolDnsServer, {}});
    provideCommandHandler(engine, "dhcpDomainName", {poolDomainName, {}});
    provideCommandHandler(engine, "dhcpLease", {poolLease, {}});
    provideCommandHandler(engine, "ipAddressDhcp", {[](SessionState& s, Lab& lab, const MatchedLine&, Outcome out) {
                                                ipAddressDhcp(s, lab, out);
                                                return out;
                                            }, {}});
    provideCommandHandler(engine, "noIpAddressDhcp", {[](SessionState& s, Lab& lab, const MatchedLine&, Outcome out) {
                                                  JoinedTransaction tx(lab.db());
                                                  releaseBinding(s, lab, currentRouter(s, lab), clientInterface(s, lab));
                                                  tx.commit();
                                                  return out;
                                              }, {}});
    provideCommandHandler(engine, "clearDhcpBinding", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                   clearDhcpBinding(s, lab, m.path);
                                                   return out;
                                               }, {}});
}

} // namespace kestrun
