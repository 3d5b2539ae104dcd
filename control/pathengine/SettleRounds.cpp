// The settling of one network's routes over all routers at once, round by
// round, each protocol by its own rule.
#include "RouteBuilder.h"

#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

// Works out, one network at a time, which RIP and EIGRP routes the routers learn and which route
// each reached router installs, and keeps the answers for later lookups. settle repeats
// settleRound until nothing moves; a round settles each RIP and EIGRP process against what the
// other processes held the round before, then picks the installed routes. Routers are handled by
// their place among the participants, so participants has to run before placeOf_ or the lists of
// places are read. A settling can come back to itself through a static route's next hop, and a
// result that leaned on an unfinished one is not cached.
auto RouteTables::Builder::participants() -> const std::vector<std::size_t>&
{
    if (participants_) return *participants_;
    participants_.emplace();
    // SIZE_MAX marks a router that takes no part. With routers 0, 1 and 2, of which 1 has no
    // neighbours, placeOf_ becomes 0, SIZE_MAX, 1 and participants_ holds 0, 2.
    placeOf_.assign(index_.size(), SIZE_MAX);
    for (std::size_t n = 0; n < index_.size(); ++n) {
        bool takesPart = false;
        for (const Process& p : processes())
            if (p.protocol != Protocol::Bgp && !ownGraph(p).neighbours[n].empty()) takesPart = true;
        if (!takesPart) continue;
        placeOf_[n] = participants_->size();
        participants_->push_back(n);
    }
    // A row that takes nothing from RIP, EIGRP or OSPF redistributes
    // nothing (static routes stay where they are).
    for (const auto& r : t_.redistributions())
        if (const auto router = indexOf(r.device);
            router && (r.fromRip || r.fromEigrp || r.fromOspf) && routes(r.device))
            redistributing_[*router].push_back(&r);
    neighbourPlaces_.resize(participants_->size());
    for (std::size_t k = 0; k < participants_->size(); ++k) {
        const std::size_t n = (*participants_)[k];
        // Places are handed out in the loop above, so this list can be built only now. A
        // redistributing router without a place is left out, as it has no neighbour to tell.
        if (redistributing_.count(n)) redistributingPlaces_.push_back(k);
        for (const Process& p : processes()) {
            const ProtocolGraph& g = ownGraph(p);
            if (p.protocol == Protocol::Ospf && !g.neighbours[n].empty()) ospfPlaces_.push_back(k);
            if (p.protocol != Protocol::Rip && p.protocol != Protocol::Eigrp) continue;
            // The neighbours of all RIP and EIGRP processes go into one list, so a router met in
            // two processes shows up twice until the sort and unique below.
            for (const Adjacency& a : g.neighbours[n])
                if (placeOf_[a.router] != SIZE_MAX) neighbourPlaces_[k].push_back(placeOf_[a.router]);
            for (const Announcement& a : g.announced[n]) {
                auto& list = announcers_[keyOf(a.prefix)];
                // Places come in rising order, so looking at the last entry is enough to keep a
                // router that announces the network in several processes from being listed twice.
                if (list.empty() || list.back() != k) list.push_back(k);
            }
        }
        auto& mine = neighbourPlaces_[k];
        std::sort(mine.begin(), mine.end());
        mine.erase(std::unique(mine.begin(), mine.end()), mine.end());
    }
    return *participants_;
}

