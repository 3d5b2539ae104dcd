#pragma once
// What the packet path reads of the lab in force, as plain values. One
// command (a ping, a traceroute, a telnet, a show) loads the tables once into
// a LabSnapshot and computes from it.
#include "AccessListTables.h"
#include "DeviceKind.h"
#include "DeviceVariables.h"
#include "Interfaces.h"
#include "NatTables.h"
#include "RoutingRows.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <unordered_set>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct Lab;

// The protocol tables beside the router table: each marks the interfaces that
// run its protocol.
enum class ProtocolTable { Ospf, Eigrp };

// What a protocol table holds of an interface: the process it marks it with
// (EIGRP in the EIGRP table, OSPF in the OSPF table for an interface that
// runs it) and, in the OSPF table, its area.
struct ProtocolMark {
    std::optional<RouterProtocol> protocol;
    std::optional<std::string> area;
    std::string areaType;  // OSPF: "S" a stub area, "T" totally stubby, else a normal one
};

class PathTables {
public:
    virtual ~PathTables() = default;

    // The first row (table order) of the router table whose address is ip.
    virtual const InterfaceRow* interfaceByIp(const std::string& ip) const = 0;
    // The router-table rows of one device (device names compared without
    // case), in table order: the tables' own rows, valid while the tables
    // live. Here found by going through routerInterfaces().
    virtual std::vector<const InterfaceRow*> interfacesOf(const std::string& device) const;
    // The router-table rows of one device whose names read like the
    // interface's up to their first dot (compared without case): the
    // interface, its subinterfaces and its parent's, in table order. Here
    // found by going through routerInterfaces().
    virtual std::vector<const InterfaceRow*> interfaceFamily(const std::string& device,
                                                             const std::string& interface) const;
    // The rows (table order) whose address is ip, of every device. Here
    // found by going through routerInterfaces().
    virtual std::vector<const InterfaceRow*> interfacesByIp(const std::string& ip) const;
    // The rows (table order) whose address under their mask makes the
    // network, of every device; and the masks some row's network has. Here
    // found by going through routerInterfaces().
    virtual std::vector<const InterfaceRow*> interfacesInNetwork(std::uint32_t network, std::uint32_t mask) const;
    virtual std::vector<std::uint32_t> networkMasks() const;
    // The first row (table order) of an interface of a device; none without one.
    const InterfaceRow* interfaceNamed(const std::string& device, const std::string& interface) const;
    // The first row (table order) of a protocol table whose address is ip.
    virtual const ProtocolMark* protocolMark(ProtocolTable table, const std::string& ip) const = 0;
    // Every row of the router table, in table order.
    virtual const std::vector<InterfaceRow>& routerInterfaces() const = 0;
    // The devices of the router table, each once (names compared without
    // case) as its first row names it, in the order of their first rows.
    virtual std::vector<std::string> tableDevices() const;
    // The rows that may run a routing protocol, in table order: those marked
    // for RIP and those whose address a protocol table or the BGP table
    // holds. No other row runs one.
    virtual std::vector<const InterfaceRow*> protocolCandidates() const;
    // Kind of a device; none when the lab does not list it.
    virtual std::optional<DeviceKind> deviceKind(const std::string& device) const = 0;
    // The detail row of a router interface (its encapsulation and LMI type); none without one.
    virtual const InterfaceDetailRow* interfaceDetail(const std::string& device, const std::string& interface) const = 0;
    // The configuration variables of the devices.
    virtual const VariableTable& variables() const = 0;
    // Whether a port of a switch or work station is down: here its own line
    // state; the lab's snapshot also takes the far end of its cable (portsDown).
    virtual bool portDown(const std::string& device, const std::string& port) const
    {
        return variables().value(port + "_line", device).value_or("") == "down";
    }
    // The static routes of a device of the router device table, in the order typed.
    virtual std::vector<StaticRoute> staticRoutes(const std::string& device) const = 0;
    // The EIGRP autonomous systems an interface of a router runs in (those of
    // its router's network statements covering it, in the order typed, else
    // the router's first process); none when it runs in none.
    virtual std::vector<long> eigrpSystems(const std::string& device, const std::string& interface) const = 0;

    // ---- what target resolution and the layer-2 checks read ----
    virtual std::vector<std::string> segmentMasters(const std::string& subIp) const = 0;
    virtual bool natStatus(const std::string& device) const = 0;
    virtual bool hasVlans() const = 0;
    // Whether some switch defines the VLAN (a vlan_info row with its number).
    virtual bool vlanDefined(long vlan) const = 0;
    // The VLAN a router subinterface tags its frames with ("encapsulation
    // dot1q"); none for any other interface.
    virtual std::optional<long> dot1qVlan(const std::string& device, const std::string& interface) const = 0;
    // Whether a frame-relay serial interface or subinterface has its circuit
    // mapped: an interface that runs frame relay with its frame type and a
    // map of its own or of a subinterface; a subinterface that runs it (its
    // own encapsulation, else its parent's) with a map type. Derived from the
    // configuration as it stands, however and in whatever order it was typed;
    // tables that do not hold the maps read the flag stored with the row.
    virtual bool frameRelayMapped(const InterfaceRow& row) const { return row.l2Frame; }

