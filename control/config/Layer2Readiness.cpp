// Layer-2 readiness of BRI and frame-relay serial links, judged when the user
// leaves the interface's mode (the console runs leaveInterfaceMode) and
// stored as the l2_isdn / l2_frame flags.
#include "DeviceVariables.h"
#include "ConfigHandlers.h"
#include "ConfigSupport.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

struct Detail {
    bool found = false;
    std::string encap, frameType, dialerIp, dialerGroup, dialerString;
};

Detail detailRow(SessionState& s, Lab& lab)
{
    auto rs = lab.db().query("SELECT t.encap_short, t.frame_type, t.dailer_dest_ip, t.d_group_num, t.d_string"
                         " FROM int_device d JOIN int_det t ON d.[index] = t.ref"
                         " WHERE d.dev_name = ? AND t.int_name = ? ORDER BY d.rowid, t.rowid LIMIT 1",
                         {s.deviceName, s.interfaceName});
    Detail d;
    if (rs.eof()) return d;
    d.found = true;
    // A NULL reads as not set.
    auto text = [&](int i) { return rs[i].isNull() ? std::string("Not Set") : rs.text(i); };
    d.encap = rs[0].isNull() ? std::string() : rs.text(0);
    d.frameType = text(1);
    d.dialerIp = text(2);
    d.dialerGroup = text(3);
    d.dialerString = text(4);
    return d;
}

bool isSet(const std::string& value) { return !iequals(value, "Not Set"); }

void storeFlag(SessionState& s, Lab& lab, const char* column, const std::string& name, bool ready)
{
    auto devNo = routerNumber(lab, s.deviceName);
    if (!devNo) return;
    for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        lab.db().execute("UPDATE " + tbl(*t) + " SET " + column + " = ? WHERE int_name = ? AND ref = ?",
                     {ready ? 1 : 0, name, *devNo});
}

} // namespace

void setIsdnL2Status(SessionState& s, Lab& lab)
{
    const std::string switchType = variableValue(lab, "isdn_switch_type", s.deviceName).value_or("");
    const Detail d = detailRow(s, lab);
    const std::string listType = variableValue(lab, "dlist_type", s.deviceName).value_or("");
    const bool ready = !switchType.empty() && isSet(switchType) && d.found && d.encap == "ppp" && isSet(d.dialerIp)
                       && iequals(listType, "permit") && isSet(d.dialerGroup) && isSet(d.dialerString);
    storeFlag(s, lab, "l2_isdn", s.interfaceName, ready);
}

void setFrameL2Status(SessionState& s, Lab& lab)
{
    if (s.mode == Mode::Subinterface) {
        const std::string name = s.interfaceName + "." + s.subinterfaceNumber;
        bool ready = false;
        auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
        auto number = toNumber(s.subinterfaceNumber);
        if (index && number) {
            auto rs = lab.db().query("SELECT encap_short, frame_type FROM " + tbl(lab.frameMapTable)
                                     + " WHERE ref = ? AND subint_num = ? ORDER BY rowid LIMIT 1",
                                 {*index, *number});
            ready = !rs.eof() && !rs[0].isNull() && rs.text(0) == "framerelay" && !rs[1].isNull() && isSet(rs.text(1));
        }
        storeFlag(s, lab, "l2_frame", name, ready);
        return;
    }
    const Detail d = detailRow(s, lab);
    bool ready = d.found && d.encap == "framerelay" && isSet(d.frameType);
    if (ready) {
        auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
        ready = index && !lab.db().scalar("SELECT 1 FROM " + tbl(lab.frameMapTable) + " WHERE ref = ? LIMIT 1", {*index}).isNull();
    }
    storeFlag(s, lab, "l2_frame", s.interfaceName, ready);
}

// ---- leaving an interface mode ------------------------------------------------

namespace {

// The layer-2 readiness of the BRI, serial interface or subinterface being left.
Outcome leaveInterfaceMode(SessionState& s, Lab& lab, const MatchedLine&, Outcome out)
{
    const bool routerInterface = s.mode == Mode::Interface && s.deviceKind != DeviceKind::Switch;
    if (routerInterface && s.interfaceName.find("IsdnBri") != std::string::npos) setIsdnL2Status(s, lab);
    if ((routerInterface && s.interfaceName.find("serial") != std::string::npos) || s.mode == Mode::Subinterface)
        setFrameL2Status(s, lab);
    return out;
}

} // namespace

void installLayer2Readiness(Engine& engine)
{
    provideCommandHandler(engine, "leaveInterfaceMode", {leaveInterfaceMode, {}});
}

// ---- interface ranges --------------------------------------------------------

void parseInterfaceRange(ModeContext& s, const std::vector<std::string>& typed, const std::string& typeWord)
{
    const std::string first = wordAt(typed, 3);
    const auto slash = first.find('/');
    auto from = slash == std::string::npos ? std::nullopt : toNumber(first.substr(slash + 1));
    auto to = toNumber(wordAt(typed, 5));
    if (!from || !to) return;  // the walk only passes well-formed ranges
    s.rangeFirst = static_cast<int>(std::clamp<long long>(*from, 0, 15));
    s.rangeLast = static_cast<int>(std::clamp<long long>(*to, -1, 15));
    for (int n = s.rangeFirst; n <= s.rangeLast; ++n)
        s.rangePorts[static_cast<std::size_t>(n)] = typeWord + "0/" + std::to_string(n);
}

} // namespace kestrun
