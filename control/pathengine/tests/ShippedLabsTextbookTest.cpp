// The shipped labs whose routing the textbook model covers, loaded as they
// ship, with a few random changes typed on top (an interface shut or brought
// up, readdressed in its subnet or into a new one, a network statement added
// or taken away, a static route added or removed, "no ip routing"), and
// compared with the textbook forwarding model built from the routers' own
// listings and the lab's cables: every ping from every router to every
// address listed, a traceroute now and then, and every line of each router's
// "show ip route".
// Each router's numbered access lists are modelled as listed.
// Left out: lab-nat and lab-nat-pool (pooled and overloaded translation),
// lab-frame (frame relay), lab-vlan (router on a stick behind switches) and
// the switch-only labs.
// KESTRUN_REFERENCE_SEED replays a seed; KESTRUN_SHOW_CONSOLE prints what was typed.
#include "TextbookLab.h"
#include "TextbookRoutes.h"
#include "TypedConsole.h"

#include "DeviceVariables.h"
#include "Devices.h"
#include "Lab.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <random>

namespace kestrun::test {
namespace {

namespace textbook = reference::textbook;

const char* const kModelledLabs[] = {"lab-ospf.con", "lab-acl.con"};

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

struct Cable {
    std::string device, port;  // the far end; "" when uncabled
};

struct ListedInterface {
    std::string name, ip, mask;
    bool shut = false;
    std::string encapsulation = "hdlc";
    int listIn = 0, listOut = 0;
};

// A router as its listing shows it.
struct Listed {
    std::string name;
    std::vector<ListedInterface> interfaces;
    textbook::Device device;  // protocols, statics and routing from the listing
};

class ShippedLab {
public:
    explicit ShippedLab(const std::string& file) : console(file)
    {
        for (const auto& d : allDevices(*console.inst.lab))
            if (d.kind == DeviceKind::Router) routers.push_back(d.name);
        Lab& lab = *console.inst.lab;
        auto rows = lab.db().query("SELECT d.dev_name, i.int_name, i.next_hop_devname, i.next_hop_intname FROM "
                                   + lab.routerInterfaceTable + " i JOIN " + lab.routerDeviceTable
                                   + " d ON i.ref = d.dev_no");
        for (; !rows.eof(); rows.moveNext())
            cables[{rows.text(0), rows.text(1)}] = {rows.text(2) == "UA" ? "" : rows.text(2), rows.text(3)};
        // Each router visited once in the lab's order, as a candidate starts.
        for (const auto& r : routers) type(r, "\n");
    }

    // Types the lines at the router's privileged prompt with its enable password.
    std::string type(const std::string& router, const std::string& lines)
    {
        const auto set = [&](const char* variable) {
            const auto v = variableValue(*console.inst.lab, variable, router);
            return v && *v != "nill" && *v != "NA" ? *v : std::string();
        };
        console.enablePassword = set("secret_password").empty() ? set("enable_password") : set("secret_password");
        return console.type(router, lines);
    }

    Listed listed(const std::string& router)
    {
        Listed out;
        out.name = router;
        out.device.name = router;
        const std::string listing = type(router, "show running-config\n");
        std::istringstream text(listing);
        std::string section;
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto w = wordsOf(line);
            if (w.empty()) continue;
            const bool inside = line[0] == ' ';
            if (!inside) section.clear();
            if (!inside && w[0] == "interface" && w.size() == 2) {
                section = "interface";
                out.interfaces.push_back({w[1], "", "", false, "hdlc", 0, 0});
            } else if (!inside && w[0] == "router" && w.size() >= 2) {
                section = w[1];
                if (w[1] == "eigrp") out.device.eigrpAs = std::stol(w[2]);
            } else if (!inside && w.size() == 5 && w[0] == "ip" && w[1] == "route") {
                out.device.statics.push_back({textbook::parse(w[2]), textbook::parse(w[3]), textbook::parse(w[4])});
            } else if (!inside && w.size() >= 4 && w[0] == "access-list") {
                const int number = std::stoi(w[1]);
                out.device.lists[number].push_back(
                    textbook::DefaultLabState::ruleOf(number, line.substr(line.find(w[2], line.find(w[1]) + w[1].size()))));
            } else if (!inside && w.size() == 3 && w[0] == "no" && w[1] == "ip" && w[2] == "routing") {
                out.device.routing = false;
            } else if (inside && section == "interface") {
                auto& i = out.interfaces.back();
                if (w.size() == 4 && w[0] == "ip" && w[1] == "address") {
                    i.ip = w[2];
                    i.mask = w[3];
                } else if (w.size() == 1 && w[0] == "shutdown") {
                    i.shut = true;
                } else if (w.size() == 2 && w[0] == "encapsulation") {
                    i.encapsulation = w[1];
                } else if (w.size() == 4 && w[0] == "ip" && w[1] == "access-group") {
                    (w[3] == "in" ? i.listIn : i.listOut) = std::stoi(w[2]);
                }
            } else if (inside && w[0] == "network") {
                const auto n = textbook::parse(w[1]);
                if (section == "rip") out.device.ripNetworks.insert(n & textbook::classfulMask(n));
                if (section == "eigrp") out.device.eigrpNetworks.insert(n & textbook::classfulMask(n));
                if (section == "ospf" && w.size() == 5) out.device.ospfNetworks.push_back({n, textbook::parse(w[2]), std::stoi(w[4])});
            } else if (inside && w[0] == "redistribute" && w.size() >= 2) {
                out.device.redistributes[section].insert(w[1]);
            }
        }
        return out;
    }

