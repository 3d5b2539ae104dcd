// The show dispatcher: forms the canonical key of a show command, normalises
// it for the commands whose words carry a number or an interface name, and
// runs the one branch the key selects; every key no branch claims is answered
// from the show templates. The text returns in the outcome, paged from 20
// lines on, except for the few answers given at once.
#include "InstallShow.h"
#include "RoutingDebug.h"
#include "RunningConfig.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "Switching.h"
#include "TableShows.h"
#include "TemplateFile.h"

#include "CommandHandlers.h"
#include "ConsoleServices.h"
#include "text/Text.h"

#include <ctime>
#include <functional>
#include <unordered_map>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;

// "Router" or "Switch" by the device kind, otherwise the device's model.
std::string categoryOf(const SessionState& s)
{
    if (s.deviceKind == DeviceKind::Router) return "Router";
    if (s.deviceKind == DeviceKind::Switch) return "Switch";
    return s.deviceModel;
}

std::string keyOf(const SessionState& s, const std::array<std::string, 11>& words)
{
    const bool bare = words[1] == "clock" || words[1] == "history";
    std::string key = bare ? std::string("show") : "show " + categoryOf(s);
    for (std::size_t i = 1; i < words.size(); ++i)
        if (!words[i].empty()) key += " " + words[i];
    return key;
}

// The serial interface: an interface encapsulated in frame relay takes the
// frame-relay block, and the configuration of its frame-relay subinterfaces is
// put straight into the output, before the block's lines. The block's fields
// are filled from the interface's own detail row, with or without
// subinterfaces.
void normaliseSerial(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const std::string& name = r.interfaceName;
    const auto detail = interfaceDetail(lab, device, name);
    r.encapsulation = detail ? detail->encapsulation.value_or("") : std::string();
    if (r.encapsulation == "framerelay") r.key += " framerelay";
    const auto maps = frameMaps(lab, device, name);
    if (maps.empty()) return;
    const auto shown = [](const std::optional<std::string>& v) { return v.value_or("Unassigned"); };
    std::string out = "interface " + name + kCr + (detail && detail->ip ? "ip address " + *detail->ip : "no ip address")
                      + kCr + "encapsulation frame-relay" + kCr + "no shut" + kCr + "!";
    for (const auto& map : maps) {
        const std::string title = map.subinterface ? name + "." + std::to_string(*map.subinterface) + " Point-to-Point"
                                                   : name + " Sub Interface NA";
        const std::string dlci = map.dlci == 0 ? std::string("Unassigned") : std::to_string(map.dlci);
        out += kCr + "interface " + title + kCr + "description " + shown(map.description) + kCr + "ip address "
               + shown(map.ip) + " mask address " + shown(map.mask) + kCr + "frame-relay interface-dlci " + dlci + kCr
               + (map.up ? "no shut" : "shutdown") + kCr + "!";
    }
    text.direct = out + kCr;
}

void normalise(ShowRequest& r, const std::array<std::string, 11>& w, ShowText& text)
{
    SessionState& s = r.session;
    const auto keyWords = platform::text::split(r.key, ' ');
    if (w[1] == "interfaces" && w[2] == "FastEthernet" && w[4] == "switchport") {
        r.key = "show Switch interfaces FastEthernet port_num switchport";
        r.portNumber = r.path.size() > 3 ? r.path[3] : std::string();
    }
    if (w[1] == "spanning-tree" && w[2] == "interface" && w[3] == "FastEthernet")
        r.key = "show Switch spanning-tree interface FastEhernet port_num";
    if (w[1] == "spanning-tree" && w[2] == "vlan") r.key = "show Switch spanning-tree vlan vln_num";
    if (s.interfaceName == "loopback") s.interfaceName = "Loopback" + std::to_string(s.validatedSubinterface);
    r.interfaceName = s.interfaceName;
    if (const auto row = interfaceDetail(r.lab, s.deviceName, s.interfaceName)) r.interfaceName = row->name;
    // "show ipv6 ...": the word took the place of the category word.
    const bool ipv6Show = r.path.size() > 1 && platform::text::iequals(r.path[1], "ipv6");
    if (ipv6Show && w[1].empty()) {
        if (w[2] == "interface") r.key = "show Router ipv6 interface " + r.interfaceName;
        else if (w[2] == "rip" || w[2] == "protocols" || w[2] == "ospf" || w[2] == "route")
            r.key = "show Router ipv6 " + w[2];
    }
    if (keyWords.size() == 4 && keyWords[2] == "interfaces" && keyWords[3] == "serial") normaliseSerial(r, text);
    // A version block of the device's own model, where the templates give one.
    if (r.key == "show Router version" || r.key == "show Switch version") {
        const std::string model = r.key + " " + s.deviceModel;
        if (!TemplateFile::inFolder(r.lab.appPath)->blocks(model).empty()) r.key = model;
    }
}