// Gives the best route the router has without RIP, EIGRP or redistribution. These routes do not
// change from round to round, which is why fixedOf can keep the answer for the whole settling.
auto RouteTables::Builder::fixedHeld(std::size_t router, Prefix p) -> Held
{
    Held best;
    auto offer = [&](Held h) {
        if (better(h, best)) best = h;
    };
    if (lab_.carriesNetwork(lab_.routers()[router], p)) offer({0, RouteSource::Connected});
    const auto& processList = processes();
    // Relies on processes() ending with OSPF and then BGP: with four processes, OSPF is 2 and BGP
    // is 3. The index later breaks ties in settleProcess, so a change of that order changes which
    // route wins.
    const int ospf = static_cast<int>(processList.size()) - 2, bgp = ospf + 1;
    if (const auto& o = ospfInternal(router); o.count(keyOf(p))) {
        const Route& r = o.at(keyOf(p));
        offer({r.distance, RouteSource::Ospf, false, ospf, r.metric});
    }
    if (const auto& b = bgpLearned(router); b.count(keyOf(p))) {
        const Route& r = b.at(keyOf(p));
        offer({r.distance, RouteSource::Bgp, false, bgp, r.metric});
    }
    // A static route counts once its next hop is reached.
    const auto statics = t_.staticRoutes(lab_.routers()[router]);
    for (std::size_t k = 0; k < statics.size(); ++k)
        if (const auto sp = prefixOf(statics[k].destination, statics[k].mask);
            sp && sp->network == p.network && sp->mask == p.mask && staticHolds(router, k)) {
            offer({1, RouteSource::Static});
            // Further static routes to the same network would make the same offer, so the first
            // that holds is enough.
            break;
        }
    return best;
}

// Says whether the router passes the network into the given protocol: a redistribution row must
// target that protocol and name another one as source, and the router must either hold the network
// by that source or announce it there. BGP is not among the sources tried.
auto RouteTables::Builder::redistributes(std::size_t router, Protocol into, Prefix p, const Held& held) -> bool
{
    const auto found = redistributing_.find(router);
    if (found == redistributing_.end()) return false;
    const RouterProtocol target = into == Protocol::Rip     ? RouterProtocol::Rip
                                  : into == Protocol::Eigrp ? RouterProtocol::Eigrp
                                                            : RouterProtocol::Ospf;
    const auto& processList = processes();
    for (const Redistribution* r : found->second) {
        if (r->target != target) continue;
        for (const Protocol from : {Protocol::Rip, Protocol::Eigrp, Protocol::Ospf}) {
            if (from == into || !(from == Protocol::Rip ? r->fromRip : from == Protocol::Eigrp ? r->fromEigrp : r->fromOspf))
                continue;
            // A route that is already external does not count, so a redistributed route is not
            // passed on a second time on the strength of being held. It still goes through if the
            // router itself announces the network in the source protocol, as checked next.
            if (held.process >= 0 && !held.external && processList[held.process].protocol == from) return true;
            for (const Process& source : processesOf(from))
                for (const Announcement& a : ownGraph(source).announced[router])
                    if (a.prefix.network == p.network && a.prefix.mask == p.mask) return true;
        }
    }
    return false;
}

// Turns what a neighbour tells into the route as held on this side of the link, with the link's
// own cost added. The distance depends on whether the route is external, so that flag has to
// travel along unchanged.
auto RouteTables::Builder::heardOver(std::size_t process, const Told& told, const Adjacency& adjacency) -> std::optional<Held>
{
    const Protocol protocol = processes()[process].protocol;
    Held h{distanceOf(sourceOf(protocol), told.external), sourceOf(protocol), told.external,
           static_cast<int>(process)};
    // Points into the process's graph rather than copying the adjacency. Settled results keep this
    // pointer and settledRoute reads it, so the graphs must outlive them and keep their neighbour
    // lists in place.
    h.hop = &adjacency;
    if (protocol == Protocol::Rip) {
        h.metric = told.metric + 1;
        // A route told with metric 14 is held at 15; one told with 15 would become 16, which RIP
        // counts as unreachable, so it is dropped. This also ends any counting up around a loop.
        if (h.metric > 15) return std::nullopt;
    } else {
        // EIGRP goes by the narrowest link and the sum of delays. Told bandwidth 1544 and delays
        // 0, over a link with bandwidth 100000 and cost 10, gives 1544 and 10, and the metric is
        // worked out anew from these two.
        h.bandwidth = std::min(told.bandwidth, adjacency.bandwidth);
        h.delays = told.delays + adjacency.cost;
        h.metric = eigrpMetric(h.bandwidth, h.delays);
    }
    return h;
}

