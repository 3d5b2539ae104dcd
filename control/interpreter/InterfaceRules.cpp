// The placeholder rules for interfaces and ports: a value is accepted when it
// names an interface of the device (or a port, a port range, a loopback). The
// handler of the line resolves the interface it names through the store
// (NamedInterface.h); the rules record the numbers they read (a switch port,
// the last port of a range, a subinterface's number), so that no handler
// reads the word again.
#include "PlaceholderRules.h"

#include "Interfaces.h"
#include "Lab.h"
#include "NamedInterface.h"
#include "SessionState.h"
#include "SwitchPorts.h"
#include "text/Text.h"

#include <cmath>

namespace kestrun::placeholders {


namespace {

constexpr double kMaxSubInterface = 429497293;

const std::string& cw(const RuleContext& c, int i) { return c.v.commandWords[static_cast<std::size_t>(i)]; }

// The interface type from the expanded words.
std::string showRuleType(const RuleContext& c) { return cw(c, 0) == "show" ? cw(c, 2) : cw(c, 1); }
std::string fullRuleType(const RuleContext& c)
{
    if (cw(c, 1).empty() && cw(c, 0) == "show" && c.v.ipv6Word == "ipv6") return cw(c, 3);
    if (cw(c, 0) == "show" && cw(c, 1) == "interfaces") return cw(c, 2);
    return cw(c, 1);
}
void briRename(const RuleContext& c)
{
    auto& w = c.v.commandWords;
    if (w[1] == "bri") w[1] = "IsdnBri";
    if (w[2] == "bri") w[2] = "IsdnBri";
}

bool interfaceFound(const RuleContext& c, const std::string& candidate)
{
    for (const auto& n : detailInterfaceNames(c.lab, c.s.deviceName))
        if (platform::text::iequals(candidate, n)) return true;
    return false;
}

// A subinterface's number (1 to kMaxSubInterface), kept by the line.
bool subInterfaceInRange(const RuleContext& c, std::string_view t)
{
    const auto n = platform::text::decimalNumber(t);
    if (!n || *n < 1 || *n > kMaxSubInterface) return false;
    c.v.readInteger = static_cast<long long>(std::trunc(*n));
    return true;
}

} // namespace

void addInterfaceRules(RuleTable& t)
{
    // "0/N": port N (1 to kSwitchPorts) of the switch's one slot; the line keeps the
    // port's number (its whole part).
    t["<PNUM>"] = [](const RuleContext& c) {
        auto p = platform::text::split(c.word, '/');
        if (p.size() != 2) return false;
        auto slot = platform::text::decimalNumber(p[0]);
        auto port = platform::text::decimalNumber(p[1]);
        if (!slot || *slot != 0 || !port || *port < 1 || *port > kSwitchPorts) return false;
        c.v.readInteger = static_cast<long long>(std::trunc(*port));
        return true;
    };
    // The last port of a range: no port before the range's first, which the
    // line's "0/N" read, and none past the switch's last port. The line keeps its number.
    t["<PNUM1>"] = [](const RuleContext& c) {
        std::optional<long long> first;
        for (const PlaceholderValue& v : c.v.placeholders)
            if (v.placeholder == "<PNUM>") first = v.number;
        auto last = platform::text::decimalNumber(c.word);
        if (!first || !last) return false;
        const double l = std::trunc(*last);
        if (l < static_cast<double>(*first) || *first < 1 || l > kSwitchPorts) return false;
        c.v.readInteger = static_cast<long long>(l);
        return true;
    };
    t["<PORT_NUMBER>.<SUBINT_NUM>"] = [](const RuleContext& c) {
        auto p = platform::text::split(c.word, '.');
        if (p.size() != 2 || (p[0].find('/') != std::string::npos)) return false;
        return interfaceFound(c, showRuleType(c) + p[0]) && subInterfaceInRange(c, p[1]);
    };
    t["<PORT_NUMBER>"] = [](const RuleContext& c) {
        if ((c.word.find('/') != std::string::npos)) return false;
        briRename(c);
        return interfaceFound(c, fullRuleType(c) + c.word);
    };
    t["<SLOT_NUMBER>/<PORT_NUMBER>"] = [](const RuleContext& c) {
        if (c.word.find('/') == std::string::npos) return false;
        auto p = platform::text::split(c.word, '/');
        briRename(c);
        return interfaceFound(c, wanSlotInterfaceName(p[0], fullRuleType(c), p[1]));
    };
    t["<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>"] = [](const RuleContext& c) {
        if (c.word.find('.') == std::string::npos) return false;
        auto dots = platform::text::split(c.word, '.');
        if (dots[0].find('/') == std::string::npos) return false;
        auto p = platform::text::split(dots[0], '/');
        std::string sub = dots.size() > 1 ? dots[1] : std::string();
        return interfaceFound(c, wanSlotInterfaceName(p[0], showRuleType(c), p[1])) && subInterfaceInRange(c, sub);
    };
    // Loopback 0 to 9; the line keeps the number, rounded to the nearest.
    t["<LOOPBACK_NUM>"] = [](const RuleContext& c) {
        auto v = platform::text::decimalNumber(c.word);
        if (!v || *v < 0 || *v > 9) return false;
        c.v.readInteger = std::lround(*v);
        return true;
    };
    t["<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>"] = [](const RuleContext& c) {
        if (c.word.find('.') == std::string::npos) return false;
        auto dots = platform::text::split(c.word, '.');
        if (dots[0].find('/') == std::string::npos) return false;
        auto p = platform::text::split(dots[0], '/');
        std::string sub = dots.size() > 1 ? dots[1] : std::string();
        if (!subInterfaceInRange(c, sub)) return false;
        // The port names the interface too: fastethernet 0/1.1 is no
        // subinterface of a router whose only port is FastEthernet0/0,
        // and a slot and a port name no interface that has none.
        const std::string slotted = cw(c, 1) + p[0] + "/" + p[1];
        for (const auto& stored : detailInterfaceNames(c.lab, c.s.deviceName))
            if (stored.find('/') != std::string::npos && platform::text::iequals(slotted, stored)) return true;
        return false;
    };
    t["<SLOT_NUMBER1>/<PORT_NUMBER1>"] = [](const RuleContext& c) {
        if (c.word.find('/') == std::string::npos || (c.word.find('.') != std::string::npos)) return false;
        auto p = platform::text::split(c.word, '/');
        const std::string slot = p[0];
        const std::string port = p.size() > 1 ? p[1] : std::string();
        briRename(c);
        std::string type = fullRuleType(c);
        // A slot and a port name no interface that has none: serial 0/1
        // is not Serial0 of a router whose interfaces carry no "/".
        for (const auto& stored : detailInterfaceNames(c.lab, c.s.deviceName)) {
            std::string candidate;
            if (stored.find("WAN Slot") != std::string::npos) candidate = wanSlotInterfaceName(slot, type, port);
            else if ((stored.find('/') != std::string::npos)) candidate = type + slot + "/" + port;
            else continue;
            if (platform::text::iequals(candidate, stored)) return true;
        }
        return false;
    };
    t["<PORT1>"] = [](const RuleContext& c) { return interfaceFound(c, cw(c, 7) + c.word); };
}

} // namespace kestrun::placeholders
