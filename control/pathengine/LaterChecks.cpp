#include "LaterChecks.h"
#include "PathTables.h"

#include "AccessListTables.h"
#include "PathTables.h"

namespace kestrun {

namespace {

// The list number applied to the interface in the direction; -1 when none.
long long appliedList(const AccessListTables& acl, const std::string& interfaceAddress, AclDirection direction)
{
    auto it = acl.applied.find(interfaceAddress);
    if (it == acl.applied.end()) return -1;
    return direction == AclDirection::Inbound ? it->second.first : it->second.second;
}

// An address that is no dotted quad counts as 0.0.0.0.
std::uint32_t addressOf(const std::string& text) { return parseQuad(text).value_or(0); }

// The first entry whose protocol carries the traffic and whose source and
// destination match decides; none matching drops the packet. An entry for
// another protocol (a tcp entry against a ping) is passed over.
bool firstMatchPasses(const AccessListTables& acl, const std::vector<AclRule>& rules, const std::string& destination,
                      const std::string& source, const std::string& traffic)
{
    const std::uint32_t s = addressOf(source), d = addressOf(destination);
    for (const auto& r : rules)
        if (wildcardMatch(s, r.source, r.sourceWildcard) && wildcardMatch(d, r.destination, r.destinationWildcard)
            && acl.protocolCarries(r.protocol, traffic))
            return r.permit;
    return false;
}

} // namespace

bool checkStandardAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& source,
                      AclDirection direction)
{
    const auto& acl = tables.accessLists();
    const long long number = appliedList(acl, interfaceAddress, direction);
    if (number < 1 || number > 99) return true;
    auto it = acl.standard.find(number);
    if (it == acl.standard.end() || it->second.empty()) return true;
    const std::uint32_t s = addressOf(source);
    for (const auto& r : it->second)
        if (wildcardMatch(s, r.source, r.sourceWildcard)) return r.permit;
    return false;
}

bool checkExtendedAcl(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
                      const std::string& source, AclDirection direction, const std::string& traffic)
{
    const auto& acl = tables.accessLists();
    const long long number = appliedList(acl, interfaceAddress, direction);
    if (number < 100 || number > 199) return true;
    auto it = acl.extended.find(number);
    if (it == acl.extended.end() || it->second.empty()) return true;
    return firstMatchPasses(acl, it->second, destination, source, traffic);
}

// The named entries form one set, in force at every interface and in both
// directions once the first named list recorded is applied inbound by name.
bool checkNamedAcl(const PathTables& tables, const std::string&, const std::string& destination,
                   const std::string& source, AclDirection, const std::string& traffic)
{
    const auto& acl = tables.accessLists();
    if (!acl.namedInForce) return true;
    return firstMatchPasses(acl, acl.named, destination, source, traffic);
}

bool listsPass(const PathTables& tables, const std::string& interfaceAddress, const std::string& destination,
               const std::string& source, AclDirection direction, const std::string& traffic)
{
    return checkStandardAcl(tables, interfaceAddress, source, direction)
           && checkExtendedAcl(tables, interfaceAddress, destination, source, direction, traffic)
           && checkNamedAcl(tables, interfaceAddress, destination, source, direction, traffic);
}

long eigrpAsOf(const PathTables& tables, const std::string& device) { return tables.eigrpAs(device); }

} // namespace kestrun