    // ---- what the access-list checks read ----
    virtual const AccessListTables& accessLists() const = 0;

    // ---- what the routing tables read besides the interface tables ----
    virtual const std::vector<Redistribution>& redistributions() const
    {
        static const std::vector<Redistribution> none;
        return none;
    }
    virtual const std::vector<BgpInterface>& bgpInterfaces() const
    {
        static const std::vector<BgpInterface> none;
        return none;
    }
    // The BGP rows a network statement announces with an address, in table
    // order. Here found by going through bgpInterfaces().
    virtual std::vector<const BgpInterface*> announcedBgpInterfaces() const;
    // The OSPF virtual links a router made with their far end.
    virtual std::vector<VirtualLink> virtualLinks(const std::string& /*device*/) const { return {}; }

    // ---- what the address-translation checks read ----
    virtual const NatTables& natTables() const = 0;
};

// The frame-relay interfaces and subinterfaces whose circuit the maps give
// (see PathTables::frameRelayMapped), each by its lower-case device and
// interface names joined by a line break.
std::unordered_set<std::string> frameRelayMappedInterfaces(const std::vector<FrameMapRow>& maps, const PathTables& tables);

// The tables loaded once.
class LabSnapshot : public PathTables {
public:
    explicit LabSnapshot(const Lab& lab);
    // The tables as they are now, made from a snapshot of them before the
    // rows written since (as the database tells them): where only some
    // interface rows were updated, the interface rows and what is filed by
    // them are brought up to date at those rows, the rest is read. With
    // takeOver the rows and indexes of `before` are moved here rather than
    // copied: nothing may read `before` afterwards.
    LabSnapshot(const Lab& lab, const LabSnapshot& before, bool takeOver,
                const std::vector<platform::db::Database::RowChange>& written);

    const InterfaceRow* interfaceByIp(const std::string& ip) const override;
    std::vector<const InterfaceRow*> interfacesByIp(const std::string& ip) const override;
    std::vector<const InterfaceRow*> interfacesInNetwork(std::uint32_t network, std::uint32_t mask) const override;
    std::vector<std::uint32_t> networkMasks() const override;
    std::vector<const InterfaceRow*> interfacesOf(const std::string& device) const override;
    std::vector<const InterfaceRow*> interfaceFamily(const std::string& device,
                                                     const std::string& interface) const override;
    const ProtocolMark* protocolMark(ProtocolTable table, const std::string& ip) const override;
    const std::vector<InterfaceRow>& routerInterfaces() const override { return interfaces_.rows; }
    std::optional<DeviceKind> deviceKind(const std::string& device) const override;
    const InterfaceDetailRow* interfaceDetail(const std::string& device, const std::string& interface) const override;
    const VariableTable& variables() const override { return variables_; }
    bool portDown(const std::string& device, const std::string& port) const override;
    std::vector<StaticRoute> staticRoutes(const std::string& device) const override;
    std::vector<long> eigrpSystems(const std::string& device, const std::string& interface) const override;
    std::vector<std::string> segmentMasters(const std::string& subIp) const override;
    bool natStatus(const std::string& device) const override;
    bool hasVlans() const override { return hasVlans_; }
    bool vlanDefined(long vlan) const override { return definedVlans_.count(vlan) > 0; }
    std::optional<long> dot1qVlan(const std::string& device, const std::string& interface) const override;
    bool frameRelayMapped(const InterfaceRow& row) const override;
    const AccessListTables& accessLists() const override { return accessLists_; }
    const NatTables& natTables() const override { return nat_; }
    const std::vector<Redistribution>& redistributions() const override { return redistributions_; }
    const std::vector<BgpInterface>& bgpInterfaces() const override { return bgp_.rows; }
    std::vector<const BgpInterface*> announcedBgpInterfaces() const override;
    std::vector<VirtualLink> virtualLinks(const std::string& device) const override;
    std::vector<std::string> tableDevices() const override;
    std::vector<const InterfaceRow*> protocolCandidates() const override;

private:
    // What is filed by the interface rows, from all of them.
    void indexRows();
    // What is filed by the devices and names of the rows.
    void indexNames();
    void fileAddress(const std::string& ip, std::size_t position);
    void unfileAddress(const std::string& ip, std::size_t position);
    // Files a row under its network, or takes it out (a row without one is not filed).
    void fileNetwork(const InterfaceRow& row, std::size_t position);
    void unfileNetwork(const InterfaceRow& row, std::size_t position);
    // The first row holding the address files what it applies in the access lists.
    void fileApplied(const std::string& ip);
    // What is read of the tables other than the interface rows and the
    // protocol tables, in parts, each with the tables it was read from
    // (as the database told them while it was read).
    enum class Part {
        Kinds, Details, StaticRoutes, Segments, Nat, AccessLists, Redistributions, Vlans, Dot1qVlans,
        FrameRelayMapped, Variables, PortsDown, VirtualLinks, Count
    };
    // A snapshot brought up to date from `before`: the rows written since,
    // whether `before` may be taken over, and whether the rows that count
    // for the ports down are as they were.
    struct Refresh {
        const LabSnapshot& before;
        bool takeOver;
        const std::vector<platform::db::Database::RowChange>& written;
        bool sameLinks;
    };
    // Every part read whole; or, given a refresh, each part kept from before
    // unless a row of the tables it was read from was written (or what else
    // it is derived from changed).
    void loadTables(const Lab& lab, const Refresh* refresh = nullptr);
    std::vector<std::string>& partTables(Part part) { return partTables_[static_cast<std::size_t>(part)]; }
    const std::vector<std::string>& partTables(Part part) const { return partTables_[static_cast<std::size_t>(part)]; }
    // The part `member` is kept from before (see loadTables), else read by
    // load(member) with the tables it reads gathered; `changed` makes it
    // read again whatever was written.
    template <class T, class Load>
    void loadPart(const Lab& lab, const Refresh* refresh, Part part, T LabSnapshot::*member, Load load,
                  bool changed = false);
    // The interface details, read again row by row where the rows written
    // allow it.
    void loadDetails(const Lab& lab, const Refresh* refresh);
    // The OSPF, EIGRP and BGP tables and what is filed by them: read whole,
    // or brought up to date from `before` with the rows written since (false
    // when they must be read whole).
    void readProtocolTables(const Lab& lab);
    bool updateProtocolTables(const Lab& lab, const LabSnapshot& before, bool takeOver,
                              const std::vector<platform::db::Database::RowChange>& written);
    // The EIGRP systems of the interfaces: of the whole lab, or of one router's.
    void readEigrpSystems(const Lab& lab, const std::string& device = {});
    // Files a row of a protocol table (its address) at its position, or takes it out.
    void fileMark(ProtocolTable table, const std::string& ip, std::size_t position);
    void unfileMark(ProtocolTable table, const std::string& ip, std::size_t position);
    // The mark of an address: its first holder's; none without one.
    void refreshMark(ProtocolTable table, const std::string& ip);
    void fileBgpRow(std::size_t position);

