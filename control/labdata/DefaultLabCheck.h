#pragma once
// The start-up check of the default lab as a whole: beyond each row fitting
// its columns (StoredColumns.h), every device of the default lab has all the
// rows a lab needs of it, as a loaded lab's devices get them from their file.
#include "db/Database.h"

namespace kestrun {

// Throws the database's DbError naming the table and what it lacks when a
// device of the default lab (device_def) has no row in a device table of the
// default lab, a router's interfaces differ between its interface tables, a
// switch lacks its bridge address, a device its place on the diagram or a
// start host name that is its own name (the name its place chooses), or the
// variables table and config_template list different variable rows, or a
// switch's ports and the ports its variable rows name differ.
void checkDefaultLabRows(platform::db::Database& db);

} // namespace kestrun
