// Interface and subinterface commands of a router: the typed values go into
// the int_det columns (or the subinterface's frame_map columns) that the
// command-tree entry names; addresses, encapsulations, shutdown, CDP and the
// removal forms get their special handling.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"
#include "Ipv4.h"
#include "SerialLink.h"

namespace kestrun {

using namespace config;

namespace {

void emptyValues(SessionState& s)
{
    for (auto& v : s.paramValues) v.clear();
}

// Writes one column of the target row when the table has that column.
void writeColumn(Lab& lab, const std::string& table, const std::string& column, const platform::db::Value& value,
                 const std::string& where, const platform::db::Params& key)
{
    if (column.empty() || !hasColumn(lab, table, column)) return;
    platform::db::Params params{value};
    params.insert(params.end(), key.begin(), key.end());
    lab.db().execute("UPDATE " + tbl(table) + " SET " + platform::db::quoteIdentifier(column) + " = ? WHERE " + where, params);
}

// Parameter i takes value i while the values run.
void pairValues(SessionState& s, Lab& lab, const std::string& table, const std::vector<std::string>& params, const std::string& where,
                const platform::db::Params& key)
{
    std::size_t j = 0;
    for (const auto& p : params) {
        if (j >= s.paramValues.size()) break;
        if (s.paramValues[j].empty()) continue;
        writeColumn(lab, table, p, s.paramValues[j], where, key);
        ++j;
    }
}

void setEveryParam(Lab& lab, const std::string& table, const std::vector<std::string>& params, const std::string& text,
                   const std::string& where, const platform::db::Params& key)
{
    for (auto it = params.rbegin(); it != params.rend(); ++it) writeColumn(lab, table, *it, text, where, key);
}

void setStatus(Lab& lab, const std::string& name, long long devNo, bool up, bool withBgp)
{
    std::vector<const std::string*> tables{&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable};
    if (withBgp) tables.push_back(&lab.bgpInterfaceTable);
    for (const auto* t : tables)
        lab.db().execute("UPDATE " + tbl(*t) + " SET int_status = ? WHERE int_name = ? AND ref = ?", {up ? 1 : 0, name, devNo});
}

// Whether the subinterface's own configuration leaves it up (its frame_map
// row says "no shutdown"); a subinterface without a row counts as not shut.
bool subinterfaceNotShut(Lab& lab, const std::optional<long long>& index, const std::string& number)
{
    const auto n = toNumber(number);
    if (!index || !n) return true;
    const auto v = lab.db().scalar("SELECT shutdown FROM " + tbl(lab.frameMapTable) + " WHERE ref = ? AND subint_num = ? LIMIT 1",
                                   {*index, *n});
    return v.isNull() || v.toBool();
}

// A subinterface carries traffic only while its parent does: shutting the
// parent takes its subinterfaces down, bringing it back up restores each one
// that is not shut itself.
void subinterfacesFollowParent(Lab& lab, const std::string& device, const std::string& parent, long long devNo, bool parentUp)
{
    const std::string prefix = parent + ".";
    std::vector<std::string> names;
    auto rows = lab.db().query("SELECT DISTINCT int_name FROM " + tbl(lab.routerInterfaceTable)
                                   + " WHERE ref = ? AND lower(substr(int_name, 1, ?)) = lower(?)",
                               {devNo, static_cast<long long>(prefix.size()), prefix});
    for (; !rows.eof(); rows.moveNext()) names.push_back(rows.text(0));
    const auto index = frameIpIndex(lab, device, parent);
    for (const auto& name : names)
        setStatus(lab, name, devNo, parentUp && subinterfaceNotShut(lab, index, name.substr(prefix.size())), false);
}

// Whether the parent of a subinterface is up (no row: not known to be down).
bool parentUp(Lab& lab, const std::string& parent, long long devNo)
{
    const auto v = lab.db().scalar("SELECT int_status FROM " + tbl(lab.routerInterfaceTable)
                                       + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                   {parent, devNo});
    return v.isNull() || v.toBool();
}

// A serial link's line protocol is up only while both ends run the same
// encapsulation: whenever one end's encapsulation or state changes, each end
// whose line is up takes its protocol from their agreement.
void settleSerialProtocol(Lab& lab, const std::string& device, const std::string& name)
{
    if (!icontains(name, "serial")) return;
    const auto routNo = routDevNo(lab, device);
    if (!routNo) return;
    auto link = lab.db().query("SELECT next_hop_devname, next_hop_intname FROM " + tbl(lab.routerInterfaceTable)
                                   + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                               {name, *routNo});
    if (link.eof() || isMarker(link.text(0)) || isMarker(link.text(1))) return;
    struct End {
        long long row = -1;
        std::string encapsulation, line;
    };
    auto endOf = [&](const std::string& dev, const std::string& intf) {
        auto rs = lab.db().query("SELECT t.rowid, t.encap_short, t.line FROM int_device d JOIN int_det t ON d.[index] = t.ref "
                                 "WHERE d.dev_name = ? AND t.int_name = ? ORDER BY t.rowid LIMIT 1",
                                 {dev, intf});
        return rs.eof() ? End{} : End{rs[0].toInt(), rs.text(1), rs.text(2)};
    };
    const End ends[] = {endOf(device, name), endOf(link.text(0), link.text(1))};
    if (ends[0].row < 0 || ends[1].row < 0) return;
    const bool agree = serialEncapsulation(ends[0].encapsulation) == serialEncapsulation(ends[1].encapsulation);
    for (const auto& end : ends)
        if (iequals(end.line, "up"))
            lab.db().execute("UPDATE int_det SET prot = ? WHERE rowid = ?", {std::string(agree ? "up" : "down"), end.row});
}

// The second parameter of "encapsulation frame-relay": its type word, "cisco" by default.
std::string frameType(SessionState& s)
{
    const auto& w = s.commandWords[2];
    return w.empty() ? std::string("cisco") : w;
}

void interfaceProcedure(SessionState& s, Lab& lab, std::vector<std::string>& params, const std::vector<std::string>& typed,
                        long long devNo, Outcome& outcome)
{
    const std::string& name = s.interfaceName;
    const std::string& w0 = s.commandWords[0];
    const std::string& w1 = s.commandWords[1];
    const std::string& w2 = s.commandWords[2];
    const std::string where = "int_name = ? AND ref = ?";
    const platform::db::Params key{name, devNo};

    // Dialer interfaces and isdn commands off a BRI interface are not
    // supported: refused before anything is stored.
    if ((contains(name, "dail") || w0 == "isdn") && !contains(name, "IsdnBri")) {
        outcome.found = false;
        emptyValues(s);
        return;
    }
    if (w0 == "frame-relay" && w1 == "lmi-type" && !contains(name, "serial")) {
        outcome.found = false;
        return;
    }
    if (w0 == "ip" && w1 == "address") {
        const std::string address = wordAt(typed, 2), mask = wordAt(typed, 3);
        if (address.empty() || mask.empty()) return;
        // A mask with a gap is refused as the other malformed masks are.
        if (!ipv4::isContiguousMask(mask)) {
            outcome.found = false;
            return;
        }
        if (checkIpDuplicate(s, lab, address, s.deviceName, name)) {
            outcome.message = "This address is already assigned.Please choose another Address";
            return;
        }
        // Re-entering the interface's own address is no conflict with the in-use list.
        const std::string own = lab.db()
                                    .scalar("SELECT ip FROM " + tbl(lab.routerInterfaceTable)
                                                + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                            {name, routDevNo(lab, s.deviceName).value_or(-1)})
                                    .toString();
        if (own != address && addressListed(lab, address)) {
            outcome.message = "This address is already assigned to some other device or interface through DHCP pool, choose another address";
            return;
        }
        if (s.deviceKind != 2) {
            auto routNo = routDevNo(lab, s.deviceName);
            if (routNo && !lab.db().scalar("SELECT 1 FROM dhcp_info_tbl WHERE ref = ? AND int_name = ? AND ip_add <> 'UA' LIMIT 1",
                                       {*routNo, name}).isNull()) {
                outcome.message = "Address is already assigned to this interface through DHCP server,first remove that address using no ip address dhcp command";
                return;
            }
            assignIntAddress(lab, address, mask, s.deviceName, name);
        }
        if (s.deviceKind == 1 && (contains(name, "fastethernet") || contains(name, "ethernet"))) {
            buildEthIplist(lab, address, mask);
            lab.db().execute("UPDATE sw_riplist SET mast_ip = ? WHERE mast_dev = ? AND mast_int = ?", {address, s.deviceName, name});
        }
        pairValues(s, lab, "int_det", params, where, key);
    }
    if (w0 == "encapsulation" && w1 == "frame-relay") {
        if (contains(name, "serial")) {
            if (params.size() > 0) writeColumn(lab, "int_det", params[0], "framerelay", where, key);
            if (params.size() > 1) writeColumn(lab, "int_det", params[1], frameType(s), where, key);
            settleSerialProtocol(lab, s.deviceName, name);
            return;
        }
        outcome.found = false;
    }
    if (w0 == "no" && w1 == "ip" && w2 == "address" && s.deviceKind != 2) {
        noIpAddress(s, lab, s.deviceName, name);
        lab.db().execute("UPDATE sw_riplist SET mast_ip = 'UA' WHERE mast_dev = ? AND mast_int = ?", {s.deviceName, name});
    }
    if (w0 == "shutdown" && !iequals(name, "Loopback0")) {
        setEveryParam(lab, "int_det", params, "down", where, key);
        setStatus(lab, name, devNo, false, false);
        subinterfacesFollowParent(lab, s.deviceName, name, devNo, false);
    }
    if (w0 == "no" && w1 == "shutdown") {
        setEveryParam(lab, "int_det", params, "up", where, key);
        setStatus(lab, name, devNo, true, true);
        subinterfacesFollowParent(lab, s.deviceName, name, devNo, true);
        settleSerialProtocol(lab, s.deviceName, name);
    }
    if (w0 == "cdp" && w1 == "enable") setEveryParam(lab, "int_det", params, "enabled", where, key);
    if (w0 == "no" && w1 == "cdp" && w2 == "enable") setEveryParam(lab, "int_det", params, "disabled", where, key);
    if (w0 == "no" && ((w1 == "clock" && w2 == "rate") || w1 == "bandwidth"))
        setEveryParam(lab, "int_det", params, "Not Set", where, key);
    if ((w0 == "clock" && w1 == "rate") || w0 == "bandwidth" || w0 == "keepalive" || w0 == "description")
        pairValues(s, lab, "int_det", params, where, key);
    if (w0 == "encapsulation" && w1 != "frame-relay") {
        pairValues(s, lab, "int_det", params, where, key);
        settleSerialProtocol(lab, s.deviceName, name);
    }
    if (w0 == "frame-relay" && (w1 == "interface-dlci" || w1 == "lmi-type")) pairValues(s, lab, "int_det", params, where, key);
    emptyValues(s);
}

void subinterfaceProcedure(SessionState& s, Lab& lab, std::vector<std::string>& params, long long devNo)
{
    const std::string full = s.interfaceName + "." + s.subinterfaceNumber;
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    auto number = toNumber(s.subinterfaceNumber);
    const std::string& w0 = s.commandWords[0];
    const std::string& w1 = s.commandWords[1];
    const std::string map = lab.frameMapTable;
    const std::string where = "ref = ? AND subint_num = ?";
    // Without a current subinterface nothing is addressed (and never an interface-level map row).
    const bool haveRow = index && number && *number >= 0;
    const platform::db::Params key{index.value_or(-1), number.value_or(-1)};

    if (w0 == "shutdown" || (w0 == "no" && w1 == "shutdown")) {
        const bool up = w0 == "no";
        if (haveRow) lab.db().execute("UPDATE " + tbl(map) + " SET shutdown = ? WHERE " + where, {up ? 1 : 0, key[0], key[1]});
        setStatus(lab, full, devNo, up && parentUp(lab, s.interfaceName, devNo), false);
        return;
    }
    if (!haveRow) return;
    if (w0 == "encapsulation") createSubInt(s, lab);  // again, when "no ip address" removed it
    if (w0 == "encapsulation" && w1 == "frame-relay") {
        if (params.size() > 0) writeColumn(lab, map, params[0], "framerelay", where, key);
        if (params.size() > 1) writeColumn(lab, map, params[1], frameType(s), where, key);
        return;
    }
    if (w0 == "encapsulation" && w1 == "dot1q") {
        if (params.size() > 0) writeColumn(lab, map, params[0], "dot1q", where, key);
        if (params.size() > 1) writeColumn(lab, map, params[1], s.paramValues[0], where, key);
        return;
    }
    pairValues(s, lab, map, params, where, key);
}

} // namespace

void configRouterInterface(SessionState& s, Lab& lab, std::vector<std::string>& params, const std::vector<std::string>& typed,
                           const std::string&, Outcome& outcome)
{
    if (s.interfaceName == "loopback") s.interfaceName = "Loopback" + std::to_string(s.validatedSubinterface);
    auto devNo = intDeviceIndex(lab, s.deviceName);
    if (!devNo) return;  // only routers own interface detail rows
    JoinedTransaction tx(lab.db());
    if (s.mode == Mode::Subinterface)
        subinterfaceProcedure(s, lab, params, *devNo);
    else
        interfaceProcedure(s, lab, params, typed, *devNo, outcome);
    tx.commit();
}

} // namespace kestrun
