#pragma once
// A router's routes as "show ip route" lists them and as the textbook model
// computes them, in one form to compare: "code network via next-hop" (a
// connected network "C network"), one per next hop.
#include "TextbookForwarding.h"

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kestrun::reference::textbook {

// The routes of a "show ip route" text as "code network via next-hop" (a
// connected network "C network"), one per next hop; an external route's
// code is two words ("D EX", "O E2").
inline std::multiset<std::string> shownRoutes(const std::string& text)
{
    std::multiset<std::string> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> w;
        for (std::string word; in >> word;) w.push_back(word);
        if (w.size() < 2) continue;
        std::string code = w[0];
        if (code != "C" && code != "S" && code != "S*" && code != "R" && code != "D" && code != "O" && code != "O*IA"
            && code != "B")
            continue;
        if (w[1] == "EX" || w[1] == "E1" || w[1] == "E2" || w[1] == "IA") {
            code += " " + w[1];
            w.erase(w.begin() + 1);
        }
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

inline std::multiset<std::string> modelRoutes(const std::vector<Route>& table)
{
    std::multiset<std::string> out;
    for (const auto& r : table) {
        if (r.code == "C") {
            out.insert("C " + dotted(r.network));
            continue;
        }
        for (auto hop : r.nextHops) out.insert(r.code + " " + dotted(r.network) + " via " + dotted(hop));
    }
    return out;
}

inline std::string joined(const std::multiset<std::string>& routes)
{
    std::string out;
    for (const auto& r : routes) out += "  " + r + "\n";
    return out;
}

// Of equal-cost next hops a router that lists one forwards by it: the model
// keeps that one.
inline void keepListedNextHops(Network& model, const std::string& router, const std::multiset<std::string>& shown)
{
    for (const auto& route : model.table(router)) {
        std::vector<Address> listed;
        for (auto hop : route.nextHops)
            if (shown.count(route.code + " " + dotted(route.network) + " via " + dotted(hop))) listed.push_back(hop);
        if (route.nextHops.size() > 1 && listed.size() == 1)
            model.keepNextHop(router, route.network, route.mask, listed.front());
    }
}

} // namespace kestrun::reference::textbook
