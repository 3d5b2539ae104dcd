// A shipped lab is a typed lab: each shipped lab is loaded, its routers and
// switches are stripped to the same devices and cables with no
// configuration, and each one's listing is typed back from the global
// configuration mode. Every show of every device then prints what the loaded
// lab prints (the shows that take a value for each interface and DLCI the
// listing gives), a ping from each router to each address the loaded lab
// lists has the same verdict, and each work station pings and traces each of
// them as it does on the loaded lab. Only what moves with the clock or with the
// order lines were typed in is masked (uptimes, timers, times, and the
// hardware address an interface draws when its address is given, or the one
// a lab file gives it, in the ARP entries).
#include "TypedConsole.h"

#include "ConsoleServices.h"
#include "DeviceVariables.h"
#include "Devices.h"
#include "Engine.h"
#include "Interpreter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace kestrun::test {
namespace {

const char* const kShippedLabs[] = {"",           "lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                                    "lab-vlan.con", "lab-vtp.con", "lab-frame.exp",    "lab-stp.exp"};

// Shows that print the session or the clock rather than the lab.
const char* const kSessionShows[] = {"show history", "show clock", "show sessions", "show users"};

// Every show the privileged prompt of the device kind offers that takes no
// value of its own, as the command tree lists them.
void showsBelow(const TreeRows& rows, const std::string& head, std::vector<std::string>& out)
{
    for (const TreeRow* r : rows) {
        if (r->command == "end_cmd") continue;
        std::string word = r->command;
        if (word == "<ipv6>") word = "ipv6";
        else if (word.find('<') != std::string::npos) continue;
        const std::string line = head + " " + word;
        const bool mayEnd = !r->nextLevel || r->children.empty()
                            || std::ranges::any_of(r->children, [](const TreeRow* c) { return c->command == "end_cmd"; });
        if (mayEnd && !r->handler.empty()) out.push_back(line);
        showsBelow(r->children, line, out);
    }
}

std::vector<std::string> showsOf(Lab& lab, DeviceKind kind)
{
    std::vector<std::string> out;
    for (const TreeRow* r : commandTreeOf(lab).modeRows("#", kind))
        if (r->command == "show") showsBelow(r->children, "show", out);
    std::erase_if(out, [](const std::string& s) { return std::ranges::find(kSessionShows, s) != std::end(kSessionShows); });
    return out;
}

// The show with what moves by itself masked: uptimes, timers and clock times.
std::string masked(std::string text)
{
    static const std::regex patterns[] = {
        std::regex(R"(\d\d-\d\d-\d\d \d\d:\d\d:\d\d)"),
        std::regex(R"(\d+:\d\d:\d\d)"),
        std::regex(R"(Uptime in minutes:\r?\n[^\r\n]*)"),
        std::regex(R"(uptime is [^\r\n]*)"),
        std::regex(R"(\d+w\d+d|\d+d\d+h|\d\dh\d\dm)"),
        // A hardware address typing an address draws at random.
        std::regex(R"(02A0\.c914\.[a-f0-9]{4})"),
        // An ARP entry's hardware address: a lab file gives its interfaces
        // theirs, which no listing types back.
        std::regex(R"((Internet \S+ +\d+ +)[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4}\.[0-9A-Fa-f]{4})"),
    };
    for (const auto& p : patterns) text = std::regex_replace(text, p, p.mark_count() ? "$1<time>" : "<time>");
    return text;
}

std::string password(Lab& lab, const std::string& device)
{
    const auto set = [&](const char* variable) {
        const auto v = variableValue(lab, variable, device);
        return v && *v != "nill" && *v != "NA" ? *v : std::string();
    };
    return set("secret_password").empty() ? set("enable_password") : set("secret_password");
}

// The show as the device prints it, after the enable password the loaded lab
// gives the device (a secret typed back by its digest takes the same password).
std::string shown(TypedConsole& c, Lab& loaded, const std::string& device, const std::string& show)
{
    c.enablePassword = password(loaded, device);
    return masked(c.type(device, show + "\n"));
}

struct Device {
    std::string name;
    DeviceKind kind;
};

std::vector<Device> configuredDevices(Lab& lab)
{
    std::vector<Device> out;
    for (const auto& d : allDevices(lab))
        if (d.kind == DeviceKind::Router || d.kind == DeviceKind::Switch) out.push_back({d.name, *d.kind});
    return out;
}

// Every IPv4 and IPv6 address the listings of the loaded lab give an interface.
std::set<std::string> listedAddresses(const std::map<std::string, std::string>& listings)
{
    std::set<std::string> out;
    static const std::regex v4(R"(ip address (\d+\.\d+\.\d+\.\d+) )"), v6(R"(ipv6 address ([0-9A-Fa-f:]+)/)");
    for (const auto& [device, text] : listings)
        for (const auto* pattern : {&v4, &v6})
            for (std::sregex_iterator m(text.begin(), text.end(), *pattern), end; m != end; ++m) out.insert((*m)[1].str());
    return out;
}

// The shows that take a value, for each value the device's listing gives:
// each interface, each interface with an IPv6 address, each frame-relay DLCI.
std::vector<std::string> valueShowsOf(const std::string& listing)
{
    std::vector<std::string> out;
    std::set<std::string> dlcis;
    static const std::regex interface(R"(^interface (\S+))"), dlci(R"(frame-relay (?:map ip \S+|interface-dlci) (\d+))");
    std::istringstream lines(listing);
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::smatch m;
        if (std::regex_search(line, m, interface)) {
            current = m[1];
            out.push_back("show interfaces " + current);
        } else if (line.rfind(" ipv6 address ", 0) == 0 && !current.empty()) {
            out.push_back("show ipv6 interface " + current);
        }
        if (std::regex_search(line, m, dlci)) dlcis.insert(m[1]);
    }
    for (const auto& n : dlcis) out.push_back("show frame-relay pvc " + n);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// Types the listing at the device from the global configuration mode, a line
// at a time; a line the device refuses is kept, under the line that opened
// its section, to be typed again.
void typeListing(TypedConsole& c, const std::string& device, const std::string& listing,
                 std::vector<std::pair<std::string, std::string>>& refused)
{
    c.enablePassword.clear();
    c.type(device, "configure terminal\n");
    std::string section;
    std::istringstream lines(listing);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] != ' ' && line[0] != '!') section = line;
        const std::size_t from = c.console->text().size();
        c.console->typeText(line + "\n");
        // Between the echo of the line and the next prompt: the device's reply.
        std::vector<std::string> shownLines;
        std::istringstream added(c.console->text().substr(from));
        for (std::string l; std::getline(added, l);) shownLines.push_back(l);
        std::string reply;
        for (std::size_t n = 1; n + 1 < shownLines.size(); ++n) reply += shownLines[n];
        if (reply.find_first_not_of(" \r") == std::string::npos) continue;
        if (std::getenv("KESTRUN_RETYPED_ECHO")) std::cerr << device << " refused: " << line << " -> " << reply << "\n";
        refused.emplace_back(device, (line[0] == ' ' ? section + "\n" : std::string()) + line + "\n");
    }
    c.console->typeText("end\n");
}

