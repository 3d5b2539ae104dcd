#pragma once
// A lab of plain rows for the packet path's tests: routers linked by
// point-to-point links, with addresses, status, protocol, default gateways and
// static routes, written the way the interface tables hold them.
#include "PathTables.h"

#include "text/Text.h"

#include <algorithm>
#include <map>
#include <set>

namespace kestrun::test {

// Cables an interface to a device's interface or switch port by name alone,
// as the tables hold a link towards a switch or a work station.
inline void cable(InterfaceRow& row, const std::string& device, const std::string& interface)
{
    row.farEnd = CableEnd{device, interface};
}

class FakeTables : public PathTables {
public:
    // A device with its kind.
    void device(const std::string& name, DeviceKind kind = DeviceKind::Router)
    {
        kinds_[name] = kind;
        columns_.push_back(name);
        variables_.addDevice(name);
    }

    // An interface ("UA": without an address); returns it for further settings.
    InterfaceRow& interface(const std::string& dev, const std::string& name, const std::string& ip,
                            const std::string& mask = "255.255.255.0", bool up = true)
    {
        InterfaceRow r;
        r.device = dev;
        r.devNo = static_cast<long>(std::find(columns_.begin(), columns_.end(), dev) - columns_.begin()) + 1;
        r.name = name;
        if (ip != "UA") r.ip = ip, r.mask = mask;
        r.up = up;
        rows_.push_back(r);
        return rows_.back();
    }

    // Cables two interfaces (by address) to each other.
    void link(const std::string& a, const std::string& b)
    {
        InterfaceRow* x = find(a);
        InterfaceRow* y = find(b);
        x->nextHopIp = y->ip;
        x->farEnd = CableEnd{y->device, y->name};
        y->nextHopIp = x->ip;
        y->farEnd = CableEnd{x->device, x->name};
    }

    // Two interfaces cabled to each other, both running the protocol.
    void pointToPoint(const std::string& devA, const std::string& nameA, const std::string& ipA,
                      const std::string& devB, const std::string& nameB, const std::string& ipB,
                      std::optional<RouterProtocol> protocol = std::nullopt)
    {
        interface(devA, nameA, ipA).protocol = protocol;
        interface(devB, nameB, ipB).protocol = protocol;
        link(ipA, ipB);
    }

    void setVariable(const std::string& name, const std::string& dev, const std::string& value)
    {
        variables_.set(name, dev, value);
    }
    void unsetVariable(const std::string& name, const std::string& dev) { variables_.unset(name, dev); }

    // The device's only static route (replacing any before), or one more.
    void staticRoute(const std::string& dev, StaticRoute route) { routes_[dev] = {std::move(route)}; }
    void addStaticRoute(const std::string& dev, StaticRoute route) { routes_[dev].push_back(std::move(route)); }
    void eigrpAsNumber(const std::string& dev, long number) { eigrpAs_[dev] = number; }
    void encapsulate(const std::string& dev, const std::string& intName, const std::string& encap,
                     const std::string& lmi = "cisco")
    {
        InterfaceDetailRow& detail = details_[dev + "\n" + intName];
        detail.device = dev;
        detail.name = intName;
        detail.encapsulation = encap;
        detail.lmiType = lmi;
    }

    InterfaceRow* find(const std::string& ip)
    {
        for (auto& r : rows_)
            if (r.ip == ip) return &r;
        return nullptr;
    }

