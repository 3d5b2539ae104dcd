// The default lab typed at the console in random states (protocols mixed on
// a router, static and default routes right and wrong, lists of each
// router's own in and out, a static translation, shut interfaces and switch
// ports, "no ip routing", a router on a stick with VLANs) and compared with the textbook forwarding model:
// every ping and traceroute from every device to every address, and every
// line of each router's "show ip route". KESTRUN_REFERENCE_SEED replays a
// seed; KESTRUN_SHOW_CONSOLE prints what was typed.
#include "TextbookLab.h"
#include "TypedConsole.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>

namespace kestrun::test {
namespace {

namespace textbook = reference::textbook;

using Console = TypedConsole;

// The routes of a "show ip route" text as "code network via next-hop" (a
// connected network "C network"), one per next hop.
std::multiset<std::string> shownRoutes(const std::string& text)
{
    std::multiset<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.size() < 2) continue;
        const std::string& code = w[0];
        if (code != "C" && code != "S" && code != "S*" && code != "R" && code != "D" && code != "O") continue;
        std::string network = w[1];
        if (const auto slash = network.find('/'); slash != std::string::npos) network = network.substr(0, slash);
        if (network.find_first_not_of("0123456789.") != std::string::npos) continue;
        if (code == "C") {
            out.insert("C " + network);
            continue;
        }
        for (std::size_t k = 2; k + 1 < w.size(); ++k)
            if (w[k] == "via") {
                std::string via = w[k + 1];
                if (!via.empty() && via.back() == ',') via.pop_back();
                out.insert(code + " " + network + " via " + via);
            }
    }
    return out;
}

std::multiset<std::string> modelRoutes(const std::vector<textbook::Route>& table)
{
    std::multiset<std::string> out;
    for (const auto& r : table) {
        if (r.code == "C") {
            out.insert("C " + textbook::dotted(r.network));
            continue;
        }
        for (auto hop : r.nextHops) out.insert(r.code + " " + textbook::dotted(r.network) + " via " + textbook::dotted(hop));
    }
    return out;
}

std::string joined(const std::multiset<std::string>& routes)
{
    std::string out;
    for (const auto& r : routes) out += "  " + r + "\n";
    return out;
}

unsigned baseSeed()
{
    const char* seed = std::getenv("KESTRUN_REFERENCE_SEED");
    return seed ? static_cast<unsigned>(std::strtoul(seed, nullptr, 10)) : 50001u;
}

// Disabled while the engine still searches for any path instead of
// forwarding by each router's table: it answers pings whose reply has no way
// back, lists and follows a worse route over a better one, resolves no
// recursive static route, marks nothing for a classful RIP or EIGRP network
// statement, lets a list of one router act on another, keeps an interface up
// whose far end is shut, and forwards after "no ip routing".
TEST(TextbookLab, PingTracerouteAndRoutesOfTheTypedDefaultLabAreTheTextbooks)
{
    const unsigned base = baseSeed();
    int cases = 0;
    for (unsigned n = 0; n < 60; ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        const textbook::DefaultLabState lab = textbook::randomDefaultLabState(rng);
        const textbook::Network model(lab.devices());
        Console c;
        for (const auto& [device, lines] : lab.typed()) c.type(device, lines);
        if (std::getenv("KESTRUN_SHOW_CONSOLE")) std::cerr << c.console->text();
        const std::string context = "seed " + std::to_string(seed) + "\n" + lab.describe();

        for (const char* router : {"R1", "R2", "R3"}) {
            const auto shown = shownRoutes(c.type(router, "show ip route\n"));
            const auto expected = modelRoutes(model.table(router));
            ++cases;
            ASSERT_EQ(joined(shown), joined(expected)) << router << "'s show ip route, " << context;
        }
        for (const char* source : {"R1", "R2", "R3", "WS1", "SW1"})
            for (const auto& target : lab.targets()) {
                if ((std::string(source) == "WS1" && target == lab.stationIp)
                    || (std::string(source) == "SW1" && target == lab.switchIp))
                    continue;
                const bool want = model.ping(source, textbook::parse(target));
                ++cases;
                ASSERT_EQ(c.ping(source, target), want) << "ping " << target << " from " << source << ", " << context;
                if ((cases & 3) == 0)
                    ASSERT_EQ(c.traced(source, target), want)
                        << "traceroute " << target << " from " << source << ", " << context;
            }
    }
    EXPECT_GE(cases, 2000);
}

} // namespace
} // namespace kestrun::test
