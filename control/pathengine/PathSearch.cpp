#include "PathSearch.h"

#include "HopTests.h"
#include "LaterChecks.h"
#include "text/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrun {

using platform::text::lower;

ProtoTable tableOfMark(const std::string& mark)
{
    if (mark == "r") return ProtoTable::Router;
    if (mark == "e") return ProtoTable::Eigrp;
    return ProtoTable::Ospf;
}

namespace {

bool isProtocolLetter(const std::string& mark) { return mark == "o" || mark == "r" || mark == "e"; }

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// OSPF area attributes of one side of a link. Values never read are empty and
// count as equal.
struct Area {
    std::string number, type;
    bool backbone = false;
};

bool normalOrStub(const std::string& type) { return type == "N" || type == "S"; }

// Whether a packet that entered a device in one area may leave it into another.
bool areaCrossingPermitted(const Area& arrival, const Area& onward, bool virtualLink)
{
    if (onward.number == arrival.number) return true;
    if (normalOrStub(arrival.type) && (normalOrStub(onward.type) || onward.type == "T") && arrival.backbone
        && onward.backbone)
        return true;
    return virtualLink && (!arrival.backbone || !onward.backbone);
}

// The same question as the gateway step asks it: the row's far end against
// the area the step entered the router through.
bool gatewayAreaAllowed(const Area& entry, const InterfaceRow& row)
{
    if (row.nextAreaNum == entry.number) return true;
    return row.nextBackbone && entry.backbone && normalOrStub(entry.type);
}

// How a gateway continuation treats the onward stack: a gateway step after a
// next hop without onward interfaces replaces the stack; the re-step after a
// dead end further on pushes onto it and backs out of the dead end itself.
enum class GatewayMode { Replace, Push };

// One call of the search: its working lists and the values of the candidate
// under test, all explicit.
class Search {
public:
    // A translating search starts from the start router's translating outside
    // interfaces only.
    Search(const PathTables& tables, const SearchRequest& request, SearchState& state, bool translate)
        : t_(tables), req_(request), st_(state), translated_(translate)
    {
    }

    void run()
    {
        for (const auto& row : t_.routerInterfaces())
            if (platform::text::iequals(row.device, req_.startDevice) && !row.ip.empty() && row.ip != "UA")
                startAddresses_.push_back(row.ip);
        for (const std::string& candidate : candidates())
            if (tryCandidate(candidate)) return;
    }

private:
    ProtoTable hopTable() const { return tableOfMark(st_.hopProtocol); }
    bool routerConsole() const { return req_.consoleKind == 1; }
    // The first hop runs over the candidate's link to the far end: always from
    // a router console, and for a host behind NAT, whose packet leaves
    // translated through the outside interface.
    bool firstHopOverLink() const { return routerConsole() || translated_; }
    bool ospf() const { return st_.hopProtocol == "o"; }
    bool eigrp() const { return st_.hopProtocol == "e"; }

    // The protocol letter of an address in the hop protocol's table ("" when
    // the search runs on a marker or the address has no row there).
    std::string protocolLetterOf(const std::string& address) const
    {
        if (!isProtocolLetter(st_.hopProtocol)) return {};
        const auto row = t_.interfaceByIp(st_.hopTable, address);
        return row ? row->protocol : std::string();
    }

    // The packet's source address as the lists see it: beyond a NAT router
    // the inside global address the host's packets are translated to.
    const std::string& source() const { return translatedSource_.empty() ? st_.sourceAddress : translatedSource_; }

    bool aclsPass(const std::string& address, AclDirection direction) const
    {
        return checkStandardAcl(t_, address, source(), direction)
               && checkExtendedAcl(t_, address, req_.destination, source(), direction, req_.traffic)
               && checkNamedAcl(t_, address, req_.destination, source(), direction, req_.traffic);
    }

    // ---- candidates ---------------------------------------------------------

