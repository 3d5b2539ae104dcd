// A router's table and what it is gathered from: its connected networks,
// the routes its protocols learn and its static routes.
#include "RouteBuilder.h"

#include "Ipv4.h"
#include "Lab.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

RouteTables::Builder::Builder(const LabInterfaces& interfaces) : lab_(interfaces), t_(interfaces.tables())
{
    // A name that differs from an earlier one only in case inserts nothing and leaves size()
    // unchanged, so the indices run from 0 without gaps and can size the vectors kept by router
    // index.
    for (const auto& router : lab_.routers()) index_.emplace(lower(router), index_.size());
    routers_.resize(index_.size());
    for (const BgpInterface* bgp : t_.announcedBgpInterfaces()) bgpRows_.emplace(*bgp->ip, bgp);
    // Only the rows that may run a protocol are looked at: what each
    // router runs on, by router, in table order.
    memberSlots_.resize(t_.routerInterfaces().size());
    candidates_.resize(index_.size());
    for (const InterfaceRow* row : t_.protocolCandidates())
        if (const auto router = indexOf(row->device)) {
            candidates_[*router].push_back(row);
            // Needs memberSlots_ sized above, since what a row runs is remembered there by its
            // position. The set keeps each autonomous system once, however many interfaces run in
            // it.
            if (const Membership* m = membershipOf(*row); m && m->eigrp)
                eigrpSystems_.insert(m->eigrpSystems.begin(), m->eigrpSystems.end());
        }
}

// Builds the router's table on the first request and returns the kept one afterwards; null means
// the lab has no such router. Next hops are resolved while the routes are still in the map,
// because matching needs the complete set.
auto RouteTables::Builder::table(const std::string& router) -> const std::vector<Route>*
{
    RouterRoutes* state = stateOf(router);
    if (!state) return nullptr;
    if (!state->table) {
        RouteMap routes = gather(*state, {});
        for (auto& [prefix, route] : routes)
            if (route.source == RouteSource::Static && !route.via.empty())
                resolveNextHop(route, [&](std::uint32_t address) -> std::optional<Route> {
                    const Route* found = longestMatch(routes, address);
                    return found ? std::optional<Route>(*found) : std::nullopt;
                });
        state->table.emplace();
        state->table->reserve(routes.size());
        // The map's order carries over, so the table is sorted by network and then by mask.
        for (auto& [prefix, route] : routes) state->table->push_back(std::move(route));
    }
    return &*state->table;
}

auto RouteTables::Builder::routing(const std::string& router) -> bool
{
    const RouterRoutes* state = stateOf(router);
    return state && state->routing;
}

// Creates a router's state on first use, keeping the name as that caller spelled it. Callers must
// handle null for a name outside the index.
auto RouteTables::Builder::stateOf(const std::string& router) -> RouterRoutes*
{
    const auto it = index_.find(lower(router));
    if (it == index_.end()) return nullptr;
    auto& state = routers_[it->second];
    if (!state) {
        state.emplace();
        state->name = router;
        state->index = it->second;
        state->routing = routes(router);
    }
    return &*state;
}

auto RouteTables::Builder::routes(const std::string& router) const -> bool
{
    // A router without the variable routes; only the exact value "disable" turns routing off.
    return t_.variables().value("ip_routing", router).value_or("") != "disable";
}

auto RouteTables::Builder::gather(RouterRoutes& state, Wanted wanted) -> RouteMap
{
    RouteMap routes = connectedAndLearned(state, wanted);
    // Static routes come last because keepBest favours the earlier on a tie, so one that equals a
    // connected or learned route in distance and metric does not replace it.
    if (state.routing)
        for (const Route& route : staticsOf(state))
            if (wanted({route.network, route.mask})) keepBest(routes, route);
    return routes;
}

