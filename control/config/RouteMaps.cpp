// Route-map entries and their match and set clauses in `rout_map_tbl`. The
// names and values are what the line's placeholders read and go to SQL as
// bound parameters; the form is the command words the line holds.
#include "RouteMaps.h"
#include "Bgp.h"
#include "ConfigSupport.h"

#include "CommandHandlers.h"

#include <algorithm>
#include <optional>

namespace kestrun::routemap {

namespace {

// The column a match or set form writes, the placeholder holding its value
// and whether the value is stored as a number.
struct ClauseColumn {
    const char* column;
    const char* placeholder;
    bool number;
};

struct ClauseForm {
    const char* first;    // "match" or "set"
    const char* keyword;  // the word that tells the form apart
    ClauseColumn column;
};

// The forms in the order they are tried; the first that fits decides.
constexpr ClauseForm kForms[] = {
    {"match", "address", {"acclist_num", "<ANUM>", true}},
    {"match", "metric", {"metric", "<Metric>", true}},
    {"match", "next-hop", {"nexthop_ipadd", "<A.B.C.D>", false}},
    {"match", "interface", {"int_name", "<WORD>", false}},
    {"set", "interface", {"intname_set", "<WORD>", false}},
    {"set", "next-hop", {"nexthop_ipaddset", "<A.B.C.D>", false}},
    {"set", "metric", {"metric_set", "<Metric>", false}},
    {"set", "weight", {"weight_set", "<weight>", false}},
    {"set", "local-preference", {"localpref_set", "<local_preference>", false}},
};

// The form of a match or set line by the command words it holds; none for a
// line that stores nothing.
std::optional<ClauseColumn> clauseColumn(const MatchedLine& m)
{
    for (const auto& f : kForms)
        if (m.holds(f.first) && m.holds(f.keyword)) return f.column;
    return std::nullopt;
}

} // namespace

void routeMap(SessionState& s, Lab& lab, const MatchedLine& m)
{
    // Name, permit or deny, sequence: a line without its sequence stores nothing.
    const auto sequence = m.number("<sequence-number>");
    if (!sequence) return;
    const bool permit = platform::text::iequals(m.valueOf("<PERMIT/DENY>"), "permit");
    lab.db().execute("INSERT INTO rout_map_tbl (routmap_name, seq_num, permit, ref) VALUES (?, ?, ?, ?)",
                     {m.valueOf("<map-tag>"), *sequence, permit ? 1 : 0, bgp::deviceNumber(lab, s.deviceName)});
}

void matchOrSet(SessionState& s, Lab& lab, const MatchedLine& m)
{
    const auto c = clauseColumn(m);
    if (!c) return;
    const auto held = std::find_if(m.recorded.placeholders.begin(), m.recorded.placeholders.end(),
                                   [&](const PlaceholderValue& v) { return v.placeholder == c->placeholder; });
    if (held == m.recorded.placeholders.end()) return;
    // A number is the whole number its placeholder read.
    platform::db::Value v = c->number && held->number ? platform::db::Value(*held->number) : platform::db::Value(held->text);
    lab.db().execute(std::string("UPDATE rout_map_tbl SET ") + c->column + " = ? WHERE routmap_name = ? AND ref = ?",
                     {v, s.routeMapTag, bgp::deviceNumber(lab, s.deviceName)});
}

void installRouteMaps(Engine& engine)
{
    // The route-map mode works on the map this line names.
    provideCommandHandler(engine, "routeMap", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                           ModeContext map;
                                           map.routeMapTag = m.valueOf("<map-tag>");
                                           enterModeContext(s, out, std::move(map));
                                           routeMap(s, lab, m);
                                           return out;
                                       }, {}});
    provideCommandHandler(engine, "routeMapClause", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                 matchOrSet(s, lab, m);
                                                 return out;
                                             }, {}});
}

} // namespace kestrun::routemap
