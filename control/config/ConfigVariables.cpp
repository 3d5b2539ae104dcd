// The configuration-variable setter: writes the values typed for the variables
// that a command-tree entry names into the current device's cells, with the
// special steps of the commands that need more (addresses, host names, switch
// port modes, VLAN membership, loopback interfaces, sessions).
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Ipv4.h"
#include "Switching.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

bool isNill(const std::string& context) { return context.empty() || context == "nill"; }

// The ports of the interface range in force.
std::vector<std::string> rangePorts(SessionState& s)
{
    std::vector<std::string> ports;
    for (int n = std::max(0, s.rangeFirst); n <= s.rangeLast && n < 16; ++n) {
        const auto& p = s.rangePorts[static_cast<std::size_t>(n)];
        if (!p.empty() && p != "nill") ports.push_back(p);
    }
    return ports;
}

void setAll(SessionState& s, Lab& lab, const std::vector<std::string>& params, const std::string& value)
{
    for (const auto& p : params)
        if (!p.empty()) writeVar(lab, p, s.deviceName, value);
}

// Device number of the VLAN check, as the VLAN database keys the switch's rows.
long long vlanDeviceNumber(SessionState& s, Lab& lab) { return switching::switchNumber(lab, s.deviceName); }

// One loopback interface per device: int_det, the three protocol tables and IPV_Info.
void createLoopback(SessionState& s, Lab& lab)
{
    auto index = intDeviceIndex(lab, s.deviceName);
    if (!index) return;
    if (!lab.db().scalar("SELECT 1 FROM int_det WHERE ref = ? AND lower(int_name) LIKE 'loopback%' LIMIT 1", {*index}).isNull())
        return;
    const std::string name = "Loopback" + std::to_string(s.validatedSubinterface);
    JoinedTransaction tx(lab.db());
    lab.db().execute("INSERT INTO int_det (int_name, shutdown, line, prot, ref) VALUES (?, 'up', 'up', 'up', ?)", {name, *index});
    for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        lab.db().execute("INSERT INTO " + tbl(*t) + " (int_name, int_status, ref) VALUES (?, 1, ?)", {name, *index});
    lab.db().execute("INSERT INTO IPV_Info (int_name, ref) VALUES (?, ?)", {name, *index});
    tx.commit();
}

// "disconnect n": closes session n opened from the current device: the slot
// of the current device that names the session's device is freed, and that
// device's session number is cleared once no other device's slot names it.
void disconnectSession(SessionState& s, Lab& lab, const std::string& session)
{
    if (session.empty() || session == "nill") return;
    for (int k = 1; k <= 3; ++k) {
        const std::string slot = "telneted_host" + std::to_string(k);
        const std::string target = readVar(lab, slot, s.deviceName);
        if (target.empty() || target == "nill") continue;
        if (readVar(lab, "telnetsession_id", target) != session) continue;
        writeVar(lab, slot, s.deviceName, "nill");
        bool stillReached = false;
        for (const auto& dev : deviceColumns(lab))
            for (int j = 1; j <= 3; ++j)
                if (readVar(lab, "telneted_host" + std::to_string(j), dev) == target) stillReached = true;
        if (!stillReached) writeVar(lab, "telnetsession_id", target, "nill");
        return;
    }
}

} // namespace

