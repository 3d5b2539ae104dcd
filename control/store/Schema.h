#pragma once
// Every table of the simulator database, declared once: the lab's tables (the
// default lab's start rows, the loaded lab's set, the working tables the
// commands and lab files fill) and the command tree's. For each table: its
// columns and their kinds (an address, a mask, a number in its range, a word
// of a closed set, a name, a reference to a row the file defines, free text),
// which of them hold NULL for "no value" and which keep a marker word, which
// device a row belongs to, what a reset of the default lab and a lab load do
// with it, and whether it is part of a device's saved record.
//
// The lab-file readers and the start-up database check (one check of a value
// against its kind, ColumnChecks.h), the emptying at a reset and a load, the
// rendering of unset values, the lab's table names and the device record read
// this declaration; no other list of tables or column kinds is kept. The
// configuration variables of the devices and the image records are declared
// here too.
#include "DeviceKind.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct Lab;

// The longest value the console takes on a typed line (a description, a
// banner, a password), and the longest name (a host name): a stored value
// obeys the same limits, so no value loads that a candidate could not type.
constexpr std::size_t kLongestValue = 255;
constexpr std::size_t kLongestName = 40;

struct StoredKind {
    enum Kind {
        Address,       // a dotted IPv4 address (or a marker)
        Mask,          // a dotted mask, its one bits unbroken from the top (or a marker)
        Wildcard,      // a dotted wildcard mask (or a marker)
        Ipv6,          // an IPv6 address, a prefix length after "/" allowed (or a marker)
        Mac,           // a MAC address written xxxx.xxxx.xxxx in hexadecimal (or a marker)
        Number,        // a whole number from min to max
        Truth,         // a flag: 1, 0 or -1
        Word,          // a word of a closed set (letter case aside), as `accepts` decides
        Prompt,        // a mode's prompt, or "do" (the first words a "do" line reads)
        Name,          // a device, pool, list or process name: printable, no blank, short
        InterfaceName, // a type word and its number (Serial0/1), or a marker
        SwitchPort,    // a switch's port as its MAC tables write it: slot and port (0/12), or a marker
        Ipv6InterfaceId, // the last four groups of an IPv6 address (0000:FEFF:FE00:0001), or a marker
        Reference,     // a value the column `targetTable`.`targetColumn` of the file holds
        InterfaceOf,   // the name of an interface (in `targetTable`, its devices in `ownerTable`) of
                       // the device the row's column `ownerColumn` names, or a marker
        Text,          // free text, shown only: printable, at most `longest` characters
    };
    Kind kind = Text;
    bool required = false;     // NULL (or an empty text) is refused
    // A lab file writes "no value" as an empty line here, not as a marker
    // word (a translation's outside addresses); in any other column but free
    // text an empty line is a value lost, and refused.
    bool emptyIsUnset = false;
    // Number: the number is held as text, where a marker word says "not set".
    bool numberAsText = false;
    long long min = 0;
    long long max = 0;
    std::function<bool(std::string_view)> accepts;   // Word
    std::string words;                               // Word: what the set holds, for the message
    std::vector<std::string> spellings;              // Word of a listed set: its words as declared
    std::string targetTable;                         // Reference
    std::string targetColumn;                        // Reference
    std::string ownerColumn;                         // InterfaceOf
    std::string ownerTable;                          // InterfaceOf
    std::size_t longest = 0;                         // Text
    // Text: why the column holds text no other kind describes.
    std::string why;
    // Required only on a row whose column `countColumn` holds `countAt` or
    // more (the tree's parameter columns: as many as the row's paramcount).
    std::string countColumn;
    long long countAt = 0;
    // The sentence for an empty required value ("that names no handler"); by
    // default "whose <column> is empty".
    std::string whenEmpty;
};

// How a column stores "no value".
enum class Unset {
    Marker,   // the table's default (a marker word such as "UA", or a number)
    Null,     // NULL: a marker word read from a file or the start rows becomes NULL
};

// What a column is to a device's saved record.
enum class Role {
    Setting,       // configured: goes back to its start when the configuration goes
    Identity,      // names its row (the device, the interface, its cable, a hardware address): stays
    HeldAddress,   // an address of the device's own, a setting counted among the addresses in use
    Derived,       // follows from other settings, or from when it was last judged (the routing protocol an
                   // interface runs, its layer-2 readiness): a record keeps it as it stands, yet it is no
                   // setting of its own
};

struct StoredColumn {
    std::string name;
    StoredKind kind;
    Unset unset = Unset::Marker;
    Role role = Role::Setting;
    // The word a show prints for the column's unset value ("Not Set" for a
    // setting, "UA" for an address or a cable end); empty: printed as stored.
    std::string shownUnset;
    // What a row holds in the column where an insert gives nothing (the
    // column's default in the database): the marker word or number of a
    // column whose unset value is one (Unset::Marker); none: NULL.
    std::optional<std::string> unsetValue;
    // Text compared letter for letter, not regardless of letter case.
    bool exactCase = false;
};

// Which lab a table belongs to.
enum class LabSet {
    Shared,    // read in both labs
    Default,   // the default lab's ("_def"): its start rows, which are also its working rows
    Loaded,    // a loaded lab's
};

