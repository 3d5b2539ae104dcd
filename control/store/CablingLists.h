#pragma once
// The lists the lab derives from its cabling, read as typed rows:
//  - the Ethernet segments (eth_iplist): a router address and the address of
//    a switch or work station in the same network behind it;
//  - the switch attachments (sw_riplist): a switch or work station and the
//    router interface it reaches through the switches.
// Rows come in table order. Both lists are written only as the cabling and
// the addresses change.
#include "Lab.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun {

struct EthernetSegment {
    std::string routerAddress;   // master_ip
    std::string deviceAddress;   // sub_ip: the switch's or work station's
};
std::vector<EthernetSegment> ethernetSegments(const Lab& lab);
// The segment is listed (once the caller checked it is new).
void addEthernetSegment(Lab& lab, const EthernetSegment& segment);
// The segments of a switch's or work station's address go.
void dropSegmentsOfDevice(Lab& lab, const std::string& deviceAddress);

struct SwitchAttachment {
    std::string device;                          // the switch or work station reached
    std::string router, routerInterface;         // the router interface it is reached from
    std::optional<std::string> routerAddress;    // that interface's address; none: it has none
};
// The attachments as the lab is now: brought up to date first when a write
// since they were last built may have changed them.
std::vector<SwitchAttachment> switchAttachments(const Lab& lab);
// The attachments as the table holds them, current or not (for the build
// that brings them up to date).
std::vector<SwitchAttachment> recordedSwitchAttachments(const Lab& lab);
// Brings the table of switch attachments up to date before a query reads it.
void switchAttachmentsUpToDate(const Lab& lab);
// The table of switch attachments is emptied, or lists one more. These are
// rebuilt from a lab the caller only reads, as derived state is.
void clearSwitchAttachments(const Lab& lab);
void addSwitchAttachment(const Lab& lab, const SwitchAttachment& attachment);

} // namespace kestrun
