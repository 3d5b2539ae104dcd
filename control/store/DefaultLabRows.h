#pragma once
// What the reset of the default lab writes: the working tables emptied and
// filled again from the database's start tables (device_def, int_det_def ...),
// the interface tables' settings put back to their unconfigured state, and
// the rows every router of the router tables has in the protocol tables.
#include "Lab.h"

#include "db/Database.h"

#include <functional>
#include <string>

namespace kestrun {

// Whether a table of the database has at least one row.
bool tableHasRows(platform::db::Database& db, const std::string& table);

// The lab works on a new private copy of the simulator database file
// (simulatorDatabaseCopy) from now on, once `checkCopy` (given the copy
// before the lab takes it) has not thrown; when it throws, the lab keeps its
// connection.
void openSimulatorDatabase(Lab& lab, const std::string& file,
                           const std::function<void(platform::db::Database&)>& checkCopy = {});

// Every row of a table of the lab removed.
void emptyTable(Lab& lab, const std::string& table);
// Every table a reset puts back (Schema.h) holds the rows the database file
// holds, NULL where its start rows hold a marker, in its columns as the file
// defines them: what a start leaves before it fills the default lab. A
// statement per table, from a copy of the start tables the connection keeps
// beside its own (made once per version of the file it was copied from, and
// attached at its first reset); nothing when nothing was written since its
// tables last held the start rows.
void restoreStartTables(Lab& lab);
// Every table a load empties (Schema.h) emptied.
void emptyTablesForLoad(Lab& lab);

// The devices (device) and their diagram hit boxes (devicenames) as the
// default lab lists them, replacing what the tables held.
void copyDefaultDevices(Lab& lab);

// Every device's working column of the variables table (the even positions)
// takes its start column (the odd position before it).
void startVariablesFromDefaults(Lab& lab);

// The router, OSPF and EIGRP interface tables as unconfigured: no address,
// no protocol, no list, every interface down but the station's (device 4);
// loopbacks and rows of no device removed. The OSPF routers lose their ids.
void resetRouterInterfaceTables(Lab& lab);

// The switches' bridge addresses and the interface-detail rows (int_device,
// int_det) as the default lab lists them.
void copyDefaultSwitchAddresses(Lab& lab);
void copyDefaultInterfaceDetails(Lab& lab);

// The IPv6 and DHCP link tables (IPV_Info, dhcp_info_tbl) get one row per
// interface of the router tables: its name, the device and interface at the
// other end and its device's number, in device and interface order. The
// tables are not emptied first.
void addInterfaceLinkRows(Lab& lab);
// The same for one link table, emptied first.
void refillInterfaceLinkRows(Lab& lab, const std::string& table);

// Every device of the router device table has its spanning-tree row
// (stp_info), and nothing else has one.
void fillStpInfo(Lab& lab);

// The station's (device 4) interface is up in the BGP interface table.
void bringStationBgpInterfaceUp(Lab& lab);

// Every router of the router tables gets the OSPF, EIGRP and BGP device and
// interface rows it lacks, as a typed lab holds them: a lab file that lists a
// router in no protocol section then learns the protocols typed on it.
void completeProtocolTables(Lab& lab);
// The same for one protocol's device table (OSPF, EIGRP or BGP) alone.
void addMissingProtocolDevices(Lab& lab, const std::string& deviceTable);

} // namespace kestrun
