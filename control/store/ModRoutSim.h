#pragma once
// Shared state of the control library: one object per process, reached through
// kestrun::sim(). It holds the simulator database connection (a private
// in-memory copy of "commandsbackup.mdb"), the table-name set that decides
// whether the default lab or the loaded lab is in force, the device context,
// the command line, the output buffer with
// the paging state, and the work lists of the handlers.
//
// Every control instance of a process sees this same object; per-instance
// state (console text, application folder, history positions) lives in
// kestrun::ControlInstance (ControlInstance.h).
//
// No widget here: the engine runs and is tested without a display.
#include "Outcome.h"
#include "db/Database.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace kestrun {

struct ModRoutSim {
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

    // ---- device context ---------------------------------------------------
    std::string gstrDevName;       // column name of the current device in the variables table
    std::string gstrHostName;      // its host name
    std::string gstrPrompt = ">";  // prompt suffix, which is also the mode
    std::string gstrStartPrompt;   // host name & prompt at session start
    int gintDevType = 0;           // 1 router, 2 switch, 3 work station
    std::string gstrDevCat;        // model text ("2501", "2950", ...) or "Router"/"Switch" for copy
    std::string gstrIntName;       // interface of the interface modes
    std::string gstrIntContext;
    std::string gstrSwitchPort;
    std::string gstrRouterProto;
    int gintSubIntNum = 0;         // loopback or subinterface number of a validated interface
    std::string gstrOrigHostName;  // where a telnet session started
    std::string gstrOrigDevName;
    int gintTelnetCount = 0;

    // ---- command line -------------------------------------------------------
    std::string gstrCmdLine;
    std::string gstrCmdWord;                 // full word of a one-word command
    std::array<std::string, 11> gstrCmdWords; // expanded words 0 to 10

    // ---- values of the command being applied (interpreter -> handlers) -----
    // Recorded placeholder values, filled from entry 0 while a command is
    // recognised; gintMatchCount of them belong to the current command.
    std::array<std::string, 7> gstrParamValues;
    int gintMatchCount = 0;
    // Number and port text of the current subinterface ("" when none).
    std::string gstrSubIntNum;
    std::string gstrSubIntPort;
    // Interface range of the switch's "(config-if-range)#" mode: entry n holds
    // the port name of port n (tree type word, "0/", n); "nill" outside it.
    std::array<std::string, 16> gstrRangePorts;
    // Values that placeholders of the command tree leave for their handlers:
    // the normalised IPv6 prefix and the words of its check, the "ipv6" word
    // of show commands, the route-map name, and the IPv6 ping target.
    std::string gstrIpv6Prefix;
    std::string gstrIpv6Word;
    std::string gvarIpv6PrefixLen;
    std::string gstrIpv6Entered;
    std::string gstrRouteMapTag;
    std::string gstrDestAddr;
    int gintRangeFirst = 0;
    int gintRangeLast = 0;

    // ---- reply, output and paging -----------------------------------------
    std::string gstrOutputBuf;
    bool gblnOutputReady = false;
    bool gblnPaging = false;
    int gintPagesLeft = 0;
    std::vector<std::string> gstrPageLines;

    // ---- console input state shared by all instances ----------------------
    std::vector<std::string> gstrHistory;   // command history list
    bool gblnStartState = true;
    bool gblnPwdEntry = false;
    bool gblnConsolePwdEntry = false;
    bool gblnSkipKey = false;
    bool gblnNeedNewLine = false;
    bool gblnEnablePassword = false;
    bool gblnVtyPwdPrompt = false;
    bool gblnPwdCharTyped = false;
    int gintPwdCharCount = 0;
    int gintPwdMaxLen = 0;
    std::vector<std::string> gstrPwdChars;
    std::string gstrExpectedPassword;

    // ---- help and completion ----------------------------------------------
    std::string gstrHelpOutput;
    std::string gstrHelpLine;
    std::vector<std::string> gstrHelpWords;
    int gintHelpWordCount = 0;
    std::string gstrCompletion;
    std::string gstrCompletionList;
    bool gblnWordListShown = false;
    bool gblnLevelListShown = false;
    bool gblnListShown = false;
    bool gblnRedrawAfterList = false;
    bool gblnRedrawAfterDoList = false;
    bool gblnRedrawAfterHelp = false;
    bool gblnRedrawAfterDoHelp = false;
    bool gblnTrailingBlank = false;

    // ---- lab ----------------------------------------------------------------
    std::string gstrLabFile;        // full path of the loaded lab file
    std::string gstrLabName;
    std::string gstrPicPath;        // lab picture for the diagram window
    std::string gstrImageRecFile;   // image records of the last load
    std::string gstrNetDesc;        // network description for the diagram window
    std::string gstrDiagramPrompt;
    bool gblnDiagramClosed = false;

    // ---- timing and handler work lists --------------------------------------
    int gvarStartMinute = 0;        // minute and hour at the last InitializeControl (uptime base)
    int gvarStartHour = 0;
    int gintVtpRevision = 0;
    int gintRipVersion = 0;
    long glngBgpAsNum = 0;
    bool gblnReachable = false;     // outcome of the last ping/traceroute/telnet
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
