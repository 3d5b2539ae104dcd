// The configuration-variable setter: writes the values typed for the variables
// that a command-tree entry names into the current device's cells, with the
// special steps of the commands that need more (addresses, host names, switch
// port modes, VLAN membership, loopback interfaces, sessions).
#include "ModRoutSimConfig.h"
#include "ConfigSupport.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

bool isNill(const std::string& context) { return context.empty() || context == "nill"; }

// The ports of the interface range in force.
std::vector<std::string> rangePorts()
{
    auto& s = sim();
    std::vector<std::string> ports;
    for (int n = std::max(0, s.gintRangeFirst); n <= s.gintRangeLast && n < 16; ++n) {
        const auto& p = s.gstrRangePorts[static_cast<std::size_t>(n)];
        if (!p.empty() && p != "nill") ports.push_back(p);
    }
    return ports;
}

void setAll(const std::vector<std::string>& params, const std::string& value)
{
    for (const auto& p : params)
        if (!p.empty()) writeVar(p, sim().gstrDevName, value);
}

// Device number of the VLAN check: router device table, else `device`, else 0.
long long vlanDeviceNumber()
{
    auto& s = sim();
    if (auto n = routDevNo(s.gstrDevName)) return *n;
    auto v = db().scalar("SELECT * FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {s.gstrDevName});
    return v.isNull() ? 0 : v.toInt();
}

// One loopback interface per device: int_det, the three protocol tables and IPV_Info.
void createLoopback()
{
    auto& s = sim();
    auto index = intDeviceIndex(s.gstrDevName);
    if (!index) return;
    if (!db().scalar("SELECT 1 FROM int_det WHERE ref = ? AND lower(int_name) LIKE 'loopback%' LIMIT 1", {*index}).isNull())
        return;
    const std::string name = "loopback" + std::to_string(s.gintSubIntNum);
    WriteScope tx;
    db().execute("INSERT INTO int_det (int_name, shutdown, line, prot, ref) VALUES (?, 'up', 'up', 'up', ?)", {name, *index});
    for (const auto* t : {&s.gstrRouteIpTbl, &s.gstrOspfIpTbl, &s.gstrEigrpIpTbl})
        db().execute("INSERT INTO " + tbl(*t) + " (int_name, int_status, ref) VALUES (?, 1, ?)", {name, *index});
    db().execute("INSERT INTO IPV_Info (int_name, ref) VALUES (?, ?)", {name, *index});
    tx.commit();
}

// "disconnect n": closes session n opened from the current device: the slot
// of the current device that names the session's device is freed, and that
// device's session number is cleared once no other device's slot names it.
void disconnectSession(const std::string& session)
{
    auto& s = sim();
    if (session.empty() || session == "nill") return;
    for (int k = 1; k <= 3; ++k) {
        const std::string slot = "telneted_host" + std::to_string(k);
        const std::string target = readVar(slot, s.gstrDevName);
        if (target.empty() || target == "nill") continue;
        if (readVar("telnetsession_id", target) != session) continue;
        writeVar(slot, s.gstrDevName, "nill");
        bool stillReached = false;
        for (const auto& dev : deviceColumns())
            for (int j = 1; j <= 3; ++j)
                if (readVar("telneted_host" + std::to_string(j), dev) == target) stillReached = true;
        if (!stillReached) writeVar("telnetsession_id", target, "nill");
        return;
    }
}

} // namespace

