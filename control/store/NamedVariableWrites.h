#pragma once
// The store's own writes of variables by a row name it holds: a saved
// record's variables put back, the telnet session slots. Code outside the
// store writes variables by their typed keys (DeviceVariables.h).
#include "Lab.h"

#include <string>

namespace kestrun {

// Stores the value in the device's cell of the named row as typed; false
// (nothing changed) when the variable has no row or the device no column.
bool storeVariableNamed(Lab& lab, const std::string& variable, const std::string& device, const std::string& text);
// Clears the device's cell of the named row; false as storeVariableNamed.
bool unsetVariableNamed(Lab& lab, const std::string& variable, const std::string& device);

} // namespace kestrun
