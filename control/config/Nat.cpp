// The NAT commands of a router. Each reads the line by name: which of the
// tree's words it holds (a side, a form) and what its placeholders read (the
// addresses in their normal form, the list number, the pool name) and hands
// the store the mapping, the pool or the mark it makes.
#include "Nat.h"

#include "../store/AccessLists.h"   // the store's readers of the access-list tables (a header of the same name)

#include "CommandHandlers.h"
#include "ConfigSupport.h"
#include "Ipv4.h"
#include "Lab.h"
#include "NatMappings.h"
#include "SessionState.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace kestrun::nat {

namespace {

// The access list the line names (the tree accepts whole numbers only there).
long long listNumber(const MatchedLine& m) { return m.number("<ANUM>").value_or(0); }

// The side of a NAT rule or interface mark the line names; none for neither.
std::optional<NatSide> sideOf(const MatchedLine& m)
{
    const std::string side = m.keyword({"inside", "outside"});
    if (side == "inside") return NatSide::Inside;
    if (side == "outside") return NatSide::Outside;
    return std::nullopt;
}

// The address of an interface of the console's router; none without one.
std::optional<std::string> interfaceAddress(const SessionState& s, const Lab& lab, const std::string& interfaceName)
{
    const auto row = findInterface(lab, s.deviceName, interfaceName);
    return row ? row->ip : std::nullopt;
}

// The address of the first entry of a list on the router, permit or deny; none without one.
std::optional<std::string> firstListAddress(const Lab& lab, long long list, long long router)
{
    for (const StandardAclEntry& e : standardAclEntries(lab, router))
        if (e.list == list) return e.address;
    return std::nullopt;
}

// Whether one of the router's mappings satisfies the test.
template <class Test> bool holdsMapping(const Lab& lab, long long router, Test test)
{
    const auto mappings = natMappings(lab);
    return std::any_of(mappings.begin(), mappings.end(),
                       [&](const NatMappingRow& r) { return r.router == router && test(r); });
}

// The stored address equals the typed one (compared without letter case, as the column compares).
bool sameAddress(const std::optional<std::string>& stored, const std::string& typed)
{
    return stored ? config::iequals(*stored, typed) : typed.empty();
}

// Stores a static mapping; the refusal when one of its two addresses is
// mapped already on that side of the router (an address translates to one
// other only). A mapping the router holds already is stored once.
std::optional<std::string> insertMapping(Lab& lab, NatSide side, long long router, const std::string& local,
                                         const std::string& global)
{
    const bool inside = side == NatSide::Inside;
    for (const NatMappingRow& r : natMappings(lab)) {
        if (r.router != router || r.sourceList != 0) continue;
        const auto& mappedLocal = inside ? r.insideLocal : r.outsideLocal;
        const auto& mappedGlobal = inside ? r.insideGlobal : r.outsideGlobal;
        if (!mappedLocal || !mappedGlobal) continue;
        const bool sameLocal = sameAddress(mappedLocal, local), sameGlobal = sameAddress(mappedGlobal, global);
        if (sameLocal && sameGlobal) return std::nullopt;
        if (sameGlobal) return "This global address is already mapped to " + *mappedLocal + ",choose another address";
        if (sameLocal)
            return "This local address is already mapped to " + *mappedGlobal + ",remove that mapping first";
    }
    addNatMapping(lab, router, {side, local, global});
    return std::nullopt;
}

// An overload rule: the mapping of the list's first address to the
// interface's, which translates, with the list and interface as typed, which
// list it. Typed again, the rule is stored once.
void overloadRule(const SessionState& s, Lab& lab, NatSide side, long long router, long long list,
                  const std::string& interfaceType, const std::string& interfaceNumber)
{
    const std::string interfaceWords = interfaceType + " " + interfaceNumber;
    if (holdsMapping(lab, router, [&](const NatMappingRow& r) {
            return r.sourceList == list && sameAddress(r.sourceInterface, interfaceWords);
        }))
        return;
    const auto listed = firstListAddress(lab, list, router);
    const auto global = interfaceAddress(s, lab, interfaceType + interfaceNumber);
    addNatMapping(lab, router, {side, listed, global, list, interfaceWords});
}

// ---- interface marks ------------------------------------------------------

// "ip nat inside|outside" on an interface: that mark on, the other off.
Outcome natInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (const auto side = sideOf(m)) markNatInterface(lab, s.deviceName, s.interfaceName, *side);
    return out;
}