void ModRoutSim_SetConfigVariable(std::vector<std::string>& params, const std::string& cmdword, Outcome& outcome)
{
    auto& s = sim();
    const std::string command = trimRight(cmdword);
    const auto cmdList = splitBlank(command);
    const auto typed = splitBlank(s.gstrCmdLine);
    auto typedWord = [&](std::size_t n) { return wordAt(typed, n - 1); };  // word 1 is the first
    auto value = [&](std::size_t j) {
        return j < s.gstrParamValues.size() && static_cast<int>(j) < s.gintMatchCount ? s.gstrParamValues[j]
                                                                                      : std::string();
    };
    auto is = [&](const char* text) { return iequals(command, text); };
    const bool onSwitch = s.gintDevType == 2;

    // 1. The work station's address belongs to its one interface (its removal too).
    const bool addressWords = (s.gstrCmdWords[0] == "ip" && s.gstrCmdWords[1] == "address")
                              || (s.gstrCmdWords[0] == "no" && s.gstrCmdWords[1] == "ip" && s.gstrCmdWords[2] == "address");
    if (addressWords && s.gintDevType == 3) {
        s.gstrIntContext = "ethernet0";
        s.gstrIntName = "ethernet0";
    }

    // 2. Interface and line variables carry the context as prefix.
    if (!isNill(s.gstrIntContext)) {
        const bool unprefixed =
            onSwitch
            && (cmdList == std::vector<std::string>{"description"} || cmdList == std::vector<std::string>{"ip", "address"}
                || (cmdList.size() >= 3 && cmdList[0] == "no" && cmdList[1] == "ip" && cmdList[2] == "address"));
        if (!unprefixed)
            for (auto& p : params)
                if (!p.empty()) p = s.gstrIntContext + "_" + p;
    }

    // 3. Port modes over an interface range.
    if (is("switchport mode trunk") || is("switchport mode access")) {
        const char* mode = is("switchport mode trunk") ? "trunk" : "access";
        for (const auto& port : rangePorts()) {
            writeVar(port + "_trunk_opmode", s.gstrDevName, mode);
            writeVar(port + "_trunk_admode", s.gstrDevName, mode);
        }
    }

    // 4. The switch's management interface keeps its variables under FastEthernet1.
    for (auto& p : params) {
        if (p == "vlan1_line") p = "FastEthernet1_line";
        else if (p == "vlan1_prot") p = "FastEthernet1_prot";
        else if (p == "vlan1_shutdown") p = "FastEthernet1_shutdown";
    }

    // 5. Addresses must be unused.
    if (cmdList == std::vector<std::string>{"ip", "address"}) {
        const std::string address = typedWord(3), mask = typedWord(4);
        if (address.empty() || mask.empty()) return;
        if (ModRoutSim_CheckIpDuplicate(address, s.gstrDevName, s.gstrIntContext)) {
            outcome.message = "This address is already assigned.Please choose another Address";
            return;
        }
        if (s.gintDevType == 3) ModRoutSim_AssignIntAddress(address, mask, s.gstrDevName, s.gstrIntContext);
        ModRoutSim_AddSwitchEthIplist(address, mask);
    }

    // 6. Sessions.
    if (is("disconnect")) disconnectSession(typedWord(2));

    // 7. IPv6 routing has no value to store.
    if (is("ipv6 unicast-routing")) {
        ModRoutSim_Ipv6UnicastRouting();
        for (auto& v : s.gstrParamValues) v.clear();
    }

    // 8. Removing the loopback's address disables the loopback.
    if (s.gstrIntContext == "loopback" && is("no ip address")) writeVar("loopback_int", s.gstrDevName, "disable");

    // 9. By command word, first matching row.
    if (is("shutdown")) {
        setAll(params, "down");
    } else if (is("no shutdown")) {
        setAll(params, "up");
    } else if (is("ip routing") || is("login") || is("ipx routing") || is("cdp run") || is("cdp advertise-v2")
               || is("vtp pruning") || is("snmp-server enable traps vtp") || is("switchport port-security")
               || is("interface loopback")) {
        setAll(params, "enable");
        if (is("interface loopback")) createLoopback();
    } else if (is("no switchport port-security")) {
        std::string column = varColumn(s.gstrDevName);
        if (!column.empty()) ModRoutSim_ResetPortSecurity(params, column);
    } else if (is("no ip domain-lookup") || is("no ip routing") || is("no cdp run")) {
        setAll(params, "disable");
    } else if (is("no banner motd") || is("no ip route") || is("no ip address")) {
        if (is("no ip address") && s.gintDevType != 1) {
            // The segment rows and the in-use entry of the address being removed.
            for (const auto& p : params) {
                if (p.size() < 11 || !iequals(p.substr(p.size() - 11), "_ip_address")) continue;
                const std::string old = readVar(p, s.gstrDevName);
                if (isMarker(old)) continue;
                db().execute("DELETE FROM eth_iplist WHERE sub_ip = ?", {old});
                forgetUsedAddress(old);
            }
        }
        setAll(params, "unassigned");
        if (is("no ip route")) ModRoutSim_NoIpRoute();
    } else if (is("switchport mode trunk") && !isNill(s.gstrIntContext)) {
        setAll(params, "trunk");
    } else if (is("no switchport mode") && !isNill(s.gstrIntContext)) {
        for (const auto& p : params) {
            if (p == s.gstrIntContext + "_trunk_opmode") writeVar(p, s.gstrDevName, "down");
            else if (p == s.gstrIntContext + "_trunk_admode") writeVar(p, s.gstrDevName, "dynamic desirable");
        }
    } else if (is("switchport mode access") && !isNill(s.gstrIntContext)) {
        setAll(params, "access");
    } else {
        // General rule. (a) Host names are unique in the lab.
        if (is("hostname")) {
            auto row = db().query("SELECT * FROM " + tbl(s.gstrVarTbl) + " WHERE Config_Variable = 'hostname'");
            for (; !row.eof(); row.moveNext())
                for (int c = 0; c < row.fieldCount(); ++c)
                    if (row.text(c) == typedWord(2)) {
                        outcome.message = "this host name is already assigned";
                        return;
                    }
        }
        // (b) Parameter k takes value j while the values run.
        const bool hasColumn = !varColumn(s.gstrDevName).empty();
        std::size_t j = 0;
        for (auto& p : params) {
            const std::string v = value(j);
            if (v.empty()) continue;
            if (is("switchport access vlan")) {
                auto n = toNumber(v);
                if (!n || db().scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? AND ref_dev = ? LIMIT 1",
                                      {*n, vlanDeviceNumber()}).isNull()) {
                    outcome.message = "This Vlan number doesn't exist,so you cant assign this no. to a port";
                    return;
                }
            }
            if (is("ip default-gateway")) p = "default_gateway";
            if (!p.empty()) writeVar(p, s.gstrDevName, v);
            if (hasColumn) ++j;
        }
    }

    // 10. VLAN membership over an interface range.
    if (is("switchport access vlan") && !value(0).empty())
        for (const auto& port : rangePorts()) writeVar(port + "_vlan", s.gstrDevName, value(0));

    // 11. The console shows the new host name.
    if (is("hostname")) {
        auto row = db().query("SELECT 1 FROM " + tbl(s.gstrVarTbl) + " WHERE Config_Variable = 'hostname' LIMIT 1");
        if (!row.eof()) s.gstrHostName = readVar("hostname", s.gstrDevName);
    }
}