// How a table's rows name the device they belong to.
enum class Owner {
    None,              // rows of no single device (the command tree, the lab's lists)
    Name,              // the device's name
    RouterNumber,      // dev_no in the router device table
    InterfaceDevice,   // [index] in int_device
    BgpNumber,         // dev_no in the BGP device table
    SwitchNumber,      // the number a switch's VLANs carry (a switch's only)
    FrameParent,       // a frame-relay interface of the device (frame_map.ref)
};

// What a reset of the default lab and a lab load do with a table's rows.
// A load begins with a reset, so that it leaves nothing of the lab before it.
enum class Emptied {
    Never,            // the command tree and the tables the engine reads as the file holds them
    AtReset,          // a reset puts its rows back as the database file holds them (the
                      // default lab's start rows; none for a working table)
    AtResetAndLoad,   // that, and a load empties it again before it reads the lab file
};

// What a device's saved record (its whole configuration as one value) holds of a table.
enum class Saved {
    No,             // no device's configuration
    Configured,     // the device's rows, which go with nothing configured
    Kept,           // the device's own rows (devices, interfaces): kept, their settings to their start
    VlanDatabase,   // the switch's VLAN database, which an erase leaves as it is
};

struct StoredTable {
    std::string name;
    std::vector<StoredColumn> columns;
    // The columns no two rows share (none: no two rows alike in every column).
    std::vector<std::string> key;
    // A table the engine cannot start without a row of.
    bool needsRows = false;
    // Every column after the first holds a device's configuration variables
    // (the variables tables, whose columns are named by the devices).
    bool deviceColumns = false;
    LabSet set = LabSet::Shared;
    // A table of a lab set: the member of the lab that names it while its set is in force.
    std::string Lab::* inForce = nullptr;
    Emptied emptied = Emptied::Never;
    Owner owner = Owner::None;
    std::string ownerColumn;
    Saved saved = Saved::No;
    // The lab's devices: what a column that names a device refers to.
    bool devices = false;
    // The database itself refuses a second row with the same key (the tables
    // the build fills and the engine looks a row up in by its key).
    bool keyIsPrimary = false;
};

// Every table of the simulator database, referenced tables before the
// tables that refer to them; the order the start check reads them in and the
// device record takes them in.
const std::vector<StoredTable>& storedTables();
// The declared table of that name (letter case aside); none for any other.
const StoredTable* storedTable(std::string_view name);
// The kind of a column of a declared table; none when the declaration has none.
const StoredKind* storedKind(const StoredTable& table, std::size_t position, std::string_view column);
// The kind of a device's configuration variable column.
const StoredKind& variableKind();
// A configuration variable of the devices (a row of the variables tables)
// and the kind of its values, by its name in lower case; a port's variables
// ("FastEthernet0/1_vlan") by what follows the port's name ("*_vlan"). A
// variable of no declared kind holds bounded text, shown as written.
struct NamedKind {
    std::string name;
    StoredKind kind;
    // A variable: whether it is part of the device's configuration (the saved
    // memory, the telnet sessions and the clock are not; the VTP settings are
    // the VLAN database's), and whether it holds an address of the device's own.
    Saved saved = Saved::Configured;
    Role role = Role::Setting;
};
const std::vector<NamedKind>& variableKinds();
// The declared variable of that name (any letter case), ports' variables
// aside; none for another.
const NamedKind* variableNamed(std::string_view name);
// The role of a column of a declared table; a setting for any other.
Role roleOf(std::string_view table, std::string_view column);
// The word a show prints for an unset value of a column of a declared table;
// none when it prints the value as stored.
std::optional<std::string> shownWhenUnset(std::string_view table, std::string_view column);
// The image records that place each device's picture on the diagram, by the
// key before the element's number: "Image Name" names a device of the lab;
// "Top", "Left", "Height" and "Width" give whole numbers of twips, at most 32767.
const std::vector<NamedKind>& imageRecordKinds();
// Whether a column of that kind takes a marker word or an empty value for "no value".
bool takesUnset(const StoredKind& kind);
// The kind a reference finally names, following references to references
// (rout_dev.dev_name names device.Device_Name); the kind itself when it is no reference.
const StoredKind& referencedKind(const StoredKind& kind);
// Whether a reference finally names a device of the lab by its name.
bool namesDevice(const StoredKind& kind);

// The default lab's devices, in the order of its device table and of its
// variables table's columns (a start column "def_R1" and a working column
// "R1" each): their kind, model and name.
struct DefaultDevice {
    DeviceKind kind;
    std::string_view model;
    std::string_view name;
};
const std::vector<DefaultDevice>& defaultLabDevices();
// The default lab's device table (its one declared table of devices) and its
// variables table (the one with a column per device).
const StoredTable& defaultDeviceTable();
const StoredTable& defaultVariablesTable();
// A default lab device's start column ("def_R1") in its variables table.
std::string startColumn(std::string_view device);

// The type a column is made with in the database: BOOLEAN for a truth value,
// INTEGER for a number held as one, else text compared regardless of letter
// case (TEXT COLLATE NOCASE) or letter for letter (TEXT).
std::string columnType(const StoredColumn& column);
// The statement that makes a table as declared: its columns in their order
// with their types and their unset values as defaults, and its key where the
// database enforces it. A table whose columns are named by the devices gets
// its declared first column, and the default lab's the columns of its
// devices; a loaded lab's devices' columns are added for each lab.
std::string createTableStatement(const StoredTable& table);

// Whether a table is read while the lab set in force is the given one (the
// shared tables always are).
bool inForceWith(const StoredTable& table, bool loadedLabInForce);

} // namespace kestrun
