// Static routes: which hold, and where their next hops lead.
#include "RouteBuilder.h"

#include "Ipv4.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

// Decides which static routes are in force, in two ways. staticHolds answers for one route and
// asks itself about the other static routes its next hop may need, while staticsOf builds a
// router's whole list by passing over it until nothing is added. Because such questions can run in
// circles, enter, usedInProgress and leave keep a stack, shared with the settling of networks,
// that records how far out an answer leaned on unfinished work; calls to enter and leave must pair
// up, innermost first.
auto RouteTables::Builder::staticHolds(std::size_t router, std::size_t k) -> bool
{
    const auto key = std::make_pair(router, k);
    if (const auto known = staticHeld_.find(key); known != staticHeld_.end()) return known->second;
    if (const auto open = staticDepth_.find(key); open != staticDepth_.end()) {
        usedInProgress(open->second);
        // The route is asked about while its own answer is being worked out, so it may not vouch
        // for itself. The note on the line before keeps answers built on this false from being
        // cached.
        return false;
    }
    const std::string& name = lab_.routers()[router];
    const auto statics = t_.staticRoutes(name);
    const auto& s = statics[k];
    const auto own = prefixOf(s.destination, s.mask);
    bool holds = false;
    const std::size_t depth = enter();
    staticDepth_.emplace(key, depth);
    if (!own) {
    } else if (const auto hop = ipv4::valueOf(s.nextHop)) {
        // Only connected and learned routes are matched here. The other static routes are tried
        // one by one below, so that each is counted only if it holds itself.
        const RouteMap routes = connectedAndLearned(*stateOf(name), Wanted{*hop});
        const Route* found = longestMatch(routes, *hop);
        std::optional<Prefix> best;
        if (found) best = Prefix{found->network, found->mask};
        for (std::size_t j = 0; j < statics.size(); ++j) {
            const auto other = prefixOf(statics[j].destination, statics[j].mask);
            if (j == k || !other || (*hop & other->mask) != other->network || (best && other->mask <= best->mask))
                continue;
            if (staticHolds(router, j)) best = other;
        }
        // The next hop must be reached through some network other than the route's own, otherwise
        // the route would lead to itself.
        holds = best && !(best->network == own->network && best->mask == own->mask);
    } else {
        // A next hop that is no address is taken as the name of an exit interface, and the route
        // holds while that interface's protocol is up.
        const InterfaceRow* exit = lab_.named(name, s.nextHop);
        holds = exit && lab_.state(*exit).protocol;
    }
    staticDepth_.erase(key);
    if (leave(depth)) staticHeld_.emplace(key, holds);
    return holds;
}

// Opens a piece of work and returns its depth. SIZE_MAX means it has leaned on nothing unfinished
// so far.
auto RouteTables::Builder::enter() -> std::size_t
{
    open_.push_back(SIZE_MAX);
    return open_.size() - 1;
}

auto RouteTables::Builder::usedInProgress(std::size_t depth) -> void
{
    if (!open_.empty()) open_.back() = std::min(open_.back(), depth);
}

// Closes the innermost work and says whether its answer is final. Work at depth 1 that used depth
// 0 gets false and hands the 0 to its caller; the work at depth 0 then finds 0 >= 0 and is final,
// since it leaned only on itself.
auto RouteTables::Builder::leave(std::size_t depth) -> bool
{
    const std::size_t used = open_.back();
    open_.pop_back();
    if (used >= depth) return true;
    usedInProgress(used);
    return false;
}

auto RouteTables::Builder::staticsOf(RouterRoutes& state) -> const std::vector<Route>&
{
    if (state.statics) return *state.statics;
    std::vector<Route> added;
    // The longest network holding an address among the connected and
    // learned routes, by address; the static routes added are checked apart.
    std::unordered_map<std::uint32_t, std::optional<Prefix>> learnedMatches;
    // The match among connected and learned routes does not change during the passes, so it is
    // looked up once per address. The static routes added so far grow, so they are gone through on
    // each call.
    auto longestHolding = [&](std::uint32_t address) -> std::optional<Prefix> {
        auto known = learnedMatches.find(address);
        if (known == learnedMatches.end()) {
            const RouteMap routes = connectedAndLearned(state, Wanted{address});
            const Route* found = longestMatch(routes, address);
            known = learnedMatches.emplace(address, found ? std::optional<Prefix>({found->network, found->mask})
                                                          : std::nullopt).first;
        }
        std::optional<Prefix> best = known->second;
        for (const Route& route : added)
            if ((address & route.mask) == route.network && (!best || route.mask > best->mask))
                best = Prefix{route.network, route.mask};
        return best;
    };
    const auto statics = t_.staticRoutes(state.name);
    std::vector<bool> done(statics.size(), false);
    for (bool more = true; more;) {
        more = false;
        for (std::size_t k = 0; k < statics.size(); ++k) {
            if (done[k]) continue;
            const auto& s = statics[k];
            const auto prefix = prefixOf(s.destination, s.mask);
            if (!prefix) continue;
            Route route{RouteSource::Static, false, prefix->network, prefix->mask, 1, 0, s.nextHop, {}, s.nextHop};
            if (const auto hop = ipv4::valueOf(s.nextHop)) {
                const auto through = longestHolding(*hop);
                // Not final: the route stays undone and is tried again in the next pass, when a
                // route added meanwhile may hold its next hop.
                if (!through || (through->network == prefix->network && through->mask == prefix->mask)) continue;
            } else {
                const InterfaceRow* exit = lab_.named(state.name, s.nextHop);
                if (!exit || !lab_.state(*exit).protocol) continue;
                // A route out of an interface has no next hop address, so the interface name must
                // not stay in the address fields it was filled into above.
                route.via.clear();
                route.forwardTo.clear();
                route.interfaceName = exit->name;
            }
            done[k] = more = true;
            added.push_back(std::move(route));
        }
    }
    return *(state.statics = std::move(added));
}

} // namespace kestrun
