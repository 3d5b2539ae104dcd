#include "DeviceLineStates.h"

#include "Devices.h"
#include "Interfaces.h"
#include "Lab.h"
#include "PortsDown.h"
#include "text/Text.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace kestrun {

using platform::text::lower;

namespace {

std::string pairKey(const std::string& a, const std::string& b) { return lower(a) + '\n' + lower(b); }

// The largest VLAN number a subinterface is taken to tag with (nine digits).
constexpr long long kLargestVlanNumber = 999'999'999;

} // namespace

// What the line states of one device read, loaded for that device and the
// far ends of its cables only: the rows of the device, the far interfaces and
// their parents, the kinds of those devices, the detail rows of the
// interfaces, the VLANs of the device's subinterfaces and whether each switch
// port at a far end is down. Asked for anything else it knows nothing.
class DeviceLineStates::Surroundings : public PathTables {
public:
    Surroundings(const Lab& lab, const std::string& device)
    {
        rows_ = kestrun::interfacesOf(lab, device);
        std::set<std::string> held;
        for (const auto& row : rows_) held.insert(pairKey(row.device, row.name));
        const auto kindOf = [&](const std::string& name) {
            if (!kinds_.count(lower(name))) kinds_.emplace(lower(name), kindOfDevice(lab, name));
            return kinds_.at(lower(name));
        };
        kindOf(device);
        for (InterfaceDetailRow& detail : interfaceDetails(lab, device))
            details_.emplace(pairKey(detail.device, detail.name), std::move(detail));
        for (const FrameMapRow& map : frameMaps(lab, device)) {
            if (!map.subinterface || !map.encapsulation || !platform::text::iequals(*map.encapsulation, "dot1q")) continue;
            const auto vlan = map.dot1qVlan ? map.dot1qVlan : map.subinterface;
            if (*vlan >= 0 && *vlan <= kLargestVlanNumber)
                dot1qVlans_.emplace(pairKey(map.device, map.interface + "." + std::to_string(*map.subinterface)),
                                    static_cast<long>(*vlan));
        }
        // The far interface of each cable and, for a subinterface, its parent;
        // with their detail rows (the encapsulation both ends must agree on).
        const auto addFar = [&](const std::string& farDevice, const std::string& interface) {
            if (held.count(pairKey(farDevice, interface))) return;
            held.insert(pairKey(farDevice, interface));
            if (auto row = findInterface(lab, farDevice, interface)) {
                if (auto detail = kestrun::interfaceDetail(lab, row->device, row->name))
                    details_.emplace(pairKey(row->device, row->name), std::move(*detail));
                rows_.push_back(std::move(*row));
            }
        };
        const std::size_t own = rows_.size();
        for (std::size_t k = 0; k < own; ++k) {
            if (!rows_[k].farEnd) continue;
            const CableEnd far = *rows_[k].farEnd;
            const auto kind = kindOf(far.device);
            if (kind == DeviceKind::Switch) {
                if (switching::portDownAlone(lab, far.device, far.interface))
                    portsDown_.insert(pairKey(far.device, far.interface));
                continue;
            }
            addFar(far.device, far.interface);
            if (const auto dot = far.interface.find('.'); dot != std::string::npos)
                addFar(far.device, far.interface.substr(0, dot));
        }
        // The circuits of the device and of the routers at its cables' far ends.
        std::vector<FrameMapRow> maps;
        std::set<std::string> devices;
        for (const auto& row : rows_)
            if (devices.insert(lower(row.device)).second)
                for (FrameMapRow& map : frameMaps(lab, row.device)) maps.push_back(std::move(map));
        frameRelayMapped_ = frameRelayMappedInterfaces(maps, *this);
    }

    const InterfaceRow* interfaceByIp(const std::string&) const override { return nullptr; }
    const ProtocolMark* protocolMark(ProtocolTable, const std::string&) const override { return nullptr; }
    const std::vector<InterfaceRow>& routerInterfaces() const override { return rows_; }
    std::optional<DeviceKind> deviceKind(const std::string& device) const override
    {
        const auto it = kinds_.find(lower(device));
        return it == kinds_.end() ? std::nullopt : it->second;
    }
    const InterfaceDetailRow* interfaceDetail(const std::string& device, const std::string& interface) const override
    {
        const auto it = details_.find(pairKey(device, interface));
        return it == details_.end() ? nullptr : &it->second;
    }
    const VariableTable& variables() const override { return variables_; }
    bool portDown(const std::string& device, const std::string& port) const override
    {
        return portsDown_.count(pairKey(device, port)) == 1;
    }
    std::vector<StaticRoute> staticRoutes(const std::string&) const override { return {}; }
    std::vector<long> eigrpSystems(const std::string&, const std::string&) const override { return {}; }
    std::vector<std::string> segmentMasters(const std::string&) const override { return {}; }
    bool natStatus(const std::string&) const override { return false; }
    bool hasVlans() const override { return false; }
    bool vlanDefined(long) const override { return false; }
    std::optional<long> dot1qVlan(const std::string& device, const std::string& interface) const override
    {
        const auto it = dot1qVlans_.find(pairKey(device, interface));
        return it == dot1qVlans_.end() ? std::nullopt : std::optional<long>(it->second);
    }
    const AccessListTables& accessLists() const override { return accessLists_; }
    const NatTables& natTables() const override { return nat_; }
    bool frameRelayMapped(const InterfaceRow& row) const override
    {
        return frameRelayMapped_.count(pairKey(row.device, row.name)) == 1;
    }

private:
    std::vector<InterfaceRow> rows_;
    std::unordered_map<std::string, std::optional<DeviceKind>> kinds_;
    std::unordered_map<std::string, InterfaceDetailRow> details_;
    std::unordered_map<std::string, long> dot1qVlans_;
    std::unordered_set<std::string> frameRelayMapped_;
    std::set<std::string> portsDown_;
    VariableTable variables_;
    AccessListTables accessLists_;
    NatTables nat_;
};

DeviceLineStates::DeviceLineStates(const Lab& lab, const std::string& device)
    : device_(device), tables_(std::make_unique<const Surroundings>(lab, device)),
      interfaces_(std::make_unique<const LabInterfaces>(*tables_))
{
}

DeviceLineStates::~DeviceLineStates() = default;

const InterfaceRow* DeviceLineStates::named(const std::string& interface) const
{
    return interfaces_->named(device_, interface);
}

namespace {

// The line states computed so far for the lab as it is now, by lower-case
// device name; a new generation of the tables starts with none.
struct LineStatesByDevice {
    mutable std::unordered_map<std::string, std::shared_ptr<const DeviceLineStates>> byDevice;
};

} // namespace

std::shared_ptr<const DeviceLineStates> deviceLineStates(const Lab& lab, const std::string& device)
{
    const auto kept = lab.derived.get<LineStatesByDevice>(lab, [](const Lab&) {
        return std::make_shared<const LineStatesByDevice>();
    });
    auto& states = kept->byDevice[lower(device)];
    if (!states) states = std::make_shared<const DeviceLineStates>(lab, device);
    return states;
}

} // namespace kestrun
