#pragma once
// The placeholders that the syntax evaluator knows, with a one-line help text
// each. The build-time tree compiler writes this list into `tblevalsyntax` and
// refuses any placeholder of the tree that is not in it, so the rules in code
// and the syntax table cannot drift apart. No dependencies: the compiler links
// this file alone.
#include <string_view>
#include <vector>

namespace kestrun {

// The kinds of value a placeholder takes; the rules of each are written
// together (PlaceholderRules.h).
enum class PlaceholderFamily { Number, Keyword, Address, Name, LabValue, Interface };

struct PlaceholderInfo {
    std::string_view name;         // exactly as the tree writes it, brackets included
    PlaceholderFamily family;
    std::string_view description;  // help text shown for the placeholder
};

// Every rule in the evaluator's order.
const std::vector<PlaceholderInfo>& placeholderCatalog();
bool isKnownPlaceholder(std::string_view name);

} // namespace kestrun
