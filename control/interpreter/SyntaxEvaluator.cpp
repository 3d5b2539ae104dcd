/*
 * Decides whether a typed word fills a placeholder by looking up the placeholder's text in one
 * table of rules. The six families each add their rules to that table, which is built on the first
 * lookup and then shared. An accepting rule can leave its value in the line's values through
 * recordParamValue.
 */
#include "SyntaxEvaluator.h"

#include "CommandTree.h"
#include "PlaceholderRules.h"

#include <cctype>
#include <cstdlib>

namespace kestrun {

void recordParamValue(LineValues& v, const std::string& value)
{
    // A second call on the same values replaces the first value.
    v.readValue = value;
    v.handsOver = true;
}

namespace {

using namespace placeholders;

// A family left out here would be unknown to evalSyntax, though placeholderRuleNames(family) would
// still list it.
constexpr PlaceholderFamily kFamilies[] = {PlaceholderFamily::Number, PlaceholderFamily::Keyword, PlaceholderFamily::Address,
                                           PlaceholderFamily::Name, PlaceholderFamily::LabValue, PlaceholderFamily::Interface};

void addRules(PlaceholderFamily family, RuleTable& t)
{
    switch (family) {
    case PlaceholderFamily::Number: return addNumberRules(t);
    case PlaceholderFamily::Keyword: return addKeywordRules(t);
    case PlaceholderFamily::Address: return addAddressRules(t);
    case PlaceholderFamily::Name: return addNameRules(t);
    case PlaceholderFamily::LabValue: return addLabValueRules(t);
    case PlaceholderFamily::Interface: return addInterfaceRules(t);
    }
}

const RuleTable& rules()
{
    static const RuleTable table = [] {
        RuleTable t;
        for (PlaceholderFamily family : kFamilies) addRules(family, t);
        return t;
    }();
    return table;
}

} // namespace

std::vector<std::string> placeholderRuleNames()
{
    std::vector<std::string> out;
    for (const auto& [name, rule] : rules()) out.push_back(name);
    return out;
}

std::vector<std::string> placeholderRuleNames(PlaceholderFamily family)
{
    // A fresh table, so the shared one's other families stay out of the list.
    RuleTable t;
    addRules(family, t);
    std::vector<std::string> out;
    for (const auto& [name, rule] : t) out.push_back(name);
    return out;
}

bool evalSyntax(TreeSource& tree, const SessionState& session, LineValues& values, Lab& lab, const std::string& placeholder,
                const std::string& word)
{
    // The word is refused unless the placeholder has both a row in the tree and a rule here.
    if (!tree.hasSyntaxRow(placeholder)) return false;
    auto it = rules().find(placeholder);
    if (it == rules().end()) return false;
    return it->second(RuleContext{session, values, lab, word});
}

} // namespace kestrun
