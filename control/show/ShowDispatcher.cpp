// The show handlers: each show row of the command tree names the handler that
// answers it, and the table below gives that handler's template block (keyed
// by "show", the device's category and the block's own words) and the code
// that builds what the templates cannot. The text returns in the outcome,
// paged from 20 lines on, except for the few answers given at once.
#include "InstallShow.h"
#include "RoutingDebug.h"
#include "RunningConfig.h"
#include "ShowRequest.h"
#include "ShowSupport.h"
#include "SwitchingState.h"
#include "TableShows.h"
#include "NamedInterface.h"
#include "TemplateFile.h"

#include "CommandHandlers.h"
#include "ConsoleServices.h"
#include "DeviceRecord.h"
#include "Devices.h"
#include "text/Text.h"

#include <ctime>
#include <unordered_map>

namespace kestrun::show {

namespace {

const std::string kCr = kCrLf;


// The interface the line names, spelled as the device stores it.
std::string storedInterfaceName(ShowRequest& r)
{
    if (const auto row = interfaceDetail(r.lab, r.session.deviceName, r.interface)) return row->name;
    return r.interface;
}

// The kind of interface a show names ("serial" of "show interfaces serial
// 0"); "" when it names none.
std::string interfaceKindOf(const MatchedLine& line)
{
    return line.keyword({"serial", "ethernet", "fastethernet", "bri", "loopback"});
}

// The interface a show is about: the kind and number it names ("show
// interfaces serial 0", "show ipv6 interface ethernet 0"); none for the
// other shows.
std::string interfaceOfLine(const SessionState& session, Lab& lab, const MatchedLine& line)
{
    const std::string kind = interfaceKindOf(line);
    if (kind.empty()) return {};
    for (const char* placeholder : {"<PORT_NUMBER>", "<SLOT_NUMBER1>/<PORT_NUMBER1>", "<LOOPBACK_NUM>"}) {
        const std::string number = line.valueOf(placeholder);
        if (number.empty()) continue;
        const auto named = namedInterface(lab, session.deviceName, kind, number, line.number(placeholder));
        return named ? named->name : std::string();
    }
    return {};
}

// The serial interface: an interface encapsulated in frame relay takes the
// frame-relay block, and the configuration of its frame-relay subinterfaces is
// put straight into the output, before the block's lines. The block's fields
// are filled from the interface's own detail row, with or without
// subinterfaces.
void frameRelaySerial(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    r.interfaceName = storedInterfaceName(r);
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

using Branch = void (*)(ShowRequest&, ShowText&);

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
    const auto clock = variableValues(r.lab, {"clock_time", "clock_set_at", "clock_day", "clock_month", "clock_year"},
                                       r.session.deviceName);
    const auto time = platform::text::split(clock[0], ':');
    const auto setAt = wholeNumber(clock[1]);
    const auto day = wholeNumber(clock[2]);
    const auto month = wholeNumber(clock[3]);
    const auto year = wholeNumber(clock[4]);
    if (time.size() == 3 && setAt && day && month && year) {
        std::tm set{};
        set.tm_hour = static_cast<int>(wholeNumber(time[0]).value_or(0));
        set.tm_min = static_cast<int>(wholeNumber(time[1]).value_or(0));
        set.tm_sec = static_cast<int>(wholeNumber(time[2]).value_or(0));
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

// A version block of the device's own model, where the templates give one.
// The model is the lab's, read by the device's name: nothing a line or a
// dialog did to the session changes it.
void writeVersion(ShowRequest& r, ShowText& text)
{
    const auto device = findDevice(r.lab, r.session.deviceName);
    const std::string model = r.key + " " + (device ? device->model : r.session.deviceModel);
    if (!TemplateFile::of(r.lab)->blocks(model).empty()) r.key = model;
    writeTemplateBlocks(r, text);
}

// "show interfaces": one block per interface of the router; with an
// interface named, the block of its kind (the kind word of the line). A
// serial interface encapsulated in frame relay takes the frame-relay block;
// a loopback the configuration disabled answers at once.
void writeInterfaces(ShowRequest& r, ShowText& text)
{
    const std::string kind = interfaceKindOf(r.line);
    if (kind.empty()) {
        writeInterfaceBlocks(r, text);
        return;
    }
    r.key += " " + kind;
    if (kind == "serial") frameRelaySerial(r, text);
    if (kind == "loopback") {
        const VariableCell cell = variableCell(r.lab, "loopback_int", r.session.deviceName);
        if (cell.value && *cell.value == "disable") {
            text.direct = "Loopback Interface" + kCr;
            text.paged = false;
            return;
        }
    }
    writeTemplateBlocks(r, text);
}

void writeIpv6InterfaceNamed(ShowRequest& r, ShowText& text)
{
    r.interfaceName = storedInterfaceName(r);
    writeIpv6Interface(r, text);
}

// The port's switchport block: the port is the word the line gave it.
void writeSwitchport(ShowRequest& r, ShowText& text)
{
    r.portNumber = r.line.valueOf("<PNUM>");
    writeTemplateBlocks(r, text);
}

// The statistics of the PVC the line names; of one not found only the heading, at once.
void writePvc(ShowRequest& r, ShowText& text)
{
    if (!findPvc(r)) {
        text.direct = "PVC Statistics for interface" + kCr;
        text.paged = false;
        return;
    }
    writeTemplateBlocks(r, text);
}

// What the handler a show row names answers: its template block (after
// "show" and the device's category; none for the shows every device kind
// answers alike) and the code that writes the text.
struct Show {
    std::string_view block;
    Branch write;
};

const std::unordered_map<std::string_view, Show>& shows()
{
    static const std::unordered_map<std::string_view, Show> table = {
        {"showHistory", {"", writeHistory}},
        {"showClock", {"", writeClock}},
        {"showVersion", {"version", writeVersion}},
        {"showRunningConfig", {"running-config", writeRunning}},
        {"showStartupConfig", {"startup-config", writeTemplateBlocks}},
        {"showInterfaces", {"interfaces", writeInterfaces}},
        {"showIpRoute", {"ip route", writeRoutingTable}},
        {"showIpProtocols", {"ip protocols", writeIpProtocols}},
        {"showIpInterface", {"ip interface", writeInterfaceBlocks}},
        {"showIpInterfaceBrief", {"ip interface brief", writeInterfaceBrief}},
        {"showArp", {"arp", writeArp}},
        {"showIpOspf", {"ip ospf", writeOspfSummary}},
        {"showIpOspfInterface", {"ip ospf interface", writeInterfaceBlocks}},
        {"showIpOspfNeighbor", {"ip ospf neighbor", writeOspfNeighbours}},
        {"showIpOspfDatabase", {"ip ospf database", writeOspfDatabase}},
        {"showIpOspfVirtualLinks", {"ip ospf virtual-links", writeInterfaceBlocks}},
        {"showIpEigrpNeighbors", {"ip eigrp neighbors", writeEigrpNeighbours}},
        {"showIpEigrpTopology", {"ip eigrp topology", writeEigrpTopology}},
        {"showIpBgp", {"ip bgp", writeBgpTable}},
        {"showIpBgpNeighbors", {"ip bgp neighbors", writeBgpNeighbours}},
        {"showIpBgpSummary", {"ip bgp summary", writeBgpSummary}},
        {"showIpNatTranslations", {"ip nat translations", writeNatTranslations}},
        {"showIpDhcpBinding", {"ip dhcp binding", writeDhcpBindings}},
        {"showIpv6Rip", {"ipv6 rip", writeIpv6Rip}},
        {"showIpv6Protocols", {"ipv6 protocols", writeIpv6Protocols}},
        {"showIpv6Ospf", {"ipv6 ospf", writeIpv6Ospf}},
        {"showIpv6Route", {"ipv6 route", writeIpv6Route}},
        {"showIpv6Interface", {"ipv6 interface", writeIpv6InterfaceNamed}},
        {"showProtocols", {"protocols", writeProtocols}},
        {"showCdp", {"cdp", writeTemplateBlocks}},
        {"showCdpNeighbors", {"cdp neighbors", writeCdpNeighbours}},
        {"showCdpNeighborsDetail", {"cdp neighbors detail", writeCdpNeighboursDetail}},
        {"showCdpInterface", {"cdp interface", writeInterfaceBlocks}},
        {"showFrameRelayMap", {"frame-relay map", writeFrameRelayMap}},
        {"showFrameRelayLmi", {"frame-relay lmi", writeFrameRelayLmi}},
        {"showFrameRelayPvc", {"frame-relay pvc pvc_num", writePvc}},
        {"showSessions", {"sessions", writeSessions}},
        {"showUsers", {"users", writeUsers}},
        {"showAccessList", {"access-list", writeAccessLists}},
        {"showRouteMap", {"route-map", writeRouteMap}},
        {"showSwitchInterfaces", {"interfaces", writeTemplateBlocks}},
        {"showInterfacesTrunk", {"interfaces trunk", writeSwitchTrunks}},
        {"showSwitchport", {"interfaces FastEthernet port_num switchport", writeSwitchport}},
        {"showVlan", {"vlan", writeVlans}},
        {"showVlanMembership", {"vlan-membership", writeVlanMembership}},
        {"showVtpStatus", {"vtp status", writeVtpStatus}},
        {"showMacAddressTable", {"mac-address-table", writeMacAddressTable}},
        {"showSpanningTree", {"spanning-tree", writeSpanningTree}},
        {"showSpanningTreeInterface", {"spanning-tree interface FastEhernet port_num", writeNothing}},
        {"showSpanningTreeVlan", {"spanning-tree vlan vln_num", writeSpanningTreeVlan}},
        {"showSpanningTreeSummary", {"spanning-tree summary", writeSpanningTreeSummary}},
        {"showSwitchInterfaceBrief", {"ip interface brief", writeSwitchInterfaceBrief}},
        {"showSwitchCdpNeighbors", {"cdp neighbors", writeSwitchCdpNeighbours}},
    };
    return table;
}

} // namespace

Outcome runShow(std::string_view handler, SessionState& session, Lab& lab, const MatchedLine& line, Outcome out)
{
    const Show& show = shows().at(handler);
    ShowRequest r{session, lab, line, show.block.empty() ? std::string() : "show " + templateCategory(session) + " " + std::string(show.block)};
    r.interface = interfaceOfLine(session, lab, line);
    ShowText text;
    show.write(r, text);
    return finish(text, std::move(out));
}

namespace {

// Saves what the device runs as its startup configuration; returns the reply,
// none when there is none.
std::optional<std::string> saveConfiguration(SessionState& s, Lab& lab)
{
    const std::string category = templateCategory(s);
    if (category != "Router" && category != "Switch") return std::nullopt;
    const SavedText saved = savedConfiguration(s, lab, category);
    if (!saved.missingBlock.empty()) return "% The show templates have no block \"" + saved.missingBlock + "\"";
    saveRecord(lab, s.deviceName, saved.text);
    return std::nullopt;
}

Outcome saveCommand(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    if (auto reply = saveConfiguration(s, lab)) out.message = std::move(reply);
    return out;
}

Outcome writeErase(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    eraseSavedRecord(lab, s.deviceName);
    return out;
}

// write terminal prints the running configuration, as show running-config does.
Outcome writeTerminal(SessionState& s, Lab& lab, const MatchedLine& line, Outcome out)
{
    return runShow("showRunningConfig", s, lab, line, std::move(out));
}


} // namespace

void installShow(Engine& engine)
{
    for (const auto& [name, show] : shows()) {
        const std::string handler(name);
        provideCommandHandler(engine, handler, {[handler](SessionState& s, Lab& lab, const MatchedLine& line, Outcome out) {
                                  return runShow(handler, s, lab, line, std::move(out));
                              }, {}});
    }
    provideCommandHandler(engine, "saveConfig", {saveCommand, {}});
    provideCommandHandler(engine, "writeErase", {writeErase, {}});
    provideCommandHandler(engine, "writeTerminal", {writeTerminal, {}});
    provideCommandHandler(engine, "eraseConfig", {writeErase, {}});   // "erase startup-config"
    provideCommandHandler(engine, "debugIpRip", {debugRip, {}});
    provideCommandHandler(engine, "debugIpEigrp", {debugEigrp, {}});
    engine.services.deviceConfiguration = [](Lab& lab, const std::string& device) {
        return deviceConfiguration(lab, device);
    };
    engine.services.saveDevice = [](SessionState& s, Lab& lab) { return saveConfiguration(s, lab); };
}

} // namespace kestrun::show

namespace kestrun {
void installShow(Engine& engine) { show::installShow(engine); }
} // namespace kestrun
