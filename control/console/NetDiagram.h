#pragma once
// What the network diagram window knows without its widgets: the image
// records of a lab file, the device columns of the "HostName" row, the
// configuration details listed for a device, the device at a point of the
// picture, and the switch of the current device. All of it reads the lab it
// is given; the switch writes the console session.
#include "LabData.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

struct Lab;
struct SessionState;

// The images the lab's image records place, element 0 first, read once
// through the lab files' checked reader; or, when they cannot be used (a
// record file that is missing, a folder or unreadable, a damaged record),
// no image and what the diagram says of it, naming the file (and the line).
// No file named (no lab): no image and nothing to say.
struct DiagramImages {
    std::vector<ImageRecord> records;
    std::optional<std::string> problem;
};
DiagramImages diagramImages(const Lab& lab, const std::string& file);

// (device name, host name) of every device column of the "HostName" row, in order.
std::vector<std::pair<std::string, std::string>> hostnameColumns(const Lab& lab);
std::string hostnameOfDevice(const Lab& lab, const std::string& devName);
// The device whose hit box on the picture (devicenames) holds the point; empty when none.
std::string pictureDeviceAt(const Lab& lab, double x, double y);

// The detail lines of the device whose host name is picked in the device list (empty text: none).
std::vector<std::string> deviceDetails(const Lab& lab, const std::string& comboText);
// Window load: the first device's host name and its lines.
std::vector<std::string> firstDeviceDetails(const Lab& lab, std::string& comboText);

// Interface labels of the details list.
std::string labelRuleA(const std::string& name);
std::string labelRuleB(const std::string& name);
std::string labelRuleC(const std::string& name);

// The line the console waits at: "password:" at a password prompt, the start
// prompt before a session, a copy question alone, else host name and prompt.
std::string waitingPromptLine(const SessionState& session);
// The device switch: hostName = hostName, then the device column, kind,
// prompt and start prompt, and the console input state reset to user mode.
// False, and nothing changed, when no device of the lab has that host name.
bool switchToHost(SessionState& session, const Lab& lab, const std::string& hostName);

} // namespace kestrun
