#pragma once
// What each column of the simulator database holds, declared once: the
// tables the engine reads and, for every column of each, its kind (an
// address, a mask, an IPv6 address, a number in its range, a word of a closed
// set, a MAC address, a name, a reference to a row the same file defines, or
// free text). A start checks the database's rows by this declaration, once
// per version of the file, and refuses a file whose rows the engine could not
// run a line with, in a sentence naming the table, the row and the value.
#include "db/Database.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

struct StoredKind {
    enum Kind {
        Address,       // a dotted IPv4 address (or a marker)
        Mask,          // a dotted mask, its one bits unbroken from the top (or a marker)
        Wildcard,      // a dotted wildcard mask (or a marker)
        Ipv6,          // an IPv6 address, a prefix length after "/" allowed (or a marker)
        Mac,           // a MAC address written xxxx.xxxx.xxxx in hexadecimal (or a marker)
        Number,        // a whole number from min to max
        Truth,         // a flag: 1, 0 or -1
        Word,          // a word of a closed set (letter case aside), as `accepts` decides
        Name,          // a device, pool, list or process name: printable, no blank, short
        InterfaceName, // a type word and its number (Serial0/1), or a marker
        Reference,     // a value the column `targetTable`.`targetColumn` of the file holds
        InterfaceOf,   // the name of an interface (in `targetTable`, its devices in `ownerTable`) of
                       // the device the row's column `ownerColumn` names, or a marker
        Text,          // free text, shown only: printable, at most `longest` characters
    };
    Kind kind = Text;
    bool required = false;     // NULL (or an empty text) is refused
    long long min = 0;
    long long max = 0;
    std::function<bool(std::string_view)> accepts;   // Word
    std::string words;                               // Word: what the set holds, for the message
    std::string targetTable;                         // Reference
    std::string targetColumn;                        // Reference
    std::string ownerColumn;                         // InterfaceOf
    std::string ownerTable;                          // InterfaceOf
    std::size_t longest = 0;                         // Text
    // Text: why the column holds text no other kind describes.
    std::string why;
    // The sentence for an empty required value ("that names no handler"); by
    // default "whose <column> is empty".
    std::string whenEmpty;
};

struct StoredColumn {
    std::string name;
    StoredKind kind;
};

struct StoredTable {
    std::string name;
    std::vector<StoredColumn> columns;
    // The columns no two rows share (none: no two rows alike in every column).
    std::vector<std::string> key;
    // A table the engine cannot start without a row of.
    bool needsRows = false;
    // Every column after the first holds a device's configuration variables
    // (the variables tables, whose columns are named by the devices).
    bool deviceColumns = false;
};

// Every table of the simulator database the engine reads, in the order they
// are checked.
const std::vector<StoredTable>& storedTables();
// The declared table of that name (letter case aside); none for any other.
const StoredTable* storedTable(std::string_view name);
// The kind of a column of a declared table; none when the declaration has none.
const StoredKind* storedKind(const StoredTable& table, std::size_t position, std::string_view column);

// Throws the database's DbError for a table missing or emptied that the engine
// needs, and for the first row that does not fit the declaration (its table,
// row, column and value in the sentence). A table or column the declaration
// does not name is not checked.
void checkStoredTables(platform::db::Database& db);
// The same for one declared table.
void checkStoredTable(platform::db::Database& db, const StoredTable& table);

} // namespace kestrun
