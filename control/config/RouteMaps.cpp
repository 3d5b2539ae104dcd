// Route-map entries and their match and set clauses in `rout_map_tbl`. The
// names and values come from the typed words and go to SQL as bound
// parameters; the keywords come from the expanded words.
#include "RouteMaps.h"
#include "Bgp.h"
#include "ConfigSupport.h"

#include "CommandHandlers.h"

#include <optional>

namespace kestrun::routemap {

namespace {

using config::acceptedNumber;

// The column a match or set form writes, the typed word holding its value
// and whether the value is stored as a number.
struct ClauseColumn {
    const char* column;
    std::size_t valueWord;
    bool number;
};

struct ClauseForm {
    const char* first;
    const char* second;
    const char* third;   // "" when the form has two keywords
    ClauseColumn column;
};

// The forms in the order they are tried; the first that fits decides.
constexpr ClauseForm kForms[] = {
    {"match", "ip", "address", {"acclist_num", 3, true}},
    {"match", "metric", "", {"metric", 2, true}},
    {"match", "ip", "next-hop", {"nexthop_ipadd", 3, false}},
    {"match", "interface", "", {"int_name", 2, false}},
    {"set", "interface", "", {"intname_set", 2, false}},
    {"set", "ip", "next-hop", {"nexthop_ipaddset", 3, false}},
    {"set", "metric", "", {"metric_set", 2, false}},
    {"set", "weight", "", {"weight_set", 2, false}},
    {"set", "local-preference", "", {"localpref_set", 2, false}},
};

// The form of a match or set line by its expanded words; none for a line
// that stores nothing.
std::optional<ClauseColumn> clauseColumn(const std::array<std::string, 11>& words)
{
    for (const auto& f : kForms)
        if (words[0] == f.first && words[1] == f.second && (*f.third == '\0' || words[2] == f.third)) return f.column;
    return std::nullopt;
}

} // namespace

void routeMap(SessionState& s, Lab& lab, const std::vector<std::string>& typed)
{
    // Name, permit or deny, sequence: a line without its sequence stores nothing.
    if (typed.size() < 4) return;
    const bool permit = platform::text::iequals(typed[2], "permit");
    lab.db().execute("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref) VALUES (?, ?, ?, ?)",
                     {typed[1], acceptedNumber(typed[3]), permit ? 1 : 0, bgp::deviceNumber(lab, s.deviceName)});
}

void matchOrSet(SessionState& s, Lab& lab, const std::vector<std::string>& typed, const std::array<std::string, 11>& words)
{
    const auto c = clauseColumn(words);
    if (!c || c->valueWord >= typed.size()) return;
    const std::string& value = typed[c->valueWord];
    platform::db::Value v = c->number ? platform::db::Value(acceptedNumber(value)) : platform::db::Value(value);
    lab.db().execute(std::string("UPDATE rout_map_tbl SET ") + c->column + " = ? WHERE routmap_name = ? AND ref = ?",
                     {v, s.routeMapTag, bgp::deviceNumber(lab, s.deviceName)});
}

void installRouteMaps(Engine& engine)
{
    // The route-map mode works on the map this line names.
    provideCommandHandler(engine, "routeMap", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                           ModeContext map;
                                           map.routeMapTag = m.at(1);
                                           enterModeContext(s, out, std::move(map));
                                           routeMap(s, lab, m.path);
                                           return out;
                                       }, {}});
    provideCommandHandler(engine, "routeMapClause", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                 matchOrSet(s, lab, m.path, m.words);
                                                 return out;
                                             }, {}});
}

} // namespace kestrun::routemap