using Branch = std::function<void(ShowRequest&, ShowText&)>;

void writeHistory(ShowRequest& r, ShowText& text)
{
    const auto& history = r.session.history;
    std::size_t last = 0;
    for (std::size_t i = 1; i < history.size(); ++i)
        if (!history[i].empty()) last = i;
    for (std::size_t i = 1; i <= last; ++i) text.direct += history[i] + kCr;
}

// The device's clock: the time "clock set" gave it, run on since, else the
// local time.
void writeClock(ShowRequest& r, ShowText& text)
{
    const std::time_t now = std::time(nullptr);
    std::tm shown{};
    localtime_r(&now, &shown);
    const std::string& device = r.session.deviceName;
    const auto time = platform::text::split(variableValue(r.lab, "clock_time", device), ':');
    const auto setAt = switching::wholeNumber(variableValue(r.lab, "clock_set_at", device));
    const auto day = switching::wholeNumber(variableValue(r.lab, "clock_day", device));
    const auto month = switching::wholeNumber(variableValue(r.lab, "clock_month", device));
    const auto year = switching::wholeNumber(variableValue(r.lab, "clock_year", device));
    if (time.size() == 3 && setAt && day && month && year) {
        std::tm set{};
        set.tm_hour = static_cast<int>(switching::wholeNumber(time[0]).value_or(0));
        set.tm_min = static_cast<int>(switching::wholeNumber(time[1]).value_or(0));
        set.tm_sec = static_cast<int>(switching::wholeNumber(time[2]).value_or(0));
        set.tm_mday = static_cast<int>(*day);
        set.tm_mon = static_cast<int>(*month - 1);
        set.tm_year = static_cast<int>(*year - 1900);
        const std::time_t running = timegm(&set) + (now - static_cast<std::time_t>(*setAt));
        gmtime_r(&running, &shown);
    }
    text.direct = clockText(shown.tm_hour, shown.tm_min, shown.tm_sec, shown.tm_mday, shown.tm_mon + 1,
                            shown.tm_year + 1900)
                  + kCr;
}

// The running configuration: the template's heading lines, then what the
// device holds, which only the code can choose and word.
void writeRunning(ShowRequest& r, ShowText& text)
{
    writeTemplateBlocks(r, text);
    text.write(deviceConfiguration(r.lab, r.session.deviceName));
}

void writeNothing(ShowRequest&, ShowText&) {}

