// Frame-relay maps of a serial interface and the map fields of a serial
// subinterface.
#include "ConfigHandlers.h"
#include "ConfigSupport.h"

#include <algorithm>

namespace kestrun {

using namespace config;

namespace {

// The DLCI word as a 16-bit number (the tree accepts 16 to 1007).
long long dlciOf(const std::string& word)
{
    auto n = toNumber(word);
    if (!n || *n < -32768 || *n > 32767) return 0;
    return *n;
}

struct MapTail {
    bool valid = false;
    int broadcast = 0;
    std::string frameType = "NA";
};

// The words after the DLCI: none, "broadcast", a type word, or both.
MapTail tailOf(const std::array<std::string, 11>& w, std::size_t lastIndex, std::size_t dlciIndex)
{
    MapTail t;
    if (lastIndex == dlciIndex) {
        t.valid = true;
    } else if (lastIndex == dlciIndex + 1) {
        t.valid = true;
        if (w[dlciIndex + 1] == "broadcast") t.broadcast = 1;
        else t.frameType = w[dlciIndex + 1];
    } else if (lastIndex == dlciIndex + 2) {
        t.valid = true;
        t.broadcast = 1;
        t.frameType = w[dlciIndex + 2];
    }
    return t;
}

} // namespace

void frameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m, Outcome& outcome)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const auto& path = m.path;
    const long long dlci = dlciOf(wordAt(path, 4));
    const MapTail tail = tailOf(m.words, path.size() - 1, 4);

    if (s.mode == Mode::Subinterface) {
        auto number = toNumber(s.subinterfaceNumber);
        if (s.subinterfaceNumber.empty() || !number) {
            outcome.message = "Please create the suninterface fiirst";
            return;
        }
        if (!tail.valid || !index) return;
        lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET protocol_name = ?, dest_ipadd = ?, dlci_num = ?, broadcast = ?, frame_type = ?"
                           " WHERE ref = ? AND subint_num = ?",
                     {wordAt(path, 2), wordAt(path, 3), dlci, tail.broadcast, tail.frameType, *index, *number});
        return;
    }
    if (s.mode != Mode::Interface) return;

    const auto maps = frameMaps(lab, s.deviceName, s.interfaceName);
    if (std::any_of(maps.begin(), maps.end(), [&](const FrameMapRow& map) { return map.dlci == dlci; })) {
        outcome.message = "This DLCI number has been assigned,Please choose another DLCI number";
        return;
    }
    if (!tail.valid || !index) return;
    // Every interface-level map is marked -1, whichever form made it.
    lab.db().execute("INSERT INTO " + tbl(lab.frameMapTable)
                     + " (subint_num, subint_ip, subint_mask, protocol_name, dest_ipadd, dlci_num, broadcast, frame_type, ref)"
                       " VALUES (-1, 'NA', 'NA', ?, ?, ?, ?, ?, ?)",
                 {wordAt(path, 2), wordAt(path, 3), dlci, tail.broadcast, tail.frameType, *index});
}

void noFrameRelayMap(SessionState& s, Lab& lab, const MatchedLine& m)
{
    auto index = frameIpIndex(lab, s.deviceName, s.interfaceName);
    const auto& path = m.path;
    if (!index || path.size() < 6) return;
    const long long dlci = dlciOf(path[5]);
    const MapTail tail = tailOf(m.words, path.size() - 1, 5);
    if (!tail.valid) return;

    if (s.mode == Mode::Interface) {
        // The map goes by its address and DLCI, whatever followed them.
        lab.db().execute("DELETE FROM " + tbl(lab.frameMapTable)
                         + " WHERE ref = ? AND (subint_num = -1 OR subint_num = 'NA') AND protocol_name = ? AND dest_ipadd = ?"
                           " AND dlci_num = ?",
                     {*index, path[3], path[4], dlci});
    } else if (s.mode == Mode::Subinterface) {
        // The subinterface stays; only the map fields that the map command wrote go back.
        auto number = toNumber(s.subinterfaceNumber);
        if (!number) return;
        lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET protocol_name = 'NA', dest_ipadd = 'NA', dlci_num = 0, broadcast = 0"
                           " WHERE ref = ? AND subint_num = ? AND protocol_name = ? AND dest_ipadd = ? AND dlci_num = ?",
                     {*index, *number, path[3], path[4], dlci});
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
    const auto number = toNumber(s.subinterfaceNumber);
    if (!index || !number) return;
    lab.db().execute("UPDATE " + tbl(lab.frameMapTable)
                         + " SET dlci_num = ?, frame_type = CASE WHEN frame_type IS NULL OR frame_type IN ('Not Set', 'NA')"
                           " THEN 'point-to-point' ELSE frame_type END WHERE ref = ? AND subint_num = ?",
                     {dlci, *index, *number});
}

} // namespace kestrun
