#pragma once
// BGP neighbours and peer groups of a router: the neighbour rows of
// `bgp_negtbl` (remote AS, password, peer group, weight, shutdown), their
// removal by "clear ip bgp" and the default local preference of the router's
// BGP interfaces. No peering runs: a neighbour is a row, accepted only when its
// address is the far end of one of the router's links that was put into the AS
// being configured. The BGP shows read these rows.
#include "Lab.h"
#include "Outcome.h"
#include "SessionState.h"

#include <string>
#include <vector>

namespace kestrun {
struct Engine;
}

namespace kestrun::bgp {

// dev_no of the device's first row in the BGP device table in force
// (bgpRouterNumber); 0 when it has none.
long long deviceNumber(const Lab& lab, const std::string& device);

// The router's own AS: that of the "router bgp" mode the session is in, else
// the AS of the router's first BGP interface (0 when it has none). Each
// router has its own; nothing of one router's BGP process reaches another.
long long ownAs(const SessionState& s, const Lab& lab, long long devNo);

// The router at the far end of the link whose next hop is the address, on the
// router devNo: "" when no interface of the router has that next hop, or when
// that interface is in another AS than `as` (the router's own). The far end
// is "UA" when no router is there; callers refuse it like "".
std::string neighbourDevice(const Lab& lab, const std::string& address, long long devNo, long long as);

// True when the router's first BGP interface is in an AS (not 0) and that AS
// is the given number.
bool runsAs(const Lab& lab, long long devNo, long long as);

// True when the router has a neighbour row of that peer group / address.
bool peerGroupExists(const Lab& lab, const std::string& name, long long devNo);
bool neighbourExists(const Lab& lab, const std::string& address, long long devNo);

// The commands. Each reads the typed words for names, addresses and numbers
// and the expanded words for keywords (an abbreviation the tree accepted is
// the keyword); a refusal is the line's reply, success leaves it alone.
// "neighbor X remote-as|password|peer-group|weight V"
void neighbour(SessionState& s, Lab& lab, const std::vector<std::string>& typed, const std::string& keyword,
               Outcome& out);
// "no neighbor X remote-as|password|peer-group|weight|shutdown ...": a peer
// group goes with all its rows (its shutdown is taken back); a neighbour loses
// what the keyword set (the remote-as form: the neighbour), and a row left
// holding nothing goes.
void noNeighbour(SessionState& s, Lab& lab, const std::vector<std::string>& typed, const std::string& keyword);
// "neighbor X shutdown"
void neighbourShutdown(SessionState& s, Lab& lab, const std::vector<std::string>& typed, Outcome& out);
// "clear ip bgp *|A.B.C.D"
void clearIpBgp(SessionState& s, Lab& lab, const std::vector<std::string>& typed, Outcome& out);
// "bgp default local-preference N": the router's BGP interfaces take it, and
// the process of the router mode holds it, with or without networks.
void defaultLocalPreference(SessionState& s, Lab& lab, const std::vector<std::string>& typed);
// "no bgp default local-preference [N]": back to 100.
void noDefaultLocalPreference(SessionState& s, Lab& lab);

// Provides the handlers above to the command tree.
void installBgp(Engine& engine);

} // namespace kestrun::bgp
