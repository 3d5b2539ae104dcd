#pragma once
// The lab: one per process, shared by every console of it. The simulator
// database connection (a private in-memory copy of "commandsbackup.mdb"), the
// table-name set that decides whether the default lab or the loaded lab is in
// force, the loaded lab's file, picture and description. What the handlers
// keep across lines lives in the lab's tables. A console's own state is its
// SessionState.
//
// No widget here: the engine runs and is tested without a display.
#include "DerivedCache.h"
#include "DeviceRecord.h"
#include "FileImages.h"
#include "db/Database.h"
#include "files/FileStamp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kestrun {

class MemoryTree;
struct Engine;
struct Lab;

// What the store asks of the engine: the derived tables the configuration
// handlers build (EngineHooks.h, where the engine keeps them).
struct DerivedTableHooks {
    // Ethernet-segment rebuild (eth_iplist) after a router Ethernet interface
    // got an address, a reset or a lab load; and the switch-attachment table
    // (sw_riplist). Empty until the configuration handlers are linked in, in
    // which case those two tables stay as the reset or load left them.
    std::function<void(Lab&)> buildEthIplist;
    std::function<void(Lab&)> buildSwRiplist;
    // Before the switch attachments are read: they are built again from the
    // lab as it is now unless they are already current (nothing written since
    // they were built, or the writes kept them in step). A line that writes
    // leaves them to the next reader, so a listing typed in whole builds them
    // once, not once a line.
    std::function<void(const Lab&)> switchAttachmentsUpToDate;
};

// The engine a lab runs on (Engine.h, above the store). The store knows of it
// only the derived-table hooks, taken where the engine is handed over.
class EngineRef {
public:
    EngineRef() = default;
    // The hooks are read through the given pointer, whose type is complete
    // where the engine is handed over; Engine is only declared here.
    template <class AnEngine>
    EngineRef(std::shared_ptr<AnEngine> engine)
        : derivedTables_(engine ? &engine->hooks : nullptr), engine_(std::move(engine))
    {
    }
    Engine* get() const { return engine_.get(); }
    Engine& operator*() const { return *engine_; }
    Engine* operator->() const { return engine_.get(); }
    explicit operator bool() const { return static_cast<bool>(engine_); }
    const std::shared_ptr<Engine>& shared() const { return engine_; }
    // The engine's derived-table hooks; none without an engine.
    const DerivedTableHooks* derivedTables() const { return derivedTables_; }

private:
    // Set first: the constructor takes the hooks before it moves the pointer.
    const DerivedTableHooks* derivedTables_ = nullptr;
    std::shared_ptr<Engine> engine_;
};

// The telnet sessions open in the lab, each its own by its number: two
// sessions from one device to another are two. The numbers count on from the
// last start or load of the lab; each device a telnet is made from lists at
// most three sessions, each in a slot of its list (its session list shows
// them in slot order).
struct TelnetSession {
    int number = 0;
    std::string origin;   // the device the telnet was made from
    std::string target;   // the device it reached
    int slot = 0;         // 0 to 2: the place in the origin's list

    bool operator==(const TelnetSession&) const = default;
};

struct TelnetSessionList {
    std::vector<TelnetSession> open;
    int lastNumber = 0;   // the last number given

    bool operator==(const TelnetSessionList&) const = default;
};

struct Lab {
    // The engine whose handlers, services and hooks serve this lab's consoles
    // (Engine.h); none: nothing is installed.
    EngineRef engine;

    // ---- database ---------------------------------------------------------
    // The open connection is the store's alone (see the private part below).
    // Copy of the last application folder set through SetStdExePath.
    std::string appPath;

    // ---- table-name set (see setDefTables / setLabTables) ---
    std::string variablesTable;
    std::string routerDeviceTable;
    std::string routerInterfaceTable;
    std::string ospfDeviceTable;
    std::string ospfInterfaceTable;
    std::string eigrpDeviceTable;
    std::string eigrpInterfaceTable;
    std::string bgpDeviceTable;
    std::string bgpInterfaceTable;
    std::string natDeviceTable;
    std::string natInOutTable;
    std::string frameDeviceTable;
    std::string frameInterfaceTable;
    std::string frameMapTable;

    // The command tree in memory, read from the connection (the interpreter
    // loads it at InitializeControl and when the connection changed). After
    // InitializeControl it is the read-only tree shared by every lab opened
    // from the same database file; a lab that reads its tables again gets its own.
    std::shared_ptr<MemoryTree> commandTree;
    // The connection the tree was taken for (a new connection needs its tree again).
    std::weak_ptr<platform::db::Database> commandTreeSource;
    // The column lists of tables, read once per lab: a start and every lab load
    // (which create the variables table anew) clear them, whether the load
    // succeeds or is rolled back.
    mutable std::unordered_map<std::string, std::vector<std::string>> columnLists;
    // The connection's change generation when its tables last held the rows
    // of the start tables it keeps (DefaultLabRows.h): a reset with nothing
    // written since has nothing to put back.
    std::uint64_t startTablesHeldAt = 0;
    // What is derived from the tables (DerivedCache.h), kept while they stay as they were.
    mutable DerivedCache derived;
    // What is made from files of the application folder (the show
    // templates), kept while each file is unchanged.
    mutable FileImages fileImages;

