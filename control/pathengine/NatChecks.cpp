// Address translation on the packet path. Nothing is allocated or remembered:
// every search reads the stored mappings, pools and interface marks anew.
#include "LaterChecks.h"
#include "Layer2Checks.h"
#include "PathTables.h"

#include "Ipv4.h"
#include "text/Text.h"

namespace kestrun {

namespace {


bool isNoAddress(const std::string& address) { return address.empty(); }

// Network texts are compared; an address or mask that is no dotted quad has
// no network and equals nothing.
bool sameNetwork(const std::string& a, const std::string& aMask, const std::string& b, const std::string& bMask)
{
    const auto x = ipv4::networkOf(a, aMask);
    const auto y = ipv4::networkOf(b, bMask);
    return x && y && *x == *y;
}

// Whether the outside interface runs the routing protocol whose letter a NAT row stores.
bool carries(const std::string& protocol, const InterfaceRow& outside)
{
    const auto named = protocolOfLetter(platform::text::lower(protocol));
    return named && named == outside.protocol;
}

// The inside interface of the router on whose segment the address sits; none
// when the address is no inside host of the router.
const InterfaceRow* insideEntry(const PathTables& tables, const std::vector<const InterfaceRow*>& routerRows,
                                const std::string& address)
{
    for (const auto& master : tables.segmentMasters(address))
        for (const InterfaceRow* row : routerRows)
            if (row->natInside && row->ip == master) return row;
    return nullptr;
}

// The address an overload rule's hosts go out as: that of the interface it
// names, as the interface is addressed now; none while it has no address.
std::string overloadAddress(const NatMapping& mapping, const std::vector<const InterfaceRow*>& routerRows)
{
    std::string named;
    for (const char c : mapping.sourceInterface)
        if (c != ' ') named += c;
    for (const InterfaceRow* row : routerRows)
        if (platform::text::iequals(row->name, named)) return row->ip.value_or("");
    return {};
}

// The inside global address of a mapping: a static mapping's own, an
// overload rule's interface address.
std::string globalAddressOf(const NatMapping& mapping, const std::vector<const InterfaceRow*>& routerRows)
{
    return mapping.overloadRule() ? overloadAddress(mapping, routerRows) : mapping.insideGlobal;
}

// A mapping translates the host: an overload rule whose list, as it is now,
// lets the host through, or a static mapping whose inside local address is
// the host's own.
bool mappingCovers(const NatTables& nat, long long router, const NatMapping& mapping, const std::string& host)
{
    if (mapping.overloadRule()) return nat.listPermits(router, mapping.sourceList, host);
    return mapping.insideLocal == host;
}

// The inside mapping of the router that translates the host: a static
// mapping of the host's own address before any overload rule whose list lets
// it through, whatever order they were typed in; among rules of one kind the
// first. None when no mapping covers the host.
const NatMapping* coveringMapping(const NatTables& nat, const std::string& router, long long number,
                                  const std::string& host, const std::vector<const InterfaceRow*>& routerRows)
{
    const NatMapping* rule = nullptr;
    for (const auto* m : nat.mappingsOf(router)) {
        if (!(m->overloadRule() ? m->insideOverloadRule() : !m->insideLocal.empty()) || !mappingCovers(nat, number, *m, host)
            || globalAddressOf(*m, routerRows).empty())
            continue;
        if (!m->overloadRule()) return m;
        if (!rule) rule = m;
    }
    return rule;
}

// Translation needs both sides: an addressed outside interface beside the inside one.
bool hasOutside(const std::vector<const InterfaceRow*>& routerRows)
{
    for (const InterfaceRow* row : routerRows)
        if (row->natOutside && row->ip) return true;
    return false;
}

// The first pool of the router (with a range) whose list lets the host through.
const NatPool* coveringPool(const NatTables& nat, long long number, const std::string& host)
{
    for (const auto& p : nat.pools)
        if (p.router == number && p.first && nat.listPermits(number, p.list, host)) return &p;
    return nullptr;
}

// The outside interfaces the inside mapping covering a host leaves
// through: those in the inside global address's subnet, or running the
// protocol the mapping names.
void staticStage(const PathTables& tables, const std::string& router, const std::vector<const InterfaceRow*>& routerRows,
                 const std::vector<std::string>& hosts, std::vector<NatExit>& out)
{
    const NatTables& nat = tables.natTables();
    const long long number = routerRows.front()->devNo;
    for (const auto& host : hosts) {
        const NatMapping* mapping = coveringMapping(nat, router, number, host, routerRows);
        const InterfaceRow* entry = mapping ? insideEntry(tables, routerRows, host) : nullptr;
        if (!entry) continue;
        for (const InterfaceRow* row : routerRows) {
            const InterfaceRow& o = *row;
            if (!o.natOutside || !o.ip) continue;
            const std::string global = globalAddressOf(*mapping, routerRows);
            if (sameNetwork(*o.ip, o.mask.value_or(""), global, o.mask.value_or("")) || carries(mapping->insideGlobalProtocol, o))
                out.push_back({*o.ip, global, *entry->ip, host});
        }
    }
}

// The outside interfaces a host leaves through by the first pool (with a
// range) whose list lets the host through: those whose subnet the range
// reaches, or that run the protocol the pool names.
void poolStage(const PathTables& tables, const std::vector<const InterfaceRow*>& routerRows,
               const std::vector<std::string>& hosts, std::vector<NatExit>& out)
{
    const NatTables& nat = tables.natTables();
    const long long number = routerRows.front()->devNo;
    for (const auto& host : hosts) {
        const InterfaceRow* entry = isNoAddress(host) ? nullptr : insideEntry(tables, routerRows, host);
        const NatPool* pool = entry ? coveringPool(nat, number, host) : nullptr;
        if (!pool) continue;
        for (const InterfaceRow* row : routerRows) {
            const InterfaceRow& o = *row;
            if (!o.natOutside || !o.ip) continue;
            if (auto address = poolAddressInSubnet(*pool, o)) out.push_back({*o.ip, *address, *entry->ip, host});
            else if (carries(pool->protocol, o)) out.push_back({*o.ip, *pool->first, *entry->ip, host});
        }
    }
}

} // namespace

std::vector<NatExit> natExitsOf(const PathTables& tables, const std::string& router,
                                const std::vector<std::string>& hosts)
{
    const auto routerRows = tables.interfacesOf(router);
    std::vector<NatExit> out;
    if (routerRows.empty()) return out;
    staticStage(tables, router, routerRows, hosts, out);
    if (out.empty()) poolStage(tables, routerRows, hosts, out);
    return out;
}

bool natTranslates(const PathTables& tables, const std::string& router, const std::vector<std::string>& hosts)
{
    if (!tables.natTables().configured(router)) return false;
    const auto routerRows = tables.interfacesOf(router);
    if (routerRows.empty() || !hasOutside(routerRows)) return false;
    const NatTables& nat = tables.natTables();
    const long long number = routerRows.front()->devNo;
    for (const auto& host : hosts)
        if (!isNoAddress(host) && insideEntry(tables, routerRows, host)
            && (coveringMapping(nat, router, number, host, routerRows) || coveringPool(nat, number, host)))
            return true;
    return false;
}

std::optional<std::string> poolAddressInSubnet(const NatPool& pool, const InterfaceRow& outside)
{
    // The range's addresses are taken under the interface's own mask: the
    // pool's netmask describes the pool, not the subnet the addresses sit in.
    const auto first = ipv4::valueOf(pool.first.value_or("")), last = ipv4::valueOf(pool.last.value_or(""));
    const auto address = ipv4::valueOf(outside.ip.value_or("")), outsideMask = ipv4::valueOf(outside.mask.value_or(""));
    if (!first || !address || !outsideMask) return std::nullopt;
    // A last address that is no address leaves the first alone to examine.
    const auto lowest = ipv4::lowestInNetwork(*first, last.value_or(*first), *outsideMask, *address & *outsideMask);
    if (!lowest) return std::nullopt;
    return ipv4::textOf(*lowest);
}

} // namespace kestrun
