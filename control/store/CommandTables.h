#pragma once
// The command tree's tables, read as typed rows. They belong to the command
// database the lab is copied from, not to the lab's configuration: compiled
// at build time and never written at run time. Read here are
//  - the tree rows of each level (`tblsublabcmds`, `tblsublabcmds1` to
//    `tblsublabcmds9`), all of them or word by word;
//  - the handler and process names of the rows (`cmdhandlers`, `cmdprocesses`)
//    and the rows whose placeholder reads a subnet mask (`cmdmasks`);
//  - the placeholders the syntax rules know (`tblevalsyntax`) and the
//    privileged commands a "do" reaches (`prevmodecmds`).
// The stored conventions ("nill" for no reply, a device kind's number) become
// values here.
#include "DeviceKind.h"
#include "db/Database.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kestrun {

constexpr int kTreeLevels = 10;

// One row of `tblsublabcmds` (level 0) or `tblsublabcmds1` to `tblsublabcmds9`.
struct TreeRow {
    int level = 0;
    long long index = 0;
    long long ref = 0;             // level 0: the stored device kind; deeper: parent index
    std::optional<DeviceKind> kind;   // level 0: the device kind the row is for
    std::string command;
    std::string prompt;            // level 0: commandprompt
    std::string nextPrompt;        // level 0
    bool enabled = false;          // level 0
    bool execute = false;          // level 0: parameters flag; deeper: execute flag
    int paramCount = 0;
    std::array<std::string, 4> params;
    bool nextLevel = false;
    // The reply the row gives the line; none: no reply. A deeper row may keep
    // the reply the line has instead (keepsMessage).
    std::optional<std::string> message;
    bool keepsMessage = false;
    std::string description;
    std::string handler;           // the command handler when a command ends here ("" none)
    // The placeholder of the row reads a subnet mask (see `cmdmasks`): the
    // walk takes only a mask whose bits are contiguous there.
    bool readsMask = false;
    // level 0: the routing process whose router mode reads the row ("" every
    // mode and process; see `cmdprocesses`)
    std::string process;
    // memory tree only
    std::vector<const TreeRow*> children;
};

// The table of a tree level.
std::string treeTableName(int level);

// Reads the rows of a tree table of that level, each column found by its
// name in the query's result ([index], ref, then the first-word or lower-word
// columns); a column the query does not give reads as empty.
std::vector<TreeRow> readTreeRows(int level, const platform::db::Recordset& rs);
// Every row of a level, in stored order.
std::vector<TreeRow> allTreeRows(platform::db::Database& db, int level);

// The handler names of `cmdhandlers` keyed by level and index (empty when the
// table is missing, as in a database made before handlers were named).
using HandlerNames = std::array<std::unordered_map<long long, std::string>, kTreeLevels>;
HandlerNames readHandlerNames(platform::db::Database& db);
// The rows of `cmdmasks` by level: the indexes whose placeholder reads a mask.
using MaskRows = std::array<std::unordered_set<long long>, kTreeLevels>;
MaskRows readMaskRows(platform::db::Database& db);
// The process names of `cmdprocesses` keyed by first-word index.
using ProcessNames = std::unordered_map<long long, std::string>;
ProcessNames readProcessNames(platform::db::Database& db);

// The placeholders of `tblevalsyntax`, in stored order.
std::vector<std::string> syntaxPlaceholders(platform::db::Database& db);
// A command of `prevmodecmds` and the device kind it is for.
struct PrivilegedCommand {
    std::string command;
    std::optional<DeviceKind> kind;
};
std::vector<PrivilegedCommand> privilegedCommands(platform::db::Database& db);

// Refuses command tables the walk could not follow: the handler, first-word
// or syntax table empty or missing; an index or a reference that is not a
// whole number, a row without its word, a flag other than 1, 0 or -1 (the
// true of the tables' origin; an empty flag is unset), an index given twice
// in one level (the walk would answer "ambigious command" or reach only the
// first), and a handler row naming no handler (every line reaching it would
// do nothing). Whether the engine provides each named handler is checked
// where the engine is whole.
void checkCommandTables(platform::db::Database& db);
// The handler names of `cmdhandlers`, each once, in stored order.
std::vector<std::string> namedCommandHandlers(platform::db::Database& db);

// The rows read word by word, in stored order. `pattern` is a LIKE pattern
// whose escape character is '\'; `chain` holds the chosen index of every
// level above.
// Level-0 rows of the kind and prompt whose word is like the pattern, or
// equals the word (no case).
std::vector<TreeRow> firstWordRows(platform::db::Database& db, std::string_view pattern, std::string_view prompt,
                                   std::optional<DeviceKind> kind);
std::vector<TreeRow> firstWordRowsExact(platform::db::Database& db, std::string_view word, std::string_view prompt,
                                        std::optional<DeviceKind> kind);
// Level-1 rows like the pattern under the level-0 row `index0` of the kind.
std::vector<TreeRow> rowsUnderFirstWord(platform::db::Database& db, long long index0, std::optional<DeviceKind> kind,
                                        std::string_view pattern);
// Level-`level` rows like the pattern under chain[level-1], that row under
// chain[level-2] ... down to a level-0 row of the kind.
std::vector<TreeRow> childRows(platform::db::Database& db, int level, const std::vector<long long>& chain,
                               std::optional<DeviceKind> kind, std::string_view pattern);
// Level-2 rows like the pattern under chain[1] whose own parent is a level-0
// row of the kind and prompt whose word is like `firstPattern`.
std::vector<TreeRow> childRowsOfFirstWord(platform::db::Database& db, const std::vector<long long>& chain,
                                          std::optional<DeviceKind> kind, std::string_view firstPattern,
                                          std::string_view prompt, std::string_view pattern);
// Whether `tblevalsyntax` carries the placeholder, compared exactly.
bool syntaxRowHolds(platform::db::Database& db, std::string_view placeholder);
// The number of `prevmodecmds` rows of the kind like the pattern.
int privilegedCommandCount(platform::db::Database& db, std::string_view pattern, std::optional<DeviceKind> kind);

} // namespace kestrun
