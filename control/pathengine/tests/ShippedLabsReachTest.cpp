// Every shipped lab that is built working (all but the exercises that leave
// the network for the candidate to finish) is converged as loaded: no
// router's "show ip interface brief" lists an interface up/down, and each
// routed interface listed up/up answers a ping from every router of the lab. The up/up interfaces are read
// off the console as a candidate reads them, not from a list of cases.
#include "TypedConsole.h"

#include "DeviceVariables.h"
#include "Devices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace kestrun::test {
namespace {

// The labs whose network works as shipped. Left out: the default lab (every
// interface shut for the candidate to bring up), lab-vtp (the VLANs are the
// exercise's to create) and lab-stp (switches only: nothing routed).
const char* const kConvergedLabs[] = {"lab-acl.con", "lab-nat-pool.con", "lab-nat.con", "lab-ospf.con",
                                      "lab-vlan.con", "lab-frame.exp"};

struct UpInterface {
    std::string device, name, address;
    bool natInside = false;
};

std::vector<std::string> wordsOf(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    return w;
}

// Types the lines at the device's privileged prompt, with its enable secret
// (or else its enable password) when it has one.
std::string typed(TypedConsole& c, const std::string& device, const std::string& lines)
{
    const auto set = [&](const char* variable) {
        const auto v = variableValue(*c.inst.lab, variable, device);
        return v && *v != "nill" && *v != "NA" ? *v : std::string();
    };
    c.enablePassword = set("secret_password").empty() ? set("enable_password") : set("secret_password");
    return c.type(device, lines);
}

// The interfaces that the device's listing marks "ip nat inside".
std::vector<std::string> natInsideInterfaces(TypedConsole& c, const std::string& device)
{
    std::vector<std::string> out;
    std::istringstream text(typed(c, device, "show running-config\n"));
    std::string current;
    for (std::string line; std::getline(text, line);) {
        const auto w = wordsOf(line);
        if (w.size() == 2 && w[0] == "interface") current = w[1];
        else if (w.size() == 3 && w[0] == "ip" && w[1] == "nat" && w[2] == "inside" && !current.empty())
            out.push_back(current);
        else if (!line.empty() && line[0] != ' ') current.clear();
    }
    return out;
}

// The interfaces with an address that the device's brief show lists up/up.
std::vector<UpInterface> upInterfaces(TypedConsole& c, const std::string& device)
{
    std::vector<UpInterface> out;
    const auto inside = natInsideInterfaces(c, device);
    std::istringstream text(typed(c, device, "show ip interface brief\n"));
    for (std::string line; std::getline(text, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto w = wordsOf(line);
        // Interface IP-Address OK? Method Status Protocol
        if (w.size() != 6 || w[0] == "Interface") continue;
        // A link whose line is up but whose protocol is down is broken.
        EXPECT_FALSE(w[4] == "up" && w[5] == "down") << device << ": " << line;
        if (w[4] == "up" && w[5] == "up" && std::count(w[1].begin(), w[1].end(), '.') == 3)
            out.push_back({device, w[0], w[1], std::find(inside.begin(), inside.end(), w[0]) != inside.end()});
    }
    return out;
}

class ShippedLabReach : public ::testing::TestWithParam<const char*> {};

TEST_P(ShippedLabReach, EveryUpInterfaceAnswersEveryRouter)
{
    TypedConsole c(GetParam());
    std::vector<std::string> routers;
    for (const auto& d : allDevices(*c.inst.lab))
        if (d.kind == DeviceKind::Router) routers.push_back(d.name);
    ASSERT_FALSE(routers.empty()) << GetParam();

    std::vector<UpInterface> targets;
    for (const auto& r : routers) {
        const auto up = upInterfaces(c, r);
        EXPECT_FALSE(up.empty()) << GetParam() << ": " << r << " has no interface up/up";
        targets.insert(targets.end(), up.begin(), up.end());
    }
    for (const auto& from : routers)
        for (const auto& t : targets)
            // A network behind NAT is private: the routers outside it have no
            // route to it, and only its own router is asked.
            if (!t.natInside || from == t.device)
                EXPECT_TRUE(c.ping(from, t.address))
                << GetParam() << ": " << from << " cannot ping " << t.address << " (" << t.device << " " << t.name << ")";
}

INSTANTIATE_TEST_SUITE_P(Each, ShippedLabReach, ::testing::ValuesIn(kConvergedLabs), [](const auto& info) {
    std::string name = info.param;
    for (char& c : name)
        if (c == '-' || c == '.') c = '_';
    return name;
});

} // namespace
} // namespace kestrun::test
