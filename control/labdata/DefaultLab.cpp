// Opening the simulator database and the reset of the default lab.
#include "LabData.h"
#include "StoredText.h"

#include "DefaultLabRows.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "Engine.h"
#include "LabInternal.h"
#include "StoredColumns.h"
#include "files/FileStamp.h"

#include <sqlite3.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace kestrun {

using platform::db::Database;
using platform::db::DbError;

namespace {

// The copy's rows checked by the declaration of the stored columns; a copy
// of a file version already checked is not checked again.
void checkStartRows(Database& copy, const std::string& file)
{
    static platform::files::StampedCache<const bool> checked(4);
    const auto check = [&copy] {
        checkStoredTables(copy);
        return std::make_shared<const bool>(true);
    };
    if (const auto& stamp = copy.imageStamp()) checked.get(file, *stamp, check);
    else check();
}

// Refuses a start whose application folder has no readable show templates.
void checkShowTemplates(const std::string& appFolder)
{
    const std::filesystem::path templates = std::filesystem::path(appFolder) / kShowTemplatesFile;
    std::ifstream in(templates, std::ios::binary);
    std::error_code statusError;
    if (!in || std::filesystem::is_directory(templates, statusError))
        throw DbError(SQLITE_CANTOPEN, "The show templates \"" + templates.string()
                                           + "\" cannot be read: the simulator cannot start without them.");
}

} // namespace

std::string defaultNetworkDescription()
{
    return "The default lab consists of 3 routers R1, R2, and R3\r\n"
           "(KR-11) with console terminals attached.\r\n"
           "Router R1 has switch KS-12 attached to Ethernet E0 interface.\r\n"
           "A work station is attached to the Swtich KS-12.\r\n"
           "The physical configuration is as shown in the diagram.";
}

void initializeEngine(SessionState& s, Lab& lab, const std::string& appFolder, LabFollows labFollows)
{
    // The new copy is opened before the old connection is let go, so a failure
    // here leaves the working database (and everything else) as it was.
    std::filesystem::path file = std::filesystem::path(appFolder) / kSimDatabaseFile;
    std::error_code statusError;
    if (appFolder.empty() || !std::filesystem::is_regular_file(file, statusError))
        throw DbError(SQLITE_CANTOPEN, "The simulator database \"" + file.string() + "\" cannot be found");
    // The file's image is read (its start rows' markers made NULL) once per
    // file stamp and copied from memory. A table emptied, a row of the wrong
    // kind or pointing nowhere would start a lab some line cannot run on:
    // refused, naming it, once per file version.
    openSimulatorDatabase(lab, file.string(), [&](Database& fresh) { checkStartRows(fresh, file.string()); });
    // The show templates are part of every start: without them a show prints nothing.
    checkShowTemplates(appFolder);
    // The console session starts afresh on the default lab.
    restartSession(s);
    lab.telnetSessions = {};
    setDefTables(lab);
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    lab.startMinute = local.tm_min;
    lab.startHour = local.tm_hour;
    lab.startTime = static_cast<long long>(now);

    lab.columnLists.clear();
    detail::resetDefaultLabTables(s, lab);
    // What the lab holds now is each device's own configuration, unless a
    // lab file replaces it at once.
    if (labFollows == LabFollows::Yes) recordLabConfigurationsLater(lab, nullptr);
    else recordStartConfigurations(lab);

    s.mode = Mode::User;
    s.startPrompt = s.hostName + ">";

    // No lab file is loaded: a reload and the diagram go by the default lab.
    lab.labName.clear();
    lab.labFile.clear();
    lab.networkDescription = defaultNetworkDescription();
    // The default lab's diagram and image records are drawn at build time beside the lab files.
    const std::filesystem::path labFolder = std::filesystem::path(appFolder) / "userconf_files";
    lab.picturePath = (labFolder / "default-lab.jpg").string();
    lab.imageRecordFile = (labFolder / "default-lab.img").string();

    if (const auto& after = engineOf(lab).hooks.afterInitialize) after(lab);
}

void resetDefaultLab(SessionState& s, Lab& lab)
{
    detail::resetDefaultLabTables(s, lab);
    recordLabConfigurations(lab);
}

void detail::resetDefaultLabTables(SessionState& s, Lab& lab)
{
    // The default lab is in force after a reset, as after a start.
    setDefTables(lab);
    lab.vtpRevision = 0;
    // No telnet session stays open; the numbers count on from where they were.
    lab.telnetSessions.open.clear();

    // Every table a session writes holds what the database file holds.
    restoreStartTables(lab);

    copyDefaultDevices(lab);
    startVariablesFromDefaults(lab);

    resetRouterInterfaceTables(lab);

    // Every device of the lab has its spanning-tree row; the switches have their bridge addresses.
    fillStpInfo(lab);
    copyDefaultSwitchAddresses(lab);
    copyDefaultInterfaceDetails(lab);

    // The first device of the variables table becomes current.
    {
        const auto devices = deviceColumns(lab);
        const VariableCell hostName = devices.empty() ? VariableCell{} : variableCell(lab, "HostName", devices.front());
        if (!hostName.rowExists())
            throw DbError(SQLITE_ERROR, "The variables table " + lab.variablesTable + " has no HostName row");
        s.deviceName = devices.front();
        s.hostName = hostName.shown();
        s.originHostName = s.hostName;
        s.originDeviceName = s.deviceName;
        readKindAndModel(s, lab);
    }

    if (const auto& build = engineOf(lab).hooks.buildSwRiplist) build(lab);

    addInterfaceLinkRows(lab);

    // The BGP tables start again from the router tables as reset, the
    // station's interface up as in the others.
    emptyTable(lab, lab.bgpDeviceTable);
    emptyTable(lab, lab.bgpInterfaceTable);
    completeProtocolTables(lab);
    bringStationBgpInterfaceUp(lab);
}

} // namespace kestrun