    // The textbook's devices: each router from its listing, a line up when
    // neither end is shut and a router at the far end agrees on the
    // encapsulation; an Ethernet cabled to a switch or station is up while
    // it is not shut.
    std::vector<textbook::Device> devices()
    {
        std::map<std::string, Listed> all;
        for (const auto& r : routers) all[r] = listed(r);
        auto find = [&](const std::string& device, const std::string& port) -> const ListedInterface* {
            const auto d = all.find(device);
            if (d == all.end()) return nullptr;
            for (const auto& i : d->second.interfaces)
                if (i.name == port) return &i;
            return nullptr;
        };
        std::vector<textbook::Device> out;
        for (const auto& r : routers) {
            textbook::Device d = all[r].device;
            for (const auto& li : all[r].interfaces) {
                textbook::Interface i;
                i.name = li.name;
                i.listIn = li.listIn;
                i.listOut = li.listOut;
                if (!li.ip.empty()) {
                    i.ip = textbook::parse(li.ip);
                    i.mask = textbook::parse(li.mask);
                }
                const auto cable = cables.find({r, li.name});
                const Cable far = cable == cables.end() ? Cable{} : cable->second;
                if (li.name.rfind("Loopback", 0) == 0) {
                    i.up = !li.shut;
                    i.segment = r + " " + li.name;
                } else if (far.device.empty()) {
                    i.up = false;
                } else if (const ListedInterface* other = find(far.device, far.port)) {
                    i.up = !li.shut && !other->shut && other->encapsulation == li.encapsulation;
                    i.segment = std::min(r + " " + li.name, far.device + " " + far.port) + " - "
                                + std::max(r + " " + li.name, far.device + " " + far.port);
                } else {
                    i.up = !li.shut;
                    i.segment = r + " " + li.name;
                }
                d.interfaces.push_back(i);
            }
            out.push_back(d);
        }
        return out;
    }

