#pragma once
// The script that makes every table of the simulator database as Schema.h
// declares them, empty but for the default lab's devices and their host names:
// the build's first step of the database file, and of a test's database made
// from the data files. It also makes, for the connection that runs it, the
// view "default_lab_variables" (Config_Variable, then a column per default lab
// device in their order) through which the data files write the default lab's
// variables: each value goes to the device's start column and its working
// column alike, so no file names those columns.
#include <string>

namespace kestrun {

std::string declaredTablesScript();

} // namespace kestrun
