#pragma once
// What loading or resetting a lab reads back from the lab's tables while it
// fills them: the tables' declared columns and definitions, the variables
// table's rows, the device numbers the device tables hold, the owners of the
// interface-detail rows, the OSPF routers' interface addresses and the
// frame-relay interface a subinterface record belongs to.
#include "Lab.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kestrun {

// A column of a table as its definition declares it.
struct DeclaredColumn {
    std::string name;
    std::string type;   // the declared type as written ("INTEGER", "TEXT", "BOOLEAN" ...); "" for none
};
// The columns of a table in their defined order; nothing without the table.
std::vector<DeclaredColumn> declaredColumns(const Lab& lab, const std::string& table);

// The statement that created a table; none without the table.
std::optional<std::string> tableDefinition(const Lab& lab, const std::string& table);

// The variable names of the variables template (config_template), in stored order.
std::vector<std::string> templateVariables(const Lab& lab);

// The variables table in force, every column by name: its column names in
// defined order (Config_Variable first, then the devices' columns) and its
// rows in rowid order, each with its rowid and its cells in column order as
// stored (a cell may be NULL).
struct VariablesTableRow {
    std::int64_t rowId = 0;
    std::vector<platform::db::Value> cells;
    // The variable the row names (the first cell).
    std::string variable() const { return cells.empty() ? std::string() : cells.front().toString(); }
};
struct VariablesTableImage {
    std::vector<std::string> columns;
    std::vector<VariablesTableRow> rows;
};
VariablesTableImage variablesTableImage(const Lab& lab);

// A device as a table numbers it.
struct NumberedDevice {
    long long number = 0;
    std::string name;
};
// The devices of the router device table in force (dev_no, dev_name), in table order.
std::vector<NumberedDevice> routerTableDevices(const Lab& lab);
// The owners of the interface-detail rows (int_device: [index], dev_name), in table order.
std::vector<NumberedDevice> interfaceDetailOwners(const Lab& lab);
// Whether a device table of the set in force (the router, OSPF, EIGRP or BGP
// device table) has a row with the device number.
bool deviceTableHolds(const Lab& lab, const std::string& table, long long devNo);

// An OSPF router of the OSPF device table in force with the addresses of its
// rows of the OSPF interface table, in table order, as stored (an unset one
// as "", included: a router id is chosen from them). A device row without a number
// names no router and is left out.
struct OspfRouterAddresses {
    long long devNo = 0;
    std::vector<std::string> addresses;
};
std::vector<OspfRouterAddresses> ospfRouterAddresses(const Lab& lab);

// The [index] of a router's frame-relay interface (the first interface row of
// that name under the first frame-relay device row of that name); none
// without one.
std::optional<long long> frameInterfaceIndex(const Lab& lab, const std::string& device, const std::string& interface);

} // namespace kestrun
