// Every configuration line the console accepts shows: the sweep walks the
// router's and the switch's command trees (the interpreter's own, every line
// that may end in a configuration mode), types each line with a valid value
// for each placeholder into a fresh default lab, and expects the listing or
// one of the shows to change; where the tree has the line's "no" form, that
// form brings them back. A mode entered in several ways (the router mode of
// each routing process) is swept under each: every line it accepts there must
// show there. The lines that by design change nothing visible are named
// below with the reason.
#include "ShowFixture.h"
#include "Interpreter.h"
#include "testing/CaseShare.h"

#include <map>
#include <regex>
#include <set>
#include <span>

namespace kestrun::show {
namespace {

// A value each placeholder of the tree accepts; an address placeholder takes
// a mask, a wildcard or an address after its help text.
std::string sampleValue(const std::string& placeholder, const std::string& description)
{
    static const std::map<std::string, std::string> values = {
        {"WORD", "LAB1"}, {"LINE", "uplink"}, {"PORT_NUMBER", "0"}, {"PORT_NUMBER1", "3"}, {"SLOT_NUMBER", "0"},
        {"SLOT_NUMBER1", "0"}, {"SUBINT_NUM", "1"}, {"SUBINT_NUM1", "1"}, {"VLAN_NUM", "10"}, {"DLCI_NUM", "102"},
        {"Pool_Name", "POOL1"}, {"ANUM", "10"}, {"ANUM1", "110"}, {"AGROUP", "10"}, {"AGROUP1", "110"},
        {"SECONDS1", "10"}, {"PROTOCOL_NAME", "ip"}, {"AS_NUMBER", "200"}, {"AREA_ID", "1"}, {"weight", "50"},
        {"PROT_TYPE", "tcp"}, {"PROC_ID1", "1"}, {"PROC_ID", "1"}, {"PERMIT/DENY", "permit"},
        {"PERMIT_DENY", "permit"}, {"Metric", "5"}, {"BANNER", "#Staff only#"}, {"AUT_SYS", "10"},
        {"AUT_SYSNUM", "100"}, {"peer-group-name", "PEERS"}, {"local_preference", "150"},
        {"ipv6-address", "2001:DB8:1::1/64"}, {"ipv6", "2001:DB8:1::1"}, {"ipv6-prefix/prefixlength", "2001:DB8:1::/64"},
        {"TELNET_ID", "1"}, {"Switch_Priority", "8192"}, {"SWITCH_TYPE", "basic-5ess"}, {"SPID_NUM", "0835866"},
        {"SECONDS", "30"}, {"MINUTES", "5"}, {"Reliability", "255"}, {"Port_Priority", "64"},
        {"PROTOCOL_PORT", "80"}, {"PROTOCOL_PNUM", "80"}, {"PNUM", "80"}, {"PNUM1", "80"}, {"PORT1", "0"},
        {"MTU", "1500"}, {"MAC_ADDR", "0200.1111.2222"}, {"Load", "1"}, {"LOOPBACK_NUM", "0"}, {"Delay", "100"},
        {"DEST_PHONE", "5551234"}, {"DAY", "1"}, {"HOURS", "12"}, {"Cost", "30"}, {"sequence-number", "10"},
        {"map-tag", "MAP1"}, {"YEAR", "2026"}, {"MONTH", "March"}, {"VIOLAT_MODE", "restrict"}, {"SPEED", "100"},
        {"PPP/HDLC", "ppp"}, {"OPRTR", "eq"}, {"NUMBER1", "2"}, {"Max_Age", "30"}, {"MAX_MACADD", "4"},
        {"LMI_TYPE", "ansi"}, {"HH:MM:SS", "10:00:00"}, {"HELLO_TIME", "4"}, {"Forward_Time", "20"},
        {"Domain_Name", "lab.local"}, {"Diameter", "5"}, {"D_LIST_NUM", "1"}, {"D_GROUP_NUM", "1"},
        {"DUPLEX_TYPE", "full"}, {"CLOCK_RATE", "64000"}, {"Bandwidth1", "64"}, {"MAX_MACADD", "4"},
    };
    if (placeholder == "A.B.C.D") {
        const std::string d = platform::text::lower(description);
        if (d.find("wild") != std::string::npos) return "0.0.0.255";
        if (d.find("mask") != std::string::npos) return "255.255.255.0";
        if (d.find("network") != std::string::npos || d.find("prefix") != std::string::npos) return "10.9.9.0";
        return "10.9.9.1";
    }
    const auto it = values.find(placeholder);
    return it == values.end() ? "1" : it->second;
}

// The row's word as typed: each placeholder in it ("<PORT_NUMBER>.<SUBINT_NUM>")
// replaced by its value.
std::string typedWord(const TreeRow& row)
{
    static const std::regex placeholder("<([^>]+)>");
    std::string out;
    std::size_t at = 0;
    for (std::sregex_iterator m(row.command.begin(), row.command.end(), placeholder), end; m != end; ++m) {
        out += row.command.substr(at, m->position() - at) + sampleValue((*m)[1].str(), row.description);
        at = m->position() + m->length();
    }
    return out + row.command.substr(at);
}

// Every line that may end below the rows, with its words typed.
void linesBelow(const TreeRows& rows, const std::string& head, std::vector<std::string>& lines)
{
    for (const TreeRow* r : rows) {
        if (r->command == "end_cmd") continue;
        const std::string line = head.empty() ? typedWord(*r) : head + " " + typedWord(*r);
        const bool mayEnd = !r->nextLevel || r->children.empty()
                            || std::ranges::any_of(r->children, [](const TreeRow* c) { return c->command == "end_cmd"; });
        if (mayEnd) lines.push_back(line);
        linesBelow(r->children, line, lines);
    }
}

// Every pair of lines below the rows where the first may end and the second
// continues it with more words (the pairs of "network 10.9.9.0" and
// "network 10.9.9.0 0.0.0.255 area 1").
void linesContinued(const TreeRows& rows, const std::string& head, const std::string& lastEnd,
                    std::vector<std::pair<std::string, std::string>>& pairs)
{
    for (const TreeRow* r : rows) {
        if (r->command == "end_cmd") continue;
        const std::string line = head.empty() ? typedWord(*r) : head + " " + typedWord(*r);
        const bool mayEnd = !r->nextLevel || r->children.empty()
                            || std::ranges::any_of(r->children, [](const TreeRow* c) { return c->command == "end_cmd"; });
        if (mayEnd && !lastEnd.empty()) pairs.emplace_back(lastEnd, line);
        linesContinued(r->children, line, mayEnd ? line : lastEnd, pairs);
    }
}

struct Mode {
    const char* device;
    DeviceKind kind;
    const char* prompt;
    std::vector<const char*> contexts;   // the lines that enter the mode from the global mode, each swept
};

const Mode kModes[] = {
    {"R1", DeviceKind::Router, "(config)#", {""}},
    {"R1", DeviceKind::Router, "(config-if)#", {"interface serial 0"}},
    {"R1", DeviceKind::Router, "(config-subif)#", {"interface serial 0.1 point-to-point"}},
    {"R1", DeviceKind::Router, "(config-line)#", {"line vty 0 4"}},
    {"R1", DeviceKind::Router, "(config-router)#", {"router rip", "router eigrp 10", "router ospf 1", "router bgp 100"}},
    {"R1", DeviceKind::Router, "(config-route-map)#", {"route-map MAP1 permit 10"}},
    {"R1", DeviceKind::Router, "(config-ext-acl)#", {"ip access-list extended WEB"}},
    {"R1", DeviceKind::Router, "(config-dhcp)#", {"ip dhcp pool LAN"}},
    {"SW1", DeviceKind::Switch, "(config)#", {""}},
    {"SW1", DeviceKind::Switch, "(config-if)#", {"interface fastethernet 0/3"}},
    {"SW1", DeviceKind::Switch, "(config-line)#", {"line vty 0 4"}},
};

// Lines that leave or enter a mode: the lines typed in the mode change what shows.
const char* const kModeLines[] = {"exit", "end", "interface ", "line ", "router ", "ip access-list extended ",
                                  "ip dhcp pool ", "route-map ", "ipv6 router ", "vlan database", "do "};

// Lines that by design change nothing the listing or a show prints, by the
// beginning of device, prompt and line.
const char* const kSilentByDesign[] = {
    // They set what the device starts with.
    "R1 (config)# ip routing", "R1 (config)# cdp run", "SW1 (config)# cdp run", "R1 (config)# cdp advertise-v2",
    "SW1 (config)# cdp advertise-v2", "R1 (config)# ip domain-lookup", "SW1 (config)# ip domain-lookup",
    "R1 (config-if)# shutdown", "R1 (config-if)# cdp enable",
    // ISDN and dialer settings show on a BRI interface, which the default lab's routers lack.
    "R1 (config)# isdn switch-type", "R1 (config-if)# isdn switch-type", "R1 (config-if)# dialer",
};

// Lines whose "no" form is listed in its own right: "no login" turns the
// password check off, which differs from a line never given "login".
const char* const kNoFormListed[] = {"R1 (config-line)# login", "SW1 (config-line)# login"};

bool startsWithAny(const std::string& text, std::span<const char* const> starts)
{
    return std::ranges::any_of(starts, [&](const char* start) { return text.starts_with(start); });
}

class CommandSweep : public ConfiguredShowEngine {
protected:
    // What the device shows: its listing and the shows a candidate reads
    // (not the clock, which moves by itself, nor the time "show vtp status"
    // stamps on it).
    static std::string whatShows(const Mode& mode)
    {
        useDevice(mode.device, mode.kind);
        std::string text = deviceConfiguration(state(), mode.device);
        const std::vector<const char*> routerShows = {"show interfaces", "show ip interface brief", "show ip route",
                                                      "show access-lists", "show ip nat translations", "show cdp",
                                                      "show ip ospf", "show frame-relay pvc",
                                                      "show ipv6 interface"};
        const std::vector<const char*> switchShows = {"show interfaces", "show vlan", "show spanning-tree",
                                                      "show cdp", "show mac-address-table",
                                                      "show interfaces trunk", "show vtp status"};
        for (const char* show : mode.kind == DeviceKind::Router ? routerShows : switchShows)
            text += "\n--- " + std::string(show) + "\n" + type(show).output;
        static const std::regex stamp(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d)");
        return std::regex_replace(text, stamp, "<time>");
    }

};

TEST_F(CommandSweep, EveryAcceptedLineChangesWhatShowsAndItsNoFormTakesItBack)
{
    std::vector<std::string> silent, notUndone;
    std::set<std::string> accepted;
    std::size_t index = 0;
    for (const Mode& mode : kModes) {
        std::vector<std::string> lines;
        // The lines of every process of a router mode, each once.
        linesBelow(commandTreeOf(state()).modeRows(mode.prompt, mode.kind), "", lines);
        std::set<std::string> seen;
        std::erase_if(lines, [&seen](const std::string& l) { return !seen.insert(l).second; });
        for (const auto& line : lines) {
            if (line.starts_with("no ") || startsWithAny(line, kModeLines) || !testcases::runs(index++)) continue;
            const std::string where = std::string(mode.device) + " " + mode.prompt + " " + line;
            for (const char* context : mode.contexts) {
                const std::string under = where + (*context ? std::string(" (") + context + ")" : std::string());
                freshLab();
                const std::string enter = *context ? std::string(context) + "\r\n" : std::string();
                if (!typeConfiguration(state(), mode.device, "!\r\n" + enter).empty()) continue;
                const std::string before = whatShows(mode);
                if (!typeConfiguration(state(), mode.device, "!\r\n" + enter + line).empty()) continue;
                accepted.insert(where);
                if (whatShows(mode) == before) {
                    if (!startsWithAny(where, kSilentByDesign)) silent.push_back(under);
                    continue;
                }
                // The "no" form, where the tree takes it, brings back what showed before.
                if (typeConfiguration(state(), mode.device, "!\r\n" + enter + "no " + line).empty()
                    && whatShows(mode) != before && !startsWithAny(where, kNoFormListed))
                    notUndone.push_back(under);
            }
        }
    }
    EXPECT_GT(accepted.size(), testcases::share(100));
    std::string report;
    for (const auto& s : silent) report += "changes nothing: " + s + "\n";
    for (const auto& s : notUndone) report += "no form does not undo: " + s + "\n";
    EXPECT_TRUE(silent.empty() && notUndone.empty()) << report;
}


// A word that continues a complete line changes what the device holds: the
// longer line shows differently from the shorter one, in every mode context
// that takes both.
TEST_F(CommandSweep, EveryWordThatContinuesALineCounts)
{
    std::vector<std::string> dropped;
    std::size_t index = 0;
    for (const Mode& mode : kModes) {
        std::vector<std::pair<std::string, std::string>> pairs;
        linesContinued(commandTreeOf(state()).modeRows(mode.prompt, mode.kind), "", "", pairs);
        for (const auto& [shorter, longer] : pairs) {
            if (shorter.starts_with("no ") || startsWithAny(shorter, kModeLines) || !testcases::runs(index++)) continue;
            for (const char* context : mode.contexts) {
                const std::string enter = *context ? std::string(context) + "\r\n" : std::string();
                auto shown = [&](const std::string& line) -> std::optional<std::string> {
                    freshLab();
                    if (!typeConfiguration(state(), mode.device, "!\r\n" + enter + line).empty()) return std::nullopt;
                    return whatShows(mode);
                };
                const auto a = shown(shorter);
                const auto b = shown(longer);
                if (!a || !b) continue;
                if (*a == *b)
                    dropped.push_back(std::string(mode.device) + " " + mode.prompt + " " + longer
                                      + (*context ? std::string(" (") + context + ")" : std::string()));
            }
        }
    }
    std::string report;
    for (const auto& d : dropped) report += "shows as its shorter line: " + d + "\n";
    EXPECT_TRUE(dropped.empty()) << report;
}

} // namespace
} // namespace kestrun::show
