// DHCP: a router's pool (written on each of its linked interfaces' rows of
// dhcp_info_tbl), a client Ethernet interface taking an address from the
// server at the other end of its link, and releasing and clearing bindings.
// No DHCP message is exchanged: the client reads the server's row directly.
#include "AddressesInUse.h"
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
    const auto card = interfacesOf(lab, s.deviceName);
    return card.empty() ? std::string() : lower(card.front().name);   // as the console names interfaces
}

// A DHCP client holds the address.
bool boundToClient(const Lab& lab, const std::string& address)
{
    return !dhcpRowsBoundTo(lab, address).empty();
}

// "default-router" and "dns-server" of the pool: addresses in use (most
// often the server's own interface); one that DHCP handed to a client is
// refused.
void poolAddress(const SessionState& s, Lab& lab, DhcpPoolSetting setting, const std::string& address, Outcome& out)
{
    if (boundToClient(lab, address)) {
        out.message = "This address already assigned to some other device or interface,choose another address";
        return;
    }
    if (!addressListed(lab, address)) rememberUsedAddress(lab, address);
    setDhcpPool(lab, currentRouter(s, lab), setting, address);
}

// The work station whose network card holds the leased address takes it
// off again, as "no ip address" would.
void dropWorkStationLease(const SessionState& s, Lab& lab, const std::string& device, const std::string& intName,
                          const std::string& address)
{
    const auto card = findInterface(lab, device, intName);
    if (!card || card->ip != address || kindOfDevice(lab, device) != DeviceKind::WorkStation) return;
    SessionState station = s;
    station.deviceKind = DeviceKind::WorkStation;
    noIpAddress(station, lab, device, intName);
}

// Releases the interface's binding: its address leaves the used list, and a
// work station's network card gives it up.
void releaseBinding(const SessionState& s, Lab& lab, long long devNo, const std::string& intName)
{
    if (const auto row = dhcpRowOf(lab, devNo, intName); row && row->address) {
        forgetUsedAddress(lab, *row->address);
        if (s.deviceKind == DeviceKind::WorkStation) dropWorkStationLease(s, lab, s.deviceName, intName, *row->address);
    }
    releaseDhcpBinding(lab, devNo, intName);
}

// The interface's own leased address; none when it holds none.
std::optional<std::string> leasedAddress(const Lab& lab, long long devNo, const std::string& intName)
{
    const auto row = dhcpRowOf(lab, devNo, intName);
    return row ? row->address : std::nullopt;
}

// The first server row whose lease could reach the client: the server
// interface up and addressed in the pool's network, and the cabling between
// the two carrying frames (ports up, one VLAN).
std::optional<long long> reachableServerRow(const Lab& lab, const std::string& client, const std::string& intName)
{
    const auto& carries = engineOf(lab).services.lanCarries;
    for (const long long row : dhcpServerRowsOf(lab, client, intName, true)) {
        const auto server = dhcpRowAt(lab, row);
        if (!server || !server->device || !server->network || !server->mask) continue;
        const auto port = findInterface(lab, *server->device, server->interface);
        if (!port || !port->up || !port->ip) continue;
        const auto own = ipv4::networkOf(*port->ip, *server->mask);
        const auto pool = ipv4::networkOf(*server->network, *server->mask);
        if (!own || !pool || *own != *pool) continue;
        if (carries && !carries(lab, client, intName, port->device, port->name)) continue;
        return row;
    }
    return std::nullopt;
}