auto RouteTables::Builder::settle(Prefix p) -> const Settled&
{
    static const Settled unsettled;
    const Key key = keyOf(p);
    if (const auto known = settled_.find(key); known != settled_.end()) return known->second;
    // A static route's next hop leading back to the network being settled
    // finds no route learned to it.
    if (const auto open = settling_.find(key); open != settling_.end()) {
        usedInProgress(open->second);
        return unsettled;
    }
    // The depth is noted under the key before any work starts, so that a call coming back to this
    // network finds it open instead of recursing without end.
    const std::size_t depth = enter();
    settling_.emplace(key, depth);
    Settling s{p, key};
    s.learnedThen.resize(processes().size());
    for (std::size_t x = 0; x < processes().size(); ++x)
        if (processes()[x].protocol == Protocol::Rip || processes()[x].protocol == Protocol::Eigrp)
            s.distanceVector.push_back(x);
    // A process's routes start at the routers announcing the network and
    // those that redistribute, and reach their neighbours.
    participants();
    // The origins are the same for every process: a router listed here may announce the network in
    // another process or not redistribute it at all. toldBy decides what it really tells in the
    // process at hand.
    if (const auto found = announcers_.find(key); found != announcers_.end()) s.origins = found->second;
    s.origins.insert(s.origins.end(), redistributingPlaces_.begin(), redistributingPlaces_.end());
    const std::size_t guard = settleGuard(participants().size());
    std::size_t round = 0;
    bool moved = true;
    // Ends when a round changes nothing, or at the guard if the routes keep swinging. In the
    // second case moved is still true, and that is what rounds_ is given.
    for (; moved && round < guard; ++round) moved = settleRound(s);
    rounds_.add(round, moved);
    Settled settled = std::move(s.installedThen);
    settling_.erase(key);
    // True when nothing below leaned on a settling further out that is still open. Then the result
    // is final and can be cached, and learnedAt_ notes the network at each router that holds it
    // from a neighbour.
    if (leave(depth)) {
        for (const auto& [k, held] : settled)
            if (held.hop) learnedAt_[participants()[k]].push_back(key);
        return settled_.emplace(key, std::move(settled)).first->second;
    }
    // Built while an outer settling was unfinished, so it stays out of settled_ and the next call
    // works it out again. It is stored here because the caller gets a reference.
    return provisional_.emplace_back(std::move(settled));
}

auto RouteTables::Builder::fixedOf(Settling& s, std::size_t k) -> const Held&
{
    const auto [at, added] = s.fixed.try_emplace(k);
    if (added) at->second = fixedHeld(participants()[k], s.network);
    return at->second;
}

// installedThen leaves out routers that have nothing but their fixed route, so a missing entry
// means the fixed route and not that there is no route.
auto RouteTables::Builder::installedBefore(Settling& s, std::size_t k) -> const Held&
{
    const auto at = s.installedThen.find(k);
    return at != s.installedThen.end() ? at->second : fixedOf(s, k);
}

auto RouteTables::Builder::learnedIn(const std::vector<ByRouter>& learned, std::size_t k, std::size_t x) -> const Held&
{
    static const Held none;
    const auto at = learned[x].find(k);
    return at != learned[x].end() ? at->second : none;
}

