#pragma once
// What a router's interface commands write: an interface's IPv4 address in
// each protocol's interface table and at the far end of its cable, its ARP
// entry, its state, its settings (the interface detail row or a
// subinterface's frame-relay row), subinterfaces and frame-relay maps. An
// unset value is written as none (NULL).
#include "Interfaces.h"
#include "Lab.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrun {

// An IPv4 address with its mask.
struct AddressWithMask {
    std::string address, mask;
};

// A router's interface takes the address: in the router, OSPF, EIGRP and BGP
// interface tables, with its new hardware address in the router table.
void setInterfaceAddress(Lab& lab, long long router, const std::string& interface, const AddressWithMask& address,
                         const std::string& mac);
// A router's interface holds no address: none in the router, OSPF and EIGRP
// interface tables and in its detail row.
void clearInterfaceAddress(Lab& lab, long long router, const std::string& interface);
// The address that the far end of a cable sees at a router's interface
// (facing), kept on every row of the far router that names that interface as
// its far end: the far interface the cable names, its port and the port's
// subinterfaces (a port and its subinterfaces on one cable each have such a
// row). Given, in the router, OSPF, EIGRP and BGP interface tables; none, in
// the router, OSPF and EIGRP tables.
void setFarEndAddress(Lab& lab, long long farRouter, const std::string& farInterface, const CableEnd& facing,
                      const std::optional<AddressWithMask>& address);

// The ARP entry of a router's interface is the given one (none: it has none).
void setArpEntry(Lab& lab, long long router, const std::string& interface, const std::optional<ArpEntry>& entry);
// A router's ARP entries go ("clear arp-cache").
void clearArpEntries(Lab& lab, long long router);

// The OSPF router id of a router in the OSPF device table.
void setOspfDeviceId(Lab& lab, long long router, const std::string& id);

// The Ethernet segment rows (eth_iplist) of an address that no longer is:
// those that name it as the router's end, or as the station's end.
enum class SegmentEnd { Router, Station };
void forgetSegmentRows(Lab& lab, const std::string& address, SegmentEnd end);
// The address a switch's uplink learns from its router's interface (none: the
// router's interface holds none).
void setUplinkAddress(Lab& lab, const std::string& router, const std::string& interface,
                      const std::optional<std::string>& address);

// A router interface's state in the router, OSPF and EIGRP interface tables
// (and the BGP table, when asked); `router` is the interface rows' ref.
void setInterfaceUp(Lab& lab, long long router, const std::string& interface, bool up, bool withBgp);
// The line protocol of a router interface's detail row.
void setLineProtocol(Lab& lab, long long intDevice, const std::string& interface, bool up);

// The row an interface command's settings go to: the detail row of a
// router's interface (int_det, under the router's int_device index), or the
// frame-relay row of a subinterface (under its interface's frame-relay index).
struct SettingRow {
    bool subinterface = false;
    long long ref = -1;
    std::string interface;        // the detail row's interface
    long long number = -1;        // the subinterface's number
};
// The settings of those rows that interface commands write, each one column.
enum class InterfaceSetting {
    IpAddress,
    Mask,
    Shutdown,
    Line,
    Protocol,
    Description,
    Encapsulation,
    LmiType,
    FrameType,
    DialerDestination,
    DialerGroup,
    DialerString,
    ClockRate,
    Bandwidth,
    Keepalive,
    CdpEnable,
    Dlci,
    SubinterfaceAddress,
    SubinterfaceMask,
    Dot1qVlan,
    IsdnSpid1,
    IsdnSpid2,
    IsdnSwitchType,
};
// The setting that a command's set(...) names by its column (no letter case);
// none for a name that is no interface setting.
std::optional<InterfaceSetting> interfaceSettingNamed(std::string_view name);
// Whether the row's table has the setting's column.
bool hasSetting(const Lab& lab, const SettingRow& row, InterfaceSetting setting);
// The setting's column of the row takes the value (none: unset); a column the
// table lacks is written nowhere.
void writeSetting(Lab& lab, const SettingRow& row, InterfaceSetting setting, const std::optional<std::string>& value);
// A subinterface's own "shutdown" / "no shutdown".
void setSubinterfaceShut(Lab& lab, const SettingRow& row, bool shut);

// A new subinterface: its frame-relay row under the interface's frame-relay
// index, with nothing set.
void addSubinterface(Lab& lab, long long frameIndex, long long number);
// The subinterface's rows in the router, OSPF and EIGRP interface tables,
// without an address; in the router table up or not, on the cable given.
void addSubinterfaceInterfaces(Lab& lab, long long router, const std::string& name, bool up,
                               const std::optional<CableEnd>& cable);
// The subinterface serves the DHCP pool its parent serves.
void copyDhcpServing(Lab& lab, long long router, const std::string& parent, const std::string& subinterface);
// The subinterface's address in its frame-relay row (none: it holds none).
void setSubinterfaceAddress(Lab& lab, long long frameIndex, long long number, const std::optional<AddressWithMask>& address);

// A frame-relay map line: the protocol, the far end's address, the DLCI,
// whether it carries broadcasts, the encapsulation word (none: not given).
struct FrameMapLine {
    std::string protocol;
    std::string address;
    long long dlci = 0;
    bool broadcast = false;
    std::optional<std::string> frameType;
};
// A subinterface's map: its frame-relay row takes the line.
void setSubinterfaceMap(Lab& lab, long long frameIndex, long long number, const FrameMapLine& map);
// The subinterface's map fields go back when they are the line's.
void clearSubinterfaceMap(Lab& lab, long long frameIndex, long long number, const FrameMapLine& map);
// A map of the interface itself: a row of its own, marked -1.
void addInterfaceMap(Lab& lab, long long frameIndex, const FrameMapLine& map);
// The interface's own map of the line's protocol, address and DLCI goes.
void removeInterfaceMap(Lab& lab, long long frameIndex, const FrameMapLine& map);
// A point-to-point subinterface's DLCI; its frame type becomes
// "point-to-point" unless one is set.
void setSubinterfaceDlci(Lab& lab, long long frameIndex, long long number, long long dlci);

} // namespace kestrun