auto RouteTables::Builder::connectedAndLearned(const RouterRoutes& state, Wanted wanted) -> RouteMap
{
    RouteMap routes;
    const auto connected = [&](const InterfaceRow& row) {
        // The network is dereferenced unchecked, so the rows handed in must have one; the loop
        // over the router's rows asks carries first.
        const auto p = *lab_.network(row);
        if (wanted(p)) keepBest(routes, {RouteSource::Connected, false, p.network, p.mask, 0, 0, {}, row.name});
    };
    // An address is looked for among the networks holding it, not
    // through the router's rows: a router may have many.
    if (wanted.address) {
        for (const InterfaceRow* row : lab_.carryingTowards(state.name, *wanted.address)) connected(*row);
    } else {
        for (const InterfaceRow* row : lab_.of(state.name))
            if (lab_.carries(*row)) connected(*row);
    }
    // A router that does not route keeps its connected networks and learns nothing.
    if (!state.routing) return routes;
    // RIP, EIGRP and what is redistributed into OSPF, as the routers
    // settle them; then OSPF inside and between areas, and BGP.
    if (!wanted.address && settleAll()) {
        // When everything is settled, learnedAt_ names just the networks this router learned,
        // which spares a walk over the whole list.
        for (const Key key : learnedAt_[state.index])
            if (auto route = settledRoute(networks().at(key), state.index)) keepBest(routes, std::move(*route));
    } else {
        // Taken for a single address, or when settleAll could not keep every network. For an
        // address, only the networks holding it are settled; the default network passes too, since
        // any address masked with 0 gives 0.
        for (const auto& [key, network] : networks())
            if (wanted(network))
                if (auto route = settledRoute(network, state.index)) keepBest(routes, std::move(*route));
    }
    // A packet's way needs the router's OSPF route to its address only;
    // the whole OSPF table is worked out for a table or a settling.
    if (const auto known = ospfInternal_.find(state.index);
        wanted.address && (known == ospfInternal_.end() || !known->second)) {
        // External routes are skipped because the settled routes above already cover what is
        // redistributed into OSPF.
        for (Route& route : ospfLearned(ownGraph({Protocol::Ospf}), state.index, wanted))
            if (!route.external) keepBest(routes, std::move(route));
    } else {
        for (const auto& [key, route] : ospfInternal(state.index))
            if (wanted({route.network, route.mask})) keepBest(routes, route);
    }
    for (const auto& [key, route] : bgpLearned(state.index))
        if (wanted({route.network, route.mask})) keepBest(routes, route);
    return routes;
}

auto RouteTables::Builder::networks() -> const std::map<Key, Prefix>&
{
    if (networks_) return *networks_;
    networks_.emplace();
    for (const Process& p : processes()) {
        const ProtocolGraph& g = ownGraph(p);
        for (const auto& announced : g.announced)
            for (const Announcement& a : announced) networks_->emplace(keyOf(a.prefix), a.prefix);
    }
    // The default route is listed even if no interface announces it, so that it is settled like
    // the others; its key is 0.
    networks_->emplace(keyOf({0, 0}), Prefix{0, 0});
    return *networks_;
}

auto RouteTables::Builder::ospfInternal(std::size_t router) -> const std::map<Key, Route>&
{
    // A reference into a std::map stays valid when other routers' entries are added, so known can
    // be filled in place.
    auto& known = ospfInternal_[router];
    if (known) return *known;
    known.emplace();
    for (Route& route : ospfLearned(ownGraph({Protocol::Ospf}), router, {}))
        if (!route.external) known->emplace(keyOf({route.network, route.mask}), std::move(route));
    return *known;
}

auto RouteTables::Builder::bgpLearned(std::size_t router) -> const std::map<Key, Route>&
{
    auto& known = bgpLearned_[router];
    if (known) return *known;
    known.emplace();
    const Process bgp{Protocol::Bgp};
    for (Route& route : learnedFrom(bgp, ownGraph(bgp), router, {}))
        known->emplace(keyOf({route.network, route.mask}), std::move(route));
    return *known;
}

// The best route of each network: lowest distance, then lowest metric, the
// earlier on a tie.
void RouteTables::Builder::keepBest(RouteMap& table, Route route)
{
    const auto key = std::make_pair(route.network, route.mask);
    const auto known = table.find(key);
    if (known == table.end()) {
        table.emplace(key, std::move(route));
        return;
    }
    // Both comparisons are strict, which makes the order of calls the tie-break. A route of
    // distance 110 and metric 65 replaces one of 120 and 2, but a second one of 110 and 65 is
    // dropped.
    if (route.distance < known->second.distance
        || (route.distance == known->second.distance && route.metric < known->second.metric))
        known->second = std::move(route);
}

RouteTables::RouteTables(const LabInterfaces& lab) : builder_(std::make_unique<Builder>(lab)) {}

RouteTables::~RouteTables() = default;

const std::vector<Route>& RouteTables::routesOf(const std::string& router) const
{
    // Gives an unknown router an empty table that outlives the call; otherwise the reference
    // points into the builder's kept table and lasts as long as this object.
    static const std::vector<Route> none;
    const auto* routes = builder_->table(router);
    return routes ? *routes : none;
}

const Route* RouteTables::lookup(const std::string& router, std::uint32_t address) const
{
    return builder_->lookup(router, address);
}

bool RouteTables::routing(const std::string& router) const { return builder_->routing(router); }

std::vector<ProtocolNeighbour> RouteTables::neighboursOf(const std::string& router, RouterProtocol protocol) const
{
    return builder_->neighboursOf(router, protocol);
}

// Settling happens on demand, so the figures cover only what was asked for before this call.
SettleRounds RouteTables::settling() const { return builder_->settling(); }

std::vector<Route> routingTable(const PathTables& tables, const std::string& router)
{
    // The builder keeps a reference to interfaces, so it must be a named object that outlives the
    // RouteTables. The result is returned by value because both are gone when the function ends.
    const LabInterfaces interfaces(tables);
    return RouteTables(interfaces).routesOf(router);
}

} // namespace kestrun
