// Subinterfaces: one frame_map row under the parent's frame-relay interface
// row plus one row named parent.number in each router interface table.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"

namespace kestrun {

using namespace config;

namespace {

// Interface-level map rows carry -1 (or 'NA' in lab data) as subinterface number.
const char* kInterfaceLevel = "(m.subint_num = -1 OR m.subint_num = 'NA')";

std::string subIntName()
{
    auto& s = sim();
    return s.interfaceName + "." + s.subinterfaceNumber;
}

std::string mapJoin()
{
    auto& s = sim();
    return tbl(s.frameDeviceTable) + " d JOIN " + tbl(s.frameInterfaceTable) + " i ON d.dev_no = i.ref JOIN "
           + tbl(s.frameMapTable) + " m ON i.[index] = m.ref";
}

} // namespace

bool checkSubIntAllowed()
{
    auto& s = sim();
    auto ip = db().query("SELECT ri.ip FROM " + tbl(s.routerDeviceTable) + " rd JOIN " + tbl(s.routerInterfaceTable)
                             + " ri ON rd.dev_no = ri.ref WHERE rd.dev_name = ? AND ri.int_name = ? ORDER BY ri.rowid LIMIT 1",
                         {s.deviceName, s.interfaceName});
    const bool addressed = !ip.eof() && ip.text(0) != "UA";
    const bool mapped = !db().scalar("SELECT 1 FROM " + mapJoin() + " WHERE d.dev_name = ? AND i.int_name = ? AND "
                                         + kInterfaceLevel + " LIMIT 1",
                                     {s.deviceName, s.interfaceName})
                             .isNull();
    return addressed || mapped;
}

void createSubInt()
{
    auto& s = sim();
    auto devNo = routDevNo(s.deviceName);
    auto index = frameIpIndex(s.deviceName, s.interfaceName);
    auto number = toNumber(s.subinterfaceNumber);
    if (!number) return;
    if (index && !db().scalar("SELECT 1 FROM " + tbl(s.frameMapTable) + " WHERE ref = ? AND subint_num = ? LIMIT 1",
                              {*index, *number}).isNull())
        return;  // exists already
    // Without a frame-relay row a subinterface cannot be recorded; the
    // protocol rows would be orphans, so nothing is written.
    if (!index) return;
    const std::string name = subIntName();
    const long long ref = devNo.value_or(0);
    JoinedTransaction tx(db());
    db().execute("INSERT INTO " + tbl(s.frameMapTable) + " (subint_num, ref) VALUES (?, ?)", {*number, *index});
    if (s.interfaceName != "fastethernet0" && s.interfaceName != "ethernet0") {
        db().execute("INSERT INTO " + tbl(s.routerInterfaceTable)
                         + " (nwnum, int_name, next_hop_devname, next_hop_intname, ref) VALUES ('UA', ?, 'UA', 'UA', ?)",
                     {name, ref});
    } else {
        auto parent = db().query("SELECT next_hop_devname, next_hop_intname FROM " + tbl(s.routerInterfaceTable)
                                     + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                 {s.interfaceName, ref});
        const std::string dev = parent.eof() ? "UA" : parent.text(0);
        const std::string intf = parent.eof() ? "UA" : parent.text(1);
        db().execute("INSERT INTO " + tbl(s.routerInterfaceTable)
                         + " (nwnum, int_name, next_hop_devname, next_hop_intname, int_status, ref) VALUES ('UA', ?, ?, ?, 1, ?)",
                     {name, dev, intf, ref});
    }
    for (const auto* t : {&s.ospfInterfaceTable, &s.eigrpInterfaceTable})
        db().execute("INSERT INTO " + tbl(*t) + " (nwnum, int_name, next_hop_devname, next_hop_intname, ref) VALUES ('UA', ?, 'UA', 'UA', ?)",
                     {name, ref});
    tx.commit();
}

bool checkSubIntIpDuplicate(const std::string& address)
{
    auto& s = sim();
    const std::string own = subIntName();
    const long long devNo = routDevNo(s.deviceName).value_or(-1);
    // Router interfaces of every device; the subinterface's own row is no conflict.
    auto rows = db().query("SELECT int_name, ref FROM " + tbl(s.routerInterfaceTable) + " WHERE ip = ?", {address});
    for (; !rows.eof(); rows.moveNext())
        if (!(iequals(rows.text(0), own) && rows.integer(1) == devNo)) return true;

    auto var = db().query("SELECT * FROM " + tbl(s.variablesTable) + " WHERE Config_Variable = 'FastEthernet1_ip_address'");
    for (; !var.eof(); var.moveNext())
        for (int c = 0; c < var.fieldCount(); ++c)
            if (var.text(c) == address) return true;

    auto subs = db().query("SELECT d.dev_name, i.int_name, m.subint_num FROM " + mapJoin() + " WHERE m.subint_ip = ?", {address});
    for (; !subs.eof(); subs.moveNext())
        if (subs.text(0) != s.deviceName || !iequals(subs.text(1), s.interfaceName) || !iequals(subs.text(2), s.subinterfaceNumber))
            return true;
    return false;
}

void ipAddressSubInt(const std::string& address, const std::string& mask, Outcome& outcome)
{
    auto& s = sim();
    auto number = toNumber(s.subinterfaceNumber);
    if (s.subinterfaceNumber.empty() || !number) {
        outcome.message = "Please create the suninterface fiirst";
        return;
    }
    auto index = frameIpIndex(s.deviceName, s.interfaceName);
    JoinedTransaction tx(db());
    if (index)
        db().execute("UPDATE " + tbl(s.frameMapTable) + " SET subint_ip = ?, subint_mask = ? WHERE ref = ? AND subint_num = ?",
                     {address, mask, *index, *number});
    assignIntAddress(address, mask, s.deviceName, subIntName());
    tx.commit();
}

void noIpAddressSubInt()
{
    auto& s = sim();
    auto number = toNumber(s.subinterfaceNumber);
    if (!number) return;
    const long long devNo = routDevNo(s.deviceName).value_or(-1);
    auto index = frameIpIndex(s.deviceName, s.interfaceName);
    const std::string name = subIntName();
    JoinedTransaction tx(db());
    if (index)
        db().execute("DELETE FROM " + tbl(s.frameMapTable) + " WHERE subint_num = ? AND ref = ?", {*number, *index});

    auto row = db().query("SELECT ip, next_hop_devname, next_hop_intname FROM " + tbl(s.routerInterfaceTable)
                              + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                          {name, devNo});
    std::string peerDev, peerInt;
    if (!row.eof()) {
        forgetUsedAddress(row.text(0));
        peerDev = row.text(1);
        peerInt = row.text(2);
    }
    for (const auto* t : {&s.routerInterfaceTable, &s.ospfInterfaceTable, &s.eigrpInterfaceTable})
        db().execute("DELETE FROM " + tbl(*t) + " WHERE int_name = ? AND ref = ?", {name, devNo});
    // The far end's link is cut only where it names this subinterface: an
    // Ethernet subinterface shares its parent's cabling, which stays.
    if (!peerDev.empty() && peerDev != "UA") {
        auto peerNo = routDevNo(peerDev);
        if (peerNo && !peerInt.empty() && peerInt != "UA")
            for (const auto* t : {&s.routerInterfaceTable, &s.ospfInterfaceTable, &s.eigrpInterfaceTable})
                db().execute("UPDATE " + tbl(*t)
                                 + " SET next_hop_devname = 'UA', next_hop_intname = 'UA', next_hopip = 'UA', next_hopmask = 'UA'"
                                   " WHERE int_name = ? AND ref = ? AND next_hop_devname = ? AND next_hop_intname = ?",
                             {peerInt, *peerNo, s.deviceName, name});
    }
    tx.commit();
    // The subinterface is gone: later commands of the mode address nothing.
    s.subinterfaceNumber.clear();
}

} // namespace kestrun
