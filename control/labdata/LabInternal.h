#pragma once
// Helpers shared by the lab-file readers (not part of the library's interface).
#include "ColumnChecks.h"
#include "Lab.h"
#include "SessionState.h"
#include "LabSections.h"
#include "LabText.h"
#include "LabTables.h"

#include "db/Database.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kestrun::detail {

// The default lab's tables as a start leaves them, the lab's in-memory
// state as a start leaves it, and the default lab's first device current.
void resetDefaultLabTables(SessionState& s, Lab& lab);

// The columns' names, in their order.
std::vector<std::string> columnNames(const std::vector<ColumnInfo>& cols);
// The position of the column `name` among the columns of `table`; LabError when it has none.
std::size_t columnPosition(const std::vector<ColumnInfo>& cols, const std::string& table, const std::string& name);
// "file", line n
std::string where(const LabText& text, std::size_t lineNumber);
// The text between the first and the last character of a line.
std::string inner(const std::string& line);

// One record of an interface section: its line, its device (by the number
// and the name its tag gives) and interface, the address it holds, and the
// device and interface at the cable's far end, with the lines of the own and
// the far interface's values.
struct CableEnd {
    std::size_t line = 0;
    std::size_t ownLine = 0;
    std::size_t farLine = 0;
    std::string device;
    std::string interface;
    std::string farDevice;
    std::string farInterface;
    long long devNo = 0;
    std::string address;   // empty: none
    std::string mask;      // empty: none
    std::size_t addressLine = 0;
    std::size_t farDeviceLine = 0;
};

// The interfaces a lab holds: each record of its routing section, by its
// device's name and its own interface name (a port and its subinterface are
// two names), with (as the lab's tables hold them) each switch's ports, and
// the number the routing section gives each device.
class LabInterfaces {
public:
    LabInterfaces() = default;
    explicit LabInterfaces(const std::vector<CableEnd>& records);
    // The routing section as the lab's tables now hold it.
    static LabInterfaces of(const Lab& lab);
    bool holds(const std::string& device, const std::string& interface) const;
    // The routing section's record of that interface (its cable and address);
    // none for a switch port without one, or an interface the lab lacks.
    const CableEnd* record(const std::string& device, const std::string& interface) const;
    // The routing section's records of that device, in no set order.
    std::vector<const CableEnd*> recordsOf(const std::string& device) const;
    // The device of that number in the routing section; empty for none.
    std::string deviceNumbered(long long number) const;
    // The number of that device in the routing section; none for none.
    std::optional<long long> numberOf(const std::string& device) const;
    // Numbers the devices as `owners` do in place of the routing section.
    void numberBy(const std::vector<NumberedDevice>& owners);

private:
    std::set<std::string> held_;
    std::map<std::string, CableEnd> records_;
    std::map<long long, std::string> numbered_;
};

// Where a record stands, for a refusal: "file", line n of a lab file, or a
// row of a table.
using RecordPlace = std::function<std::string(std::size_t line)>;

// Every far end of an interface section names another device and an
// interface the section holds for it, whose own far end names this one back
// (a subinterface's record names its parent's far end); a record without a
// far device has no cable. Any other is refused (LabError, starting with
// the place of the value at fault). `table` and `farDeviceColumn` name the
// section's table and its far device column in the refusal.
void checkCables(const RecordPlace& place, const std::vector<CableEnd>& ends, const std::string& table,
                 const std::string& farDeviceColumn);

// Refuses, with the file, a record whose cable (far device and interface) or
// address is not the one the routing section gives its interface: a record
// renamed to another interface of its device belongs to none. `what` names
// the record's table.
void checkSameInterface(const LabText& text, const LabInterfaces& lab, const CableEnd& record, bool withAddress,
                        const std::string& what);
// The same, the record's place told by `place` (a row of a default-lab table).
void checkSameInterface(const RecordPlace& place, const LabInterfaces& lab, const CableEnd& record, bool withAddress,
                        const std::string& what);