    std::vector<std::string> candidates()
    {
        if (translated_) {
            std::vector<std::string> out;
            for (auto& exit : natExits(t_, req_.startDevice, req_.consoleDevice)) {
                out.push_back(exit.interfaceAddress);
                exits_.emplace(exit.interfaceAddress, std::move(exit));
            }
            return out;
        }
        // A host whose packets are translated never leaves the router
        // untranslated by an outside interface.
        if (natEnabled(t_, req_.startDevice, req_.consoleKind) && natTranslates(t_, req_.startDevice, hostAddresses()))
            for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.startDevice))
                if (row.natOutside) closedExits_.push_back(row.ip);
        std::string previousLetter;
        if (!req_.hopPrevious.empty()) previousLetter = protocolLetterOf(st_.nextHopAddress);
        std::vector<std::string> out;
        for (const auto& row : t_.routerInterfaces()) {
            if (!platform::text::iequals(row.device, req_.startDevice) || row.ip.empty() || row.ip == "UA") continue;
            if (row.ip == req_.hopCurrent || row.ip == req_.hopPrevious || !row.up) continue;
            if (!req_.hopPrevious.empty()
                && (st_.hopProtocol.empty() || st_.hopProtocol != previousLetter
                    || !protocolOfAddress(t_, st_.hopTable, previousLetter, row.ip)))
                continue;
            if (contains(st_.paths.hops, row.ip) && platform::text::iequals(req_.startDevice, req_.originDevice))
                continue;
            out.push_back(row.ip);
        }
        return out;
    }

    std::vector<std::string> hostAddresses() const
    {
        std::vector<std::string> out;
        for (const auto& row : t_.interfacesOf(ProtoTable::Router, req_.consoleDevice)) out.push_back(row.ip);
        return out;
    }

    // The hop protocol, from the first source that gives one.
    void settleHopProtocol(const std::string& candidate)
    {
        if (!st_.hopProtocol.empty()) return;
        if (auto r = t_.interfaceByIp(ProtoTable::Router, candidate); r && r->protocol != "d") {
            st_.hopProtocol = r->protocol;
            st_.hopTable = ProtoTable::Router;
        } else if (auto o = t_.interfaceByIp(ProtoTable::Ospf, candidate); o && o->protocol != "d") {
            st_.hopProtocol = o->protocol;
            st_.hopTable = ProtoTable::Ospf;
        } else if (auto dr = defaultRouteMarker(t_, req_.consoleDevice); !dr.empty()) {
            st_.hopProtocol = dr;
        } else if (auto sr = staticRouteMarker(t_, req_.consoleDevice); !sr.empty()) {
            st_.hopProtocol = sr;
        } else if (auto e = t_.interfaceByIp(ProtoTable::Eigrp, candidate); e && e->protocol != "d") {
            st_.hopProtocol = e->protocol;
            st_.hopTable = ProtoTable::Eigrp;
        }
    }

    // Whether the link of a first-hop interface carries the packet: a
    // frame-relay serial interface only towards a frame-relay target with the
    // same LMI type and a ready layer 2, a BRI only with a ready layer 2.
    bool firstHopLinkReady(const InterfaceRow& row) const
    {
        if (row.name.find("Serial") != std::string::npos) {
            const auto own = t_.encapsulation(row.device, row.name);
            if (!own) return true;
            const bool ownFrame = own->first == "framerelay";
            const bool peerFrame = peerEncapsulation(t_, req_.destination) == "framerelay";
            if (ownFrame && peerFrame) return row.l2Frame && own->second == peerLmiType(t_, req_.destination);
            return !ownFrame && !peerFrame;
        }
        if (row.name.find("IsdnBri") != std::string::npos) return row.l2Isdn;
        return true;
    }

    // The same for an outgoing interface further along the path.
    bool onwardLinkReady(const std::optional<InterfaceRow>& row) const
    {
        if (!row) return true;
        if (row->name.find("Serial") != std::string::npos) {
            const auto own = t_.encapsulation(row->device, row->name);
            return !(own && own->first == "framerelay") || row->l2Frame;
        }
        if (row->name.find("IsdnBri") != std::string::npos) return row->l2Isdn;
        return true;
    }

    // The packet arrives at an address of a hop device: the address is the
    // target, or the device translates it to the target.
    bool arrivesAt(const std::string& address, const std::string& mask, const std::string& device)
    {
        const NatHop nat = natOutsideCheck(t_, device, req_.startDevice);
        bool translated = true;
        if (nat.onHopDevice)
            translated = !address.empty() && address != "UA"
                         && natOutsideLocal(t_, address, mask, req_.destination, device);
        const bool isTarget = address == req_.destination;
        return (translated && nat.onHopDevice) || (isTarget && !nat.onHopDevice && !nat.onStartDevice)
               || (isTarget && nat.noOutsideMap);
    }

    // ---- first hop ------------------------------------------------------------

    bool tryCandidate(const std::string& c)
    {
        // Nothing of an earlier candidate stands in for this one.
        arrival_ = onwardArea_ = candidateNeighbour_ = Area{};
        virtualLink_ = false;
        currentAs_ = nextAs_ = 0;

        if (routerConsole()) st_.sourceAddress = c;
        translatedSource_.clear();
        bool inboundPass = routerConsole();
        if (auto exit = exits_.find(c); translated_ && exit != exits_.end()) {
            // The host's packet enters the router by its inside interface with
            // its own address, and leaves by the outside interface translated.
            inboundPass = aclsPass(exit->second.insideAddress, AclDirection::Inbound);
            translatedSource_ = exit->second.globalAddress;
            inboundPass = inboundPass && aclsPass(c, AclDirection::Outbound);
        } else if (!routerConsole()) {
            inboundPass = aclsPass(c, AclDirection::Inbound);
        }
        settleHopProtocol(c);
        const auto own = t_.interfaceByIp(hopTable(), c);
        if (own && hopTable() == ProtoTable::Ospf) {
            arrival_ = {own->areaNum, own->areaType, own->backbone};
            candidateNeighbour_ = {own->nextAreaNum, own->nextAreaType, own->nextBackbone};
            virtualLink_ = own->virtualLink;
        }
        // The layer-2 data of the interface, from the router table when the
        // hop protocol's table has no row for it.
        const auto layer2Row = own ? own : t_.interfaceByIp(ProtoTable::Router, c);
        const bool linkReady = !layer2Row || firstHopLinkReady(*layer2Row);
        if (eigrp()) currentAs_ = eigrpAsOf(t_, req_.consoleDevice);

        if (!linkReady || contains(visited_, c) || !inboundPass) return false;
        visited_.push_back(c);
        branch_.assign(1, c);

        const auto row = t_.interfaceByIp(ProtoTable::Router, c);
        if (!row) return abandonCandidate();
        candidateDevice_ = row->device;
        if (firstHopOverLink()) {
            nextHopDevice_ = row->nextHopDevice;
            st_.nextHopAddress = row->nextHopIp;
            st_.nextHopMask = row->nextHopMask;
            inboundPass = aclsPass(st_.nextHopAddress, AclDirection::Inbound);
        } else {
            // From a switch or work station the first hop is the start
            // router's interface itself.
            nextHopDevice_ = row->device;
            st_.nextHopAddress = c;
            st_.nextHopMask = row->mask;
        }
        inboundPass_ = inboundPass;
        const std::string& next = st_.nextHopAddress;
        bool linkUp = false, consistent = false;
        if (!isNoAddress(next)) {
            nextHopLetter_ = protocolLetterOf(next);
            // A translating interface carries the packet only while it is up itself.
            linkUp = interfaceStatusOfAddress(t_, next) && (!translated_ || interfaceStatusOfAddress(t_, c));
            consistent = !firstHopOverLink() || nextHopOfAddress(t_, next);
        }
        const bool excluded =
            firstHopOverLink() && (contains(startAddresses_, next) || contains(req_.destinationDevices, next));
        if (eigrp()) nextAs_ = eigrpAsOf(t_, nextHopDevice_);
        const bool accepted = next != req_.hopCurrent && next != req_.hopPrevious && !isNoAddress(next) && linkUp
                              && consistent && !excluded && candidateNeighbour_.number == arrival_.number
                              && currentAs_ == nextAs_;
        if (!accepted) return abandonCandidate();

        pushVisited(next);
        branch_.push_back(next);
        if (inboundPass_ && arrivesAt(next, st_.nextHopMask, nextHopDevice_)) return record();
        if (exploreNextHopDevice()) return true;
        return abandonCandidate();
    }

    bool abandonCandidate()
    {
        onward_.clear();
        onwardTop_ = -1;
        return false;
    }

    void pushVisited(const std::string& address)
    {
        visited_.push_back(address);
    }

    void pushBranch(const std::string& address)
    {
        if (!branch_.empty() && branch_.back().empty())
            branch_.back() = address;
        else
            branch_.push_back(address);
    }

    void cutBranchAt(const std::string& address)
    {
        auto it = std::find(branch_.begin(), branch_.end(), address);
        if (it != branch_.end()) branch_.erase(it, branch_.end());
    }

    // ---- the next-hop device --------------------------------------------------

    bool exploreNextHopDevice()
    {
        arrival_ = candidateNeighbour_;
        std::vector<InterfaceRow> rows;
        for (auto& r : t_.interfacesOf(hopTable(), nextHopDevice_))
            if (r.ip != st_.nextHopAddress) rows.push_back(std::move(r));
        if (eigrp() && !rows.empty()) currentAs_ = eigrpAsOf(t_, rows.front().device);

        const bool marker = st_.hopProtocol == "dr" || st_.hopProtocol == "sr";
        const bool sameProtocol = !st_.hopProtocol.empty() && st_.hopProtocol == nextHopLetter_;
        std::vector<std::string> onward;
        for (const auto& row : rows) {
            if (isNoAddress(row.ip)) continue;
            const bool up = interfaceStatusOfAddress(t_, row.ip);
            const bool runsProtocol = sameProtocol && protocolOfAddress(t_, st_.hopTable, nextHopLetter_, row.ip);
            const bool permitted = areaPermits(row);
            // The target on another interface of this device.
            if (permitted && inboundPass_ && up && (runsProtocol || marker)
                && arrivesAt(row.ip, row.mask, row.device))
                return record();
            if (!isUnassigned(row.ip) && row.ip != req_.hopCurrent && row.ip != req_.hopPrevious && runsProtocol
                && up && permitted && inboundPass_)
                onward.push_back(row.ip);
        }
        if (onward.empty()) return gatewayFallback();
        onward_ = std::move(onward);
        onwardTop_ = static_cast<int>(onward_.size()) - 1;
        return outbound();
    }

    bool areaPermits(const InterfaceRow& row)
    {
        if (!ospf()) return true;
        onwardArea_ = {row.areaNum, row.areaType, row.backbone};
        return areaCrossingPermitted(arrival_, onwardArea_, row.virtualLink);
    }

    // A device's default gateway, when the search may continue through it.
    struct Gateway {
        std::string address, owner;
    };

    // The gateway is usable when it is not yet visited, not Unassigned, owned by
    // another device than the candidate's, none of the start addresses, up, and
    // the next hop of one of `linkDevice`'s interfaces in the same network.
    std::optional<Gateway> usableGateway(const std::string& address, const std::string& linkDevice) const
    {
        if (contains(visited_, address) || isUnassigned(address) || contains(startAddresses_, address)
            || contains(req_.destinationDevices, address) || !interfaceStatusOfAddress(t_, address))
            return std::nullopt;
        Gateway g{address, {}};
        if (auto owner = t_.interfaceByIp(ProtoTable::Router, address)) g.owner = owner->device;
        if (platform::text::iequals(g.owner, candidateDevice_)) return std::nullopt;
        if (!linksTo(linkDevice, address)) return std::nullopt;
        return g;
    }

    // One of the device's router interfaces names the address as its next hop,
    // in one network with it.
    bool linksTo(const std::string& device, const std::string& address) const
    {
        for (const auto& row : t_.interfacesOf(ProtoTable::Router, device))
            if (row.nextHopIp == address && row.nextHopIp != "UA") return nextHopOfAddress(t_, address);
        return false;
    }

    // No onward interface at the next-hop device: its default gateway, else its
    // first static route towards the target.
    bool gatewayFallback()
    {
        std::optional<Gateway> via;
        if (auto gw = t_.variable("default_gateway", nextHopDevice_, true)) via = usableGateway(*gw, nextHopDevice_);
        if (!via) {
            if (auto route = t_.firstStaticRoute(nextHopDevice_); route && !platform::text::iequals(route->nextHop, "UA")
                && sameNetwork(req_.destination, route->destination, route->mask, st_.nextHopMask))
                via = usableGateway(route->nextHop, nextHopDevice_);
        }
        if (!via) {
            onward_.clear();
            onwardTop_ = -1;
            branch_.assign(1, "");
            return false;
        }
        if (gatewayStep(via->address, via->owner, GatewayMode::Replace, false)) return true;
        return outbound();
    }

    // ---- the onward stack ---------------------------------------------------------

    bool outbound()
    {
        while (onwardTop_ >= 0) {
            const std::string out = onward_[static_cast<std::size_t>(onwardTop_)];
            if (contains(visited_, out)) {
                cutBranchAt(out);
                --onwardTop_;
                continue;
            }
            const bool outboundPass = aclsPass(out, AclDirection::Outbound);
            auto own = t_.interfaceByIp(hopTable(), out);
            const bool fromHopTable = own.has_value();
            if (!own) own = t_.interfaceByIp(ProtoTable::Router, out);
            Area ownArea, neighbourArea;
            if (fromHopTable && hopTable() == ProtoTable::Ospf) {
                ownArea = {own->areaNum, own->areaType, own->backbone};
                neighbourArea = {own->nextAreaNum, own->nextAreaType, own->nextBackbone};
                virtualLink_ = own->virtualLink;
            }
            pushVisited(out);
            pushBranch(out);
            if (!own || !onwardLinkReady(own)) continue;  // visited now: the next turn drops it

            const std::string stepNext = own->nextHopIp;
            const std::string stepDevice = own->nextHopDevice;
            const std::string stepMask = own->nextHopMask;
            if (eigrp()) nextAs_ = eigrpAsOf(t_, stepDevice);
            bool linkUp = false, consistent = false;
            if (!isNoAddress(stepNext)) {
                linkUp = interfaceStatusOfAddress(t_, stepNext);
                nextHopLetter_ = protocolLetterOf(stepNext);
                consistent = nextHopOfAddress(t_, out);
            }
            const bool accepted = stepNext != req_.hopCurrent && stepNext != req_.hopPrevious
                                  && !isNoAddress(stepNext) && linkUp && consistent
                                  && !contains(startAddresses_, stepNext)
                                  && !contains(req_.destinationDevices, stepNext)
                                  && neighbourArea.number == ownArea.number && outboundPass && nextAs_ == currentAs_
                                  && !contains(closedExits_, out);
            if (!accepted) {
                if (isNoAddress(stepNext)) continue;
                --onwardTop_;
                if (!branch_.empty()) branch_.pop_back();
                continue;
            }
            pushVisited(stepNext);
            pushBranch(stepNext);
            const bool stepLinkReady = onwardLinkReady(t_.interfaceByIp(ProtoTable::Router, stepNext));
            if (deeperStep(stepNext, stepDevice, stepMask, neighbourArea, stepLinkReady)) return true;
        }
        return false;
    }

    // The device at the far end of an outgoing interface: the target on it,
    // its onward interfaces, or a dead end.
    bool deeperStep(const std::string& stepNext, const std::string& stepDevice, const std::string& stepMask,
                    const Area& entered, bool linkReady)
    {
        bool inboundPass = isNoAddress(stepNext) || aclsPass(stepNext, AclDirection::Inbound);
        arrival_ = entered;
        const auto rows = t_.interfacesOf(hopTable(), stepDevice);
        if (eigrp()) {
            currentAs_ = eigrpAsOf(t_, stepDevice);
            if (!rows.empty()) nextAs_ = eigrpAsOf(t_, rows.front().device);
        }
        const bool sameProtocol = !st_.hopProtocol.empty() && st_.hopProtocol == nextHopLetter_;
        std::vector<std::string> onward;
        for (const auto& row : rows) {
            bool runsProtocol = false, up = false;
            if (!isNoAddress(row.ip)) {
                runsProtocol = sameProtocol && protocolOfAddress(t_, st_.hopTable, nextHopLetter_, row.ip);
                up = interfaceStatusOfAddress(t_, row.ip);
            }
            const bool permitted = areaPermits(row);
            const bool inArea = row.ip == stepNext ? onwardArea_.number == arrival_.number : permitted;
            if (arrivesAt(row.ip, row.mask, row.device) && runsProtocol && up && linkReady && inArea
                && (inboundPass || stepNext == req_.destination) && currentAs_ == nextAs_)
                return record();
            if (row.ip != stepNext && !isNoAddress(row.ip) && !isUnassigned(row.ip) && row.ip != req_.hopCurrent
                && row.ip != req_.hopPrevious && runsProtocol && up && permitted && inboundPass
                && !contains(visited_, row.ip))
                onward.push_back(row.ip);
        }
        std::optional<Gateway> gateway;
        if (auto gw = t_.variable("default_gateway", stepDevice, true)) gateway = usableGateway(*gw, stepDevice);
        if (!onward.empty()) {
            onward_.insert(onward_.end(), onward.begin(), onward.end());
            onwardTop_ = static_cast<int>(onward_.size()) - 1;
            return false;
        }
        // A dead end: the target may be its own entry address after all.
        const bool up = !isNoAddress(stepNext) && interfaceStatusOfAddress(t_, stepNext);
        if (linkReady && up && arrivesAt(stepNext, stepMask, stepDevice)) return record();
        if (gateway) return gatewayStep(gateway->address, gateway->owner, GatewayMode::Push, true);
        backOut();
        return false;
    }

    void backOut()
    {
        if (onwardTop_ < 0) return;
        const std::string abandoned = onward_[static_cast<std::size_t>(onwardTop_)];
        --onwardTop_;
        cutBranchAt(abandoned);
    }

    // From a router reached through its default gateway (or a static route's
    // next hop): the target on it, its onward interfaces, or on to its own
    // default gateway, router by router. A router met twice ends the chain.
    bool gatewayStep(std::string stepAddress, std::string stepDevice, GatewayMode mode, bool deadEnd)
    {
        std::string cameFrom = nextHopDevice_;
        std::set<std::string> routersSeen{lower(stepDevice)};
        Area entry;
        while (true) {
            if (stepAddress == req_.destination) return record();
            if (ospf())
                if (auto e = t_.interfaceByIp(ProtoTable::Ospf, stepAddress)) entry = {e->areaNum, e->areaType, e->backbone};
            const auto rows = t_.interfacesOf(ospf() ? ProtoTable::Ospf : ProtoTable::Router, stepDevice);
            const std::string entryLetter = protocolLetterOf(stepAddress);
            const bool sameProtocol = !st_.hopProtocol.empty() && st_.hopProtocol == entryLetter;
            std::vector<std::string> onward;
            for (const auto& row : rows) {
                bool runsProtocol = false, up = false;
                if (!isNoAddress(row.ip)) {
                    up = interfaceStatusOfAddress(t_, row.ip);
                    runsProtocol = sameProtocol && protocolOfAddress(t_, st_.hopTable, entryLetter, row.ip);
                }
                const bool allowed = !ospf() || gatewayAreaAllowed(entry, row);
                if (row.ip == req_.destination && up && allowed && (mode == GatewayMode::Replace || runsProtocol))
                    return record();
                if (!isNoAddress(row.ip) && !isUnassigned(row.ip) && row.ip != req_.hopCurrent
                    && row.ip != req_.hopPrevious && runsProtocol && up && allowed)
                    onward.push_back(row.ip);
            }
            // The router's own default gateway.
            bool follow = false;
            std::string gateway;
            if (auto gw = t_.variable("default_gateway", stepDevice, true)) {
                gateway = *gw;
                const bool gatewayUp = !isUnassigned(gateway)
                                       && interfaceStatusOfAddress(t_, mode == GatewayMode::Push ? stepAddress : gateway);
                const std::string leftDevice = stepDevice;
                nextHopDevice_ = leftDevice;
                if (auto owner = t_.interfaceByIp(ProtoTable::Router, gateway)) stepDevice = owner->device;
                const bool linkOk = !isUnassigned(gateway)
                                    && linksTo(mode == GatewayMode::Push ? stepDevice : leftDevice, gateway);
                follow = !contains(visited_, gateway) && !isUnassigned(gateway) && gateway != "<>"
                         && !platform::text::iequals(cameFrom, stepDevice) && !contains(startAddresses_, gateway)
                         && !contains(req_.destinationDevices, gateway) && gatewayUp && gateway != req_.hopCurrent
                         && gateway != req_.hopPrevious && linkOk;
            }
            if (!onward.empty()) {
                if (mode == GatewayMode::Replace) onward_.clear();
                onward_.insert(onward_.end(), onward.begin(), onward.end());
                onwardTop_ = static_cast<int>(onward_.size()) - 1;
                return false;
            }
            if (follow && routersSeen.insert(lower(stepDevice)).second) {
                cameFrom = nextHopDevice_;
                stepAddress = gateway;
                continue;
            }
            // Dead end.
            if (mode == GatewayMode::Replace) {
                onward_.clear();
                onwardTop_ = -1;
                branch_.assign(1, "");
            } else if (deadEnd) {
                backOut();
            }
            return false;
        }
    }

    // ---- recording ------------------------------------------------------------

    // Records the slice of the path being extended followed by the branch,
    // unless it is already recorded or loops back into the slice. Either way
    // the search ends.
    bool record()
    {
        auto& hops = st_.paths.hops;
        std::vector<std::string> path;
        for (int i = req_.pathBound; i < req_.hopIndex && i < static_cast<int>(hops.size()); ++i)
            if (hops[static_cast<std::size_t>(i)] != req_.destination) path.push_back(hops[static_cast<std::size_t>(i)]);
        for (const auto& b : branch_) path.push_back(b);

        if (known(path)) return true;
        for (int i = req_.pathBound; i < req_.hopIndex && i < static_cast<int>(hops.size()); ++i) {
            const auto& h = hops[static_cast<std::size_t>(i)];
            if (h != req_.destination && contains(branch_, h)) return true;
        }
        hops.pop_back();  // the empty entry that ends the list
        hops.insert(hops.end(), path.begin(), path.end());
        hops.push_back("");
        st_.paths.bounds.push_back(static_cast<int>(hops.size()) - 1);
        return true;
    }

    // The path stands in the hop list already, starting at an entry equal to
    // its first hop. The comparison stops at the end of the list.
    bool known(const std::vector<std::string>& path) const
    {
        const auto& hops = st_.paths.hops;
        if (path.size() < 2) return false;
        for (std::size_t i = 0; i + path.size() <= hops.size(); ++i)
            if (std::equal(path.begin(), path.end(), hops.begin() + static_cast<std::ptrdiff_t>(i))) return true;
        return false;
    }

    const PathTables& t_;
    const SearchRequest& req_;
    SearchState& st_;

    std::vector<std::string> startAddresses_;
    std::vector<std::string> visited_;
    std::vector<std::string> branch_;
    std::vector<std::string> onward_;
    int onwardTop_ = -1;
    std::string candidateDevice_, nextHopDevice_, nextHopLetter_;
    bool inboundPass_ = true;
    Area arrival_, onwardArea_, candidateNeighbour_;
    bool virtualLink_ = false;
    const bool translated_;  // the candidates are the start router's translating outside interfaces
    // The way out by each translating interface (the first host's).
    std::map<std::string, NatExit> exits_;
    // The start router's outside interfaces, closed to a translated host's untranslated packets.
    std::vector<std::string> closedExits_;
    std::string translatedSource_;
    long currentAs_ = 0, nextAs_ = 0;
};

} // namespace

