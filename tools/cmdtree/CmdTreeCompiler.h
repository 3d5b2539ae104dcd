#pragma once
// Compiler of the command-tree text (data/commands/*.tree) into the rows of the
// simulator database's command-tree tables.
//
// Text format, one item per line, the tree shown by indentation (two blanks per
// level, no tabs); '#' starts a comment line:
//
//   kind router | switch | workstation        device kind of the modes that follow
//   mode "(config)#"                          first words valid at that prompt
//   mode "(config-router)#" for rip           ... read only while the router mode
//                                             configures that process (rip, ospf,
//                                             eigrp, bgp, ipv6); a prompt written
//                                             so has one such section per process
//     hostname "Set system's network name":   a word, its help text, ':' = words follow
//       <WORD> set(hostname) "This system's network name"
//   define NAME                               a shared subtree, written once
//     ...
//   use NAME                                  (inside a tree) the subtree's items here
//
// Item options, in any order before the help text:
//   -> "#"            next prompt (first words only; default: the same prompt)
//   set(a, b)         the command ends here handing these 1 to 4 parameters over
//   msg "text"        reply when the command ends here
//   disabled          (first words only) the word may not be executed
//   mask              (an <A.B.C.D> placeholder only) the address typed here is
//                     a subnet mask: the walk takes only one whose bits are
//                     contiguous, and the handler reads it as the line's mask
//   run(name)         the command handler of this word and of every word below
//                     it that names none of its own; the engine must provide a
//                     handler of that name (the simulator refuses a database
//                     naming one it does not at start-up)
// "end_cmd" items (no help text needed) say that their parent may end there.
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace cmdtree {

struct SourceFile {
    std::string name;
    std::string text;
};

// A fault in the tree text, named by file and line.
class CompileError : public std::runtime_error {
public:
    CompileError(const std::string& file, int line, const std::string& message)
        : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message),
          file_(file), line_(line) {}
    const std::string& file() const { return file_; }
    int line() const { return line_; }
private:
    std::string file_;
    int line_;
};

struct Row {
    int level = 0;
    int index = 0;
    int ref = 0;                 // level 0: device kind; deeper: the parent's index
    std::string prompt;          // level 0 only
    std::string command;
    std::string nextPrompt;      // level 0 only
    std::string process;         // level 0 only: the routing process of its mode section ("" every one)
    bool enabled = true;         // level 0 only
    bool execute = false;        // level 0: parameters flag
    bool readsMask = false;      // the placeholder reads a subnet mask (`cmdmasks`)
    std::vector<std::string> params;
    std::string handler;         // the command handler in force here ("" none)
    bool nextLevel = false;
    std::string message;
    std::string description;
    std::string file;
    int line = 0;
};

constexpr int kLevels = 10;

struct CompiledTree {
    std::array<std::vector<Row>, kLevels> levels;         // authored order
    std::vector<std::pair<std::string, int>> prevModeCommands;  // "#" words per kind
};

// Throws CompileError on the first fault.
CompiledTree compile(const std::vector<SourceFile>& sources);
// INSERT statements for the tree tables, `cmdhandlers`, `cmdmasks`,
// `cmdprocesses`, `tblevalsyntax` and `prevmodecmds`.
std::string toSql(const CompiledTree& tree);
// Convenience for tests: text of one source straight to SQL.
std::string compileToSql(const std::vector<SourceFile>& sources);

} // namespace cmdtree
