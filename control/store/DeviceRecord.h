#pragma once
// A device's whole configuration as one value: every row of every lab table
// that belongs to the device, with every column value as stored, and the
// device's cells of the variables table. It is taken when a lab loads (the
// lab's own configuration of each device), at every save, and put back at a
// reload in one transaction, so a setting comes back whether or not the
// command language has a "no" form for it.
//
// A device's saved configuration is one value too: the record a reload puts
// back and the text show startup-config prints, kept together. A save, an
// erase and a TFTP restore replace it whole; until the first of them the
// lab's own record stands, with the text the lab gives its startup-config.
//
// Not in a record: what the device does not configure (its kind, model and
// interface names, the diagram, the free hardware addresses), the lists
// derived from the cabling (eth_iplist, sw_riplist), which are built again
// after a put, and its saved text.
#include "db/Value.h"

#include <functional>
#include <map>
#include <memory>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct Lab;

struct DeviceRecord {
    struct Row {
        long long rowid = 0;   // its place in the table's stored order
        std::vector<platform::db::Value> values;
        bool operator==(const Row&) const = default;
    };
    struct Table {
        std::string name;
        std::vector<std::string> columns;
        std::vector<Row> rows;
        bool operator==(const Table&) const = default;
    };
    struct Variable {
        long long rowid = 0;
        std::string name;
        platform::db::Value cell;
        bool operator==(const Variable&) const = default;
    };
    std::vector<Table> tables;
    std::vector<Variable> variables;
    // The addresses the device holds that the lab's list of addresses in use
    // (used_address) names, once per entry.
    std::vector<std::string> addressesInUse;
    bool operator==(const DeviceRecord&) const = default;
};

// Each device's record by device name in lower case.
using LabRecords = std::map<std::string, DeviceRecord>;

// What a device has saved: the configuration it restarts with and the text
// that lists it.
struct SavedConfiguration {
    DeviceRecord record;
    std::string text;
};
// Each device's saved configuration by device name in lower case.
using SavedConfigurations = std::map<std::string, SavedConfiguration>;

// The saved text of an empty (erased) memory.
inline constexpr std::string_view kEmptyMemory = "%% Non-volatile configuration memory is not present";

// The tables of the set in force whose rows a record holds.
std::vector<std::string> recordedTables(const Lab& lab);
// The tables no record holds, each for a reason given beside it in the code.
const std::vector<std::string_view>& tablesOutsideRecords();

// The device's configuration as it is now.
DeviceRecord takeRecord(const Lab& lab, const std::string& device);
// The device's rows of some of the tables a record holds (named as the lab
// names them now), as takeRecord takes them; a table the device has no rows
// in, or no record holds, is left out.
std::vector<DeviceRecord::Table> recordTables(const Lab& lab, const std::string& device,
                                              const std::vector<std::string>& tables);
// Whether a variable (a row of the variables table) is part of its device's
// configuration, as its declaration says: the saved memory, the telnet
// sessions and the clock are not.
bool configurationVariable(const std::string& variable);
// Puts the record back as the device's configuration, in one transaction:
// the device's rows are replaced by the record's, its cells take the record's
// values; the far ends' next hops and the cabling lists follow.
void putRecord(Lab& lab, const std::string& device, const DeviceRecord& record);
// Takes the device's configuration out, in place: what it holds with nothing
// configured (its interfaces present, unaddressed and in their start state,
// no routing process, list or pool, every setting at its start). A switch's
// VLAN database stays: its VLANs with their names, its VTP domain, mode and
// password.
void clearConfiguration(Lab& lab, const std::string& device);

// Takes every device's record as the lab now holds it as the lab's own
// configuration, and forgets the saved ones: a lab load and a reset.
void recordLabConfigurations(Lab& lab);
// The same for the default lab just after a start on a fresh copy of the
// database (simulatorDatabaseCopy) has reset it: its records are the same for
// every copy of one version of the file, so they are taken once per version.
void recordStartConfigurations(Lab& lab);
// The same for a loaded lab, whose records are built from its file's text
// only when a restart first needs one: a load costs no recording.
void recordLabConfigurationsLater(Lab& lab, std::function<std::shared_ptr<const LabRecords>()> build);
// The lab's own record of a device (built first where it waits to be); none
// when the lab holds no such device. Throws what building it throws.
const DeviceRecord* labRecordOf(Lab& lab, const std::string& device);
// The save: the device's record as it runs becomes its saved one, listed by
// the text.
void saveRecord(Lab& lab, const std::string& device, std::string text);
// The TFTP restore: the record (what the restored text gives the device)
// becomes its saved one, with the text as restored.
void keepSavedRecord(Lab& lab, const std::string& device, DeviceRecord record, std::string text);
// The device's record as a change leaves it when made on the device started
// from `start` (none: as it runs): the lab itself does not change.
DeviceRecord recordAfter(Lab& lab, const std::string& device, const DeviceRecord* start,
                         const std::function<void()>& change);
// The device's configuration as an erase leaves it to restart with: its saved
// record (or the lab's own) with the configuration taken out and a switch's
// VLAN database as saved. The lab itself does not change. Throws what
// building the lab's own records throws.
DeviceRecord erasedRecord(Lab& lab, const std::string& device);
// The erase: the device's saved record becomes its erased one, with the
// text of an empty memory.
void eraseSavedRecord(Lab& lab, const std::string& device);
// The text that lists the device's saved configuration (show
// startup-config); none when the lab gives the device no startup-config.
std::optional<std::string> savedText(const Lab& lab, const std::string& device);
// Whether the device has saved its configuration (not an erase) and runs
// exactly it: nothing of its configuration changed since.
bool runsSavedRecord(const Lab& lab, const std::string& device);

// The restart of a device: its saved record, or the lab's own where it saved
// none, put back. What kept it from restarting (nothing changed then); none
// when it restarted.
std::optional<std::string> restartFromRecord(Lab& lab, const std::string& device);

} // namespace kestrun
