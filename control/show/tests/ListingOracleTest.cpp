// Random configurations of the default lab and every shipped lab: random
// lines typed on random routers and switches. For each accepted line that has
// a "no" form, the line changes the device's listing and its "no" form takes
// it out again; switches make VLANs and change their VTP mode; each device's
// listing typed back onto it after an erase and a reload gives the same
// listings, interface shows and VLAN tables; and each
// device reloaded alone comes back with
// what was saved on it or, with nothing saved, the lab's own configuration,
// while every other device keeps its listing and every row of the reloaded
// device is as saved. The lines include settings without a "no" form.
// KESTRUN_LISTING_SEED replays one seed ("731202") or walks a range of them
// ("731200-731249"); a failure names its lab and seed.
#include "ShowFixture.h"
#include "DeviceVariables.h"
#include "DeviceRecord.h"
#include "Devices.h"
#include "../RunningConfig.h"

#include "text/Text.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <random>
#include <regex>
#include <string>
#include <vector>

namespace kestrun::show {
namespace {

// Seeds that once showed a fault in one lab, walked there besides the common ones.
const std::map<std::string, std::vector<unsigned>> kSeedsOfALab = {
    {"lab-vtp.con", {731202}}, {"lab-vlan.con", {731404}}, {"lab-frame.exp", {732616}}};

// The seeds KESTRUN_LISTING_SEED gives: one number, or "first-last".
std::vector<unsigned> seedsGiven(const std::string& text)
{
    const std::size_t dash = text.find('-');
    const unsigned first = static_cast<unsigned>(std::stoul(text.substr(0, dash)));
    const unsigned last = dash == std::string::npos ? first : static_cast<unsigned>(std::stoul(text.substr(dash + 1)));
    std::vector<unsigned> seeds;
    for (unsigned seed = first; seed <= last; ++seed) seeds.push_back(seed);
    return seeds;
}

const char* const kLabs[] = {"",           "lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                             "lab-vlan.con", "lab-vtp.con", "lab-frame.exp",    "lab-stp.exp"};

// One random line: what it sets, and its "no" form ("" when it has none),
// both typed from the global configuration mode.
struct RandomLine {
    std::string set;
    std::string unset;
    std::string listed;   // a text the listing holds after the line
    std::string section;  // the interface whose section holds it, "" for the whole listing
};

// The part of a listing the line belongs to: its interface's section, or all of it.
std::string scope(const std::string& listing, const std::string& section)
{
    if (section.empty()) return listing;
    const std::size_t at = listing.find("interface " + section + "\r\n");
    if (at == std::string::npos) return {};
    return listing.substr(at, listing.find("\r\n!", at) - at);
}

// The interfaces a text names in its order: the words after "interface" at
// the start of a listing's lines, or the first word of a brief's rows.
std::vector<std::string> interfaceOrder(const std::string& text, bool listing)
{
    std::vector<std::string> names;
    for (const auto& row : platform::text::split(text, '\n')) {
        const std::string line = row.ends_with('\r') ? row.substr(0, row.size() - 1) : row;
        if (listing && !line.starts_with("interface ")) continue;
        const std::size_t from = listing ? std::string("interface ").size() : 0;
        const std::string name = line.substr(from, line.find(' ', from) - from);
        if (!name.empty() && name != "Interface") names.push_back(name);
    }
    return names;
}

// The names of `order` that `other` holds too, in the order of `order`.
std::vector<std::string> sharedWith(const std::vector<std::string>& order, const std::vector<std::string>& other)
{
    std::vector<std::string> shared;
    for (const auto& name : order)
        if (std::find(other.begin(), other.end(), name) != other.end()) shared.push_back(name);
    return shared;
}

class ListingOracle : public ConfiguredShowEngine, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ConfiguredShowEngine::SetUp();
        engine().services.labConfiguration = labConfiguration;
    }

    static void loadLab(const std::string& file)
    {
        freshLab();
        if (file.ends_with(".exp")) loadExpLab(state(), state(), QUILLOR_APP_DIR, file);
        else if (!file.empty()) loadConLab(state(), state(), QUILLOR_APP_DIR, file);
    }

    // The routers and switches of the lab in force.
    // The routers and switches, in table order.
    static std::vector<std::pair<std::string, DeviceKind>> devices()
    {
        std::vector<std::pair<std::string, DeviceKind>> out;
        for (const DeviceRow& device : allDevices(state()))
            if (device.kind == DeviceKind::Router || device.kind == DeviceKind::Switch) out.emplace_back(device.name, *device.kind);
        return out;
    }

