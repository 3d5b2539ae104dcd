// The placeholder rules for values the lab holds: an access list in use, an
// open telnet session.
#include "PlaceholderRules.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun::placeholders {

using platform::db::Value;

namespace {

// First row of the variables table for one variable; empty when none.
std::vector<std::pair<std::string, std::string>> variableRow(const RuleContext& c, const std::string& variable)
{
    const Lab& lab = c.lab;
    std::vector<std::pair<std::string, std::string>> out;
    if (!platform::db::isSafeIdentifier(lab.variablesTable)) return out;
    auto rs = lab.db().query("SELECT * FROM " + platform::db::quoteIdentifier(lab.variablesTable) +
                           " WHERE Config_Variable = ?", {Value(variable)});
    if (rs.empty()) return out;
    for (int i = 0; i < rs.fieldCount(); ++i) out.emplace_back(rs.fieldName(i), rs.rows()[0][static_cast<std::size_t>(i)].toString());
    return out;
}

} // namespace

void addLabValueRules(RuleTable& t)
{
    t["<AGNUM>"] = [](const RuleContext& c) {
        for (const auto& [col, val] : variableRow(c, "accesslist_num"))
            if (platform::text::iequals(col, c.s.deviceName)) return val == c.word;
        return false;
    };
    t["<TELNET_ID>"] = [](const RuleContext& c) {
        if (c.word == "nill") return false;
        for (const auto& [col, val] : variableRow(c, "telnetsession_id"))
            if (val == c.word) return true;
        return false;
    };
}

} // namespace kestrun::placeholders
