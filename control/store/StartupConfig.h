#pragma once
// A device's startup configuration as the lab keeps it: the text its
// startup-config variable holds and its saved record (DeviceRecord.h).
#include "Lab.h"

#include <string>

namespace kestrun {

// The device's startup-config holds the text; its saved record stays as it is.
void setStartupConfig(Lab& lab, const std::string& device, const std::string& text);
// The save: the startup-config holds the text and the device's record as it
// runs becomes its saved one.
void saveStartupConfig(Lab& lab, const std::string& device, const std::string& text);
// The erase: the startup-config says the memory is empty, the device has no
// saved record, and its lab's own configuration no longer stands in for one.
void eraseStartupConfig(Lab& lab, const std::string& device);

} // namespace kestrun