    static std::vector<std::string> routerInterfaces(const std::string& device)
    {
        std::vector<std::string> names;
        for (const auto& row : interfaceDetails(state(), device)) names.push_back(row.name);
        return names;
    }

    static RandomLine randomLine(std::mt19937& random, const std::string& device, DeviceKind kind, int serial)
    {
        auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        const std::string word = "w" + std::to_string(serial);
        if (kind == DeviceKind::Switch) {
            const std::string portName = "FastEthernet0/" + std::to_string(1 + pick(12));
            const std::string port = "interface " + portName + "\r\n";
            switch (pick(15)) {
            // Settings without a "no" form.
            case 10: {
                const std::string vtp = pick(2) ? "vtp domain D" + std::to_string(serial) : "vtp password P" + std::to_string(serial);
                return {vtp, "", vtp.substr(vtp.find(' ', 4) + 1)};
            }
            case 11: return {port + " speed 10\r\n duplex full", "", " speed 10", portName};
            case 12: {
                const std::string cost = " spanning-tree cost " + std::to_string(30 + serial);
                return {port + cost + "\r\n spanning-tree port-priority 64", "", cost, portName};
            }
            case 13: {
                const std::string access = " switchport access vlan " + std::string(pick(2) ? "10" : "20");
                return {port + access, "", access, portName};
            }
            // A trunk, which brings a VTP client the VLANs of its domain
            // (the labs' clients: lab-vlan and lab-vtp SW2).
            case 14: return {port + " switchport mode trunk", "", " switchport mode trunk", portName};
            case 8: {
                const std::string sticky = " switchport port-security mac-address sticky 0210.7a60." + std::to_string(1000 + serial);
                return {port + sticky, port + " no" + sticky, sticky, portName};
            }
            case 9: return {"no ip domain-lookup", "ip domain-lookup", "no ip domain-lookup"};
            case 0: return {"enable secret " + word, "no enable secret", "enable secret 5 "};
            case 1: return {port + " description " + word, port + " no description", " description " + word, portName};
            case 2: return {"line con 0\r\n password " + word, "line con 0\r\n no password", " password " + word};
            case 3: return {"banner motd #" + word + "#", "no banner motd", "banner motd #" + word + "#"};
            case 4: {
                // VLAN 1, or another VLAN whether the switch holds it or not: each has its own settings.
                const std::string vlan = std::to_string(std::array{1, 10, 20, 99}[static_cast<std::size_t>(pick(4))]);
                const std::string priority = "spanning-tree vlan " + vlan + " priority " + std::to_string(4096 * (1 + pick(7)));
                return {priority, "no spanning-tree vlan " + vlan, priority};
            }
            case 5: {
                // The "no" form resets all of the port's port security: a port
                // without any shows it taking out exactly the line.
                const std::string maximum = " switchport port-security maximum " + std::to_string(2 + pick(8));
                if (scope(deviceConfiguration(state(), device), portName).find("port-security") != std::string::npos)
                    return {port + " shutdown", "", " shutdown", portName};
                return {port + maximum, port + " no switchport port-security", maximum, portName};
            }
            case 6: {
                const std::string entry = "mac-address-table static 0210.7a60." + std::to_string(1000 + serial)
                                          + " vlan 1 interface fastethernet 0/" + std::to_string(1 + pick(12));
                return {entry, "", entry};
            }
            default: return {port + " shutdown", "", " shutdown", portName};
            }
        }
        const auto interfaces = routerInterfaces(device);
        const std::string name = interfaces.empty() ? "Serial0" : interfaces[static_cast<std::size_t>(pick(static_cast<int>(interfaces.size())))];
        const std::string enter = "interface " + name + "\r\n";
        const std::string hop = "10." + std::to_string(200 + pick(50)) + "." + std::to_string(pick(250)) + ".1";
        const std::string net = std::to_string(1 + serial) + "." + std::to_string(pick(250));
        switch (pick(40)) {
        // Settings without a "no" form.
        case 34: {
            const std::string banner = std::string(pick(2) ? "banner exec #" : "banner login #") + word + "#";
            return {banner, "", banner};
        }
        case 35: return {enter + " encapsulation ppp", "", " encapsulation ppp", name};
        case 36: {
            const std::string dlci = " frame-relay interface-dlci " + std::to_string(100 + serial);
            return {enter + " encapsulation frame-relay\r\n frame-relay lmi-type ansi\r\n" + dlci, "",
                    " frame-relay lmi-type ansi", name};
        }
        case 37: {
            // One pool a router holds: another one replaces it.
            const std::string network = "192.168." + std::to_string(100 + serial);
            const std::string pool = "ip dhcp pool P" + std::to_string(pick(2));
            return {"service dhcp\r\n" + pool + "\r\n network " + network + ".0 255.255.255.0\r\n default-router "
                        + network + ".1",
                    "", pool};
        }
        case 38: {
            // A dialer string and a dialer map, each its own setting.
            const std::string dialer = pick(2) ? " dialer string 55" + std::to_string(serial)
                                               : " dialer map ip " + hop + " 55" + std::to_string(serial);
            return {enter + " encapsulation ppp\r\n" + dialer, "", dialer, name};
        }
        case 39: {
            // A typed BGP network stays as typed when the interface it named
            // takes another address.
            const std::string network = " network 10." + net + ".0 mask 255.255.255.0";
            return {"router bgp 100\r\n" + network + "\r\n" + enter + " ip address 10." + net + ".1 255.255.255.0\r\n"
                        + enter + " ip address 10." + std::to_string(1 + serial) + "." + std::to_string(250 - pick(5))
                        + ".1 255.255.255.0",
                    "", network};
        }
        case 30: case 31: {
            // A RIPng process of two, its timers or path count its own.
            const std::string process = "ipv6 router rip R" + std::to_string(pick(2));
            const bool timers = pick(2);
            const std::string setting = timers ? " timers " + std::to_string(5 + serial) + " 30 30 60"
                                               : " maximum-paths " + std::to_string(1 + pick(4));
            // The timers are the process's first line.
            return {"ipv6 unicast-routing\r\n" + process + "\r\n" + setting + "\r\n" + process, "",
                    timers ? process + "\r\n" + setting : setting};
        }
        case 32: {
            // The router ID of the OSPFv3 or EIGRP process, typed before or
            // after an interface runs it; the process itself typed again.
            const std::string process = pick(2) ? "ipv6 router ospf 1" : "ipv6 router eigrp 10";
            const std::string id = " router-id 10.0.0." + std::to_string(1 + serial);
            return {"ipv6 unicast-routing\r\n" + process + "\r\n" + id + "\r\n" + process, "", process + "\r\n" + id};
        }
        case 33: {
            const std::string process = pick(2) ? " ipv6 ospf 1 area 0" : " ipv6 eigrp 10";
            return {"ipv6 unicast-routing\r\n" + enter + process, "", process, name};
        }
        case 22: {
            // A process the lab or a line gave the router, taken out whole.
            const char* processes[] = {"no router ospf 1", "no router rip", "no router eigrp 10", "no router bgp 100"};
            return {processes[pick(4)], "", ""};
        }
        case 23: {
            const std::string mapping = "ip nat outside source static 200.2." + net + " 192.168.9." + std::to_string(serial);
            return {mapping, "no " + mapping, mapping};
        }
        case 24: return {"ip default-gateway 10." + net + ".1", "no ip default-gateway", "ip default-gateway 10." + net + ".1"};
        case 25: return {"no ip routing", "ip routing", "no ip routing"};
        case 26: return {"banner motd $" + word + "#^%$", "no banner motd", word + "#^%"};
        case 27: {
            const std::string group = " neighbor P" + std::to_string(serial);
            return {"router bgp 100\r\n" + group + " peer-group\r\n" + group + " remote-as 200\r\n" + group + " password pw",
                    "", group + " remote-as 200\r\n" + group + " password pw"};
        }
        case 28: {
            // A subinterface, then maybe an address on its main interface.
            const std::string sub = "interface " + name + "." + std::to_string(1 + pick(3))
                                    + (name.starts_with("Serial") ? " point-to-point" : "");
            return {sub + "\r\n ip address 10." + net + ".1 255.255.255.0\r\n description " + word, "",
                    " description " + word};
        }
        case 29: {
            // An address for an interface, whether it has one or not: what
            // other routers typed against the old one (a BGP neighbour)
            // stays as typed and types back.
            const std::string address = " ip address 10." + net + ".1 255.255.255.0";
            return {enter + address, "", address, name};
        }
        case 13: case 14: {
            // An access group, numbered or named, its list held or not, on an
            // interface that applies none yet. A router applies its named
            // groups on one interface: a named one only while it has none.
            const std::string listing = deviceConfiguration(state(), device);
            const bool named = pick(2) == 0;
            const std::string group = " ip access-group "
                                      + (named ? "G" + std::to_string(pick(3)) : std::to_string(1 + pick(199)))
                                      + (pick(2) ? " in" : " out");
            if (scope(listing, name).find(" ip access-group ") != std::string::npos
                || (named && std::regex_search(listing, std::regex(" ip access-group [A-Za-z]"))))
                return {enter + " description " + word, enter + " no description", " description " + word, name};
            return {enter + group, enter + " no" + group, group, name};
        }
        case 15: {
            const std::string list = std::string("dialer-list 1 protocol ip ") + (pick(2) ? "permit" : "deny");
            return {list, "no dialer-list 1", list};
        }
        case 16: return {"no ip domain-lookup", "ip domain-lookup", "no ip domain-lookup"};
        case 17: {
            // A redistribution under one of the processes, with a metric.
            const std::string metric = std::to_string(1 + pick(15));
            const std::string forms[][3] = {
                {"router rip", "redistribute static metric " + metric, "no redistribute static"},
                {"router eigrp 10", "redistribute rip metric " + metric + " 2000 255 1 1500", "no redistribute rip"},
                {"router ospf 1", "redistribute eigrp 10 metric " + metric + " subnets", "no redistribute eigrp 10"},
                // A second EIGRP process holds its own lines.
                {"router eigrp 20", "redistribute ospf 1 metric " + metric + " 2000 255 1 1500", "no redistribute ospf 1"},
            };
            const auto& form = forms[pick(4)];
            return {form[0] + "\r\n " + form[1], form[0] + "\r\n " + form[2], " " + form[1]};
        }
        case 18: {
            const std::string process = pick(2) ? "router rip" : "router ospf 1";
            const std::string metric = " default-metric " + std::to_string(1 + pick(15));
            return {process + "\r\n" + metric, process + "\r\n no default-metric", metric};
        }
        case 21: {
            // A network of one of two EIGRP processes, each its own.
            const std::string as = pick(2) ? "10" : "20";
            const std::string network = " network 172." + as + ".0.0";
            return {"router eigrp " + as + "\r\n" + network, "router eigrp " + as + "\r\n no" + network, network};
        }
        case 19: {
            // The stub type of an area, whether or not an interface is in it.
            const std::string area = " area " + std::to_string(1 + pick(3)) + " stub";
            return {"router ospf 1\r\n" + area + (pick(2) ? " no-summary" : ""), "router ospf 1\r\n no" + area, area};
        }
        case 20: {
            // A BGP process with or without networks of its own.
            if (pick(2)) {
                const std::string group = " neighbor G" + std::to_string(serial) + " peer-group";
                return {"router bgp 100\r\n" + group, "router bgp 100\r\n no" + group, group};
            }
            const std::string preference = " bgp default local-preference " + std::to_string(101 + serial);
            return {"router bgp 100\r\n" + preference, "router bgp 100\r\n no bgp default local-preference", preference};
        }
        case 12: {
            // The router holds a virtual link whether or not its far end answers.
            const std::string link = " area " + std::to_string(1 + pick(3)) + " virtual-link " + hop;
            return {"router ospf 1\r\n" + link, "", link};
        }
        case 11: {
            // A weight for a neighbour the router's BGP process already has.
            const std::string listing = deviceConfiguration(state(), device);
            const std::size_t process = listing.find("router bgp ");
            const std::size_t neighbour = listing.find(" remote-as ", process);
            if (process == std::string::npos || neighbour == std::string::npos)
                return {enter + " description " + word, enter + " no description", " description " + word, name};
            const std::string head = listing.substr(process, listing.find("\r\n", process) - process);
            const std::size_t address = listing.rfind("neighbor ", neighbour) + 9;
            const std::string weight = " neighbor " + listing.substr(address, neighbour - address) + " weight "
                                       + std::to_string(1 + serial);
            return {head + "\r\n" + weight, "", weight};
        }
        case 8: return {"banner motd #" + word + "#", "", "banner motd #" + word + "#"};
        case 9: {
            const std::string entry = "route-map M" + std::to_string(pick(3)) + (pick(2) ? " permit " : " deny ")
                                      + std::to_string(10 * (1 + pick(5)));
            return {entry + "\r\n set metric " + std::to_string(serial), "", entry};
        }
        case 10: return {"ipv6 unicast-routing\r\n" + enter + " ipv6 rip R" + std::to_string(pick(2)) + " enable", "",
                         "ipv6 unicast-routing"};
        case 0: return {"enable secret " + word, "no enable secret", "enable secret 5 "};
        case 1: return {"enable password " + word, "no enable password", "enable password " + word};
        case 2: return {enter + " description " + word, enter + " no description", " description " + word, name};
        case 3: return {enter + " bandwidth " + std::to_string(64 + serial), enter + " no bandwidth",
                        " bandwidth " + std::to_string(64 + serial), name};
        case 4: return {"line vty 0 4\r\n password " + word, "line vty 0 4\r\n no password", " password " + word};
        case 5: {
            const std::string route = "ip route 172." + std::to_string(16 + pick(16)) + "." + std::to_string(serial % 250)
                                      + ".0 255.255.255.0 " + hop;
            return {route, "no " + route, route};
        }
        case 6: return {enter + (pick(2) ? " shutdown" : " no shutdown"), "", "interface " + name};
        default: {
            const std::string list = "access-list " + std::to_string(60 + pick(30)) + " permit host " + hop;
            return {list, "", list};
        }
        }
    }

