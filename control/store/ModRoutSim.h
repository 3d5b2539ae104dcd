#pragma once
// Shared state of the control library: one object per process, reached through
// kestrun::sim(). It holds the lab (the simulator database connection, a
// private in-memory copy of "commandsbackup.mdb"; the table-name set that
// decides whether the default lab or the loaded lab is in force; the lab's
// file, picture and description; the handlers' work lists) and, as its base
// SessionState, the session of the console being served: each control instance
// keeps its own session and puts it in force while it runs (SessionState.h).
//
// No widget here: the engine runs and is tested without a display.
#include "Outcome.h"
#include "SessionState.h"
#include "db/Database.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

struct ModRoutSim : SessionState {
    // ---- database ---------------------------------------------------------
    // The open connection; empty before the first successful InitializeControl.
    std::shared_ptr<platform::db::Database> gadoConnection;
    // Copy of the last application folder set through SetStdExePath.
    std::string gstrAppPath;

    // ---- table-name set (see UserControlSim_SetDefTables / SetLabTables) ---
    std::string gstrVarTbl;
    std::string gstrRoutDevTbl;
    std::string gstrRouteIpTbl;
    std::string gstrOspfDevTbl;
    std::string gstrOspfIpTbl;
    std::string gstrEigrpDevTbl;
    std::string gstrEigrpIpTbl;
    std::string gstrBgpDevTbl;
    std::string gstrBgpIpTbl;
    std::string gstrNatDevTbl;
    std::string gstrNatInoutTbl;
    std::string gstrFrameDeviceTbl;
    std::string gstrFrameIpTbl;
    std::string gstrFrameMapTbl;

    // ---- lab ----------------------------------------------------------------
    std::string gstrLabFile;        // full path of the loaded lab file
    std::string gstrLabName;
    std::string gstrPicPath;        // lab picture for the diagram window
    std::string gstrImageRecFile;   // image records of the last load
    std::string gstrNetDesc;        // network description for the diagram window

    // ---- timing and handler work lists --------------------------------------
    int gvarStartMinute = 0;        // minute and hour at the last InitializeControl (uptime base)
    int gvarStartHour = 0;
    int gintVtpRevision = 0;
    int gintRipVersion = 0;
    long glngBgpAsNum = 0;
    std::vector<std::string> glngVlinkWork{""};
    std::vector<std::string> gstrUsedAddrList{""};
    std::vector<std::string> gstrRedistList{""};

    // ---- helpers ------------------------------------------------------------
    // The connection; throws platform::db::DbError when InitializeControl has
    // not yet opened one (or the last one failed).
    platform::db::Database& db() const;
    // True while the loaded lab's table set is in force ("routervariables").
    bool labSetInForce() const { return gstrVarTbl == "routervariables"; }
    // Empties the eleven expanded words.
    void clearCmdWords() { for (auto& w : gstrCmdWords) w.clear(); }
};

using SimContext = ModRoutSim;

// The one shared state object of the process.
ModRoutSim& sim();

// Points the fourteen table names at the default lab ("_def" tables).
void UserControlSim_SetDefTables();
// Points the fourteen table names at the loaded lab's tables.
void UserControlSim_SetLabTables();

// Name of the simulator database file in the application folder.
inline constexpr const char* kSimDatabaseFile = "commandsbackup.mdb";

// ---- configuration variables (table gstrVarTbl) ---------------------------
// The device columns of the variables table in force, in table order: every
// column after Config_Variable in the loaded lab's table; every second column
// from position 2 on in the default lab's table (the others hold start values).
std::vector<std::string> deviceColumns();
// The value of one configuration variable of one device (the cell of the
// device's column in the variable's row); "" when the row or column is missing.
std::string routerVariable(const std::string& configVariable, const std::string& devName);

} // namespace kestrun
