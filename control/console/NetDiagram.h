#pragma once
// What the network diagram window knows without its widgets: the image
// records of a lab file, the device columns of the "HostName" row, the
// configuration details listed for a device, the device at a point of the
// picture, and the switch of the current device. All of it reads the lab it
// is given; the switch writes the console session.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kestrun {

struct Lab;
struct SessionState;

// One image placed over the diagram picture (twips); name is the device name.
struct ImageRecord {
    std::string name;
    int top = 0, left = 0, height = 0, width = 0;
};

// Key of an image-record line (text before the first ":"), value (text between
// the first and the second ":"); both empty for a line without ":".
std::string diagramKeyOf(const std::string& line);
std::string valueOf(const std::string& line);
// The images the records of a file place, element 0 first. A record is
// complete after five key hits; a line whose key holds two words counts twice.
std::vector<ImageRecord> readImageRecords(const std::string& file);
// What the diagram says of damaged image records in `file`, which it then
// places no image from: the file and the line of the first record that names
// no device of the lab, gives no whole number of twips or is no image record.
// None for intact records, for no file, and for a file that cannot be read
// (the diagram then places no image, as for a lab without records).
std::optional<std::string> damagedImageRecords(const Lab& lab, const std::string& file);
// Device name of element `index`: the value of the last line whose key holds
// "Image Name" directly followed by the index; empty when none does.
std::string imageDeviceName(const std::string& file, int index);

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
