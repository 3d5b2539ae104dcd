// Frame-relay maps of a serial interface and the map fields of a serial
// subinterface.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

// What a map line names: the protocol, the far end's address, the DLCI and
// the encapsulation word the line may end on ("ietf", "cisco"; the table
// holds "NA" for none).
struct MapLine {
    std::string protocol;
    std::string address;
    long long dlci = 0;
    std::string frameType = "NA";
};

MapLine mapLineOf(const MatchedLine& m)
{
    MapLine map{m.valueOf("<PROTOCOL_NAME>"), m.address(0), m.number("<DLCI_NUM>").value_or(0)};
    if (const std::string type = m.keyword({"ietf", "cisco"}); !type.empty()) map.frameType = type;
    return map;
}

} // namespace

void frameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m, bool broadcast, Outcome& outcome)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const MapLine map = mapLineOf(m);

    if (s.mode == Mode::Subinterface) {
        auto number = wholeNumber(s.subinterfaceNumber);
        if (s.subinterfaceNumber.empty() || !number) {
            outcome.message = "Please create the suninterface fiirst";
            return;
        }
        if (!index) return;
        lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET protocol_name = ?, dest_ipadd = ?, dlci_num = ?, broadcast = ?, frame_type = ?"
                           " WHERE ref = ? AND subint_num = ?",
                     {map.protocol, map.address, map.dlci, broadcast ? 1 : 0, map.frameType, *index, *number});
        return;
    }
    if (s.mode != Mode::Interface) return;

    const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
    if (std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& row) { return row.dlci == map.dlci; })) {
        outcome.message = "This DLCI number has been assigned,Please choose another DLCI number";
        return;
    }
    // An interface carries its own maps or subinterfaces, not both: as a
    // subinterface is refused on an interface with a map, the map is refused
    // on an interface that holds subinterfaces.
    if (std::any_of(maps.begin(), maps.end(), [](const FrameMapRow& row) { return row.subinterface.has_value(); })) {
        outcome.message = "Please remove the subinterfaces of the interface to configure manual resolution";
        return;
    }
    if (!index) return;
    // Every interface-level map is marked -1, whichever form made it.
    lab.db().execute("INSERT INTO " + tbl(lab.frameMapTable)
                     + " (subint_num, protocol_name, dest_ipadd, dlci_num, broadcast, frame_type, ref)"
                       " VALUES (-1, ?, ?, ?, ?, ?, ?)",
                 {map.protocol, map.address, map.dlci, broadcast ? 1 : 0, map.frameType, *index});
}

void noFrameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    if (!index || !m.number("<DLCI_NUM>")) return;
    const MapLine map = mapLineOf(m);

    if (s.mode == Mode::Interface) {
        // The map goes by its address and DLCI, whatever followed them.
        lab.db().execute("DELETE FROM " + tbl(lab.frameMapTable)
                         + " WHERE ref = ? AND (subint_num = -1 OR subint_num IS NULL) AND protocol_name = ? AND dest_ipadd = ?"
                           " AND dlci_num = ?",
                     {*index, map.protocol, map.address, map.dlci});
    } else if (s.mode == Mode::Subinterface) {
        // The subinterface stays; only the map fields that the map command wrote go back.
        auto number = wholeNumber(s.subinterfaceNumber);
        if (!number) return;
        lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET protocol_name = NULL, dest_ipadd = NULL, dlci_num = 0, broadcast = 0"
                           " WHERE ref = ? AND subint_num = ? AND protocol_name = ? AND dest_ipadd = ? AND dlci_num = ?",
                     {*index, *number, map.protocol, map.address, map.dlci});
    }
}

void frameRelayInterfaceDlci(SessionState& s, Lab& lab, int dlci, Outcome& outcome)
{
    if (s.subinterfaceNumber.empty()) {
        outcome.message = "Please create the subinterface fiirst";
        return;
    }
    // The point-to-point subinterface's circuit: its DLCI, as a lab file's
    // subinterface row holds it.
    const auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const auto number = wholeNumber(s.subinterfaceNumber);
    if (!index || !number) return;
    lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET dlci_num = ?, frame_type = CASE WHEN frame_type IS NULL OR frame_type IN ('Not Set', 'NA')"
                           " THEN 'point-to-point' ELSE frame_type END WHERE ref = ? AND subint_num = ?",
                     {dlci, *index, *number});
}

} // namespace kestrun
