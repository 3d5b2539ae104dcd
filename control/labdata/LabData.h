#pragma once
// The simulator's data model: opening the simulator database, the reset of
// the default lab, and loading lab files (".con" and ".exp") into the lab
// tables. Everything works on the lab it is given and its database (and, where
// a load or reset chooses the current device, on the console session given);
// nothing here shows a window.
//
// Procedures that take `fname` expect the lab file's full path; the loaders
// take the name relative to the folder "userconf_files" of the given
// application folder and keep it inside that folder.
#include "Lab.h"
#include "LabText.h"
#include "SessionState.h"

#include <string>
#include <vector>

namespace kestrun {

// ---- database and default lab ----------------------------------------------
// Opens a private in-memory copy of "commandsbackup.mdb" in `appFolder`,
// points the table names at the default lab, resets it, refills the default
// BGP tables and resets the shared console state. The previous connection is
// kept until the new one is open: when opening fails, nothing changes and the
// error (DbError) is thrown.
void InitializeControlEngine(SessionState& session, Lab& lab, const std::string& appFolder);
// Resets the default lab to its unconfigured state and makes its first device current.
void set_default(SessionState& session, Lab& lab);
// BGP device and interface rows from the router tables in force.
void fillBgpTables(Lab& lab);

// The default lab's network description (the five sentences, one per line).
std::string defaultNetDesc();

// ---- lab preparation and derived rows -----------------------------------------
void clearLabTables(Lab& lab);
void createVarTable(Lab& lab);
void delcolumn(Lab& lab);
void device_id_populate(Lab& lab);
void selectFirstDevice(SessionState& session, Lab& lab);
void stationInterfacesUp(Lab& lab);
void deleteNonRouterInts(Lab& lab);
void rebuildLabEthIplist(Lab& lab);

// ---- loaders -----------------------------------------------------------------
// Both run in one transaction: when any step fails, the tables, the table-name
// set and the lab variables are as they were before, and LabError / DbError is
// thrown with a message that names the file.
void loadconffile(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& expconf);
void loadexpfile(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& expf);
// The full path of a lab file inside "userconf_files" of the application
// folder; throws LabError for a name that leaves the folder or a file that
// does not exist.
std::string labFilePath(const std::string& appFolder, const std::string& name);

// The console's reload of a loaded lab: the device columns and protocol
// tables are emptied and the head of `labFile` is read again, in one
// transaction (a failure leaves the lab as it was and throws LabError).
void reloadLabHead(SessionState& session, Lab& lab);

// ---- head of a lab file (device blocks, routing sections) ---------------------------
void openfile(Lab& lab, const std::string& fname);
void openfile(Lab& lab, const LabText& text);
void picPathFromFile(Lab& lab, const std::string& fname);

// Derived rows after the head.
void routeNexthops(Lab& lab);
void ospfNexthops(Lab& lab);
void eigrpNexthops(Lab& lab);
void fillIpv6Info(Lab& lab);
void fillDhcpInfo(Lab& lab);
void fillStpInfo(Lab& lab);
// Device rows for the tags of a tagged section ("dev_no:dev_name" each).
void fillRoutDev(Lab& lab, const std::vector<std::string>& deviceTags);
void fillOspfDev(Lab& lab, const std::vector<std::string>& deviceTags);
void fillEigrpDev(Lab& lab, const std::vector<std::string>& deviceTags);
void fillBgpDev(Lab& lab, const std::vector<std::string>& deviceTags);

// ---- section readers of ".con" files (each with the lab file or its path) ------------
#define KESTRUN_LAB_READER(name) \
    void name(Lab& lab, const std::string& fname); \
    void name(Lab& lab, const LabText& text);
KESTRUN_LAB_READER(net_des_fromfile)
KESTRUN_LAB_READER(vlanadd_fromfile)
KESTRUN_LAB_READER(macadd_fromfile)
KESTRUN_LAB_READER(port_security_fromfile)
KESTRUN_LAB_READER(framemap_fromfile)
KESTRUN_LAB_READER(intdev_fromfile)
KESTRUN_LAB_READER(intdet_fromfile)
KESTRUN_LAB_READER(vlink_fromfile)
KESTRUN_LAB_READER(nat_device_fromfile)
KESTRUN_LAB_READER(natmap_fromfile)
KESTRUN_LAB_READER(acclist_fromfile)
KESTRUN_LAB_READER(ExtAclistfromfile)
KESTRUN_LAB_READER(mac_add_from_fileforrouter)
KESTRUN_LAB_READER(IPv6info_fromfile)
KESTRUN_LAB_READER(DHCPinfo_fromfile)
KESTRUN_LAB_READER(bgpinfo_fromfile)
KESTRUN_LAB_READER(bgpneginfo_fromfile)
KESTRUN_LAB_READER(routeredistinfo_fromfile)
KESTRUN_LAB_READER(devcoordinates_fromconfigfile)
KESTRUN_LAB_READER(eigrpAsnumFromFile)
KESTRUN_LAB_READER(exppathfromfile)
KESTRUN_LAB_READER(natpool_fromfile)
// ---- section readers of ".exp" files ---------------------------------------------------
KESTRUN_LAB_READER(netDesFromExpFile)
KESTRUN_LAB_READER(subint_fromfile)
KESTRUN_LAB_READER(spanningtreeswmacaddr_fromfile)
KESTRUN_LAB_READER(devcoordinates_fromfile)
#undef KESTRUN_LAB_READER
void arpFromInterfaces(Lab& lab);

} // namespace kestrun
