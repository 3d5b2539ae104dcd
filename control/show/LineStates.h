#pragma once
// The line states the shows print, derived from the lab as it is now (the
// same the routing tables and the packet path use), for the device shown
// alone. Internal to control/show.
#include "DeviceLineStates.h"
#include "Lab.h"
#include "text/Text.h"

#include <memory>
#include <string>

namespace kestrun::show {

// What an interface's line and line protocol show: while the interface is not
// shut, the state of its link from both ends (a missing cable or a shut far
// end is down, ends that disagree on the encapsulation leave the protocol
// down); a shut interface shows what its detail row holds.
class LineStates {
public:
    explicit LineStates(Lab& lab) : lab_(lab) {}

    std::string shown(const std::string& device, const std::string& interfaceName, const std::string& field,
                      const std::string& stored) const
    {
        const bool line = platform::text::iequals(field, "line");
        if (!line && !platform::text::iequals(field, "prot")) return stored;
        if (!states_ || !platform::text::iequals(device, device_)) {
            states_ = deviceLineStates(lab_, device);
            device_ = device;
        }
        const InterfaceRow* row = states_->named(interfaceName);
        if (!row || !row->up) return stored;
        const LineState state = states_->state(*row);
        return (line ? state.line : state.protocol) ? "up" : "down";
    }

private:
    const Lab& lab_;
    mutable std::string device_;
    mutable std::shared_ptr<const DeviceLineStates> states_;
};

} // namespace kestrun::show
