// Subinterfaces: one frame_map row under the parent's frame-relay interface
// row plus one row named parent.number in each router interface table.
#include "ModRoutSimConfig.h"
#include "ConfigSupport.h"

namespace kestrun {

using namespace config;

namespace {

// Interface-level map rows carry -1 (or 'NA' in lab data) as subinterface number.
const char* kInterfaceLevel = "(m.subint_num = -1 OR m.subint_num = 'NA')";

std::string subIntName()
{
    auto& s = sim();
    return s.gstrIntName + "." + s.gstrSubIntNum;
}

std::string mapJoin()
{
    auto& s = sim();
    return tbl(s.gstrFrameDeviceTbl) + " d JOIN " + tbl(s.gstrFrameIpTbl) + " i ON d.dev_no = i.ref JOIN "
           + tbl(s.gstrFrameMapTbl) + " m ON i.[index] = m.ref";
}

} // namespace

bool ModRoutSim_CheckSubIntAllowed()
{
    auto& s = sim();
    auto ip = db().query("SELECT ri.ip FROM " + tbl(s.gstrRoutDevTbl) + " rd JOIN " + tbl(s.gstrRouteIpTbl)
                             + " ri ON rd.dev_no = ri.ref WHERE rd.dev_name = ? AND ri.int_name = ? ORDER BY ri.rowid LIMIT 1",
                         {s.gstrDevName, s.gstrIntName});
    const bool addressed = !ip.eof() && ip.text(0) != "UA";
    const bool mapped = !db().scalar("SELECT 1 FROM " + mapJoin() + " WHERE d.dev_name = ? AND i.int_name = ? AND "
                                         + kInterfaceLevel + " LIMIT 1",
                                     {s.gstrDevName, s.gstrIntName})
                             .isNull();
    return addressed || mapped;
}

void ModRoutSim_CreateSubInt()
{
    auto& s = sim();
    auto devNo = routDevNo(s.gstrDevName);
    auto index = frameIpIndex(s.gstrDevName, s.gstrIntName);
    auto number = toNumber(s.gstrSubIntNum);
    if (!number) return;
    if (index && !db().scalar("SELECT 1 FROM " + tbl(s.gstrFrameMapTbl) + " WHERE ref = ? AND subint_num = ? LIMIT 1",
                              {*index, *number}).isNull())
        return;  // exists already
    // Without a frame-relay row a subinterface cannot be recorded; the
    // protocol rows would be orphans, so nothing is written.
    if (!index) return;
    const std::string name = subIntName();
    const long long ref = devNo.value_or(0);
    WriteScope tx;
    db().execute("INSERT INTO " + tbl(s.gstrFrameMapTbl) + " (subint_num, ref) VALUES (?, ?)", {*number, *index});
    if (s.gstrIntName != "fastethernet0" && s.gstrIntName != "ethernet0") {
        db().execute("INSERT INTO " + tbl(s.gstrRouteIpTbl)
                         + " (nwnum, int_name, next_hop_devname, next_hop_intname, ref) VALUES ('UA', ?, 'UA', 'UA', ?)",
                     {name, ref});
    } else {
        auto parent = db().query("SELECT next_hop_devname, next_hop_intname FROM " + tbl(s.gstrRouteIpTbl)
                                     + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                 {s.gstrIntName, ref});
        const std::string dev = parent.eof() ? "UA" : parent.text(0);
        const std::string intf = parent.eof() ? "UA" : parent.text(1);
        db().execute("INSERT INTO " + tbl(s.gstrRouteIpTbl)
                         + " (nwnum, int_name, next_hop_devname, next_hop_intname, int_status, ref) VALUES ('UA', ?, ?, ?, 1, ?)",
                     {name, dev, intf, ref});
    }
    for (const auto* t : {&s.gstrOspfIpTbl, &s.gstrEigrpIpTbl})
        db().execute("INSERT INTO " + tbl(*t) + " (nwnum, int_name, next_hop_devname, next_hop_intname, ref) VALUES ('UA', ?, 'UA', 'UA', ?)",
                     {name, ref});
    tx.commit();
}

bool ModRoutSim_CheckSubIntIpDuplicate(const std::string& address)
{
    auto& s = sim();
    const std::string own = subIntName();
    const long long devNo = routDevNo(s.gstrDevName).value_or(-1);
    // Router interfaces of every device; the subinterface's own row is no conflict.
    auto rows = db().query("SELECT int_name, ref FROM " + tbl(s.gstrRouteIpTbl) + " WHERE ip = ?", {address});
    for (; !rows.eof(); rows.moveNext())
        if (!(iequals(rows.text(0), own) && rows.integer(1) == devNo)) return true;

    auto var = db().query("SELECT * FROM " + tbl(s.gstrVarTbl) + " WHERE Config_Variable = 'FastEthernet1_ip_address'");
    for (; !var.eof(); var.moveNext())
        for (int c = 0; c < var.fieldCount(); ++c)
            if (var.text(c) == address) return true;

    auto subs = db().query("SELECT d.dev_name, i.int_name, m.subint_num FROM " + mapJoin() + " WHERE m.subint_ip = ?", {address});
    for (; !subs.eof(); subs.moveNext())
        if (subs.text(0) != s.gstrDevName || !iequals(subs.text(1), s.gstrIntName) || !iequals(subs.text(2), s.gstrSubIntNum))
            return true;
    return false;
}

void ModRoutSim_IpAddressSubInt(const std::string& address, const std::string& mask, Outcome& outcome)
{
    auto& s = sim();
    auto number = toNumber(s.gstrSubIntNum);
    if (s.gstrSubIntNum.empty() || !number) {
        outcome.message = "Please create the suninterface fiirst";
        return;
    }
    auto index = frameIpIndex(s.gstrDevName, s.gstrIntName);
    WriteScope tx;
    if (index)
        db().execute("UPDATE " + tbl(s.gstrFrameMapTbl) + " SET subint_ip = ?, subint_mask = ? WHERE ref = ? AND subint_num = ?",
                     {address, mask, *index, *number});
    ModRoutSim_AssignIntAddress(address, mask, s.gstrDevName, subIntName());
    tx.commit();
}

void ModRoutSim_NoIpAddressSubInt()
{
    auto& s = sim();
    auto number = toNumber(s.gstrSubIntNum);
    if (!number) return;
    const long long devNo = routDevNo(s.gstrDevName).value_or(-1);
    auto index = frameIpIndex(s.gstrDevName, s.gstrIntName);
    const std::string name = subIntName();
    WriteScope tx;
    if (index)
        db().execute("DELETE FROM " + tbl(s.gstrFrameMapTbl) + " WHERE subint_num = ? AND ref = ?", {*number, *index});

    auto row = db().query("SELECT ip, next_hop_devname, next_hop_intname FROM " + tbl(s.gstrRouteIpTbl)
                              + " WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                          {name, devNo});
    std::string peerDev, peerInt;
    if (!row.eof()) {
        forgetUsedAddress(row.text(0));
        peerDev = row.text(1);
        peerInt = row.text(2);
    }
    for (const auto* t : {&s.gstrRouteIpTbl, &s.gstrOspfIpTbl, &s.gstrEigrpIpTbl})
        db().execute("DELETE FROM " + tbl(*t) + " WHERE int_name = ? AND ref = ?", {name, devNo});
    // The far end's link is cut only where it names this subinterface: an
    // Ethernet subinterface shares its parent's cabling, which stays.
    if (!peerDev.empty() && peerDev != "UA") {
        auto peerNo = routDevNo(peerDev);
        if (peerNo && !peerInt.empty() && peerInt != "UA")
            for (const auto* t : {&s.gstrRouteIpTbl, &s.gstrOspfIpTbl, &s.gstrEigrpIpTbl})
                db().execute("UPDATE " + tbl(*t)
                                 + " SET next_hop_devname = 'UA', next_hop_intname = 'UA', next_hopip = 'UA', next_hopmask = 'UA'"
                                   " WHERE int_name = ? AND ref = ? AND next_hop_devname = ? AND next_hop_intname = ?",
                             {peerInt, *peerNo, s.gstrDevName, name});
    }
    tx.commit();
    // The subinterface is gone: later commands of the mode address nothing.
    s.gstrSubIntNum.clear();
}

} // namespace kestrun
