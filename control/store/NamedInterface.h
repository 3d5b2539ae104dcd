#pragma once
// The interface a command line names by its type word and number as typed
// ("serial" "0", "serial" "0.1", "fastethernet" "0/0.5", "serial" "1/0",
// "loopback" "3"), found among the router's interfaces in the interface
// detail table. The handlers of the lines that name one (entering an
// interface's mode, the shows of one interface) resolve it here; the walk
// only checks that the line names one.
#include "Lab.h"

#include <optional>
#include <string>

namespace kestrun {

struct NamedInterface {
    // The name the interface commands of the mode work on: the type word and
    // the number as typed ("serial0", "serial0/1", "IsdnBri0" for "bri 0"),
    // "WAN Slot S/" with the type word and port for an interface of a WAN
    // card slot, the stored spelling for a subinterface of a slot and port
    // ("FastEthernet0/0" for "fastethernet 0/0.5"), "Loopback" and its number.
    std::string name;
    // A subinterface: its parent's port as typed ("0" of "0.1", "1" of
    // "0/1.5") and its own number; "" and none for an interface.
    std::string subinterfacePort;
    std::optional<long long> subinterfaceNumber;
    // A loopback interface's number (0 to 9).
    std::optional<int> loopbackNumber;
};

// The interface of `device` that the type word and the number name; none when
// the router has no such interface. `read` is the whole number the line's
// placeholder read from the number: a loopback's number, a subinterface's own
// number after the dot (none for another interface). A loopback is named
// whether it exists or not (its command creates it); none without its number.
std::optional<NamedInterface> namedInterface(const Lab& lab, const std::string& device, const std::string& typeWord,
                                             const std::string& number, std::optional<long long> read);

// The name of port P of WAN card slot S as the interface detail table
// spells it: "WAN Slot S/" followed by the type word and the port.
std::string wanSlotInterfaceName(const std::string& slot, const std::string& typeWord, const std::string& port);

} // namespace kestrun
