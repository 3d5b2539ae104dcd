// BGP neighbours and peer groups, "clear ip bgp" and the default local
// preference, with their "no" forms. The store writes the rows; AS numbers,
// weights and preferences are whole numbers of 64 bits, so an AS above 32767
// compares as itself.
#include "Bgp.h"
#include "BgpTables.h"
#include "ConfigSupport.h"

#include <algorithm>

#include "CommandHandlers.h"

namespace kestrun::bgp {

namespace {

// neighbourDevice answers with an empty name whenever it finds no acceptable far end, so an empty
// name is itself the refusal.
bool refusedNeighbour(const std::string& device) { return device.empty(); }

// The AS of the router's first BGP interface; 0 when it has none.
long long localAs(const Lab& lab, long long devNo) { return bgpLocalAs(lab, devNo).value_or(0); }

// The remote AS, password, weight and peer-group lines share this reply; the shutdown line passes
// acceptedNeighbour a text of its own.
const char* const kNeighbourRefused = "Neighbor ip doesn't match or check the AS number of this router";

} // namespace

// A device without a BGP router number becomes 0, and the callers below pass that 0 on to the
// store without testing for it.
long long deviceNumber(const Lab& lab, const std::string& device) { return bgpRouterNumber(lab, device).value_or(0); }

// The AS a line is judged against. In BGP router mode the process number typed there wins over
// what the interfaces hold: inside process 65001 the answer is 65001 even when the first BGP
// interface is in AS 100. In any other mode it falls back to localAs, which can be 0.
long long ownAs(const SessionState& s, const Lab& lab, long long devNo)
{
    if (s.routerProtocol == RouterProtocol::Bgp && s.routerProcess.number) return *s.routerProcess.number;
    return localAs(lab, devNo);
}

std::string neighbourDevice(const Lab& lab, const std::string& address, long long devNo, long long as)
{
    const auto link = bgpLinkTo(lab, devNo, address);
    if (!link || link->as != as) return {};
    return link->farDevice.value_or("");
}

// Compares the AS with that of the router's first BGP interface. The test for 0 matters because
// localAs gives 0 for a router without one, and a line without a readable AS number also arrives
// as 0; without the test those two would match.
bool runsAs(const Lab& lab, long long devNo, long long as)
{
    const long long own = localAs(lab, devNo);
    return own != 0 && own == as;
}

// One row of the router that carries the group's name is enough. Rows that name no group are
// passed over before their name is read.
bool peerGroupExists(const Lab& lab, const std::string& name, long long devNo)
{
    const auto rows = bgpNeighboursOf(lab, devNo);
    return std::any_of(rows.begin(), rows.end(),
                       [&](const BgpNeighbour& n) { return n.peerGroup && config::iequals(*n.peerGroup, name); });
}

bool neighbourExists(const Lab& lab, const std::string& address, long long devNo)
{
    return bgpNeighbour(lab, devNo, address).has_value();
}

// ---------------------------------------------------------------- peer groups
// A peer group is one row of its own: "neighbor NAME peer-group" makes it,
// the other forms set their value on it once it exists.

void peerGroup(SessionState& s, Lab& lab, const std::string& name)
{
    // Typing the same group again adds no second row, but the process is still held, so the line
    // has that effect either way.
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (!peerGroupExists(lab, name, devNo)) addPeerGroup(lab, devNo, name);
    holdProcess(s, lab);
}

namespace {

// Sets one setting of an existing peer group's row.
void setOnPeerGroup(SessionState& s, Lab& lab, const std::string& name, PeerSetting setting, const PeerValue& value,
                    Outcome& out)
{
    // The shared path of the remote AS, password and weight lines. The group must exist first:
    // when it doesn't, only the reply changes, and neither the setting nor the process is written.
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (!peerGroupExists(lab, name, devNo)) {
        out.message = "Peer group name doesn't exist,first configure the peer";
        return;
    }
    setPeerSetting(lab, devNo, BgpPeer::peerGroup(name), setting, value);
    holdProcess(s, lab);
}

} // namespace

void peerGroupRemoteAs(SessionState& s, Lab& lab, const std::string& name, long long as, Outcome& out)
{
    setOnPeerGroup(s, lab, name, PeerSetting::RemoteAs, as, out);
}

void peerGroupPassword(SessionState& s, Lab& lab, const std::string& name, const std::string& password, Outcome& out)
{
    setOnPeerGroup(s, lab, name, PeerSetting::Password, password, out);
}

void peerGroupWeight(SessionState& s, Lab& lab, const std::string& name, long long weight, Outcome& out)
{
    setOnPeerGroup(s, lab, name, PeerSetting::Weight, weight, out);
}

// This does not go through setOnPeerGroup because it differs in two ways: its reply for a missing
// group is shorter, and it does not hold the process.
void peerGroupShutdown(SessionState& s, Lab& lab, const std::string& name, Outcome& out)
{
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (!peerGroupExists(lab, name, devNo)) {
        out.message = "Peer group name doesn't exist";
        return;
    }
    // The shutdown is stored as the number 1, written as a long long like the AS and weight values
    // that go through the same call.
    setPeerSetting(lab, devNo, BgpPeer::peerGroup(name), PeerSetting::Shutdown, 1LL);
}

// Takes no Outcome, so a name that matches no group brings no message from here.
void noPeerGroup(SessionState& s, Lab& lab, const std::string& name)
{
    dropPeerGroup(lab, deviceNumber(lab, s.deviceName), name);
}

void noPeerGroupSetting(SessionState& s, Lab& lab, const std::string& name, PeerSetting setting)
{
    unsetPeerSetting(lab, deviceNumber(lab, s.deviceName), BgpPeer::peerGroup(name), setting);
}

// ---------------------------------------------------------------- neighbours
// A neighbour is accepted only at the far end of one of the router's links in
// the AS being configured.

namespace {

// The router's number when the address is a neighbour it may have; the
// refusal in the line's reply otherwise. A configuration the router reads
// names its neighbours as they were typed: the far router may have been given
// another address since, and the neighbour stays, its session down.
std::optional<long long> acceptedNeighbour(const SessionState& s, const Lab& lab, const std::string& address,
                                           const char* refusal, Outcome& out)
{
    // The number is looked up before the mode is tested because both paths return it. An empty
    // result means the reply is already set, so callers just return.
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (s.readingConfiguration) return devNo;
    // The address has to lie across a link in the AS from ownAs, so the same line can be accepted
    // in one BGP process and refused in another.
    if (refusedNeighbour(neighbourDevice(lab, address, devNo, ownAs(s, lab, devNo)))) {
        out.message = refusal;
        return std::nullopt;
    }
    return devNo;
}

} // namespace

void neighbourRemoteAs(SessionState& s, Lab& lab, const std::string& address, long long as, Outcome& out)
{
    // Two checks come before the write: the address must be at the far end of a link in the
    // router's own AS setting, then the far router must run the AS typed. If its first BGP
    // interface is in 65002, "remote-as 65002" is stored and 65003 gets the message below.
    const auto devNo = acceptedNeighbour(s, lab, address, kNeighbourRefused, out);
    if (!devNo) return;
    // Read from a configuration, the remote AS is the one typed, whatever the
    // far router runs now.
    const long long far = deviceNumber(lab, neighbourDevice(lab, address, *devNo, ownAs(s, lab, *devNo)));
    if (!s.readingConfiguration && !runsAs(lab, far, as)) {
        out.message = "This autonomous system number doesn't exist";
        return;
    }
    // Of the lines that add a neighbour, this one alone marks it connected; the password and
    // weight lines leave that field at its default.
    addBgpNeighbour(lab, *devNo, {.address = address, .remoteAs = as, .connected = true});
    holdProcess(s, lab);
}

void neighbourPassword(SessionState& s, Lab& lab, const std::string& address, const std::string& password, Outcome& out)
{
    const auto devNo = acceptedNeighbour(s, lab, address, kNeighbourRefused, out);
    if (!devNo) return;
    addBgpNeighbour(lab, *devNo, {.address = address, .password = password});
    holdProcess(s, lab);
}

void neighbourWeight(SessionState& s, Lab& lab, const std::string& address, long long weight, Outcome& out)
{
    const auto devNo = acceptedNeighbour(s, lab, address, kNeighbourRefused, out);
    if (!devNo) return;
    // The weight may be typed before the remote AS: a neighbour already held has its weight
    // changed, otherwise a row with just the address and the weight is added.
    if (neighbourExists(lab, address, *devNo))
        setPeerSetting(lab, *devNo, BgpPeer::neighbour(address), PeerSetting::Weight, weight);
    else
        addBgpNeighbour(lab, *devNo, {.address = address, .weight = weight});
    holdProcess(s, lab);
}

void neighbourPeerGroup(SessionState& s, Lab& lab, const std::string& address, const std::string& group, Outcome& out)
{
    const auto devNo = acceptedNeighbour(s, lab, address, kNeighbourRefused, out);
    if (!devNo) return;
    // The address is checked before the group, so a line wrong in both gets the neighbour's
    // refusal. The group is looked up on this same router, since groups belong to one device.
    if (!peerGroupExists(lab, group, *devNo)) {
        out.message = "Peer group name doesn't exist,first configure the peer";
        return;
    }
    joinPeerGroup(lab, *devNo, address, group);
    holdProcess(s, lab);
}

void neighbourShutdown(SessionState& s, Lab& lab, const std::string& address, Outcome& out)
{
    const auto devNo = acceptedNeighbour(s, lab, address, "Neighbor ip doesn' match", out);
    if (!devNo) return;
    // A configuration lists the shutdown after the lines that made its
    // neighbour; read without them, it has nothing to shut.
    if (s.readingConfiguration && !neighbourExists(lab, address, *devNo)) {
        out.message = "Neighbor ip doesn' match";
        return;
    }
    // Unlike the other neighbour settings, the shutdown leaves the process record alone.
    setPeerSetting(lab, *devNo, BgpPeer::neighbour(address), PeerSetting::Shutdown, 1LL);
}

void noNeighbourSetting(SessionState& s, Lab& lab, const std::string& address, PeerSetting setting)
{
    const long long devNo = deviceNumber(lab, s.deviceName);
    // Removing the remote AS takes away the connected neighbour through a call of its own, while
    // the other settings are cleared one at a time on the neighbour's row. The clean-up at the end
    // must come after either, since it looks for rows that have nothing left.
    if (setting == PeerSetting::RemoteAs)
        dropConnectedNeighbour(lab, devNo, address);
    else
        unsetPeerSetting(lab, devNo, BgpPeer::neighbour(address), setting);
    // A row that no longer holds anything of the neighbour goes.
    dropEmptyNeighbourRows(lab, devNo, address);
}

void noNeighbourPeerGroup(SessionState& s, Lab& lab, const std::string& address, const std::string& group)
{
    const long long devNo = deviceNumber(lab, s.deviceName);
    // Leaving the group comes first, so that a row whose membership was its last content is
    // already empty when the clean-up looks at it.
    leavePeerGroup(lab, devNo, address, group);
    dropEmptyNeighbourRows(lab, devNo, address);
}

void clearIpBgp(SessionState& s, Lab& lab, const std::optional<std::string>& address, Outcome& out)
{
    const long long devNo = deviceNumber(lab, s.deviceName);
    // In BGP router mode this compares the interfaces' AS with the process number: interfaces in
    // AS 100 under process 200 get the message and nothing is dropped. In other modes both sides
    // come from localAs, so the check passes.
    if (localAs(lab, devNo) != ownAs(s, lab, devNo)) {
        out.message = "Check the autonomous system number of this device";
        return;
    }
    dropBgpNeighbours(lab, devNo, address);
}

void defaultLocalPreference(SessionState& s, Lab& lab, long long preference)
{
    // The interfaces take the preference in every mode; the process takes it only when a BGP
    // process is being configured. There the process is held before its preference is set, an
    // order to keep.
    preferBgpInterfaces(lab, deviceNumber(lab, s.deviceName), preference);
    if (s.routerProtocol == RouterProtocol::Bgp && s.routerProcess.number) {
        holdProcess(s, lab);
        setBgpProcessPreference(lab, s.deviceName, *s.routerProcess.number, preference);
    }
}

void noDefaultLocalPreference(SessionState& s, Lab& lab)
{
    // 100 is the usual BGP default for local preference, so the interfaces go back to that number,
    // while the process has its own value removed instead of set to 100.
    preferBgpInterfaces(lab, deviceNumber(lab, s.deviceName), 100);
    if (s.routerProtocol == RouterProtocol::Bgp && s.routerProcess.number)
        setBgpProcessPreference(lab, s.deviceName, *s.routerProcess.number, std::nullopt);
}

namespace {

using LineHandler = void (*)(SessionState&, Lab&, const MatchedLine&, Outcome&);

// The neighbour's address and a peer group's name as the line typed them.
std::string address(const MatchedLine& m) { return m.address(0); }
std::string group(const MatchedLine& m) { return m.valueOf("<peer-group-name>"); }
// A line without a readable AS gives 0, which runsAs never accepts as a match.
long long as(const MatchedLine& m) { return m.number("<AS_NUMBER>").value_or(0); }
long long weight(const MatchedLine& m) { return m.number("<weight>").value_or(0); }
std::string password(const MatchedLine& m) { return m.valueOf("<WORD>"); }

// LineHandler is a plain function pointer and cannot carry a captured value, so the setting is a
// template argument and each setting gets a function of its own. The Outcome stays unnamed because
// these lines have no reply to give.
template <PeerSetting setting>
void noNeighbourSettingLine(SessionState& s, Lab& lab, const MatchedLine& m, Outcome&)
{
    noNeighbourSetting(s, lab, address(m), setting);
}

template <PeerSetting setting>
void noPeerGroupSettingLine(SessionState& s, Lab& lab, const MatchedLine& m, Outcome&)
{
    noPeerGroupSetting(s, lab, group(m), setting);
}

} // namespace

void installBgp(Engine& engine)
{
    using enum PeerSetting;
    // The lambdas capture nothing, which is what lets them convert to LineHandler and share one
    // table with the template functions. Each name is the key its handler is registered under.
    const std::pair<const char*, LineHandler> handlers[] = {
        {"bgpNeighborRemoteAs", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             neighbourRemoteAs(s, lab, address(m), as(m), out);
         }},
        {"bgpNeighborPassword", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             neighbourPassword(s, lab, address(m), password(m), out);
         }},
        {"bgpNeighborWeight", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             neighbourWeight(s, lab, address(m), weight(m), out);
         }},
        {"bgpNeighborPeerGroup", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             neighbourPeerGroup(s, lab, address(m), group(m), out);
         }},
        {"bgpNeighborShutdown", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             neighbourShutdown(s, lab, address(m), out);
         }},
        {"bgpPeerGroup", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome&) { peerGroup(s, lab, group(m)); }},
        {"bgpPeerGroupRemoteAs", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             peerGroupRemoteAs(s, lab, group(m), as(m), out);
         }},
        {"bgpPeerGroupPassword", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             peerGroupPassword(s, lab, group(m), password(m), out);
         }},
        {"bgpPeerGroupWeight", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             peerGroupWeight(s, lab, group(m), weight(m), out);
         }},
        {"bgpPeerGroupShutdown", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             peerGroupShutdown(s, lab, group(m), out);
         }},
        {"noBgpNeighborRemoteAs", noNeighbourSettingLine<RemoteAs>},
        {"noBgpNeighborPassword", noNeighbourSettingLine<Password>},
        {"noBgpNeighborWeight", noNeighbourSettingLine<Weight>},
        {"noBgpNeighborShutdown", noNeighbourSettingLine<Shutdown>},
        {"noBgpNeighborPeerGroup", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome&) {
             noNeighbourPeerGroup(s, lab, address(m), group(m));
         }},
        {"noBgpPeerGroup", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome&) { noPeerGroup(s, lab, group(m)); }},
        {"noBgpPeerGroupRemoteAs", noPeerGroupSettingLine<RemoteAs>},
        {"noBgpPeerGroupPassword", noPeerGroupSettingLine<Password>},
        {"noBgpPeerGroupWeight", noPeerGroupSettingLine<Weight>},
        {"noBgpPeerGroupShutdown", noPeerGroupSettingLine<Shutdown>},
        {"clearIpBgp", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome& out) {
             // "clear ip bgp *" clears every neighbour, an address only its own.
             const std::string target = m.address(0);
             clearIpBgp(s, lab, target.empty() ? std::nullopt : std::optional(target), out);
         }},
        {"bgpDefaultLocalPreference", [](SessionState& s, Lab& lab, const MatchedLine& m, Outcome&) {
             // A missing number leaves the preference untouched here, unlike the AS and weight
             // readers, which turn it into 0.
             if (const auto preference = m.number("<local_preference>")) defaultLocalPreference(s, lab, *preference);
         }},
        {"noBgpDefaultLocalPreference", [](SessionState& s, Lab& lab, const MatchedLine&, Outcome&) {
             noDefaultLocalPreference(s, lab);
         }},
    };
    // The table's handlers change the Outcome through a reference, while the registered form takes
    // it by value and returns it; this wrapper joins the two. It copies the function pointer into
    // the lambda, so the handler does not depend on the local table, which is gone once installBgp
    // returns.
    for (const auto& [name, handler] : handlers)
        provideCommandHandler(engine, name, {[handler = handler](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                 handler(s, lab, m, out);
                                                 return out;
                                             },
                                             {}});
}

// Does nothing outside BGP router mode or without a process number, so the functions above can
// call it without checking the mode. The number must be tested before the last line reads it.
void holdProcess(const SessionState& s, Lab& lab)
{
    if (s.routerProtocol != RouterProtocol::Bgp || !s.routerProcess.number) return;
    holdBgpProcess(lab, s.deviceName, *s.routerProcess.number);
}

} // namespace kestrun::bgp
