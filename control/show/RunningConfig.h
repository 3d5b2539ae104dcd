#pragma once
// The running configuration of a device, assembled from the lab tables at each
// call, and the saved configuration: the device's saved record, which a save
// replaces and an erase empties.
#include "Lab.h"
#include "SessionState.h"

#include <optional>
#include <string>

namespace kestrun::show {

// The configuration of a router as its listings print it, after their
// heading lines: everything the router holds, one setting a line, each line
// as it is typed at the prompt it belongs to, so that typing the listing into
// a fresh router of the lab gives the same listing.
std::string routerConfiguration(Lab& lab, const std::string& device);

// The same for a switch: only what was configured on it.
std::string switchConfiguration(Lab& lab, const std::string& device);

// The configuration of any device of the lab, by its kind (no console needed).
std::string deviceConfiguration(Lab& lab, const std::string& device);

// What a save stores for the device: its category is "Router" or "Switch".
// Empty (nothing to store) when the template file lacks the category's
// running-config block; `missingBlock` then names it.
struct SavedText {
    std::string text;
    std::string missingBlock;
};
SavedText savedConfiguration(SessionState& session, Lab& lab, const std::string& category);

} // namespace kestrun::show