void ModRoutSim_Ipv6UnicastRouting()
{
    writeVar("unicast_routing", sim().gstrDevName, "enable");
}

void ModRoutSim_ResetPortSecurity(const std::vector<std::string>& params, const std::string& column)
{
    auto& s = sim();
    for (const auto& p : params) {
        auto cut = p.find('_');
        if (cut == std::string::npos) continue;
        std::string tail;
        for (char c : p.substr(cut + 1))
            if (c != '_') tail += c;
        const char* value = tail == "security" ? "disable" : tail == "secmax" ? "1" : tail == "secviolatmode" ? "shutdown" : nullptr;
        if (value) writeVar(p, column, value);
    }
    db().execute("DELETE FROM port_security WHERE port = ?", {s.gstrSwitchPort});
}

void ModRoutSim_NoIpRoute()
{
    auto& s = sim();
    // no ip route <address> <mask> [<next hop>]
    const auto typed = splitBlank(s.gstrCmdLine);
    const std::string dest = wordAt(typed, 3), mask = wordAt(typed, 4), hop = wordAt(typed, 5);
    auto devNo = routDevNo(s.gstrDevName);
    if (!devNo || dest.empty() || mask.empty()) return;
    if (hop.empty())
        db().execute("DELETE FROM staticroutedet WHERE refdev = ? AND dest_ipadd = ? AND dest_mask = ?", {*devNo, dest, mask});
    else
        db().execute("DELETE FROM staticroutedet WHERE refdev = ? AND dest_ipadd = ? AND dest_mask = ? AND nexthop_ipadd = ?",
                     {*devNo, dest, mask, hop});
}

} // namespace kestrun
