// The placeholder rules for interfaces and ports: a value that names an
// interface of the device (or a port range, a loopback) is recorded in the
// line's values, which the interpreter makes the line's interface context.
#include "PlaceholderRules.h"

#include "Lab.h"
#include "SessionState.h"
#include "text/Text.h"

#include <cmath>

namespace kestrun::placeholders {

using platform::db::Value;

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

// The current device's interface names in stored order.
std::vector<std::string> deviceInterfaces(const RuleContext& c)
{
    auto rs = c.lab.db().query("SELECT int_device.dev_name, int_det.int_name FROM int_device INNER JOIN int_det "
                           "ON int_device.[index] = int_det.ref WHERE int_device.dev_name = ? ORDER BY int_det.rowid",
                           {Value(c.s.deviceName)});
    std::vector<std::string> out;
    for (const auto& row : rs.rows()) out.push_back(row.size() > 1 ? row[1].toString() : std::string());
    return out;
}

bool interfaceFound(const RuleContext& c, const std::string& candidate)
{
    for (const auto& n : deviceInterfaces(c))
        if (platform::text::iequals(candidate, n)) return true;
    return false;
}

bool subInterfaceInRange(std::string_view t) { return inRange(t, 1, kMaxSubInterface); }

std::string wanSlotName(const std::string& slot, const std::string& type, const std::string& port)
{
    return "WAN Slot " + slot + "/" + type + port;
}

} // namespace

void addInterfaceRules(RuleTable& t)
{
    t["<PNUM>"] = [](const RuleContext& c) {
        auto p = platform::text::split(c.word, '/');
        if (p.size() != 2) return false;
        auto first = readNumber(p[0]);
        if (!first || *first != 0 || !inRange(p[1], 1, 12)) return false;
        c.v.named.name = cw(c, 1) + c.word;
        return true;
    };
    t["<PNUM1>"] = [](const RuleContext& c) {
        const std::string& line = c.s.typedLine;
        auto zero = line.find('0');
        if (zero == std::string::npos) return false;
        // The first port is the whole word ("0/10" is port 10, not 1).
        const auto blank = line.find(' ', zero);
        auto p = platform::text::split(line.substr(zero, blank == std::string::npos ? std::string::npos : blank - zero), '/');
        if (p.size() < 2) return false;
        std::string firstText = platform::text::trimBlanks(p[1]);
        auto first = readNumber(firstText);
        auto last = readNumber(c.word);
        if (!first || !last) return false;
        double f = std::trunc(*first), l = std::trunc(*last);
        if (!(l >= f && f >= 1 && l <= 12)) return false;
        c.v.named.name = cw(c, 2) + "0/" + firstText + "-" + c.word;
        return true;
    };
    t["<PORT_NUMBER>.<SUBINT_NUM>"] = [](const RuleContext& c) {
        auto p = platform::text::split(c.word, '.');
        if (p.size() != 2 || (p[0].find('/') != std::string::npos)) return false;
        auto& n = c.v.named;
        n.name = showRuleType(c) + p[0];
        if (!subInterfaceInRange(p[1]) || !interfaceFound(c, *n.name)) return false;
        n.subinterfacePort = p[0];
        n.subinterfaceNumber = p[1];
        return true;
    };
    t["<PORT_NUMBER>"] = [](const RuleContext& c) {
        auto& n = c.v.named;
        n.subinterfaceNumber = "";
        if ((c.word.find('/') != std::string::npos)) return false;
        briRename(c);
        n.name = fullRuleType(c) + c.word;
        return interfaceFound(c, *n.name);
    };
    t["<SLOT_NUMBER>/<PORT_NUMBER>"] = [](const RuleContext& c) {
        if (c.word.find('/') == std::string::npos) return false;
        auto p = platform::text::split(c.word, '/');
        briRename(c);
        std::string type = fullRuleType(c);
        auto& n = c.v.named;
        n.switchPort = type + p[1];
        n.name = wanSlotName(p[0], type, p[1]);
        return interfaceFound(c, *n.name);
    };
    t["<SLOT_NUMBER>/<PORT_NUMBER>.<SUBINT_NUM>"] = [](const RuleContext& c) {
        if (c.word.find('.') == std::string::npos) return false;
        auto dots = platform::text::split(c.word, '.');
        if (dots[0].find('/') == std::string::npos) return false;
        auto p = platform::text::split(dots[0], '/');
        std::string type = showRuleType(c);
        auto& n = c.v.named;
        n.switchPort = type + p[1];
        n.name = wanSlotName(p[0], type, p[1]);
        std::string sub = dots.size() > 1 ? dots[1] : std::string();
        if (!interfaceFound(c, *n.name) || !subInterfaceInRange(sub)) return false;
        n.subinterfacePort = p[1];
        n.subinterfaceNumber = sub;
        return true;
    };
    t["<LOOPBACK_NUM>"] = [](const RuleContext& c) {
        auto v = readNumber(c.word);
        if (!v || *v < 0 || *v > 9) return false;
        auto& n = c.v.named;
        // The loopback's name as the device stores it.
        n.loopbackNumber = static_cast<int>(std::lround(*v));
        n.name = "Loopback" + std::to_string(*n.loopbackNumber);
        return true;
    };
    t["<SLOT_NUMBER1>/<PORT_NUMBER1>.<SUBINT_NUM1>"] = [](const RuleContext& c) {
        if (c.word.find('.') == std::string::npos) return false;
        auto dots = platform::text::split(c.word, '.');
        if (dots[0].find('/') == std::string::npos) return false;
        auto p = platform::text::split(dots[0], '/');
        auto& n = c.v.named;
        n.name = cw(c, 1) + p[0];
        n.switchPort = showRuleType(c) + p[1];
        std::string sub = dots.size() > 1 ? dots[1] : std::string();
        if (!subInterfaceInRange(sub)) return false;
        // The port names the interface too: fastethernet 0/1.1 is no
        // subinterface of a router whose only port is FastEthernet0/0,
        // and a slot and a port name no interface that has none.
        for (const auto& stored : deviceInterfaces(c)) {
            if (stored.find('/') == std::string::npos) continue;
            if (platform::text::iequals(*n.name + "/" + p[1], stored)) {
                n.subinterfacePort = p[1];
                n.subinterfaceNumber = sub;
                n.name = stored;
                return true;
            }
        }
        return false;
    };
    t["<SLOT_NUMBER1>/<PORT_NUMBER1>"] = [](const RuleContext& c) {
        auto& n = c.v.named;
        n.subinterfaceNumber = "";
        if (c.word.find('/') == std::string::npos || (c.word.find('.') != std::string::npos)) return false;
        auto p = platform::text::split(c.word, '/');
        const std::string slot = p[0];
        const std::string port = p.size() > 1 ? p[1] : std::string();
        briRename(c);
        std::string type = fullRuleType(c);
        n.switchPort = type + slot;
        // A slot and a port name no interface that has none: serial 0/1
        // is not Serial0 of a router whose interfaces carry no "/".
        for (const auto& stored : deviceInterfaces(c)) {
            std::string candidate;
            if (stored.find("WAN Slot") != std::string::npos) candidate = wanSlotName(slot, type, port);
            else if ((stored.find('/') != std::string::npos)) candidate = *n.switchPort + "/" + port;
            else continue;
            n.name = candidate;
            if (platform::text::iequals(candidate, stored)) return true;
        }
        return false;
    };
    t["<PORT1>"] = [](const RuleContext& c) {
        auto& n = c.v.named;
        n.name = cw(c, 7) + c.word;
        return interfaceFound(c, *n.name);
    };
}

} // namespace kestrun::placeholders