auto RouteTables::Builder::settleRound(Settling& s) -> bool
{
    takeUpExternals(s);
    std::vector<ByRouter> learned(processes().size());
    // Every process reads s.learnedThen, which is replaced only at the end of the round, so the
    // order in which the processes are settled makes no difference.
    for (const std::size_t x : s.distanceVector) learned[x] = settleProcess(s, x);
    // The round's routes at the routers a process reached, and at the OSPF
    // routers when a router redistributes.
    std::vector<std::size_t> work;
    for (const std::size_t x : s.distanceVector)
        for (const auto& entry : learned[x]) work.push_back(entry.first);
    if (!redistributingPlaces_.empty()) work.insert(work.end(), ospfPlaces_.begin(), ospfPlaces_.end());
    std::sort(work.begin(), work.end());
    work.erase(std::unique(work.begin(), work.end()), work.end());
    Settled installed;
    // A router's routes of one process depend on the round before only
    // through another process it learns the network in, or through
    // redistribution.
    bool dependsOnBefore = !redistributingPlaces_.empty();
    for (const std::size_t k : work) {
        std::size_t learnedInCount = 0;  // the processes it learned the network in
        for (const std::size_t x : s.distanceVector) learnedInCount += learned[x].count(k);
        // If nobody redistributes and no router learned the network in two processes, another
        // round would repeat this one, and the settling ends after a single round.
        dependsOnBefore = dependsOnBefore || learnedInCount > 1;
        const Held h = install(s, k, [&](std::size_t y) -> const Held& { return learnedIn(learned, k, y); });
        // Leaving these out keeps the map small; installedBefore fills the gap from fixedOf. A
        // router that learned something stays in even when its fixed route wins.
        if (learnedInCount == 0 && h == fixedOf(s, k)) continue;
        installed.emplace(k, h);
    }
    // What was learned is compared too, since a route that is not installed can differ while the
    // installed ones agree, and the next round reads it.
    const bool moved = dependsOnBefore && !(installed == s.installedThen && learned == s.learnedThen);
    s.installedThen = std::move(installed);
    s.learnedThen = std::move(learned);
    return moved;
}

// Picks the router's route from its fixed one and what learnedOf gives for each RIP or EIGRP
// process. Offers are made in a set order because that order settles ties: connected, the
// processes by index, then static.
auto RouteTables::Builder::install(Settling& s, std::size_t k, LearnedOf learnedOf) -> Held
{
    const Held& own = fixedOf(s, k);
    Held best;
    auto offer = [&](const Held& h) {
        if (better(h, best)) best = h;
    };
    if (own.source == RouteSource::Connected && own.distance == 0) offer(own);
    const auto& processList = processes();
    for (std::size_t x = 0; x < processList.size(); ++x) {
        const Protocol protocol = processList[x].protocol;
        if (protocol == Protocol::Ospf) {
            if (own.source == RouteSource::Ospf) offer(own);
            else if (const auto at = s.external.find(k); at != s.external.end() && at->second) offer(*at->second);
        } else if (protocol == Protocol::Bgp) {
            if (own.source == RouteSource::Bgp) offer(own);
        } else {
            offer(learnedOf(x));
        }
    }
    if (own.source == RouteSource::Static) offer(own);
    return best;
}

