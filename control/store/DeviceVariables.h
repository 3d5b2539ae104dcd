#pragma once
// The configuration variables of the devices (the variables table of the set
// in force: one row per variable, named in Config_Variable and compared
// without letter case; one column per device, named by the device and found
// without letter case), read and written as typed cells, and what more than
// one part of the engine does with them: the enable password or secret.
//
// A cell that holds nothing is NULL (the lab files' markers for it became
// NULL where the lab was read: StoredText.h); a value stored here is a value,
// whatever it spells.
#include "Lab.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kestrun {

// What a device's cell of a variable holds.
enum class VariableState {
    NoRow,           // the table has no row for the variable
    NoColumn,        // the device has no column
    Unset,           // nothing: not configured, or not a setting of the device
    Set,             // a value
};

struct VariableCell {
    VariableState state = VariableState::NoRow;
    std::optional<std::string> value;   // the text while Set; none otherwise

    bool rowExists() const { return state != VariableState::NoRow; }
    bool columnExists() const { return state != VariableState::NoRow && state != VariableState::NoColumn; }
    // The text a show prints for the cell: the value; "" without one.
    std::string shown() const { return value.value_or(""); }
};

// The cell a stored text (none: NULL) makes in an existing row and column.
VariableCell storedCell(const std::optional<std::string>& stored);

// The device's column: the first device column (deviceColumns) whose name
// equals the device name without letter case; none without one.
std::optional<std::string> variableColumn(const Lab& lab, const std::string& device);
// The device's cell of a variable.
VariableCell variableCell(const Lab& lab, const std::string& variable, const std::string& device);
// Its value; none when row or column is missing or the cell holds nothing.
std::optional<std::string> variableValue(const Lab& lab, const std::string& variable, const std::string& device);
// Every variable (table order) with the device's cell; nothing when the
// device has no column.
std::vector<std::pair<std::string, VariableCell>> variableCellsOf(const Lab& lab, const std::string& device);
// The values of some of the device's variables, read in one pass over the
// variables table (the first row of each variable counting, as variableValue
// reads it); "" for a variable or device without one.
std::vector<std::string> variableValues(const Lab& lab, const std::vector<std::string>& names, const std::string& device);
// The devices (column order) whose value of the variable is the text, as
// stored.
std::vector<std::string> devicesWhere(const Lab& lab, const std::string& variable, const std::string& text);

// The variables the engine writes. Each is a row of the table of its own
// (the device's) or, with a port, the row of that port or line
// ("FastEthernet0/3_vlan", "lineconsole_login"); the rows' names are the
// table's spellings, kept in one list in DeviceVariables.cpp.
enum class DeviceVariable {
    Hostname,
    EnablePassword,
    SecretPassword,
    DefaultGateway,
    IpRouting,
    IpxRouting,
    UnicastRouting,
    CdpRun,
    CdpAdvertise,
    DomainLookup,
    StaticRoute,
    BannerMotd,
    BannerExec,
    BannerLogin,
    DialerListNumber,
    DialerListProtocol,
    DialerListType,
    ClockTime,
    ClockDay,
    ClockMonth,
    ClockYear,
    ClockSetAt,
    RipVersion,
    RipTimers,
    RipMaximumPaths,
    OspfRouterId,
    SnmpTrapsVtp,
    VtpMode,
    VtpDomain,
    VtpPassword,
    VtpPruning,
    TelnetSessionId,
    LoopbackInterface,
    IsdnSwitchType,
    // A port's, a line's or an interface's own
    Description,
    Shutdown,
    Line,
    Protocol,
    IpAddress,
    Mask,
    DecimalMask,
    Speed,
    Duplex,
    Vlan,
    TrunkOperationalMode,
    TrunkAdministrativeMode,
    PortSecurity,
    SecurityMaximum,
    SecurityViolationMode,
    Login,
    Password,
    ExecTimeoutMinutes,
    ExecTimeoutSeconds,
};

// Which row a variable is: the device's own (no port) or that of a port or
// line of it (its name as the console's mode context spells it).
struct VariableKey {
    VariableKey(DeviceVariable variable, std::string port = {}) : variable(variable), port(std::move(port)) {}

    DeviceVariable variable;
    std::string port;

    bool operator==(const VariableKey&) const = default;
};

// Every variable with the name of its rows.
const std::vector<std::pair<DeviceVariable, std::string_view>>& deviceVariableNames();
// The variable a row name names (no letter case); none for another name.
std::optional<DeviceVariable> deviceVariableNamed(std::string_view name);
// The row a name from outside the store (a command's set(...)) names: a
// variable's own name, or a port's name, "_" and a variable's name
// ("FastEthernet1_ip_address"); none for a name that is neither.
std::optional<VariableKey> variableKeyNamed(std::string_view name);
// The name of the key's row: the variable's, behind "<port>_" for a port.
std::string variableName(const VariableKey& key);

// Stores the value in the device's cell of the key's row as typed; false
// (nothing changed) when the table has no such row or the device no column.
bool storeVariable(Lab& lab, const VariableKey& key, const std::string& device, const std::string& text);
// Clears the device's setting (its cell holds nothing); false as storeVariable.
bool unsetVariable(Lab& lab, const VariableKey& key, const std::string& device);
// The device's cell of the key's row, and its value.
VariableCell variableCell(const Lab& lab, const VariableKey& key, const std::string& device);
std::optional<std::string> variableValue(const Lab& lab, const VariableKey& key, const std::string& device);

// The whole table at once, for a command that looks at many cells.
class VariableTable {
public:
    VariableTable() = default;
    explicit VariableTable(std::vector<std::string> devices) : devices_(std::move(devices)) {}

    // The device columns in table order.
    const std::vector<std::string>& devices() const { return devices_; }
    bool hasRow(const std::string& variable) const;
    VariableCell cell(const std::string& variable, const std::string& device) const;
    std::optional<std::string> value(const std::string& variable, const std::string& device) const
    {
        return cell(variable, device).value;
    }
    // The first device (column order) whose value of the variable is the text
    // (compared as stored); none without one.
    std::optional<std::string> deviceWhere(const std::string& variable, const std::string& text) const;
    // Stores a row's cells (one per device, none: NULL); a row already held stays.
    void addRow(const std::string& variable, std::vector<std::optional<std::string>> cells);
    // Sets one cell, adding the row (its other cells unset) when the table has none.
    void set(const std::string& variable, const std::string& device, const std::string& text);
    // Clears one cell: it holds nothing.
    void unset(const std::string& variable, const std::string& device);
    // Adds a device column, its cells unset.
    void addDevice(const std::string& device);

private:
    std::optional<std::size_t> columnOf(const std::string& device) const;

    std::vector<std::string> devices_;
    std::unordered_map<std::string, std::vector<std::optional<std::string>>> rows_;   // by lower-case variable name
};
// Every row of the variables table in force; empty while the lab has no such table.
VariableTable readVariableTable(const Lab& lab);

// An enable secret typed in its encrypted form ("enable secret 5 $1$...") is
// stored as "5 " and the hash; one typed in clear is stored as typed.
inline constexpr std::string_view kEncryptedSecretPrefix = "5 ";
// The typed password opens an enable password or secret as stored.
bool passwordMatches(const std::string& typed, const std::string& stored);

} // namespace kestrun
