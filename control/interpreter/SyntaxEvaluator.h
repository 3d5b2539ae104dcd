#pragma once
// Whether one typed word fills one placeholder of the command tree, and the
// values an accepted word leaves for the handlers (recorded parameter values,
// interface names, the route-map name ...).
#include "LineValues.h"
#include "PlaceholderCatalog.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrun {

class TreeSource;
struct Lab;
struct SessionState;

// Whether the word fills the placeholder; an accepted word leaves its values,
// the interface it names included, in the line's values. The session (its
// device and typed line) and the lab are only read.
bool evalSyntax(TreeSource& tree, const SessionState& session, LineValues& values, Lab& lab, const std::string& placeholder,
                const std::string& word);

// The placeholder texts that have a rule (the catalog written into
// `tblevalsyntax` must name exactly these).
std::vector<std::string> placeholderRuleNames();
// Those of one family.
std::vector<std::string> placeholderRuleNames(PlaceholderFamily family);

// The value the word being checked stands for, handed to the parameters of
// the row the line ends on once the word is accepted.
void recordParamValue(LineValues& values, const std::string& value);

} // namespace kestrun