    TypedConsole console;
    std::vector<std::string> routers;
    std::map<std::pair<std::string, std::string>, Cable> cables;
};

// A few random changes typed on the lab's routers, from their privileged
// prompts; the lines are returned to describe the case.
std::string typeChanges(ShippedLab& lab, std::mt19937& rng)
{
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    std::string described;
    const int changes = 1 + static_cast<int>(pick(3));
    for (int n = 0; n < changes; ++n) {
        const std::string router = lab.routers[pick(lab.routers.size())];
        const Listed now = lab.listed(router);
        std::vector<ListedInterface> addressed;
        for (const auto& i : now.interfaces)
            if (!i.ip.empty()) addressed.push_back(i);
        std::string lines = "configure terminal\n";
        const std::string fresh = "10." + std::to_string(100 + pick(50)) + "." + std::to_string(pick(4)) + ".";
        switch (pick(7)) {
        case 0: {  // shut or bring up an interface
            const auto& i = now.interfaces[pick(now.interfaces.size())];
            lines += "interface " + i.name + "\n" + (i.shut ? "no shutdown" : "shutdown") + "\nexit\n";
            break;
        }
        case 1: {  // another address in the same subnet
            if (addressed.empty()) break;
            const auto& i = addressed[pick(addressed.size())];
            const auto mask = textbook::parse(i.mask), ip = textbook::parse(i.ip);
            const auto hosts = ~mask - 1;
            if (hosts < 2) break;
            const auto moved = (ip & mask) | (1 + static_cast<textbook::Address>(pick(hosts)));
            // An address another router holds is a conflict, not a move.
            bool taken = false;
            for (const auto& other : lab.routers)
                for (const auto& held : lab.listed(other).interfaces)
                    taken = taken || (other != router && !held.ip.empty() && textbook::parse(held.ip) == moved);
            if (taken) break;
            lines += "interface " + i.name + "\nip address " + textbook::dotted(moved) + " " + i.mask + "\nexit\n";
            break;
        }
        case 2: {  // a new subnet
            const auto& i = now.interfaces[pick(now.interfaces.size())];
            lines += "interface " + i.name + "\nip address " + fresh + "1 255.255.255.0\nexit\n";
            break;
        }
        case 3: {  // a network statement more
            if (!addressed.empty() && pick(2) == 0) {
                const auto& i = addressed[pick(addressed.size())];
                lines += "router ospf 1\nnetwork " + i.ip + " 0.0.0.0 area 0\nexit\n";
            } else {
                lines += "router ospf 1\nnetwork " + fresh + "0 0.0.0.255 area 0\nexit\n";
            }
            break;
        }
        case 4: {  // a network statement less
            if (now.device.ospfNetworks.empty()) break;
            const auto& o = now.device.ospfNetworks[pick(now.device.ospfNetworks.size())];
            lines += "router ospf 1\nno network " + textbook::dotted(o.network) + " " + textbook::dotted(o.wildcard)
                     + " area " + std::to_string(o.area) + "\nexit\n";
            break;
        }
        case 5: {  // a static route, to a neighbour's address or a new one; or one taken away
            if (!now.device.statics.empty() && pick(2) == 0) {
                const auto& s = now.device.statics[pick(now.device.statics.size())];
                lines += "no ip route " + textbook::dotted(s.network) + " " + textbook::dotted(s.mask) + " "
                         + textbook::dotted(s.nextHop) + "\n";
                break;
            }
            std::vector<std::string> hops{fresh + "2"};
            for (const auto& [end, far] : lab.cables)
                if (end.first == router && !far.device.empty())
                    for (const auto& i : lab.listed(far.device).interfaces)
                        if (i.name == far.port && !i.ip.empty()) hops.push_back(i.ip);
            const std::string network = pick(3) == 0 ? "0.0.0.0 0.0.0.0" : "10.77." + std::to_string(pick(3)) + ".0 255.255.255.0";
            lines += "ip route " + network + " " + hops[pick(hops.size())] + "\n";
            break;
        }
        default:
            lines += "no ip routing\n";
        }
        lines += "end\n";
        lab.type(router, lines);
        described += "--- " + router + "\n" + lines;
    }
    return described;
}

// The seeds a run draws: runs of 10 from several bases (186 once found a
// fault), or one from KESTRUN_REFERENCE_SEED.
std::vector<unsigned> seeds()
{
    if (const char* seed = std::getenv("KESTRUN_REFERENCE_SEED")) return {static_cast<unsigned>(std::strtoul(seed, nullptr, 10))};
    std::vector<unsigned> out;
    for (const unsigned base : {1u, 186u, 500u, 2000u})
        for (unsigned n = 0; n < 10; ++n) out.push_back(base + n);
    return out;
}

class ShippedLabTextbook : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLabTextbook, PingTracerouteAndRoutesAfterRandomChangesAreTheTextbooks)
{
    int cases = 0;
    for (const unsigned seed : seeds()) {
        std::mt19937 rng(seed);
        ShippedLab lab(GetParam());
        const std::string context = std::string(GetParam()) + " seed " + std::to_string(seed) + "\n" + typeChanges(lab, rng);
        if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << lab.console.console->text();
        textbook::Network model(lab.devices());

        std::vector<std::string> targets{"10.9.9.9"};
        for (const auto& d : model.devices())
            for (const auto& i : d.interfaces)
                if (i.addressed()) targets.push_back(textbook::dotted(i.ip));
        for (const auto& router : lab.routers) {
            const auto shown = textbook::shownRoutes(lab.type(router, "show ip route\n"));
            textbook::keepListedNextHops(model, router, shown);
            ++cases;
            ASSERT_EQ(textbook::joined(shown), textbook::joined(textbook::modelRoutes(model.table(router))))
                << router << "'s show ip route, " << context;
        }
        for (const auto& router : lab.routers)
            for (const auto& target : targets) {
                const bool want = model.ping(router, textbook::parse(target));
                ++cases;
                ASSERT_EQ(lab.console.ping(router, target), want) << "ping " << target << " from " << router << ", " << context;
                if ((cases & 3) == 0)
                    ASSERT_EQ(lab.console.traced(router, target), want)
                        << "traceroute " << target << " from " << router << ", " << context;
            }
    }
    if (!std::getenv("KESTRUN_REFERENCE_SEED")) EXPECT_GE(cases, 300);
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabTextbook, ::testing::ValuesIn(kModelledLabs), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::test
