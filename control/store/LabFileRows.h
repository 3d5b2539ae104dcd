#pragma once
// What the lab-file readers write: the records of a file's sections into their
// tables, the devices and the variables table a file's head lists, and the rows
// that follow from them (device rows of the protocol tables, neighbours'
// addresses, interface details). The readers check the file's values; what is
// written here is what they hand over.
#include "LabTables.h"

#include "db/Database.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// The records of one table, each a row of values in the order of the columns
// named at the start; the statement is prepared once for all of them.
class TableRows {
public:
    TableRows(Lab& lab, std::string table, std::vector<std::string> columns);
    // A row of the first values.size() columns, the others at their
    // defaults (NULL in those that hold NULL for "no value"); no values: a
    // row of defaults.
    void add(const platform::db::Params& values);

private:
    Lab& lab_;
    std::string table_;
    std::vector<std::string> columns_;
    std::string insertAll_;
    std::vector<bool> nullForUnset_;   // by column: a marker is written as NULL
};

// A device of the device list (device): its kind number, model and name.
void addDevice(Lab& lab, int kind, const std::string& model, const std::string& name);

// How many columns a table of the lab's database can hold at most.
std::size_t mostColumnsPerTable(const Lab& lab);

// The variables table written again with a column per added device: its
// rows are those of `image` (with buildNew the table is created new, with
// the columns of `image`; otherwise the table in force is extended), and each
// row's added cells take the values given for that rowid (none: NULL).
// Throws DbError when the table's definition cannot be extended.
using DeviceValues = std::map<std::int64_t, std::vector<std::optional<std::string>>>;
void writeVariablesTable(Lab& lab, const VariablesTableImage& image, const std::vector<std::string>& addedDevices,
                         const DeviceValues& values, bool buildNew);

// A router of the routing section: its row in the router device table and
// in the tables keyed by a router (frame relay, interface owners, NAT).
void addRouterDevice(Lab& lab, long long devNo, const std::string& name);
// A router's row in a protocol's device table (OSPF, EIGRP or BGP).
void addProtocolDevice(Lab& lab, const std::string& deviceTable, long long devNo, const std::string& name);

// Every interface of a protocol's interface table that names a neighbour
// device and interface takes the neighbour's address and mask (found among
// the same protocol's devices and interfaces, the first in stored order); an
// empty address or mask becomes none (NULL). Interfaces whose neighbour is not
// found, or whose device has no row in the device table, keep their values.
void takeNeighbourAddresses(Lab& lab, const std::string& deviceTable, const std::string& interfaceTable);

// Each interface of the router interface table that belongs to a device gets
// its frame-relay interface row and its interface-detail row (name, address,
// mask).
void addInterfaceDetailsFromRouting(Lab& lab);

// The variables table created new with a row per variable of the template
// (config_template) and no device column; the table in force is dropped first.
void createVariablesTable(Lab& lab);
void dropVariablesTable(Lab& lab);
// The variables table keeps its variable names and loses every device column.
void dropVariablesDeviceColumns(Lab& lab);

// An OSPF router's id (device_id of the OSPF device table); none: NULL.
void setOspfRouterId(Lab& lab, long long devNo, const std::optional<std::string>& routerId);

// Every interface of a device is up: in the router, OSPF and EIGRP interface
// tables and in the interface details.
void bringDeviceInterfacesUp(Lab& lab, long long devNo);

// A device's interface-detail rows (int_device, int_det) and frame-relay
// device and interface rows removed.
void removeInterfaceDetails(Lab& lab, long long devNo);

// One value of a device's row of a table keyed by the device's name (dev_name).
void setDeviceValue(Lab& lab, const std::string& table, const std::string& device, const std::string& column,
                    const platform::db::Value& value);

// The sticky addresses that name no switch (port_security) go to every switch
// given: the first takes the rows, each other one a copy of them.
void giveUnownedStickyAddresses(Lab& lab, const std::vector<std::string>& switches);

// The ARP entries whose address or hardware address is a marker word or
// empty are no entries, and are removed.
void removeArpEntriesWithoutAddress(Lab& lab);

// The IPv6 addresses of the IPv6 interface table (IPV_Info) in lower case, the
// form a typed address is kept in, so that they compare by value.
void lowerIpv6Addresses(Lab& lab);

// The addressed interfaces of the router interface table that have no ARP
// entry on their device, in device and interface order, and of those the
// rows (rowid) that have no hardware address.
std::vector<long long> addressedInterfacesWithoutArpOrMac(const Lab& lab);
// The hardware address of an interface row (rowid) of the router interface table.
void setInterfaceMacAddress(Lab& lab, long long rowId, const std::string& mac);
// Each addressed interface without an ARP entry gets one: its name, address,
// hardware address and device number.
void addArpEntriesOfAddressedInterfaces(Lab& lab);

// The interface details follow the routing section (an ".exp" lab gives its
// router interfaces no detail records): an interface its routing records use
// (int_status set) is up, and one that carries frame-relay subinterfaces is
// encapsulated in frame relay (cisco framing and LMI, as "encapsulation
// frame-relay" sets).
void interfaceStatesFromRouting(Lab& lab);

} // namespace kestrun
