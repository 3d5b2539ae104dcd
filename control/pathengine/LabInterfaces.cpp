// Each interface of the lab, its line state and its network.
#include "RouteBuilder.h"

#include "Ipv4.h"
#include "Lab.h"
#include "SerialLink.h"
#include "text/Text.h"

namespace kestrun {

using platform::text::iequals;
using platform::text::lower;

namespace {

// What a serial interface's detail row says it runs; the serial default without a row.
std::string encapsulationOf(const InterfaceDetailRow* detail)
{
    return serialEncapsulation(detail && detail->encapsulation ? *detail->encapsulation : "");
}

// The LMI type of a frame-relay interface; the default when none was typed.
std::string lmiTypeOf(const InterfaceDetailRow* detail)
{
    return detail && detail->lmiType ? lower(*detail->lmiType) : "cisco";
}

} // namespace

std::optional<Prefix> prefixOf(const std::optional<std::string>& ip, const std::optional<std::string>& mask)
{
    if (!ip || !mask) return std::nullopt;
    const auto a = ipv4::valueOf(*ip), m = ipv4::valueOf(*mask);
    if (!a || !m) return std::nullopt;
    return Prefix{*a & *m, *m};
}

LabInterfaces::LabInterfaces(const PathTables& tables) : tables_(tables)
{
    for (std::string& device : tables.tableDevices())
        if (tables.deviceKind(device) == DeviceKind::Router) routers_.push_back(std::move(device));
}

const std::vector<const InterfaceRow*>& LabInterfaces::of(const std::string& device) const
{
    std::string key = lower(device);
    if (const auto known = byDevice_.find(key); known != byDevice_.end()) return known->second;
    return byDevice_.emplace(std::move(key), tables_.interfacesOf(device)).first->second;
}

const InterfaceRow* LabInterfaces::named(const std::string& device, const std::string& interface) const
{
    std::string key = lower(device) + '\n' + lower(interface);
    if (const auto known = byName_.find(key); known != byName_.end()) return known->second;
    return byName_.emplace(std::move(key), tables_.interfaceNamed(device, interface)).first->second;
}

const InterfaceRow* LabInterfaces::holding(const std::string& address) const
{
    const auto held = tables_.interfaceByIp(address);
    return held ? named(held->device, held->name) : nullptr;
}

const InterfaceRow* LabInterfaces::ownRow(const std::string& device, const std::string& address) const
{
    // Found through the rows holding the address, not the device's rows: a
    // router may have many.
    for (const InterfaceRow* row : tables_.interfacesByIp(address))
        if (iequals(row->device, device)) return row;
    return nullptr;
}

const InterfaceRow* LabInterfaces::carryingIn(const std::string& device, Prefix network) const
{
    for (const InterfaceRow* row : tables_.interfacesInNetwork(network.network, network.mask))
        if (iequals(row->device, device) && carries(*row)) return row;
    return nullptr;
}

std::vector<const InterfaceRow*> LabInterfaces::carryingTowards(const std::string& device, std::uint32_t address) const
{
    std::vector<const InterfaceRow*> out;
    for (const std::uint32_t mask : tables_.networkMasks())
        if (const InterfaceRow* row = carryingIn(device, {address & mask, mask})) out.push_back(row);
    return out;
}

bool LabInterfaces::carriesNetwork(const std::string& device, Prefix network) const
{
    return carryingIn(device, network) != nullptr;
}

const LabInterfaces::Facts& LabInterfaces::factsOf(const InterfaceRow& row, std::size_t position) const
{
    if (const auto known = facts_.find(position); known != facts_.end()) return known->second;
    // Known only once asked: a write makes the lab's rows be known again,
    // and most are never asked after it.
    Facts facts{computeState(row), prefixOf(row.ip, row.mask)};
    return facts_.emplace(position, facts).first->second;
}

LineState LabInterfaces::state(const InterfaceRow& row) const
{
    const auto at = positionOf(row);
    return at ? factsOf(row, *at).state : computeState(row);
}

std::optional<Prefix> LabInterfaces::network(const InterfaceRow& row) const
{
    const auto at = positionOf(row);
    return at ? factsOf(row, *at).network : prefixOf(row.ip, row.mask);
}

const std::optional<CableEnd>& LabInterfaces::cableOf(const InterfaceRow& row) const
{
    if (row.farEnd) return row.farEnd;
    if (const auto dot = row.name.find('.'); dot != std::string::npos)
        if (const InterfaceRow* parent = named(row.device, row.name.substr(0, dot))) return parent->farEnd;
    return row.farEnd;
}

bool LabInterfaces::atCableEnd(const InterfaceRow& row, const CableEnd& end)
{
    if (!iequals(row.device, end.device)) return false;
    return iequals(row.name, end.interface)
           || (row.name.size() > end.interface.size() && row.name[end.interface.size()] == '.'
               && iequals(row.name.substr(0, end.interface.size()), end.interface));
}

bool LabInterfaces::carries(const InterfaceRow& row) const { return state(row).protocol && network(row); }

std::optional<std::size_t> LabInterfaces::positionOf(const InterfaceRow& row) const
{
    const auto& rows = tables_.routerInterfaces();
    const std::less<const InterfaceRow*> before;
    if (rows.empty() || before(&row, rows.data()) || !before(&row, rows.data() + rows.size())) return std::nullopt;
    return static_cast<std::size_t>(&row - rows.data());
}

LineState LabInterfaces::computeState(const InterfaceRow& row) const
{
    if (!row.up) return {};
    if (const auto dot = row.name.find('.'); dot != std::string::npos) {
        // A subinterface follows its parent; one of a serial interface
        // carries frame relay and needs its parent to run it.
        const InterfaceRow* parent = named(row.device, row.name.substr(0, dot));
        if (!parent) return {};
        const LineState parentState = computeState(*parent);
        if (tables_.dot1qVlan(row.device, row.name) || parent->name.find("Serial") == std::string::npos)
            return parentState;
        if (encapsulationOf(tables_.interfaceDetail(row.device, parent->name)) != "framerelay")
            return {parentState.line, false};
        return {parentState.line, parentState.protocol && tables_.frameRelayMapped(row)};
    }
    if (platform::text::istartsWith(row.name, "Loopback")) return {true, true};
    // Every interface needs a cable to its far end.
    if (!row.farEnd) return {};
    if (tables_.deviceKind(row.farEnd->device) == DeviceKind::Switch)
        return tables_.portDown(row.farEnd->device, row.farEnd->interface) ? LineState{} : LineState{true, true};
    const InterfaceRow* far = named(row.farEnd->device, row.farEnd->interface);
    if (!far || !far->up) return {};
    if (row.name.find("Serial") != std::string::npos) {
        // A subinterface at the far end runs what its parent runs.
        const InterfaceRow* farPhysical = far;
        if (const auto dot = far->name.find('.'); dot != std::string::npos)
            if (const InterfaceRow* parent = named(far->device, far->name.substr(0, dot))) farPhysical = parent;
        if (!farPhysical->up) return {};
        const auto* own = tables_.interfaceDetail(row.device, row.name);
        const auto* other = tables_.interfaceDetail(farPhysical->device, farPhysical->name);
        const std::string ownKind = encapsulationOf(own);
        if (ownKind != encapsulationOf(other)) return {true, false};
        // Frame relay carries packets once both ends are mapped and agree on the LMI type.
        if (ownKind == "framerelay")
            return {true, lmiTypeOf(own) == lmiTypeOf(other) && tables_.frameRelayMapped(row) && tables_.frameRelayMapped(*far)};
    }
    if (row.name.find("IsdnBri") != std::string::npos) return {true, row.l2Isdn};
    return {true, true};
}

std::shared_ptr<const DerivedLab> derivedLab(const Lab& lab)
{
    // Made non-const, so that the one bringing it up to date may take its
    // tables over once no command holds it.
    return lab.derived.get<DerivedLab>(
        lab, [](const Lab& l) { return std::make_shared<DerivedLab>(l); },
        [](const Lab& l, std::shared_ptr<const DerivedLab> before,
           const std::vector<platform::db::Database::RowChange>& written) {
            return std::make_shared<DerivedLab>(l, *before, before.use_count() == 1, written);
        });
}

} // namespace kestrun
