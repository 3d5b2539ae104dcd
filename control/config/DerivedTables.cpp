// Derived tables of the cabling: the Ethernet segments (eth_iplist: router
// address -> switch or work-station address in the same network) and the
// switch uplinks (sw_riplist: switch or work station -> router interface).
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Devices.h"
#include "Ipv4.h"

#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace kestrun {

using namespace config;

namespace {

struct PortRow {
    std::string devName, intName, ip, mask, nextDev, nextInt, nextIp, nextMask;
};

// Every interface or port row of the lab, device table joined with interface
// table, in table order.
std::vector<PortRow> labPortRows(Lab& lab)
{
    auto rs = lab.db().query("SELECT d.dev_name, i.int_name, i.ip, i.mask, i.next_hop_devname, i.next_hop_intname,"
                         " i.next_hopip, i.next_hopmask FROM "
                         + tbl(lab.routerDeviceTable) + " d JOIN " + tbl(lab.routerInterfaceTable)
                         + " i ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
    std::vector<PortRow> rows;
    rows.reserve(static_cast<std::size_t>(rs.recordCount()));
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6), rs.text(7)});
    return rows;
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
    explicit RowsByDevice(const std::vector<PortRow>& all)
    {
        for (const auto& r : all) rows_[lower(r.devName)].push_back(&r);
    }
    const std::vector<const PortRow*>& of(const std::string& dev) const
    {
        static const std::vector<const PortRow*> none;
        auto it = rows_.find(lower(dev));
        return it == rows_.end() ? none : it->second;
    }
private:
    std::unordered_map<std::string, std::vector<const PortRow*>> rows_;
};

class SegmentTable {
public:
    explicit SegmentTable(Lab& lab) : db_(lab.db())
    {
        auto rs = db_.query("SELECT master_ip, sub_ip FROM eth_iplist");
        for (; !rs.eof(); rs.moveNext()) pairs_.emplace(rs.text(0), rs.text(1));
    }
    // Enters (router, own) when both lie in one network and the pair is new.
    void offer(const std::string& r, const std::string& rm, const std::string& a, const std::string& am)
    {
        auto rn = ipv4::networkOf(r, rm);
        auto an = ipv4::networkOf(a, am);
        if (!rn || !an || *rn != *an) return;
        if (!pairs_.emplace(r, a).second) return;
        db_.execute("INSERT INTO eth_iplist (master_ip, sub_ip) VALUES (?, ?)", {r, a});
    }
private:
    platform::db::Database& db_;
    std::set<std::pair<std::string, std::string>> pairs_;
};

} // namespace

void buildEthIplist(Lab& lab)
{
    const auto rows = labPortRows(lab);
    const RowsByDevice rowsOf(rows);
    const Kinds kinds(lab);
    SegmentTable table(lab);
    JoinedTransaction tx(lab.db());
    std::unordered_map<std::string, std::pair<std::string, std::string>> switchAddresses;

    for (const auto& pair : rows) {
        const auto kind = kinds.kind(pair.devName);
        if (!kind || kind == DeviceKind::Router) continue;

        std::string own = pair.ip, ownMask = pair.mask;
        if (kind == DeviceKind::Switch) {
            // Every port of a switch stands for its management address.
            auto it = switchAddresses.find(lower(pair.devName));
            if (it == switchAddresses.end())
                it = switchAddresses
                         .emplace(lower(pair.devName),
                                  std::make_pair(variableValue(lab, "FastEthernet1_ip_address", pair.devName).value_or(""),
                                                 variableValue(lab, "FastEthernet1_dec_mask", pair.devName).value_or("")))
                         .first;
            own = it->second.first;
            ownMask = it->second.second;
        }

        if (kinds.router(pair.nextDev)) {
            table.offer(pair.nextIp, pair.nextMask, own, ownMask);
            continue;
        }

        // The router(s) cabled to the next device.
        const auto& next = rowsOf.of(pair.nextDev);
        bool led = false;
        for (const auto* r : next)
            if (kinds.router(r->nextDev)) {
                table.offer(r->nextIp, r->nextMask, own, ownMask);
                led = true;
            }
        if (led) continue;

        // One step further: the first router met behind one of its neighbours.
        std::vector<std::string> visited{pair.nextDev};
        bool done = false;
        for (auto it = next.rbegin(); it != next.rend() && !done; ++it) {
            const std::string& candidate = (*it)->nextDev;
            bool seen = false;
            for (const auto& v : visited)
                if (v == candidate) seen = true;
            if (seen) continue;
            for (const auto* r : rowsOf.of(candidate))
                if (kinds.router(r->nextDev)) {
                    table.offer(r->nextIp, r->nextMask, own, ownMask);
                    done = true;
                    break;
                }
            if (!done) visited.push_back(candidate);
        }
    }
    tx.commit();
}

