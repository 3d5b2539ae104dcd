#pragma once
// The lab's devices (table `device`), read as typed rows: the kind the table
// stores as a number in its [index] column is a DeviceKind here.
#include "DeviceKind.h"
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct DeviceRow {
    std::string name;       // Device_Name: the device's column in the variables table
    std::string model;      // Dev_cat: "KR-11", "KS-12", ... as the lab names it
    std::optional<DeviceKind> kind;   // none: a number that is no kind
};

// Every device row, in table order.
std::vector<DeviceRow> allDevices(const Lab& lab);
// The first row of the device of that name (compared without letter case);
// none when the lab has no such device.
std::optional<DeviceRow> findDevice(const Lab& lab, const std::string& name);
// The kind of the device of that name; none when it has no row or no kind.
std::optional<DeviceKind> kindOfDevice(const Lab& lab, const std::string& name);

// A device's hit box on the network diagram (table devicenames): its top left
// corner in twips.
struct DiagramPlace {
    std::string name;
    double x = 0, y = 0;
};
// Every hit box, in table order.
std::vector<DiagramPlace> diagramPlaces(const Lab& lab);

} // namespace kestrun