    static std::map<std::string, std::string> listings()
    {
        std::map<std::string, std::string> out;
        for (const auto& [device, kind] : devices()) out[device] = deviceConfiguration(state(), device);
        return out;
    }

    // What the interface shows print on each router, and the VLAN table on
    // each switch.
    static std::map<std::string, std::string> interfaceShows()
    {
        std::map<std::string, std::string> out;
        for (const auto& [device, kind] : devices()) {
            useDevice(device, kind);
            out[device] = type(kind == DeviceKind::Router ? "show ip interface brief" : "show vlan").output;
        }
        return out;
    }

    // A record without the far ends' addresses and without the rows' places,
    // which another device may have taken meanwhile (its rows then go last).
    static DeviceRecord withoutNextHops(DeviceRecord record)
    {
        for (auto& table : record.tables)
            for (auto& row : table.rows) row.rowid = 0;
        for (auto& table : record.tables)
            for (std::size_t c = 0; c < table.columns.size(); ++c)
                if (table.columns[c] == "next_hopip" || table.columns[c] == "next_hopmask")
                    for (auto& row : table.rows) row.values[c] = nullptr;
        return record;
    }

    static bool accepted(const std::string& device, const std::string& lines)
    {
        return typeConfiguration(state(), device, "!\r\n" + lines).empty();
    }
};

TEST_P(ListingOracle, ListingsTypeBackAndSurviveTheReload)
{
    const std::string lab = GetParam();
    std::vector<unsigned> seeds = {1, 2, 3, 4, 5, 6};
    if (const auto known = kSeedsOfALab.find(lab); known != kSeedsOfALab.end())
        seeds.insert(seeds.end(), known->second.begin(), known->second.end());
    if (const char* replay = std::getenv("KESTRUN_LISTING_SEED")) seeds = seedsGiven(replay);
    for (const unsigned seed : seeds) {
        SCOPED_TRACE("lab \"" + lab + "\", seed " + std::to_string(seed) + " (KESTRUN_LISTING_SEED)");
        std::mt19937 random(seed);
        loadLab(lab);
        const auto all = devices();
        ASSERT_FALSE(all.empty());
        for (int serial = 0; serial < 12; ++serial) {
            const auto& [device, kind] = all[random() % all.size()];
            const RandomLine line = randomLine(random, device, kind, serial);
            const std::string before = scope(deviceConfiguration(state(), device), line.section);
            if (!accepted(device, line.set)) continue;
            const std::string with = scope(deviceConfiguration(state(), device), line.section);
            EXPECT_NE(with.find(line.listed), std::string::npos) << device << ": " << line.set << "\n" << with;
            if (line.unset.empty()) continue;
            // A line that sets what the device already holds changes nothing.
            if (before.find(line.listed) == std::string::npos) EXPECT_NE(with, before) << device << ": " << line.set;
            EXPECT_TRUE(accepted(device, line.unset)) << device << ": " << line.unset;
            // The "no" form takes out the line; what it replaced stays out too.
            const std::string after = scope(deviceConfiguration(state(), device), line.section);
            if (before.find(line.listed.substr(0, line.listed.rfind(' ') + 1)) == std::string::npos)
                EXPECT_EQ(after, before) << device << ": " << line.unset;
            else
                EXPECT_EQ(after.find(line.listed), std::string::npos) << device << ": " << line.unset;
            if (random() % 2) EXPECT_TRUE(accepted(device, line.set)) << device << ": " << line.set;
        }

        // Some switches make a VLAN of their own (a client is refused it)
        // and give it a port, some change their VTP mode, and save: the
        // VLAN database an erase keeps is the saved one.
        for (const auto& [device, kind] : devices()) {
            if (kind != DeviceKind::Switch || random() % 2) continue;
            const std::string vlan = std::to_string(40 + random() % 50);
            useDevice(device, kind);
            type("vlan database");
            type("vlan " + vlan + " name V" + vlan);
            if (random() % 2) type(std::array{"vtp client", "vtp server", "vtp transparent"}[random() % 3]);
            useDevice(device, kind);   // back at "#", as "exit" takes the console
            accepted(device, "interface FastEthernet0/" + std::to_string(1 + random() % 12) + "\r\n switchport access vlan " + vlan);
            type("copy running-config startup-config");
        }

        // (a) Each device, saved or not, erased and restarted (its
        // configuration gone, a switch's VLAN database as saved), then its
        // listing typed back onto it: every line is taken, and every listing
        // and interface show is as it was.
        const auto listed = listings();
        const auto shows = interfaceShows();
        // The brief lists a router's interfaces in the listing's order.
        for (const auto& [device, kind] : devices()) {
            if (kind != DeviceKind::Router) continue;
            const auto listedOrder = interfaceOrder(listed.at(device), true);
            const auto briefOrder = interfaceOrder(shows.at(device), false);
            EXPECT_EQ(sharedWith(briefOrder, listedOrder), sharedWith(listedOrder, briefOrder)) << device;
        }
        for (const auto& [device, kind] : devices()) {
            useDevice(device, kind);
            if (random() % 2) type("copy running-config startup-config");
            type("write erase");
            ASSERT_EQ(reloadDevice(state(), device), std::nullopt) << device;
            EXPECT_EQ(typeConfiguration(state(), device, listed.at(device)), std::vector<std::string>{}) << device;
        }
        EXPECT_EQ(listings(), listed);
        EXPECT_EQ(interfaceShows(), shows);

        // (c) On a fresh copy of the lab, some devices changed and saved,
        // more typed after the save; each device reloaded in turn comes back
        // with what was saved on it, or with the lab's own configuration, and
        // no other device changes.
        loadLab(lab);
        std::map<std::string, std::string> startup = listings();
        std::map<std::string, DeviceRecord> records;
        for (const auto& [device, kind] : devices()) records[device] = withoutNextHops(takeRecord(state(), device));
        for (int serial = 20; serial < 32; ++serial) {
            const auto& [device, kind] = all[random() % all.size()];
            if (!accepted(device, randomLine(random, device, kind, serial).set)) continue;
            useDevice(device, kind);
            type("copy running-config startup-config");
            startup[device] = deviceConfiguration(state(), device);
            EXPECT_EQ(savedText(state(), device), "Current Configuration: 500 bytes\r\n" + startup[device]);
            records[device] = withoutNextHops(takeRecord(state(), device));
        }
        for (int serial = 40; serial < 44; ++serial) {
            const auto& [device, kind] = all[random() % all.size()];
            accepted(device, randomLine(random, device, kind, serial).set);
        }
        for (const auto& [device, kind] : devices()) {
            auto others = listings();
            reloadDevice(state(), device);
            auto now = listings();
            EXPECT_EQ(now[device], startup[device]) << device;
            // Every row and cell as saved, but for the far ends' addresses
            // the device names as its next hops, which follow the far ends.
            EXPECT_TRUE(withoutNextHops(takeRecord(state(), device)) == records[device]) << device;
            now.erase(device);
            others.erase(device);
            EXPECT_EQ(now, others) << "reloading " << device;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Each, ListingOracle, ::testing::ValuesIn(kLabs), [](const auto& info) {
    std::string name = *info.param ? info.param : "default_lab";
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::show
