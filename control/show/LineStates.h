#pragma once
// The line states the shows print, derived from the lab as it is now (the
// same the routing tables and the packet path use). Internal to control/show.
#include "Lab.h"
#include "PathTables.h"
#include "RouteTables.h"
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
    explicit LineStates(Lab& lab) : derived_(derivedLab(lab)), interfaces_(derived_->interfaces) {}

    std::string shown(const std::string& device, const std::string& interfaceName, const std::string& field,
                      const std::string& stored) const
    {
        const bool line = platform::text::iequals(field, "line");
        if (!line && !platform::text::iequals(field, "prot")) return stored;
        const InterfaceRow* row = interfaces_.named(device, interfaceName);
        if (!row || !row->up) return stored;
        const LineState state = interfaces_.state(*row);
        return (line ? state.line : state.protocol) ? "up" : "down";
    }

private:
    const std::shared_ptr<const DerivedLab> derived_;
    const LabInterfaces& interfaces_;
};

} // namespace kestrun::show
