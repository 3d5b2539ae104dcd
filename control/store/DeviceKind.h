#pragma once
// What a device is. The lab's tables store it as a number (the device table's
// [index], the command tree's device column: 1 router, 2 switch, 3 work
// station); the number is converted where those rows are read.
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace kestrun {

enum class DeviceKind { Router, Switch, WorkStation };

// The kind a stored number stands for; none for any other number.
constexpr std::optional<DeviceKind> deviceKindOf(long long stored)
{
    switch (stored) {
    case 1: return DeviceKind::Router;
    case 2: return DeviceKind::Switch;
    case 3: return DeviceKind::WorkStation;
    default: return std::nullopt;
    }
}

// The number the tables store for a kind; 0, which no row holds, for none.
constexpr int storedNumberOf(std::optional<DeviceKind> kind)
{
    if (!kind) return 0;
    switch (*kind) {
    case DeviceKind::Router: return 1;
    case DeviceKind::Switch: return 2;
    case DeviceKind::WorkStation: return 3;
    }
    return 0;
}

// The device models a lab file may name, with the kind of each. A lab's
// device block names its model between angle brackets; the diagram drawer
// and the lab reader both take a model's kind from here.
inline constexpr std::array<std::pair<std::string_view, DeviceKind>, 15> kDeviceModels{{
    {"KR-13", DeviceKind::Router},
    {"KR-11", DeviceKind::Router},
    {"KR-20", DeviceKind::Router},
    {"KR-22", DeviceKind::Router},
    {"KR-23", DeviceKind::Router},
    {"KR-5", DeviceKind::Router},
    {"KR-6", DeviceKind::Router},
    {"KR-31", DeviceKind::Router},
    {"KR-32", DeviceKind::Router},
    {"KR-40", DeviceKind::Router},
    {"KR-44", DeviceKind::Router},
    {"KS-10", DeviceKind::Switch},
    {"KS-12", DeviceKind::Switch},
    {"Work Station", DeviceKind::WorkStation},
    {"PC", DeviceKind::WorkStation},
}};

// The kind of a model text, compared exactly; none for a model outside the table.
constexpr std::optional<DeviceKind> deviceKindOfModel(std::string_view model)
{
    for (const auto& [name, kind] : kDeviceModels)
        if (name == model) return kind;
    return std::nullopt;
}

} // namespace kestrun