// ip address dhcp on the current interface of a client router.
void ipAddressDhcp(const SessionState& s, Lab& lab, Outcome& out)
{
    const long long devNo = currentRouter(s, lab);
    const std::string intName = clientInterface(s, lab);
    // A work station's network card holds its leased address: asking again is no conflict.
    if (const auto port = findInterface(lab, s.deviceName, intName);
        port && port->ip && port->ip != leasedAddress(lab, devNo, intName)) {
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
    const auto server = dhcpRowAt(lab, *serverRow);
    if (!server) {
        out.message = kNoPoolAddress;
        return;
    }
    if (!server->dnsServer) {
        out.message = "IP address of a DNS server that is available to a DHCP client is not specified";
        return;
    }
    if (!server->defaultRouter) {
        out.message = "IP address of the default router for a DHCP client is not specified";
        return;
    }
    if (!server->domainName) {
        out.message = "Domain-Name for the DHCP client is not specified";
        return;
    }
    const std::string poolMask = server->mask.value_or(std::string());
    // A new request replaces the interface's earlier binding.
    releaseBinding(s, lab, devNo, intName);
    const auto address = freePoolAddress(lab, server->network.value_or(std::string()), poolMask);
    if (!address) {
        out.message = kNoPoolAddress;
        return;
    }
    bindDhcpAddress(lab, devNo, intName, *address, "02A0.c914." + randomMacPart());
    if (s.deviceKind == DeviceKind::WorkStation) {
        // A work station's network card takes the lease as its address, the
        // pool's mask and its default router as gateway, as if typed.
        assignIntAddress(lab, *address, poolMask, s.deviceName, intName);
        addSwitchEthIplist(lab, *address, poolMask);
        storeVariable(lab, DeviceVariable::DefaultGateway, s.deviceName, *server->defaultRouter);
    }
    if (!addressListed(lab, *address)) rememberUsedAddress(lab, *address);
}

// "clear ip dhcp binding A.B.C.D|*" on the server: the binding of that
// address, or of every client (none given).
void clearDhcpBinding(const SessionState& s, Lab& lab, const std::optional<std::string>& only)
{
    const long long devNo = currentRouter(s, lab);
    // The last row of the router that says what it is decides.
    std::optional<std::string> type;
    for (const DhcpRow& row : dhcpRowsOf(lab, devNo))
        if (row.type) type = row.type;
    if (type != "server") return;
    // The bindings of the clients this router serves, cabled to it or on its
    // Ethernet segments behind switches.
    std::vector<std::string> addresses;
    for (const auto& binding : dhcpBindingsOf(lab, s.deviceName))
        if (!only || binding.first == *only) addresses.push_back(binding.first);
    for (const auto& address : addresses) {
        forgetUsedAddress(lab, address);
        for (const DhcpRow& client : dhcpBoundRows(lab))
            if (iequals(*client.address, address))
                dropWorkStationLease(s, lab, client.device.value_or(std::string()), client.interface, address);
        releaseDhcpAddress(lab, address);
    }
}

Outcome serviceDhcp(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    setDhcpPool(lab, currentRouter(s, lab), DhcpPoolSetting::Type, "server");
    return out;
}

// "ip dhcp pool <name>": the pool's name, and the pool's mode.
Outcome poolMode(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setDhcpPool(lab, currentRouter(s, lab), DhcpPoolSetting::Name, m.valueOf("<Pool_Name>"));
    out.nextMode = Mode::Dhcp;
    return out;
}

Outcome poolNetwork(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const std::string network = m.address(0);
    const std::string mask = m.mask();
    const long long devNo = currentRouter(s, lab);
    setDhcpPool(lab, devNo, DhcpPoolSetting::Network, network);
    setDhcpPool(lab, devNo, DhcpPoolSetting::Mask, mask);
    return out;
}

Outcome poolDefaultRouter(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    poolAddress(s, lab, DhcpPoolSetting::DefaultRouter, m.address(0), out);
    return out;
}

Outcome poolDnsServer(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    poolAddress(s, lab, DhcpPoolSetting::DnsServer, m.address(0), out);
    return out;
}

Outcome poolDomainName(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setDhcpPool(lab, currentRouter(s, lab), DhcpPoolSetting::DomainName, m.valueOf("<Domain_Name>"));
    return out;
}

// "lease DAYS [HOURS [MINUTES]]": the parts not typed are 0.
Outcome poolLease(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    setDhcpLease(lab, currentRouter(s, lab), s.deviceName, m.number("<DAY>").value_or(0),
                 {m.number("<HOURS>").value_or(0), m.number("<MINUTES>").value_or(0)});
    return out;
}

// An interface, a switch's management address or a DHCP client holds the
// address (a lab file's addresses are in use without being listed).
bool addressHeld(Lab& lab, const std::string& address)
{
    if (!interfacesWithAddress(lab, address).empty() || boundToClient(lab, address))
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
                                                  releaseBinding(s, lab, currentRouter(s, lab), clientInterface(s, lab));
                                                  return out;
                                              }, {}});
    provideCommandHandler(engine, "clearDhcpBinding", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                   if (m.holds("*")) clearDhcpBinding(s, lab, std::nullopt);
                                                   else if (const std::string a = m.address(0); !a.empty())
                                                       clearDhcpBinding(s, lab, a);
                                                   return out;
                                               }, {}});
}

} // namespace kestrun