void setConfigVariable(SessionState& s, Lab& lab, std::vector<std::string>& params, const std::vector<std::string>& typed,
                       const std::string& cmdword, Outcome& outcome)
{
    const std::string command = trimRight(cmdword);
    const auto cmdList = splitBlank(command);
    auto typedWord = [&](std::size_t n) { return wordAt(typed, n - 1); };  // word 1 is the first
    auto value = [&](std::size_t j) {
        return j < s.paramValues.size() && static_cast<int>(j) < s.matchCount ? s.paramValues[j]
                                                                                      : std::string();
    };
    auto is = [&](const char* text) { return iequals(command, text); };
    const bool onSwitch = s.deviceKind == 2;

    // The work station's address belongs to its one interface (its removal too).
    const bool addressWords = (s.commandWords[0] == "ip" && s.commandWords[1] == "address")
                              || (s.commandWords[0] == "no" && s.commandWords[1] == "ip" && s.commandWords[2] == "address");
    if (addressWords && s.deviceKind == 3) {
        s.interfaceContext = "ethernet0";
        s.interfaceName = "ethernet0";
    }

    // Interface and line variables carry the context as prefix. A switch
    // keeps its management interface's address and description unprefixed;
    // each port keeps its own description.
    if (!isNill(s.interfaceContext)) {
        const bool port = platform::text::istartsWith(s.interfaceContext, "fastethernet");
        const bool unprefixed =
            onSwitch
            && ((cmdList == std::vector<std::string>{"description"} && !port)
                || cmdList == std::vector<std::string>{"ip", "address"}
                || (cmdList.size() >= 3 && cmdList[0] == "no" && cmdList[1] == "ip" && cmdList[2] == "address"));
        if (!unprefixed)
            for (auto& p : params)
                if (!p.empty()) p = s.interfaceContext + "_" + p;
    }

    // Port modes over an interface range.
    if (is("switchport mode trunk") || is("switchport mode access")) {
        const char* mode = is("switchport mode trunk") ? "trunk" : "access";
        for (const auto& port : rangePorts(s)) {
            writeVar(lab, port + "_trunk_opmode", s.deviceName, mode);
            writeVar(lab, port + "_trunk_admode", s.deviceName, mode);
        }
    }

    // The switch's management interface keeps its variables under FastEthernet1.
    for (auto& p : params) {
        if (p == "vlan1_line") p = "FastEthernet1_line";
        else if (p == "vlan1_prot") p = "FastEthernet1_prot";
        else if (p == "vlan1_shutdown") p = "FastEthernet1_shutdown";
    }

    // Addresses must be unused.
    if (cmdList == std::vector<std::string>{"ip", "address"}) {
        const std::string address = typedWord(3), mask = typedWord(4);
        if (address.empty() || mask.empty()) return;
        // A mask with a gap is refused as the other malformed masks are.
        if (!ipv4::isContiguousMask(mask)) {
            outcome.found = false;
            return;
        }
        if (checkIpDuplicate(s, lab, address, s.deviceName, s.interfaceContext)) {
            outcome.message = "This address is already assigned.Please choose another Address";
            return;
        }
        if (s.deviceKind == 3) assignIntAddress(lab, address, mask, s.deviceName, s.interfaceContext);
        addSwitchEthIplist(lab, address, mask);
    }

    // Sessions.
    if (is("disconnect")) disconnectSession(s, lab, typedWord(2));

    // IPv6 routing has no value to store.
    if (is("ipv6 unicast-routing")) {
        ipv6UnicastRouting(s, lab);
        for (auto& v : s.paramValues) v.clear();
    }

    // Removing the loopback's address disables the loopback.
    if (s.interfaceContext == "loopback" && is("no ip address")) writeVar(lab, "loopback_int", s.deviceName, "disable");

    // By command word, first matching row.
    if (is("shutdown")) {
        setAll(s, lab, params, "down");
    } else if (is("no shutdown")) {
        setAll(s, lab, params, "up");
    } else if (is("ip routing") || is("login") || is("ipx routing") || is("cdp run") || is("cdp advertise-v2")
               || is("vtp pruning") || is("snmp-server enable traps vtp") || is("switchport port-security")
               || is("interface loopback")) {
        setAll(s, lab, params, "enable");
        if (is("interface loopback")) createLoopback(s, lab);
    } else if (is("no switchport port-security")) {
        std::string column = varColumn(lab, s.deviceName);
        if (!column.empty()) resetPortSecurity(s, lab, params, column);
    } else if (is("no ip domain-lookup") || is("no ip routing") || is("no cdp run")) {
        setAll(s, lab, params, "disable");
    } else if (is("no banner motd") || is("no ip route") || is("no ip address")) {
        if (is("no ip address") && s.deviceKind != 1) {
            // The segment rows and the in-use entry of the address being removed.
            for (const auto& p : params) {
                if (p.size() < 11 || !iequals(p.substr(p.size() - 11), "_ip_address")) continue;
                const std::string old = readVar(lab, p, s.deviceName);
                if (isMarker(old)) continue;
                lab.db().execute("DELETE FROM eth_iplist WHERE sub_ip = ?", {old});
                forgetUsedAddress(lab, old);
            }
        }
        setAll(s, lab, params, "unassigned");
        if (is("no ip route")) noIpRoute(s, lab, typed);
    } else if (is("switchport mode trunk") && !isNill(s.interfaceContext)) {
        setAll(s, lab, params, "trunk");
    } else if (is("no switchport mode") && !isNill(s.interfaceContext)) {
        for (const auto& p : params) {
            if (p == s.interfaceContext + "_trunk_opmode") writeVar(lab, p, s.deviceName, "down");
            else if (p == s.interfaceContext + "_trunk_admode") writeVar(lab, p, s.deviceName, "dynamic desirable");
        }
    } else if (is("switchport mode access") && !isNill(s.interfaceContext)) {
        setAll(s, lab, params, "access");
    } else {
        // General rule. (a) Host names are unique in the lab.
        if (is("hostname")) {
            auto row = lab.db().query("SELECT * FROM " + tbl(lab.variablesTable) + " WHERE Config_Variable = 'hostname'");
            for (; !row.eof(); row.moveNext())
                for (int c = 0; c < row.fieldCount(); ++c)
                    if (row.text(c) == typedWord(2)) {
                        outcome.message = "this host name is already assigned";
                        return;
                    }
        }
        // (b) Parameter k takes value j while the values run.
        const bool hasColumn = !varColumn(lab, s.deviceName).empty();
        std::size_t j = 0;
        for (auto& p : params) {
            const std::string v = value(j);
            if (v.empty()) continue;
            if (is("switchport access vlan")) {
                auto n = toNumber(v);
                // VLAN 1, the default VLAN, exists on every switch without a row of its own.
                if (!n || (*n != 1 && lab.db().scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? AND ref_dev = ? LIMIT 1",
                                      {*n, vlanDeviceNumber(s, lab)}).isNull())) {
                    outcome.message = "This Vlan number doesn't exist,so you cant assign this no. to a port";
                    return;
                }
            }
            if (is("ip default-gateway")) p = "default_gateway";
            if (!p.empty()) writeVar(lab, p, s.deviceName, v);
            if (hasColumn) ++j;
        }
    }

    // VLAN membership over an interface range.
    if (is("switchport access vlan") && !value(0).empty())
        for (const auto& port : rangePorts(s)) writeVar(lab, port + "_vlan", s.deviceName, value(0));

    // The console shows the new host name.
    if (is("hostname")) {
        auto row = lab.db().query("SELECT 1 FROM " + tbl(lab.variablesTable) + " WHERE Config_Variable = 'hostname' LIMIT 1");
        if (!row.eof()) s.hostName = readVar(lab, "hostname", s.deviceName);
    }
}