void addSwitchEthIplist(Lab& lab, const std::string& address, const std::string& mask)
{
    auto net = ipv4::networkOf(address, mask);
    if (!net) return;
    const Kinds kinds(lab);
    SegmentTable table(lab);
    JoinedTransaction tx(lab.db());
    for (const auto& r : labPortRows(lab)) {
        if (!kinds.router(r.devName) || !icontains(r.intName, "ethernet")) continue;
        if (iequals(r.ip, "UA") || iequals(r.ip, "Unassigned") || iequals(r.ip, "NA")) continue;
        auto rn = ipv4::networkOf(r.ip, r.mask);
        if (rn && *rn == *net) table.offer(r.ip, r.mask, address, mask);
    }
    tx.commit();
}

void buildSwRiplist(Lab& lab)
{
    // Database steps that fail are passed over: the build never reports an
    // error (a damaged lab has no list). Anything else is a fault and is not.
    std::vector<PortRow> rows;
    try {
        rows = labPortRows(lab);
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
        auto rs = lab.db().query("SELECT mast_dev, mast_int, sub_dev FROM sw_riplist");
        for (; !rs.eof(); rs.moveNext()) present.emplace(lower(rs.text(0)), lower(rs.text(1)), lower(rs.text(2)));
    } catch (const platform::db::DbError&) {
    }
    // Enters (device, address, interface, router) unless that attachment is recorded.
    auto enter = [&](const std::string& dev, const PortRow& via) {
        if (!present.emplace(lower(via.devName), lower(via.intName), lower(dev)).second) return false;
        try {
            lab.db().execute("INSERT INTO sw_riplist (sub_dev, mast_ip, mast_int, mast_dev) VALUES (?, ?, ?, ?)",
                         {dev, via.ip, via.intName, via.devName});
        } catch (const platform::db::DbError&) {
        }
        return true;
    };

    for (const auto& r : rows) {
        if (!kinds.router(r.devName) || !kinds.device(r.nextDev)) continue;
        enter(r.nextDev, r);
        std::vector<std::string> work;
        for (const auto* f : rowsOf.of(r.nextDev))
            if (kinds.device(f->nextDev) && enter(f->nextDev, r)) work.push_back(f->nextDev);
        // Walk the work list from its end; a device met again adds nothing, so
        // loops in the cabling end the walk.
        long p = static_cast<long>(work.size()) - 1;
        while (p >= 0) {
            const std::string name = work[static_cast<std::size_t>(p)];
            bool entered = false;
            for (const auto* c : rowsOf.of(name))
                if (kinds.device(c->nextDev) && enter(c->nextDev, r)) {
                    work.push_back(c->nextDev);
                    p = static_cast<long>(work.size()) - 1;
                    entered = true;
                }
            if (!entered) --p;
        }
    }
}

void rebuildSwitchAttachments(Lab& lab)
{
    if (lab.routerDeviceTable.empty()) return;  // no lab loaded
    JoinedTransaction tx(lab.db());
    lab.db().execute("DELETE FROM sw_riplist");
    buildSwRiplist(lab);
    tx.commit();
}

} // namespace kestrun
