#pragma once
// BGP neighbours and peer groups of a router: the neighbour rows of
// `bgp_negtbl` (remote AS, password, peer group, weight, shutdown), their
// removal by "clear ip bgp" and the default local preference of the router's
// BGP interfaces. No peering runs: a neighbour is a row, accepted only when its
// address is the far end of one of the router's links that was put into the AS
// being configured. The BGP shows read these rows.
#include "BgpTables.h"
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <optional>
#include <string>

namespace kestrun {
struct Engine;
}

namespace kestrun::bgp {

// The router holds the BGP process of its router mode ("router bgp AS"),
// which it runs and lists with or without networks of its own.
void holdProcess(const SessionState& s, Lab& lab);

// dev_no of the device's first row in the BGP device table in force
// (bgpRouterNumber); 0 when it has none.
long long deviceNumber(const Lab& lab, const std::string& device);

// The router's own AS: that of the "router bgp" mode the session is in, else
// the AS of the router's first BGP interface (0 when it has none). Each
// router has its own; nothing of one router's BGP process reaches another.
long long ownAs(const SessionState& s, const Lab& lab, long long devNo);

// The router at the far end of the link whose next hop is the address, on the
// router devNo: "" when no interface of the router has that next hop, or when
// that interface is in another AS than `as` (the router's own), or when no
// router is at the far end.
std::string neighbourDevice(const Lab& lab, const std::string& address, long long devNo, long long as);

// True when the router's first BGP interface is in an AS (not 0) and that AS
// is the given number.
bool runsAs(const Lab& lab, long long devNo, long long as);

// True when the router has a neighbour row of that peer group / address.
bool peerGroupExists(const Lab& lab, const std::string& name, long long devNo);
bool neighbourExists(const Lab& lab, const std::string& address, long long devNo);

// The commands, each on the values its line names; a refusal is the line's
// reply, success leaves it alone.

// What a "no neighbor X ..." line takes back on a neighbour or peer group.
using kestrun::PeerSetting;

// "neighbor NAME peer-group": the group's one row.
void peerGroup(SessionState& s, Lab& lab, const std::string& name);
// "neighbor NAME remote-as|password|weight V", "neighbor NAME shutdown": on an
// existing group only.
void peerGroupRemoteAs(SessionState& s, Lab& lab, const std::string& name, long long as, Outcome& out);
void peerGroupPassword(SessionState& s, Lab& lab, const std::string& name, const std::string& password, Outcome& out);
void peerGroupWeight(SessionState& s, Lab& lab, const std::string& name, long long weight, Outcome& out);
void peerGroupShutdown(SessionState& s, Lab& lab, const std::string& name, Outcome& out);
// "no neighbor NAME peer-group": the group goes with all its rows; the other
// "no" forms take out their own value.
void noPeerGroup(SessionState& s, Lab& lab, const std::string& name);
void noPeerGroupSetting(SessionState& s, Lab& lab, const std::string& name, PeerSetting setting);

// "neighbor A.B.C.D remote-as|password|weight|peer-group V", "neighbor
// A.B.C.D shutdown": on an address at the far end of one of the router's
// links in the AS being configured.
void neighbourRemoteAs(SessionState& s, Lab& lab, const std::string& address, long long as, Outcome& out);
void neighbourPassword(SessionState& s, Lab& lab, const std::string& address, const std::string& password, Outcome& out);
void neighbourWeight(SessionState& s, Lab& lab, const std::string& address, long long weight, Outcome& out);
void neighbourPeerGroup(SessionState& s, Lab& lab, const std::string& address, const std::string& group, Outcome& out);
void neighbourShutdown(SessionState& s, Lab& lab, const std::string& address, Outcome& out);
// "no neighbor A.B.C.D ...": the neighbour loses what the setting set (the
// remote-as form: the neighbour), or its membership of the group; a row left
// holding nothing goes.
void noNeighbourSetting(SessionState& s, Lab& lab, const std::string& address, PeerSetting setting);
void noNeighbourPeerGroup(SessionState& s, Lab& lab, const std::string& address, const std::string& group);

// "clear ip bgp *|A.B.C.D": every neighbour (nullopt) or that address.
void clearIpBgp(SessionState& s, Lab& lab, const std::optional<std::string>& address, Outcome& out);
// "bgp default local-preference N": the router's BGP interfaces take it, and
// the process of the router mode holds it, with or without networks.
void defaultLocalPreference(SessionState& s, Lab& lab, long long preference);
// "no bgp default local-preference [N]": back to 100.
void noDefaultLocalPreference(SessionState& s, Lab& lab);

// Provides the handlers above to the command tree.
void installBgp(Engine& engine);

} // namespace kestrun::bgp
