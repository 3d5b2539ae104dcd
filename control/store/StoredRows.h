#pragma once
// The rows a check of a simulator database image reads, before the image
// becomes a lab's working copy: every row of a table, one column's values,
// the interfaces of an interface table by device, and the command tree's
// process and handler rows. The checks themselves live with the declaration
// of the stored columns; the SQL stays here.
#include "db/Database.h"

#include <string>

namespace kestrun {

// Every row of `table`, every column, in stored order.
platform::db::Recordset storedRows(platform::db::Database& db, const std::string& table);

// The values of `column` of `table`, in no particular order.
platform::db::Recordset columnValues(platform::db::Database& db, const std::string& table, const std::string& column);

// (device name, interface name) of every row of the interface table
// `interfaces`, its devices named by the device table `devices` (the device's
// number in `number`, its name in dev_name), in stored order.
platform::db::Recordset interfacesByDevice(platform::db::Database& db, const std::string& interfaces,
                                           const std::string& devices, const std::string& number = "dev_no");

// (command, prompt) of the first word of the command tree that more than one
// routing process reads at one prompt while one of its rows has no process
// row of its own, or that two rows read for the same process; empty when none.
platform::db::Recordset firstWordWithoutItsProcess(platform::db::Database& db);

// (level, index) of every handler row, and of every row that reads a mask
// (`cmdmasks`), in stored order.
platform::db::Recordset handlerRows(platform::db::Database& db);
platform::db::Recordset maskRows(platform::db::Database& db);

} // namespace kestrun
