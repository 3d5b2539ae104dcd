#pragma once
// The rules of the placeholders, one file per family (numbers, keywords,
// addresses, names and texts, values the lab holds, interfaces); the
// evaluator (SyntaxEvaluator.cpp) puts them in one table. A rule only reads
// the word, the line's copy of the session (its device, its typed line) and
// the lab, and records what it accepts in the line's values.
#include "text/Text.h"
#include "LineValues.h"
#include "SyntaxEvaluator.h"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kestrun {
struct Lab;
struct SessionState;
}

namespace kestrun::placeholders {

struct RuleContext {
    const SessionState& s;   // the line's copy of the session: its device and typed line
    LineValues& v;           // the line's own values
    Lab& lab;
    const std::string& word;
};

using Rule = std::function<bool(const RuleContext&)>;
using RuleTable = std::unordered_map<std::string, Rule>;

// A number from lo to hi.
inline bool inRange(std::string_view w, double lo, double hi)
{
    auto n = platform::text::decimalNumber(w);
    return n && *n >= lo && *n <= hi;
}

void addNumberRules(RuleTable& t);
void addKeywordRules(RuleTable& t);
void addAddressRules(RuleTable& t);
void addNameRules(RuleTable& t);
void addLabValueRules(RuleTable& t);
void addInterfaceRules(RuleTable& t);

} // namespace kestrun::placeholders