    // ---- lab ----------------------------------------------------------------
    std::string labFile;        // full path of the loaded lab file
    std::string labName;
    std::string picturePath;        // lab picture for the diagram window
    std::string imageRecordFile;   // image records of the last load
    std::string networkDescription;        // network description for the diagram window
    // The devices' configurations (DeviceRecord.h) by device name in lower
    // case: as the lab loaded them, and as last saved on each device.
    // The lab's own records are shared: every start of one database file
    // version holds the same default ones.
    std::shared_ptr<const LabRecords> labRecords;
    SavedConfigurations savedRecords;
    // Counts the changes of savedRecords (a save, an erase, a restore), which
    // write no table: what reads the saved records sees by it that they moved.
    std::uint64_t savedRecordsVersion = 0;
    // The default lab's own records as a start took them, with the database
    // file and its version they were taken from: a start on another copy of
    // the same version takes them again from here.
    struct StartRecords {
        std::string databaseFile;
        platform::files::FileStamp version;
        std::shared_ptr<const LabRecords> records;
    };
    std::optional<StartRecords> startRecords;
    // A loaded lab's own records are taken when a restart first needs them:
    // this builds them again from the lab file's text as it was loaded, on a
    // copy of its own. Empty when labRecords already holds them.
    std::function<std::shared_ptr<const LabRecords>()> labRecordsFromFile;

    // ---- timing and counters -----------------------------------------------
    int startMinute = 0;        // minute and hour at the last InitializeControl (uptime base)
    int startHour = 0;
    long long startTime = 0;    // seconds since the epoch at the last InitializeControl (uptime)
    int vtpRevision = 0;
    // The telnet sessions open between the lab's devices; a start and a load
    // of the lab begin with none.
    TelnetSessionList telnetSessions;
    // The work lists of the handlers (addresses in use, redistributions and
    // virtual links waiting for their other half, network statements, the
    // routing processes' redistribute and default-metric lines, stub areas and
    // BGP processes, lease times, pool overloads) are tables of the lab:
    // used_address, pending_redistribution, pending_virtual_link,
    // network_statement, process_line, ospf_stub_area, bgp_process,
    // dhcp_lease_time, nat_pool_overload.

    // ---- helpers ------------------------------------------------------------
    // True while the loaded lab's table set is in force ("routervariables").
    bool labSetInForce() const { return variablesTable == "routervariables"; }
    // True when the table a lab table name names exists and the name is safe
    // to put into SQL text (table names come from lab files).
    bool hasTable(const std::string& name) const;

private:
    // Only the store reaches the connection (LabDatabase, in the store's
    // private folder); tests arrange and read tables through their own
    // accessor (control/testing/LabAccess.h).
    friend class LabDatabase;
    friend struct TestLabAccess;

    // The open connection; empty before the first successful InitializeControl.
    std::shared_ptr<platform::db::Database> connection;
    // The connection; throws platform::db::DbError when InitializeControl has
    // not yet opened one (or the last one failed).
    platform::db::Database& db() const;
};

// The table's column names, kept in the lab (a start and every load forget
// them); read again when asked to, as after a device was not found: a
// column added since then counts.
const std::vector<std::string>& columnsOf(const Lab& lab, const std::string& table, bool again = false);

// The table names of the lab set in force (the members the table
// declaration names), in the declaration's order.
std::vector<std::string*> tableNames(Lab& lab);
// Points the table names at the default lab ("_def" tables).
void setDefTables(Lab& lab);
// Points the table names at the loaded lab's tables.
void setLabTables(Lab& lab);

// dev_no of the device's first row (its name compared without letter case)
// in a device table of the set in force (lab.routerDeviceTable ...); none
// without the table or the row.
std::optional<long long> deviceNumberIn(const Lab& lab, const std::string& deviceTable, const std::string& device);

// How often the lab's tables were written: it moves with every write (0 while
// no database is open), so what was read at one generation holds while it stays.
std::uint64_t labChangeGeneration(const Lab& lab);

// The error that reports a row of a table of the lab's database that the
// program cannot work with.
platform::db::DbError damagedTableError(const Lab& lab, std::string_view table, std::string_view row);

// The database whose command tables (the command tree, its handlers and
// syntax rules, compiled at build time and never written at run time) the
// interpreter reads its tree from; none before a start opened one.
const std::shared_ptr<platform::db::Database>& commandTableDatabase(const Lab& lab);
// Whether the lab's command tree was read from the database it works on now
// (or no database is open).
bool commandTreeIsCurrent(const Lab& lab);

// Name of the simulator database file in the application folder.
inline constexpr const char* kSimDatabaseFile = "commandsbackup.mdb";
// Name of the show templates file in the application folder.
inline constexpr const char* kShowTemplatesFile = "showcommands.txt";

// ---- configuration variables (table variablesTable) ---------------------------
// The device columns of the variables table in force, in table order: every
// column after Config_Variable in the loaded lab's table; every second column
// from position 2 on in the default lab's table (the others hold start values).
std::vector<std::string> deviceColumns(const Lab& lab);

} // namespace kestrun