// "no ip nat inside|outside" on an interface: that mark off.
Outcome noNatInterface(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    if (const auto side = sideOf(m)) unmarkNatInterface(lab, s.deviceName, s.interfaceName, *side);
    return out;
}

// ---- mappings ---------------------------------------------------------------

// Runs a global NAT command on the console's router (inside the line's transaction) and
// brings the router's flag up to date with the mappings and pools it leaves.
template <class Body> Outcome onNatRouter(const SessionState& s, Lab& lab, Outcome out, Body body)
{
    const auto router = natRouterNumber(lab, s.deviceName);
    if (!router) return out;
    body(*router);
    refreshNatStatus(lab, *router);
    return out;
}

// "ip nat inside|outside source static A B" (refused with its reason when A
// or B is mapped already) and
// "ip nat inside source list N interface TYPE NUMBER overload".
Outcome natMapping(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto side = sideOf(m);
    if (!side) return out;
    std::optional<std::string> refusal;
    out = onNatRouter(s, lab, std::move(out), [&](long long router) {
        if (m.holds("static")) {
            refusal = insertMapping(lab, *side, router, m.address(0), m.address(1));
        } else if (m.holds("list") && m.holds("overload")) {
            overloadRule(s, lab, *side, router, listNumber(m), m.keyword({"serial", "ethernet"}), m.valueOf("<PORT1>"));
        }
    });
    if (refusal) {
        out.message = std::move(refusal);
        out.rejected = true;
    }
    return out;
}

// "no ip nat inside|outside source static A B": every mapping of the router
// on that side whose first address is A.
Outcome noNatMapping(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const auto side = sideOf(m);
    return onNatRouter(s, lab, out, [&](long long router) {
        if (side) dropNatMappings(lab, router, *side, m.address(0));
    });
}

// ---- pools ------------------------------------------------------------------

// A range whose first address lies after its last holds no address.
bool isEmptyRange(const std::string& first, const std::string& last)
{
    const auto from = ipv4::valueOf(first), to = ipv4::valueOf(last);
    return from && to && *from > *to;
}

// "ip nat pool NAME FIRST LAST netmask MASK" (the range; one that holds no
// address is refused as a line the router does not take, and the pool stays
// as it was) and "ip nat inside source list N pool NAME [overload]" (the list
// it serves, and whether its hosts share the addresses): one row per pool and
// router, whichever came first.
Outcome natPool(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    const bool definesRange = !m.holds("list");
    if (definesRange && isEmptyRange(m.address(0), m.address(1))) {
        out.found = false;
        return out;
    }
    return onNatRouter(s, lab, out, [&](long long router) {
        const std::string name = m.valueOf("<Pool_Name>");
        if (definesRange)
            setPoolRange(lab, router, name, m.address(0), m.address(1), m.mask());
        else
            setPoolList(lab, router, name, listNumber(m), m.holds("overload"));
    });
}

// "no ip nat inside source list N pool NAME" takes the list from the pool and
// keeps its range (a pool left with neither goes); "no ip nat pool NAME"
// deletes the pool.
Outcome noNatPool(SessionState& s, Lab& lab, const MatchedLine& m, Outcome out)
{
    return onNatRouter(s, lab, out, [&](long long router) {
        const std::string name = m.valueOf("<Pool_Name>");
        if (m.holds("list"))
            dropPoolList(lab, router, name);
        else
            dropPool(lab, router, name);
    });
}

} // namespace

void installNat(Engine& engine)
{
    provideCommandHandler(engine, "natInterface", {natInterface, {}});
    provideCommandHandler(engine, "noNatInterface", {noNatInterface, {}});
    provideCommandHandler(engine, "natMapping", {natMapping, {}});
    provideCommandHandler(engine, "noNatMapping", {noNatMapping, {}});
    provideCommandHandler(engine, "natPool", {natPool, {}});
    provideCommandHandler(engine, "noNatPool", {noNatPool, {}});
}

} // namespace kestrun::nat