// The readers of the sections whose rows name interfaces, given the lab's
// interfaces as read once after the interface-device rows: no section read
// between them and the BGP section changes the interfaces or switch ports, so
// a load reads them from the tables once (the readers of LabData.h read them
// themselves).
void readInterfaceDetails(Lab& lab, const LabText& text, LabInterfaces held);
void readRouterMacAddresses(Lab& lab, const LabText& text, const LabInterfaces& held);
void readIpv6Info(Lab& lab, const LabText& text, const LabInterfaces& held);
void readDhcpInfo(Lab& lab, const LabText& text, const LabInterfaces& held);
void readBgpInterfaces(Lab& lab, const LabText& text, LabInterfaces held);

// Refuses, with the file and `line`, an interface the device does not hold in
// the lab: `"SW1" has no interface "Bogus0" in the lab (<what>)`.
void checkInterfaceHeld(const LabText& text, std::size_t line, const LabInterfaces& lab, const std::string& device,
                        const std::string& interface, const std::string& what);

// Reads a tagged section from the cursor up to its end header (or the end
// of the file), inserting one row of its table per record; returns the
// device tags, the last one empty. The routing section gives its records'
// interfaces to `interfaces`; another protocol's section refuses a far end
// that is no interface of them.
std::vector<std::string> readTaggedSection(Lab& lab, const LabText& text, LineCursor& in, const LabSection& section,
                                           LabInterfaces* interfaces = nullptr);

// The devices the lab's device blocks defined (the device list).
LabDevices labDevices(const Lab& lab);

enum class Emptying { No, Yes };

// The columns a record of the section gives, of its table `table`.
std::vector<ColumnInfo> recordColumns(const Lab& lab, const LabSection& section, const std::string& table);

// A record's own check, given its values, the line of each and the line it
// begins at; it throws LabError to refuse the record.
using RecordCheck = std::function<void(const platform::db::Params& values, const std::vector<std::size_t>& lines,
                                       std::size_t recordLine)>;

// What a section's records are checked against and where they go.
struct RecordWalk {
    // Emptying::Yes: the table is emptied first, also when the section is missing.
    Emptying emptying = Emptying::No;
    // The lab's interfaces: a record's own interface (int_name, of the device
    // its ref column numbers) and its far end (the declared far device and
    // interface) must be interfaces the lab holds, on the cable the routing
    // section gives them, or the record is refused with the line of the value
    // that names the wrong one.
    const LabInterfaces* held = nullptr;
    RecordCheck check;
    // Each record updates the existing row of the device its second value
    // names (after its number) in place of adding a row; a file without the
    // section is refused.
    bool updatesDeviceRows = false;
};

// The one walk over a section of records closed by its record-end line,
// every section's records checked alike: each value against its column's
// declared kind (recordValue), a record end without values, a record with
// more or fewer values than the section declares (recordColumns) or cut
// short by its section's end, a device number that is not the one the
// routing section gives the record's device, a record given twice, then the
// interfaces (`walk.held`) and the section's own check. A refusal names the
// file and the line.
void readRecords(Lab& lab, const LabText& text, const LabSection& section, const RecordWalk& walk = {});

// A record that ends (at `endLine`) with `given` values where its section
// declares `declared` is refused with that line.
void checkRecordEnd(const LabText& text, std::size_t endLine, const std::string& table, std::size_t given,
                    std::size_t declared);
// Refuses the value at `line`, which goes on past the `declared` values of a record.
[[noreturn]] void checkRecordGoesOn(const LabText& text, std::size_t line, const std::string& table, std::size_t declared);
// Refuses a record (from `recordLine`) its section's end cut short before its record end line.
void checkRecordClosed(const LabText& text, std::size_t recordLine, const std::string& table, bool open);

// The value of a lab-file line for a column of that declared kind: its
// length and characters checked (checkValue), read as the kind reads it (a
// flag's truth words, flagReading), then against the kind, the refusal naming
// the column (checkMeaning; a device it names against `devices` when given),
// then made the database value (fileValue), a word of a listed set in its
// declared spelling.
platform::db::Value recordValue(const std::string& line, const StoredKind& kind, const std::string& column,
                                const LabDevices* devices);

} // namespace kestrun::detail
