#pragma once
// The script that makes every table of the simulator database as Schema.h
// declares them, empty but for the default lab's devices: the build's first
// step of the database file, and of a test's database made from the data files.
#include <string>

namespace kestrun {

std::string declaredTablesScript();

} // namespace kestrun
