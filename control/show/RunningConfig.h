#pragma once
// The running configuration of a router, assembled from the lab tables at each
// call, and the saved configuration: the device's configuration variable
// startup-config, which a save writes and an erase overwrites.
#include "Lab.h"
#include "SessionState.h"

#include <string>

namespace kestrun::show {

// The records of "show running-config" on a router.
std::vector<std::string> runningConfigRecords(SessionState& session, Lab& lab);

// The configuration of a switch as its show running-config lists it, after
// the template's heading lines: only what was configured, each line as it is
// typed at the prompt it belongs to.
std::string switchConfiguration(Lab& lab, const std::string& device, const std::string& hostName);

// What a save stores for the device: its category is "Router" or "Switch".
// Empty (nothing to store) when the template file lacks the category's
// running-config block; `missingBlock` then names it.
struct SavedText {
    std::string text;
    std::string missingBlock;
};
SavedText savedConfiguration(SessionState& session, Lab& lab, const std::string& category);

// Saves the configuration in the device's startup-config; returns a reply
// ("nill" when none).
std::string saveConfiguration(SessionState& session, Lab& lab, const std::string& category);
// Overwrites the device's value of the variable with the text of an empty memory.
void eraseConfiguration(SessionState& session, Lab& lab, const std::string& variable);

} // namespace kestrun::show
