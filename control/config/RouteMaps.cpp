// Route-map entries and their match and set clauses. The names and values
// are what the line's placeholders read, handed to the store; the form is the
// command words the line holds.
#include "RouteMaps.h"
#include "Bgp.h"
#include "BgpTables.h"
#include "ConfigSupport.h"

#include "CommandHandlers.h"

#include <algorithm>
#include <optional>

namespace kestrun::routemap {

namespace {

// The clause a match or set form writes, the placeholder holding its value
// and whether the value is stored as a number.
struct ClauseColumn {
    RouteMapClause clause;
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
    {"match", "address", {RouteMapClause::MatchAccessList, "<ANUM>", true}},
    {"match", "metric", {RouteMapClause::MatchMetric, "<Metric>", true}},
    {"match", "next-hop", {RouteMapClause::MatchNextHop, "<A.B.C.D>", false}},
    {"match", "interface", {RouteMapClause::MatchInterface, "<WORD>", false}},
    {"set", "interface", {RouteMapClause::SetInterface, "<WORD>", false}},
    {"set", "next-hop", {RouteMapClause::SetNextHop, "<A.B.C.D>", false}},
    {"set", "metric", {RouteMapClause::SetMetric, "<Metric>", false}},
    {"set", "weight", {RouteMapClause::SetWeight, "<weight>", false}},
    {"set", "local-preference", {RouteMapClause::SetLocalPreference, "<local_preference>", false}},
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
    addRouteMapEntry(lab, bgp::deviceNumber(lab, s.deviceName), m.valueOf("<map-tag>"), *sequence, permit);
}

void matchOrSet(SessionState& s, Lab& lab, const MatchedLine& m)
{
    const auto c = clauseColumn(m);
    if (!c) return;
    const auto held = std::find_if(m.recorded.placeholders.begin(), m.recorded.placeholders.end(),
                                   [&](const PlaceholderValue& v) { return v.placeholder == c->placeholder; });
    if (held == m.recorded.placeholders.end()) return;
    // A number is the whole number its placeholder read.
    const ClauseValue value = c->number && held->number ? ClauseValue(*held->number) : ClauseValue(held->text);
    setRouteMapClause(lab, bgp::deviceNumber(lab, s.deviceName), s.routeMapTag, c->clause, value);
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