void findPath(const PathTables& tables, const SearchRequest& request, SearchState& state)
{
    if (!natEnabled(tables, request.startDevice, request.consoleKind)) {
        Search(tables, request, state, false).run();
        return;
    }
    // A translated packet leaves only by the outside interfaces; what the host
    // reaches by the router's other interfaces, and all that a host nothing
    // translates reaches, is reached untranslated, as without NAT.
    const SearchState before = state;
    Search(tables, request, state, true).run();
    if (state.paths.bounds.size() != before.paths.bounds.size()) return;
    state = before;
    Search(tables, request, state, false).run();
}

void sourceGateway(const PathTables& tables, const std::string& consoleDevice, SearchState& state)
{
    state.hopProtocol.clear();
    if (tables.deviceKind(consoleDevice) != 3) return;
    for (const auto& row : tables.interfacesOf(ProtoTable::Router, consoleDevice))
        if (row.name == "Ethernet0") {
            state.nextHopAddress = row.nextHopIp;
            break;
        }
    for (ProtoTable table : {ProtoTable::Router, ProtoTable::Ospf, ProtoTable::Eigrp}) {
        const auto row = tables.interfaceByIp(table, state.nextHopAddress);
        if (row && row->protocol != "d") {
            state.hopProtocol = row->protocol;
            state.hopTable = table;
            return;
        }
    }
}

} // namespace kestrun