    InterfaceRows interfaces_;
    // The first position holding each address, and the later ones (ascending)
    // of an address that more than one row holds.
    std::unordered_map<std::string, std::size_t> byIp_;
    std::unordered_map<std::string, std::vector<std::size_t>> laterHolders_;
    std::vector<std::size_t> ripRows_;  // positions of the rows marked for RIP, ascending
    // The positions (ascending) of the rows in each network (by its address
    // and mask), and how many rows have a network under each mask.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> byNetwork_;
    std::map<std::uint32_t, std::size_t> networkMasks_;
    // The rows that are shut or cabled (what the ports down are derived
    // from), shared by snapshots whose rows agree on it.
    std::shared_ptr<const std::vector<InterfaceRow>> linkRows_;
    // Positions in the interface rows, by lower-case device, and by device
    // and name up to its first dot, and each device's first position in
    // table order; shared by snapshots whose rows have the same devices and names.
    using Positions = std::unordered_map<std::string, std::vector<std::size_t>>;
    std::shared_ptr<const Positions> byDevice_, byFamily_;
    std::shared_ptr<const std::vector<std::size_t>> firstRows_;
    std::unordered_map<std::string, ProtocolMark> marks_[2];  // by ProtocolTable, then address
    // The OSPF and EIGRP tables' rows, by ProtocolTable; the positions (ascending)
    // of the rows holding each address there; the addresses whose mark runs
    // the table's protocol.
    RowsById<RoutingInterfaceRow> protocolRows_[2];
    std::unordered_map<std::string, std::vector<std::size_t>> markHolders_[2];
    std::unordered_set<std::string> running_[2];
    std::unordered_map<std::string, std::optional<DeviceKind>> kinds_;
    std::unordered_map<std::string, InterfaceDetailRecord> details_;  // the first row of each device and name
    std::unordered_map<std::string, std::vector<StaticRoute>> staticRoutes_;
    std::unordered_map<std::string, std::vector<long>> eigrpAs_;  // by device and interface
    std::unordered_set<std::string> frameRelayMapped_;  // by device and interface
    std::vector<std::pair<std::string, std::string>> segments_;  // master_ip, sub_ip
    NatTables nat_;
    bool hasVlans_ = false;
    std::set<long> definedVlans_;
    std::unordered_map<std::string, long> dot1qVlans_;  // device and subinterface name, lower case
    VariableTable variables_;
    std::shared_ptr<const std::set<std::pair<std::string, std::string>>> portsDown_;  // lower case
    AccessListTables accessLists_;
    std::vector<Redistribution> redistributions_;
    RowsById<BgpInterface> bgp_;
    std::vector<std::size_t> announcedBgp_;  // positions of the BGP rows announced with an address, ascending
    std::unordered_map<std::string, std::vector<VirtualLink>> virtualLinks_;  // by lower-case router name
    std::array<std::vector<std::string>, static_cast<std::size_t>(Part::Count)> partTables_;
};

} // namespace kestrun