// The branches that build their text themselves, by key.
const std::unordered_map<std::string, Branch>& branches()
{
    static const std::unordered_map<std::string, Branch> table = {
        {"show history", writeHistory},
        {"show clock", writeClock},
        {"show Switch interfaces trunk", writeSwitchTrunks},
        {"show Switch ip interface brief", writeSwitchInterfaceBrief},
        {"show Switch vlan", writeVlans},
        {"show Switch vlan-membership", writeVlanMembership},
        {"show Switch vtp status", writeVtpStatus},
        {"show Switch mac-address-table", writeMacAddressTable},
        {"show Switch spanning-tree interface FastEhernet port_num", writeNothing},
        {"show Switch spanning-tree", writeSpanningTree},
        {"show Switch spanning-tree vlan vln_num", writeSpanningTreeVlan},
        {"show Switch spanning-tree summary", writeSpanningTreeSummary},
        {"show Router sessions", writeSessions},
        {"show Router frame-relay map", writeFrameRelayMap},
        {"show Router frame-relay lmi", writeFrameRelayLmi},
        {"show Router running-config", writeRunning},
        {"show Switch running-config", writeRunning},
        {"show Router protocols", writeProtocols},
        {"show Router access-list", writeAccessLists},
        {"show Router cdp interface", writeInterfaceBlocks},
        {"show Router ip interface", writeInterfaceBlocks},
        {"show Router ip ospf interface", writeInterfaceBlocks},
        {"show Router ip ospf virtual-links", writeInterfaceBlocks},
        {"show Router interfaces", writeInterfaceBlocks},
        {"show Router ip interface brief", writeInterfaceBrief},
        {"show Router ipv6 rip", writeIpv6Rip},
        {"show Router ipv6 protocols", writeIpv6Protocols},
        {"show Router ipv6 ospf", writeIpv6Ospf},
        {"show Router ipv6 route", writeIpv6Route},
        {"show Router ip dhcp binding", writeDhcpBindings},
        {"show Router ip arp", writeArp},
        {"show Router arp", writeArp},
        {"show Router cdp neighbors", writeCdpNeighbours},
        {"show Router cdp neighbors detail", writeCdpNeighboursDetail},
        {"show Router ip ospf", writeOspfSummary},
        {"show Router ip ospf neighbor", writeOspfNeighbours},
        {"show Router ip ospf database", writeOspfDatabase},
        {"show Router ip eigrp neighbors", writeEigrpNeighbours},
        {"show Router ip eigrp topology", writeEigrpTopology},
        {"show Router ip bgp", writeBgpTable},
        {"show Router ip bgp neighbors", writeBgpNeighbours},
        {"show Router ip bgp summary", writeBgpSummary},
        {"show Router route-map", writeRouteMap},
        {"show Router ip protocols", writeIpProtocols},
        {"show Router users", writeUsers},
        {"show Router ip route", writeRoutingTable},
        {"show Router ip nat translations", writeNatTranslations},
    };
    return table;
}

} // namespace

Outcome showByKey(SessionState& session, Lab& lab, const std::vector<std::string>& path,
                  const std::array<std::string, 11>& words, std::string key, Outcome out)
{
    ShowRequest r{session, lab, path, std::move(key)};
    ShowText text;
    if (r.key == "show Router frame-relay pvc") {
        r.key = "show Router frame-relay pvc pvc_num";
        if (!findPvc(r)) return answerUnpaged("PVC Statistics for interface" + kCr, std::move(out));
    }
    normalise(r, words, text);
    if (auto it = branches().find(r.key); it != branches().end()) {
        it->second(r, text);
        return finish(text, std::move(out));
    }
    if (r.key == "show Router ipv6 interface " + r.interfaceName) {
        writeIpv6Interface(r, text);
        return finish(text, std::move(out));
    }
    if (r.key == "show Router interfaces loopback") {
        const VariableCell cell = variableCell(lab, "loopback_int", session.deviceName);
        if (cell.value && *cell.value == "disable") return answerUnpaged("Loopback Interface" + kCr, std::move(out));
    }
    writeTemplateBlocks(r, text);
    return finish(text, std::move(out));
}

namespace {

Outcome showCommand(SessionState& s, Lab& lab, const MatchedLine& line, Outcome out)
{
    return showByKey(s, lab, line.path, line.words, keyOf(s, line.words), std::move(out));
}

Outcome saveCommand(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    if (auto reply = saveConfiguration(s, lab, categoryOf(s))) out.message = std::move(reply);
    return out;
}

Outcome writeErase(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    eraseConfiguration(s, lab, "startup-config");
    return out;
}

// write terminal prints the running configuration, as show running-config does.
Outcome writeTerminal(SessionState& s, Lab& lab, const MatchedLine& line, Outcome out)
{
    return showByKey(s, lab, line.path, line.words, "show " + categoryOf(s) + " running-config", std::move(out));
}

Outcome eraseCommand(SessionState& s, Lab& lab, const MatchedLine& line, Outcome out)
{
    eraseConfiguration(s, lab, line.words[1]);
    return out;
}

} // namespace

void installShow(Engine& engine)
{
    provideCommandHandler(engine, "show", {showCommand, {}});
    provideCommandHandler(engine, "saveConfig", {saveCommand, {}});
    provideCommandHandler(engine, "writeErase", {writeErase, {}});
    provideCommandHandler(engine, "writeTerminal", {writeTerminal, {}});
    provideCommandHandler(engine, "eraseConfig", {eraseCommand, {}});
    provideCommandHandler(engine, "debugIp", {debugRouting, {}});
    engine.services.deviceConfiguration = [](Lab& lab, const std::string& device) {
        return deviceConfiguration(lab, device);
    };
}

} // namespace kestrun::show

namespace kestrun {
void installShow(Engine& engine) { show::installShow(engine); }
} // namespace kestrun
