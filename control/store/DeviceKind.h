#pragma once
// What a device is. The lab's tables store it as a number (the device table's
// [index], the command tree's device column: 1 router, 2 switch, 3 work
// station); the number is converted where those rows are read.
#include <optional>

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

} // namespace kestrun