// Settles one process over all participants while the other processes stand still as they were the
// round before. A router tells its neighbours the process's route only while it would install it,
// so a better route from elsewhere stops it from spreading.
auto RouteTables::Builder::settleProcess(Settling& s, std::size_t x) -> ByRouter
{
    static const Held none;
    const auto& routers = participants();
    const auto& processList = processes();
    const Protocol protocol = processList[x].protocol;
    const ProtocolGraph& graph = ownGraph(processList[x]);
    const Prefix p = s.network;
    // What a router installs without the process's route: its fixed routes,
    // its OSPF external route and what it held in the other processes the
    // round before. It stays the same through the process's rounds, so it
    // is worked out once a router.
    std::unordered_map<std::size_t, Held> without;
    const auto installedWithout = [&](std::size_t k) -> const Held& {
        const auto [at, added] = without.try_emplace(k);
        if (added)
            at->second = install(s, k, [&](std::size_t y) -> const Held& {
                return y == x ? none : learnedIn(s.learnedThen, k, y);
            });
        return at->second;
    };
    // Whether a router installs its route of the process over the others:
    // the lower distance, then metric, on a tie the one offered first (the
    // connected network, the processes in their order, the static route
    // last).
    const auto installs = [&](std::size_t k, const Held& h) {
        const Held& other = installedWithout(k);
        if (better(h, other)) return true;
        if (better(other, h)) return false;
        const auto order = [&](const Held& r) {
            return r.source == RouteSource::Connected ? -1
                   : r.source == RouteSource::Static  ? static_cast<int>(processList.size())
                                                      : r.process;
        };
        // Reached when neither route is better. With four processes, connected counts as -1, the
        // processes as 0 to 3 and static as 4, the same order in which install makes its offers.
        return order(h) < order(other);
    };
    const auto toldBy = [&](std::size_t neighbour, std::size_t to, const auto& state) -> std::optional<Told> {
        // A network the router announces itself is told at metric 0 to every neighbour, before any
        // learned route is looked at.
        for (const Announcement& a : graph.announced[neighbour])
            if (a.prefix.network == p.network && a.prefix.mask == p.mask) return Told{false, 0, a.bandwidth, a.cost};
        const std::size_t at = placeOf_[neighbour];
        if (at == SIZE_MAX) return std::nullopt;
        if (const Held& held = state(at); held.distance >= 0 && installs(at, held)) {
            // Split horizon: a route is not told back to the router it came from, which keeps two
            // neighbours from holding a lost route up through each other.
            if (held.hop && held.hop->router == to) return std::nullopt;
            return Told{held.external, held.metric, held.bandwidth, held.delays};
        }
        // (What it installs is worked out only for a router that redistributes.)
        if (redistributing_.count(neighbour) && redistributes(neighbour, protocol, p, installedWithout(at)))
            return Told{true, 0, 1544, 0};
        return std::nullopt;
    };
    const auto step = [&](std::size_t k, const auto& state) {
        const std::size_t router = routers[k];
        // The best the process's neighbours tell: in EIGRP an internal route
        // before an external one, then the metric (RIP tells them apart by
        // metric only).
        Held best;
        for (const Adjacency& adjacency : graph.neighbours[router]) {
            const auto told = toldBy(adjacency.router, router, state);
            if (!told) continue;
            const auto h = heardOver(x, *told, adjacency);
            if (!h) continue;
            const bool internalFirst = protocol == Protocol::Eigrp;
            // In EIGRP an internal route with metric 30000 beats an external one with 2000,
            // because the flag is compared first. On equal pairs the neighbour listed first stays.
            if (best.distance < 0
                || std::pair(internalFirst && h->external, h->metric) < std::pair(internalFirst && best.external, best.metric))
                best = *h;
        }
        return best;
    };
    const auto affected = [&](std::size_t c, const auto& mark) {
        // These are neighbours in any RIP or EIGRP process, so some may be marked without need;
        // step reads only this process's graph and finds nothing new for them.
        for (const std::size_t n : neighbourPlaces_[c]) mark(n);
    };
    const auto noRoute = [](std::size_t) -> const Held& { return none; };
    ByRouter learned = settleRounds<Held>(routers.size(), s.origins, noRoute, affected, step, rounds_);
    // Empty results have to go, because settleRound counts the entries to see in how many
    // processes a router learned the network.
    std::erase_if(learned, [](const auto& entry) { return entry.second.distance < 0; });
    return learned;
}

auto RouteTables::Builder::settleAll() -> bool
{
    if (!allSettled_) {
        // Set before the loop, so a call that comes back here during a settling does not start the
        // loop again.
        allSettled_ = true;
        for (const auto& [key, network] : networks()) {
            settle(network);
            allSettled_ = allSettled_ && settled_.count(key);
        }
    }
    return *allSettled_;
}

// Answers only for routes taken from a neighbour. A router without a place, or one whose installed
// route has no hop, such as a connected or static one, gives nothing.
auto RouteTables::Builder::settledRoute(Prefix p, std::size_t router) -> std::optional<Route>
{
    participants();
    if (placeOf_[router] == SIZE_MAX) return std::nullopt;
    const auto& all = settle(p);
    const auto at = all.find(placeOf_[router]);
    if (at == all.end()) return std::nullopt;
    const Held& h = at->second;
    if (h.distance < 0 || !h.hop) return std::nullopt;
    return Route{h.source, h.external, p.network, p.mask, h.distance, h.metric, h.hop->address,
                 h.hop->exit->name, h.hop->address};
}

} // namespace kestrun
