#pragma once
// Small helpers shared by the configuration handlers: typed-word splitting,
// text tests, device-number lookups and the cells of the configuration-variable
// table. Internal to control/config. The device-number lookups are the
// store's (Interfaces.h: intDeviceIndex, frameIpIndex).
#include "AddressesInUse.h"
#include "Interfaces.h"
#include "Lab.h"
#include "SessionState.h"
#include "WholeNumber.h"
#include "text/Text.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrun::config {

// A lab table name of the set in force (or any fixed table name), quoted.
std::string tbl(const std::string& name);

// Word i of a split line, "" past the end.
std::string wordAt(const std::vector<std::string>& words, std::size_t i);
using platform::text::icontains;   // ignoring case
using platform::text::iequals;
using platform::text::lower;
bool contains(const std::string& text, const std::string& part);   // case-sensitive

// The interface's name as the device stores it in int_det ("Serial0" for
// "serial0"); the name itself when the device has no such interface.
std::string storedInterfaceName(const Lab& lab, const std::string& devName, const std::string& intName);

using kestrun::columnsOf;   // the table's column names in table order (Lab.h)
// True when the table has a column of that name (ignoring case) that is safe to name.
bool hasColumn(const Lab& lab, const std::string& table, const std::string& column);

// The addresses in use (which the line's transaction, a reset and a lab load
// cover): one listing of the address goes; one is added.
using kestrun::forgetUsedAddress;
using kestrun::rememberUsedAddress;

} // namespace kestrun::config