void ipv6UnicastRouting(SessionState& s, Lab& lab)
{
    writeVar(lab, "unicast_routing", s.deviceName, "enable");
}

void resetPortSecurity(SessionState& s, Lab& lab, const std::vector<std::string>& params, const std::string& column)
{
    for (const auto& p : params) {
        auto cut = p.find('_');
        if (cut == std::string::npos) continue;
        std::string tail;
        for (char c : p.substr(cut + 1))
            if (c != '_') tail += c;
        const char* value = tail == "security" ? "disable" : tail == "secmax" ? "1" : tail == "secviolatmode" ? "shutdown" : nullptr;
        if (value) writeVar(lab, p, column, value);
    }
    lab.db().execute("DELETE FROM port_security WHERE port = ?", {s.switchPort});
}

void noIpRoute(SessionState& s, Lab& lab, const std::vector<std::string>& typed)
{
    // no ip route <address> <mask> [<next hop>]
    const std::string dest = wordAt(typed, 3), mask = wordAt(typed, 4), hop = wordAt(typed, 5);
    auto devNo = routDevNo(lab, s.deviceName);
    if (!devNo || dest.empty() || mask.empty()) return;
    if (hop.empty())
        lab.db().execute("DELETE FROM staticroutedet WHERE refdev = ? AND dest_ipadd = ? AND dest_mask = ?", {*devNo, dest, mask});
    else
        lab.db().execute("DELETE FROM staticroutedet WHERE refdev = ? AND dest_ipadd = ? AND dest_mask = ? AND nexthop_ipadd = ?",
                     {*devNo, dest, mask, hop});
}

} // namespace kestrun
