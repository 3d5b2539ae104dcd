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
#include "DefaultLabRows.h"
#include "Lab.h"
#include "LabFileRows.h"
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
// A lab file loaded right after records the devices' configurations itself:
// then `LabFollows::Yes` leaves out recording the default lab's.
enum class LabFollows { No, Yes };
void initializeEngine(SessionState& session, Lab& lab, const std::string& appFolder,
                      LabFollows labFollows = LabFollows::No);
// Resets the default lab to its unconfigured state, records it as each
// device's own configuration and makes its first device current.
void resetDefaultLab(SessionState& session, Lab& lab);

// The default lab's network description (the five sentences, one per line).
std::string defaultNetworkDescription();

// ---- lab preparation and derived rows -----------------------------------------
void clearLabTables(Lab& lab);
// createVariablesTable and dropVariablesTable (LabFileRows.h): the loaders
// drop the variables table ahead of readLabHeadIntoNewVariablesTable, which
// builds it again (rows from config_template, a column per device) in one step.
void dropDeviceColumns(Lab& lab);
void fillOspfRouterIds(Lab& lab);
// The networks the lab's interfaces run RIP, EIGRP and OSPF in, as the
// network statements typing them would keep: which interfaces run a protocol
// then follows from the statements and the interfaces' current addresses.
void statementsFromMarks(Lab& lab);
void selectFirstDevice(SessionState& session, Lab& lab);
void stationInterfacesUp(Lab& lab);
void deleteNonRouterInterfaces(Lab& lab);
void rebuildLabEthIplist(Lab& lab);

// ---- loaders -----------------------------------------------------------------
// Both run in one transaction: when any step fails, the tables, the table-name
// set and the lab variables are as they were before, and LabError / DbError is
// thrown with a message that names the file.
void loadConLab(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& expconf);
void loadExpLab(SessionState& session, Lab& lab, const std::string& appFolder, const std::string& expf);
// The full path of a lab file inside "userconf_files" of the application
// folder; throws LabError for a name that leaves the folder or a file that
// does not exist.
std::string labFilePath(const std::string& appFolder, const std::string& name);
// The console's reload of a loaded lab: the device columns and protocol
// tables are emptied and the head of `labFile` is read again, in one
// transaction (a failure leaves the lab as it was and throws LabError).
void rereadLabHead(SessionState& session, Lab& lab);
// The loaded lab read again from its file (labFile) as the loader reads it,
// every lab table emptied first; the console's input state stays.
void reloadLoadedLab(SessionState& session, Lab& lab);
// A device's configuration as the lab starts (its listing, the engine's
// deviceConfiguration, in a fresh copy of the lab in force: the default lab
// reset, or the loaded lab's file loaded again); empty without a listing.
std::string labConfiguration(Lab& lab, const std::string& device);

// ---- head of a lab file (device blocks, routing sections) ---------------------------
void readLabHead(Lab& lab, const std::string& fname);
void readLabHead(Lab& lab, const LabText& text);
// The loaders' form: the variables table was dropped (dropVariablesTable) and is
// created here once, with its config_template rows and a column per device, as
// createVariablesTable followed by readLabHead would leave it. One schema change
// rather than two keeps the connection's prepared statements valid for longer.
void readLabHeadIntoNewVariablesTable(Lab& lab, const LabText& text);
void setPicturePathFrom(Lab& lab, const std::string& fname);

// Derived rows after the head.
void resolveRouteNextHops(Lab& lab);
void resolveOspfNextHops(Lab& lab);
void resolveEigrpNextHops(Lab& lab);
void fillIpv6Info(Lab& lab);
void fillDhcpInfo(Lab& lab);
// Device rows for the tags of a tagged section ("dev_no:dev_name" each).
void fillRouterDevices(Lab& lab, const std::vector<std::string>& deviceTags);
void fillOspfDevices(Lab& lab, const std::vector<std::string>& deviceTags);
void fillEigrpDevices(Lab& lab, const std::vector<std::string>& deviceTags);
void fillBgpDevices(Lab& lab, const std::vector<std::string>& deviceTags);

// ---- section readers of ".con" files (each with the lab file or its path) ------------
#define KESTRUN_LAB_READER(name) \
    void name(Lab& lab, const std::string& fname); \
    void name(Lab& lab, const LabText& text);
KESTRUN_LAB_READER(readDescription)
KESTRUN_LAB_READER(readVlans)
KESTRUN_LAB_READER(readMacAddresses)
KESTRUN_LAB_READER(readPortSecurity)
KESTRUN_LAB_READER(readFrameMaps)
KESTRUN_LAB_READER(readInterfaceDevices)
KESTRUN_LAB_READER(readInterfaceDetails)
KESTRUN_LAB_READER(readVirtualLinks)
KESTRUN_LAB_READER(readNatDevices)
KESTRUN_LAB_READER(readNatMappings)
KESTRUN_LAB_READER(readAccessLists)
KESTRUN_LAB_READER(readExtendedAccessLists)
KESTRUN_LAB_READER(readRouterMacAddresses)
KESTRUN_LAB_READER(readIpv6Info)
KESTRUN_LAB_READER(readDhcpInfo)
KESTRUN_LAB_READER(readBgpInterfaces)
KESTRUN_LAB_READER(readBgpNeighbors)
KESTRUN_LAB_READER(readRedistributions)
KESTRUN_LAB_READER(readConDeviceCoordinates)
KESTRUN_LAB_READER(readEigrpAsNumbers)
KESTRUN_LAB_READER(readImageRecordPath)
KESTRUN_LAB_READER(readNatPools)
// ---- section readers of ".exp" files ---------------------------------------------------
KESTRUN_LAB_READER(readExpDescription)
KESTRUN_LAB_READER(readSubinterfaces)
KESTRUN_LAB_READER(readSwitchBridgeAddresses)
KESTRUN_LAB_READER(readExpDeviceCoordinates)
KESTRUN_LAB_READER(readExpImageRecords)
#undef KESTRUN_LAB_READER
void arpFromInterfaces(Lab& lab);
// Checks the image records the network diagram reads from `file` (a ".con"
// lab's "image_coordinates" section, an ".exp" lab's "<img_coordinates>"
// section, else the whole file, as the default lab's record file holds them)
// against the lab's devices; throws LabError naming the file and the line of
// a damaged record, or the file when it cannot be read. The loaded lab's own
// file without such a section holds no records to check.
void checkImageRecordFile(const Lab& lab, const std::string& file);
// One image placed over the diagram picture (twips); name is the device name.
struct ImageRecord {
    std::string name;
    int top = 0, left = 0, height = 0, width = 0;
};
// The images the records of `file` place, element 0 first, read through the
// check above: a file that is missing, a folder or unreadable, or a damaged
// record, throws LabError naming the file (and the line).
std::vector<ImageRecord> readImageRecordFile(const Lab& lab, const std::string& file);
// An ".exp" lab gives its router interfaces no detail records; the store's
// interfaceStatesFromRouting (LabFileRows.h) derives their states.

} // namespace kestrun