class ShippedLabRetyped : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLabRetyped, EveryShowAndPingAgreesWithTheLoadedLab)
{
    const std::string lab = GetParam();
    TypedConsole loaded(lab), typed(lab);
    const auto devices = configuredDevices(*loaded.inst.lab);
    ASSERT_FALSE(devices.empty());

    std::map<std::string, std::string> listings;
    for (const auto& d : devices) listings[d.name] = engineOf(*loaded.inst.lab).services.deviceConfiguration(*loaded.inst.lab, d.name);

    // The same devices and cables with no configuration (each erased and
    // restarted), then each listing typed from the global configuration mode.
    for (const auto& d : devices) {
        eraseSavedRecord(*typed.inst.lab, d.name);
        ASSERT_EQ(reloadDevice(*typed.inst.lab, d.name), std::nullopt) << d.name;
    }
    // A console opened on the bare lab: none holds the loaded lab's passwords.
    typed.console = std::make_unique<ConsoleModel>(typed.inst);
    typed.console->startBanner();
    typed.console->typeText("\n");
    std::vector<std::pair<std::string, std::string>> refused;   // device and the lines to type again
    for (const auto& d : devices) typeListing(typed, d.name, listings[d.name], refused);
    // A line refused for what another device had not yet been given (a BGP
    // neighbour's AS) is typed again once every device has its listing.
    for (const auto& [device, lines] : refused) {
        typed.enablePassword = password(*loaded.inst.lab, device);
        const std::string reply = typed.type(device, "configure terminal\n" + lines + "end\n");
        if (std::getenv("KESTRUN_RETYPED_ECHO")) std::cerr << reply << "\n";
    }

    for (const auto& d : devices)
        for (const auto& show : showsOf(*loaded.inst.lab, d.kind)) {
            const std::string want = shown(loaded, *loaded.inst.lab, d.name, show), got = shown(typed, *loaded.inst.lab, d.name, show);
            EXPECT_EQ(got, want) << lab << ": " << d.name << " " << show;
        }

    for (const auto& d : devices)
        for (const auto& show : valueShowsOf(listings[d.name])) {
            const std::string want = shown(loaded, *loaded.inst.lab, d.name, show), got = shown(typed, *loaded.inst.lab, d.name, show);
            EXPECT_EQ(got, want) << lab << ": " << d.name << " " << show;
        }

    // The work stations keep their own rows: what they reach and how they say it.
    for (const auto& station : allDevices(*loaded.inst.lab)) {
        if (station.kind != DeviceKind::WorkStation) continue;
        for (const auto& address : listedAddresses(listings))
            for (const char* command : {"ping ", "traceroute "}) {
                const std::string want = masked(loaded.type(station.name, command + address + "\n")),
                                  got = masked(typed.type(station.name, command + address + "\n"));
                EXPECT_EQ(got, want) << lab << ": " << station.name << " " << command << address;
            }
    }

    for (const auto& d : devices) {
        if (d.kind != DeviceKind::Router) continue;
        for (const auto& address : listedAddresses(listings))
            EXPECT_EQ(typed.ping(d.name, address), loaded.ping(d.name, address))
                << lab << ": " << d.name << " ping " << address;
    }
}

// A device erased and restarted is bare: it lists no address, IPv4 or IPv6,
// and no interface it brought up.
TEST_P(ShippedLabRetyped, ARestartAfterAnEraseLeavesABareDevice)
{
    const std::string lab = GetParam();
    TypedConsole c(lab);
    for (const auto& d : configuredDevices(*c.inst.lab)) {
        const auto& listing = engineOf(*c.inst.lab).services.deviceConfiguration;
        eraseSavedRecord(*c.inst.lab, d.name);
        ASSERT_EQ(reloadDevice(*c.inst.lab, d.name), std::nullopt) << d.name;
        const std::string bare = listing(*c.inst.lab, d.name);
        for (const char* held : {" ip address ", " ipv6 address ", " no shutdown"})
            EXPECT_EQ(bare.find(held), std::string::npos) << lab << ": " << d.name << " keeps" << held << "\n" << bare;
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabRetyped, ::testing::ValuesIn(kShippedLabs), [](const auto& info) {
    std::string name = *info.param ? info.param : "default_lab";
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::test
