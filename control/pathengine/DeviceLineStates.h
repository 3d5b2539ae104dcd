#pragma once
// The line states of one device's interfaces, computed from the device's own
// rows and what lies at the far ends of its cables: what a show of one device
// prints costs what the device holds, not the size of the lab. Kept per device
// while the lab's tables stay as they were (the key of the lab's derived state).
#include "PathTables.h"
#include "RouteTables.h"

#include <memory>
#include <string>

namespace kestrun {

class DeviceLineStates {
public:
    DeviceLineStates(const Lab& lab, const std::string& device);
    ~DeviceLineStates();
    DeviceLineStates(const DeviceLineStates&) = delete;
    DeviceLineStates& operator=(const DeviceLineStates&) = delete;

    // The device's row of the interface (its name compared without letter
    // case); none when the device has none.
    const InterfaceRow* named(const std::string& interface) const;
    LineState state(const InterfaceRow& row) const { return interfaces_->state(row); }

private:
    class Surroundings;
    std::string device_;
    std::unique_ptr<const Surroundings> tables_;
    std::unique_ptr<const LabInterfaces> interfaces_;
};

// The line states of the device's interfaces as the lab is now: the kept ones
// while the lab's tables stay as they were, else computed for this device alone.
std::shared_ptr<const DeviceLineStates> deviceLineStates(const Lab& lab, const std::string& device);

} // namespace kestrun
