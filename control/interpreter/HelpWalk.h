#pragma once
// What context help, word completion and the completion lists share besides
// the match of the line (LineMatcher.h): the prompt a line is read at, the
// "do" prefix, the column layout of their lines, the session copy their
// placeholder checks run on.
#include "CommandTree.h"
#include "Lab.h"
#include "LineValues.h"
#include "SessionState.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrun::helpwalk {

inline const std::string kCrLf = "\r\n";

// One list line: the word, blanks up to the column width (none for a word as
// wide or wider), the description directly behind.
std::string columnLine(std::string_view word, std::size_t width, std::string_view description);

// How a row's word is listed: the end-of-command marker as "carriage return".
std::string listedWord(const TreeRow& row);

// Lines joined with CR LF (no line break at the end).
std::string joinLines(const std::vector<std::string>& lines);

// The prompt whose commands a line is read against, for Enter, "?" and
// Tab/Space alike: the mode's own; in a configuration submode that knows
// neither the line's first word nor, below it, its second (a word or a value
// the submode takes there), or whose first word spells a global word in full
// that it only begins words of ("router" under OSPF's "router-id"), the
// global configuration mode's (the line runs there, and leaves the submode:
// "ip route" typed where "ip" only begins "ip address"). A "do" line keeps
// the mode's own (its words are read at "#").
// `words` are the typed words; a partly typed last word counts as typed.
std::string linePrompt(TreeSource& tree, const SessionState& session, Lab& lab, const std::vector<std::string>& words);

// Whether the mode's tree reads every word of the line (each a word or a
// value of its level, the command complete or not); a "do" line counts as
// read. A line its handler then refuses was still read.
bool readsWholeLine(TreeSource& tree, const SessionState& session, Lab& lab, const std::vector<std::string>& words);

// A line beginning with "do" in a configuration mode: its words after "do"
// (blanks collapsed) are looked up at the privileged prompt.
bool isDoLine(const std::vector<std::string>& words, const SessionState& session);
std::string afterDo(const std::vector<std::string>& words);

// The session a help or completion walk runs on: a copy of the console's
// device, mode and mode context, as a typed line starts when Enter runs it.
// The placeholder rules name interfaces on the copy; the console's session is
// only read.
SessionState lineCopy(const SessionState& session, const std::string& line);

} // namespace kestrun::helpwalk
