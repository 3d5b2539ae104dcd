// The default lab's chain typed at the console with IPv6 in random states
// (unicast routing on or off, addresses left out, shut interfaces, RIPng,
// OSPFv3 in areas with and without the backbone and with virtual links, and
// EIGRP for IPv6 typed in either order, mixed with agreeing and disagreeing
// ends) and
// compared with the textbook IPv6 model: every "ping ipv6" from each router
// to every address, and every route of each router's "show ipv6 route".
// KESTRUN_REFERENCE_SEED replays a seed.
#include "TextbookIpv6.h"
#include "TypedConsole.h"
#include "testing/CaseShare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace kestrun::test {
namespace {

namespace textbook6 = reference::textbook6;

// The routes of a "show ipv6 route" text as "code prefix via next-hop exit"
// (a connected prefix "C prefix exit"); the local and fixed routes are left out.
std::multiset<std::string> shownRoutes(const std::string& text)
{
    std::multiset<std::string> out;
    std::istringstream lines(text);
    std::string code, prefix;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.size() >= 3 && (w[0] == "C" || w[0] == "R" || w[0] == "O" || w[0] == "OI" || w[0] == "D")) {
            code = w[0];
            prefix = w[1].substr(0, w[1].find("::/"));
        } else if (w.size() == 3 && w[0] == "via" && !code.empty()) {
            std::string via = w[1];
            if (!via.empty() && via.back() == ',') via.pop_back();
            out.insert(code == "C" ? "C " + prefix + " " + w[2] : code + " " + prefix + " via " + via + " " + w[2]);
            code.clear();
        } else {
            code.clear();
        }
    }
    return out;
}

std::multiset<std::string> modelRoutes(const std::vector<textbook6::Route>& table)
{
    std::multiset<std::string> out;
    for (const auto& r : table)
        out.insert(r.code == "C" ? "C " + r.prefix + " " + r.exit : r.code + " " + r.prefix + " via " + r.via + " " + r.exit);
    return out;
}

std::string joined(const std::multiset<std::string>& routes)
{
    std::string out;
    for (const auto& r : routes) out += "  " + r + "\n";
    return out;
}

// An address in the form the console takes ("2001:db8:12::1/64").
std::string typedForm(const std::string& stored)
{
    std::string out;
    for (std::size_t k = 0; k < 19; k += 5) {
        const std::string group = stored.substr(k, 4);
        const auto first = group.find_first_not_of('0');
        out += (first == std::string::npos ? std::string("0") : group.substr(first)) + ":";
    }
    const std::string last = stored.substr(35);
    return out + ":" + last.substr(last.find_first_not_of('0')) + "/64";
}

// Each base seed runs 90 labs (fewer under the sanitizers).
class TextbookIpv6 : public testing::TestWithParam<unsigned> {};

TEST_P(TextbookIpv6, PingAndRoutesOfTheTypedChainAreTheTextbooks)
{
    const char* seedText = std::getenv("KESTRUN_REFERENCE_SEED");
    const unsigned base = seedText ? static_cast<unsigned>(std::strtoul(seedText, nullptr, 10)) : GetParam();
    std::size_t cases = 0;
    for (unsigned n = 0; n < testcases::share(90); ++n) {
        const unsigned seed = base + n;
        std::mt19937 rng(seed);
        const textbook6::Lab lab = textbook6::randomLab(rng);
        TypedConsole c;
        for (const auto& [device, lines] : lab.typed()) c.type(device, lines);
        const std::string context = "seed " + std::to_string(seed) + "\n" + lab.describe();
        for (const auto& r : lab.routers) {
            ++cases;
            ASSERT_EQ(joined(shownRoutes(c.type(r.name, "show ipv6 route\n"))), joined(modelRoutes(lab.table(r.name))))
                << r.name << "'s show ipv6 route, " << context;
            for (const auto& target : lab.targets()) {
                ++cases;
                const bool echoed = c.type(r.name, "ping ipv6 " + typedForm(target) + "\n").find("!!!!!") != std::string::npos;
                ASSERT_EQ(echoed, lab.ping(r.name, target)) << "ping ipv6 " << target << " from " << r.name << ", " << context;
            }
        }
    }
    EXPECT_GE(cases, testcases::share(2000));
}

INSTANTIATE_TEST_SUITE_P(BaseSeeds, TextbookIpv6, testing::Values(60001u, 61001u, 62001u, 63001u, 64001u));

} // namespace
} // namespace kestrun::test
