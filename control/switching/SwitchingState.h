#pragma once
// What the switches' tables say once read together: the VLANs a switch knows
// through VTP, the spanning-tree instances it runs (a VLAN it knows with an
// active port) and what each tree spans, the management VLAN, spanning-tree
// port rows. The switching handlers and the shows share them.
#include "Devices.h"
#include "Lab.h"
#include "PortsDown.h"
#include "SwitchPorts.h"
#include "SpanningTree.h"
#include "WholeNumber.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrun::switching {

// "VLAN" and the number with zeros put in front up to four digits: the name
// a VLAN made without one gets, and the name of its spanning tree.
std::string defaultVlanName(long long number);

// The VLAN of the switch's management interface: the one last selected by
// "interface vlan N", VLAN 1 until then.
long long managementVlan(Lab& lab, const std::string& device);

// Whether the switch shares VLANs with the switch neighbour of its VTP domain
// that comes last among its links, over a trunk at both ends; a neighbour in
// transparent mode is looked through to the last switch behind it.
bool vtpPropagates(Lab& lab, const std::string& device);

// Whether the switch knows the VLAN, as "show vlan" lists it: VLAN 1, the
// VLANs it defines, and while it is a server or client that shares VLANs
// with its domain, the VLANs the domain's switches define.
bool vlanKnown(Lab& lab, const std::string& device, long long vlan);

// The switch's active ports of the VLAN, in the order of its interface rows:
// up, cabled to a port that is up, and carrying the VLAN (a trunk, or an
// access port of it; a port without settings is an access port of VLAN 1).
std::vector<std::string> activePorts(Lab& lab, const std::string& device, long long vlan);
// Whether the switch runs a spanning-tree instance of the VLAN: it knows the
// VLAN and has an active port of it.
bool runsInstance(Lab& lab, const std::string& device, long long vlan);
// The VLANs the switch runs an instance of, in number order.
std::vector<long long> spanningTreeInstances(Lab& lab, const std::string& device);

// What the spanning tree of the VLAN spans: the switches that run an instance
// of it, and of those the ports that carry it (trunks, and access ports of
// the VLAN); of VLAN 1, the switches that run none and the access ports of
// other VLANs.
VlanScope spanningTreeScope(Lab& lab, long long vlan);
// The lab's devices with the ports of its switches and the ports down, read
// at once: what a show of several VLANs' trees reads for each of them.
struct LabSwitchPorts {
    std::vector<DeviceRow> devices;                   // in table order
    std::vector<std::vector<SwitchPortRow>> ports;    // of each device; none for one that is no switch
    std::shared_ptr<const PortsDown> down;            // of the whole lab; none: derived when asked
};
LabSwitchPorts labSwitchPorts(Lab& lab);
// The same scope, of the devices and ports as read.
VlanScope spanningTreeScope(Lab& lab, long long vlan, const LabSwitchPorts& switches);

// Adds the spanning-tree port row of the switch's port unless it has one.
void registerSpanningTreePort(Lab& lab, const std::string& device, const std::string& port);

} // namespace kestrun::switching
