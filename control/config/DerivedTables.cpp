// Derived tables of the cabling: the Ethernet segments (eth_iplist: router
// address -> switch or work-station address in the same network) and the
// switch uplinks (sw_riplist: switch or work station -> router interface).
#include "CablingLists.h"
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Devices.h"
#include "Ipv4.h"
#include "LabTransaction.h"

#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace kestrun {

using namespace config;

namespace {

// The device at the far end of a row's cable; "" without a cable.
const std::string& farDevice(const InterfaceRow& row)
{
    static const std::string none;
    return row.farEnd ? row.farEnd->device : none;
}

// Device kinds by name (the database compares names without letter case).
class Kinds {
public:
    explicit Kinds(const Lab& lab)
    {
        for (const DeviceRow& device : allDevices(lab)) kinds_.emplace(lower(device.name), device.kind);
    }
    std::optional<DeviceKind> kind(const std::string& name) const
    {
        auto it = kinds_.find(lower(name));
        return it == kinds_.end() ? std::nullopt : it->second;
    }
    bool router(const std::string& name) const { return kind(name) == DeviceKind::Router; }
    // A switch or a work station.
    bool device(const std::string& name) const
    {
        const auto k = kind(name);
        return k == DeviceKind::Switch || k == DeviceKind::WorkStation;
    }
private:
    std::unordered_map<std::string, std::optional<DeviceKind>> kinds_;
};

// The rows of each device, in table order, by name without letter case.
class RowsByDevice {
public:
    explicit RowsByDevice(const std::vector<InterfaceRow>& all)
    {
        for (const auto& r : all) rows_[lower(r.device)].push_back(&r);
    }
    const std::vector<const InterfaceRow*>& of(const std::string& dev) const
    {
        static const std::vector<const InterfaceRow*> none;
        auto it = rows_.find(lower(dev));
        return it == rows_.end() ? none : it->second;
    }
private:
    std::unordered_map<std::string, std::vector<const InterfaceRow*>> rows_;
};

class SegmentTable {
public:
    explicit SegmentTable(Lab& lab) : lab_(lab)
    {
        for (auto& segment : ethernetSegments(lab))
            pairs_.emplace(std::move(segment.routerAddress), std::move(segment.deviceAddress));
    }
    // Enters (router, own) when both lie in one network and the pair is new.
    void offer(const std::string& r, const std::string& rm, const std::string& a, const std::string& am)
    {
        auto rn = ipv4::networkOf(r, rm);
        auto an = ipv4::networkOf(a, am);
        if (!rn || !an || *rn != *an) return;
        if (!pairs_.emplace(r, a).second) return;
        addEthernetSegment(lab_, {r, a});
    }
private:
    Lab& lab_;
    std::set<std::pair<std::string, std::string>> pairs_;
};

} // namespace

void buildEthIplist(Lab& lab)
{
    // Only switches and work stations are examined, and only their rows are
    // followed: a router's far end is its own row's next hop.
    const auto rows = interfacesByDeviceBesidesRouters(lab);
    const RowsByDevice rowsOf(rows);
    const Kinds kinds(lab);
    SegmentTable table(lab);
    std::unordered_map<std::string, std::pair<std::string, std::string>> switchAddresses;

    for (const auto& pair : rows) {
        const auto kind = kinds.kind(pair.device);
        if (!kind || kind == DeviceKind::Router) continue;

        std::string own = pair.ip.value_or(std::string()), ownMask = pair.mask.value_or(std::string());
        if (kind == DeviceKind::Switch) {
            // Every port of a switch stands for its management address.
            auto it = switchAddresses.find(lower(pair.device));
            if (it == switchAddresses.end())
                it = switchAddresses
                         .emplace(lower(pair.device),
                                  std::make_pair(variableValue(lab, "FastEthernet1_ip_address", pair.device).value_or(""),
                                                 variableValue(lab, "FastEthernet1_dec_mask", pair.device).value_or("")))
                         .first;
            own = it->second.first;
            ownMask = it->second.second;
        }
        // The router's end of a cable: its address and mask as the row gives them.
        auto offerFarEnd = [&](const InterfaceRow& r) {
            table.offer(r.nextHopIp.value_or(std::string()), r.nextHopMask.value_or(std::string()), own, ownMask);
        };

        if (kinds.router(farDevice(pair))) {
            offerFarEnd(pair);
            continue;
        }

        // The router(s) cabled to the next device.
        const auto& next = rowsOf.of(farDevice(pair));
        bool led = false;
        for (const auto* r : next)
            if (kinds.router(farDevice(*r))) {
                offerFarEnd(*r);
                led = true;
            }
        if (led) continue;

        // One step further: the first router met behind one of its neighbours.
        std::vector<std::string> visited{farDevice(pair)};
        bool done = false;
        for (auto it = next.rbegin(); it != next.rend() && !done; ++it) {
            const std::string& candidate = farDevice(**it);
            bool seen = false;
            for (const auto& v : visited)
                if (v == candidate) seen = true;
            if (seen) continue;
            for (const auto* r : rowsOf.of(candidate))
                if (kinds.router(farDevice(*r))) {
                    offerFarEnd(*r);
                    done = true;
                    break;
                }
            if (!done) visited.push_back(candidate);
        }
    }
}