    const InterfaceRow* interfaceByIp(const std::string& ip) const override
    {
        for (const auto& r : rows_)
            if (r.ip == ip) return &r;
        return nullptr;
    }
    // Each protocol table marks an interface with the router table's protocol
    // mark; its OSPF area is the one set in `areas`, else none.
    const ProtocolMark* protocolMark(ProtocolTable, const std::string& ip) const override
    {
        const InterfaceRow* row = interfaceByIp(ip);
        if (!row) return nullptr;
        const auto area = areas.find(ip);
        auto& mark = marks_[ip];
        mark = {row->protocol, area == areas.end() ? std::nullopt : std::optional<std::string>(area->second)};
        return &mark;
    }
    std::vector<const InterfaceRow*> interfacesOf(const std::string& dev) const override
    {
        std::vector<const InterfaceRow*> out;
        for (const auto& r : rows_)
            if (platform::text::iequals(r.device, dev)) out.push_back(&r);
        return out;
    }
    std::vector<const InterfaceRow*> interfaceFamily(const std::string& dev, const std::string& name) const override
    {
        const auto family = [](const std::string& n) { return n.substr(0, n.find('.')); };
        std::vector<const InterfaceRow*> out;
        for (const auto& r : rows_)
            if (platform::text::iequals(r.device, dev) && platform::text::iequals(family(r.name), family(name)))
                out.push_back(&r);
        return out;
    }
    const std::vector<InterfaceRow>& routerInterfaces() const override { return rows_; }
    std::optional<DeviceKind> deviceKind(const std::string& dev) const override
    {
        auto it = kinds_.find(dev);
        return it == kinds_.end() ? std::nullopt : std::optional(it->second);
    }
    const InterfaceDetailRow* interfaceDetail(const std::string& dev, const std::string& intName) const override
    {
        auto it = details_.find(dev + "\n" + intName);
        return it == details_.end() ? nullptr : &it->second;
    }
    std::vector<StaticRoute> staticRoutes(const std::string& dev) const override
    {
        auto it = routes_.find(dev);
        if (it == routes_.end()) return {};
        return it->second;
    }
    // Every interface of a router runs in its one autonomous system.
    std::vector<long> eigrpSystems(const std::string& dev, const std::string&) const override
    {
        auto it = eigrpAs_.find(dev);
        return {it == eigrpAs_.end() ? 0 : it->second};
    }
    std::vector<std::string> segmentMasters(const std::string& subIp) const override
    {
        std::vector<std::string> out;
        for (const auto& [master, sub] : segments)
            if (sub == subIp) out.push_back(master);
        return out;
    }
    bool natStatus(const std::string& dev) const override { return nat.configured(dev); }
    bool hasVlans() const override { return vlans; }
    bool vlanDefined(long vlan) const override { return definedVlans.count(vlan) > 0; }
    std::optional<long> dot1qVlan(const std::string& dev, const std::string& intName) const override
    {
        auto it = dot1qVlans.find(platform::text::lower(dev) + "\n" + platform::text::lower(intName));
        if (it == dot1qVlans.end()) return std::nullopt;
        return it->second;
    }
    // A router subinterface tagging its frames with a VLAN.
    void tag(const std::string& dev, const std::string& intName, long vlan)
    {
        dot1qVlans[platform::text::lower(dev) + "\n" + platform::text::lower(intName)] = vlan;
    }
    const VariableTable& variables() const override { return variables_; }

    const AccessListTables& accessLists() const override { return acl; }
    const NatTables& natTables() const override { return nat; }

    AccessListTables acl;  // the access lists in force
    NatTables nat;         // the address translation in force
    // Ethernet segments: router address, address behind it.
    std::vector<std::pair<std::string, std::string>> segments;
    bool vlans = false;  // vlan_info has rows
    std::set<long> definedVlans;             // VLANs some switch defines
    std::map<std::string, long> dot1qVlans;  // "device\ninterface" (lower case) -> VLAN
    std::map<std::string, std::string> areas;  // OSPF area by interface address

private:
    std::vector<InterfaceRow> rows_;
    std::map<std::string, DeviceKind> kinds_;
    std::vector<std::string> columns_;
    VariableTable variables_;
    std::map<std::string, std::vector<StaticRoute>> routes_;
    std::map<std::string, long> eigrpAs_;
    std::map<std::string, InterfaceDetailRow> details_;
    mutable std::map<std::string, ProtocolMark> marks_;
};

} // namespace kestrun::test
