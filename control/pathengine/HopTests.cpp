/*
 * Answers the path search's questions from the PathTables it is given, keeping no state of its
 * own. A yes-or-no question about an address first looks up the interface row holding it, and
 * without such a row the answer is false. Network comparisons go through networkOf, so an address
 * or mask that is not dotted also ends in false.
 */
#include "HopTests.h"

#include "text/Text.h"


namespace kestrun {

using platform::text::iequals;

bool isNoAddress(const std::string& address) { return address.empty() || address == "UA" || address == "NA"; }

bool isUnassigned(const std::string& address) { return iequals(address, "Unassigned"); }

bool interfaceStatusOfAddress(const PathTables& tables, const std::string& address)
{
    const auto row = tables.interfaceByIp(ProtoTable::Router, address);
    return row && row->up;
}

namespace {

std::optional<std::pair<std::string, std::string>> peerDetails(const PathTables& tables, const std::string& target)
{
    const auto row = tables.interfaceByIp(ProtoTable::Router, target);
    // With no row the lookup still runs, on empty device and interface names.
    return tables.encapsulation(row ? row->device : std::string(), row ? row->name : std::string());
}

} // namespace

std::string peerEncapsulation(const PathTables& tables, const std::string& target)
{
    const auto d = peerDetails(tables, target);
    return d ? d->first : std::string();
}

std::string peerLmiType(const PathTables& tables, const std::string& target)
{
    const auto d = peerDetails(tables, target);
    return d ? d->second : std::string();
}

std::string defaultRouteMarker(const PathTables& tables, const std::string& device)
{
    const auto value = tables.variable("default_gateway", device, true);
    if (!value) return {};
    for (const char* none : {"UA", "NA", "", "Unassigned", "unassigned"})
        if (*value == none) return {};
    return "dr";
}

std::string staticRouteMarker(const PathTables& tables, const std::string& device)
{
    return tables.firstStaticRoute(device) ? "sr" : "";
}

bool sameNetwork(const std::string& first, const std::string& second, const std::string& mask,
                 const std::string& nextHopMask)
{
    const auto a = networkOf(first, nextHopMask);
    const auto b = networkOf(second, mask);
    return a && b && iequals(*a, *b);
}

bool protocolOfAddress(const PathTables& tables, ProtoTable table, const std::string& letter,
                       const std::string& address)
{
    const auto row = tables.interfaceByIp(table, address);
    return row && row->protocol == letter;
}

bool nextHopOfAddress(const PathTables& tables, const std::string& address)
{
    const auto row = tables.interfaceByIp(ProtoTable::Router, address);
    if (!row) return false;
    // Both fields must be blank, or both "UA", to stop here; a row lacking just one still ends
    // false below, as networkOf then gives none.
    if ((row->nextHopIp.empty() && row->nextHopMask.empty()) || (row->nextHopIp == "UA" && row->nextHopMask == "UA"))
        return false;
    const auto own = networkOf(address, row->mask);
    const auto next = networkOf(row->nextHopIp, row->nextHopMask);
    return own && next && iequals(*own, *next);
}

} // namespace kestrun
