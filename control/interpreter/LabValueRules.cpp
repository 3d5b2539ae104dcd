// The placeholder rules for values the lab holds: an access list in use, an
// open telnet session.
#include "PlaceholderRules.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

namespace kestrun::placeholders {

using platform::db::Value;

namespace {

// The device cells of the first row of one variable (device column, value as
// stored), in column order; nothing without the row.
std::vector<std::pair<std::string, std::string>> variableRow(const RuleContext& c, const std::string& variable)
{
    const Lab& lab = c.lab;
    std::vector<std::pair<std::string, std::string>> out;
    if (!platform::db::isSafeIdentifier(lab.variablesTable)) return out;
    const auto devices = deviceColumns(lab);
    if (devices.empty()) return out;
    std::string columns;
    for (const auto& device : devices) columns += (columns.empty() ? "" : ", ") + platform::db::quoteIdentifier(device);
    auto rs = lab.db().query("SELECT " + columns + " FROM " + platform::db::quoteIdentifier(lab.variablesTable)
                                 + " WHERE Config_Variable = ? ORDER BY rowid LIMIT 1",
                             {Value(variable)});
    if (rs.empty()) return out;
    for (std::size_t i = 0; i < devices.size(); ++i) out.emplace_back(devices[i], rs.rows()[0][i].toString());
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