void addSwitchEthIplist(Lab& lab, const std::string& address, const std::string& mask)
{
    auto net = ipv4::networkOf(address, mask);
    if (!net) return;
    const Kinds kinds(lab);
    SegmentTable table(lab);
    for (const auto& r : interfacesByDevice(lab)) {
        if (!kinds.router(r.device) || !icontains(r.name, "ethernet")) continue;
        if (!r.ip) continue;
        const std::string routerMask = r.mask.value_or(std::string());
        auto rn = ipv4::networkOf(*r.ip, routerMask);
        if (rn && *rn == *net) table.offer(*r.ip, routerMask, address, mask);
    }
}

void buildSwRiplist(const Lab& lab)
{
    // Database steps that fail are passed over: the build never reports an
    // error (a damaged lab has no list). Anything else is a fault and is not.
    std::vector<InterfaceRow> rows;
    try {
        rows = interfacesByDevice(lab);
    } catch (const platform::db::DbError&) {
        return;
    }
    std::optional<Kinds> kindsRead;
    try {
        kindsRead.emplace(lab);
    } catch (const platform::db::DbError&) {
        return;
    }
    const Kinds& kinds = *kindsRead;
    const RowsByDevice rowsOf(rows);

    std::set<std::tuple<std::string, std::string, std::string>> present;  // (router, interface, device)
    try {
        for (const SwitchAttachment& a : recordedSwitchAttachments(lab))
            present.emplace(lower(a.router), lower(a.routerInterface), lower(a.device));
    } catch (const platform::db::DbError&) {
    }
    // Enters (device, address, interface, router) unless that attachment is recorded.
    auto enter = [&](const std::string& dev, const InterfaceRow& via) {
        if (!present.emplace(lower(via.device), lower(via.name), lower(dev)).second) return false;
        try {
            addSwitchAttachment(lab, {dev, via.device, via.name, via.ip});
        } catch (const platform::db::DbError&) {
        }
        return true;
    };

    for (const auto& r : rows) {
        if (!kinds.router(r.device) || !kinds.device(farDevice(r))) continue;
        enter(farDevice(r), r);
        std::vector<std::string> work;
        for (const auto* f : rowsOf.of(farDevice(r)))
            if (kinds.device(farDevice(*f)) && enter(farDevice(*f), r)) work.push_back(farDevice(*f));
        // Walk the work list from its end; a device met again adds nothing, so
        // loops in the cabling end the walk.
        long p = static_cast<long>(work.size()) - 1;
        while (p >= 0) {
            const std::string name = work[static_cast<std::size_t>(p)];
            bool entered = false;
            for (const auto* c : rowsOf.of(name))
                if (kinds.device(farDevice(*c)) && enter(farDevice(*c), r)) {
                    work.push_back(farDevice(*c));
                    p = static_cast<long>(work.size()) - 1;
                    entered = true;
                }
            if (!entered) --p;
        }
    }
}

namespace {

// Whether the switch attachments are as a rebuild would make them, for the
// lab's tables as they are now: kept with the lab's derived state, so any
// write not made in step with them (see AttachmentsKeptInStep) starts a new
// one that is not current.
struct AttachmentsState {
    mutable bool current = false;
};

const AttachmentsState& attachmentsState(const Lab& lab)
{
    return *lab.derived.get<AttachmentsState>(lab, [](const Lab&) { return std::make_shared<const AttachmentsState>(); });
}

} // namespace

void rebuildSwitchAttachments(const Lab& lab)
{
    if (lab.routerDeviceTable.empty()) return;  // no lab loaded
    QuietLabWrites quiet(lab);
    clearSwitchAttachments(lab);
    buildSwRiplist(lab);
    attachmentsState(lab).current = true;
}

bool switchAttachmentsCurrent(const Lab& lab) { return attachmentsState(lab).current; }

void rebuildSwitchAttachmentsIfStale(const Lab& lab)
{
    if (!switchAttachmentsCurrent(lab)) rebuildSwitchAttachments(lab);
}

AttachmentsKeptInStep::AttachmentsKeptInStep(Lab& lab) : lab_(lab), current_(attachmentsState(lab).current) {}

void AttachmentsKeptInStep::done()
{
    if (current_) attachmentsState(lab_).current = true;
}

} // namespace kestrun
