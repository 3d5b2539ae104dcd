// BGP neighbours and peer groups, "clear ip bgp" and the default local
// preference, with their "no" forms. Every typed word reaches SQL as a bound
// parameter; AS numbers, weights and preferences are whole numbers of 64
// bits, so an AS above 32767 compares as itself.
#include "Bgp.h"
#include "BgpTables.h"
#include "ConfigSupport.h"

#include <algorithm>

#include "CommandHandlers.h"

namespace kestrun::bgp {

using config::JoinedTransaction;
using config::tbl;

namespace {

using config::acceptedNumber;

// Word i of the typed line; none past its end (a line without the word).
const std::string* wordAt(const std::vector<std::string>& typed, std::size_t i)
{
    return i < typed.size() ? &typed[i] : nullptr;
}

bool isAddressForm(const std::string& word) { return word.find('.') != std::string::npos; }

bool refusedNeighbour(const std::string& device) { return device.empty() || device == "UA"; }

// The AS of the router's first BGP interface; 0 when it has none.
long long localAs(const Lab& lab, long long devNo) { return bgpLocalAs(lab, devNo).value_or(0); }

const char* const kNeighbourRefused = "Neighbor ip doesn't match or check the AS number of this router";

// The router holds the BGP process of its router mode, which it lists with or
// without networks of its own.
void holdProcess(const SessionState& s, Lab& lab)
{
    if (s.routerProtocol != RouterProtocol::Bgp || s.routerAs.empty()) return;
    const long long as = acceptedNumber(s.routerAs);
    const auto held = bgpProcessesOf(lab, s.deviceName);
    if (std::none_of(held.begin(), held.end(), [&](const BgpProcessRow& p) { return p.as == as; }))
        lab.db().execute("INSERT INTO bgp_process (router, as_number) VALUES (?, ?)", {s.deviceName, as});
}

// The BGP interfaces of the router take the default local preference.
void preferInterfaces(Lab& lab, long long devNo, long long preference)
{
    lab.db().execute("UPDATE " + tbl(lab.bgpInterfaceTable) + " SET local_pref = ? WHERE ref = ? AND nw_protocol = 'b'",
                     {preference, devNo});
}

} // namespace

long long deviceNumber(const Lab& lab, const std::string& device) { return bgpRouterNumber(lab, device).value_or(0); }

long long ownAs(const SessionState& s, const Lab& lab, long long devNo)
{
    if (s.routerProtocol == RouterProtocol::Bgp && !s.routerAs.empty()) return acceptedNumber(s.routerAs);
    return localAs(lab, devNo);
}

std::string neighbourDevice(const Lab& lab, const std::string& address, long long devNo, long long as)
{
    const auto link = bgpLinkTo(lab, devNo, address);
    if (!link || link->as != as) return {};
    return link->farDevice.value_or("UA");
}

bool runsAs(const Lab& lab, long long devNo, long long as)
{
    const long long own = localAs(lab, devNo);
    return own != 0 && own == as;
}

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

void neighbour(SessionState& s, Lab& lab, const std::vector<std::string>& typed, const std::string& keyword, Outcome& out)
{
    const std::string* name = wordAt(typed, 1);
    if (!name) return;
    auto& db = lab.db();
    JoinedTransaction tx(db);
    const long long devNo = deviceNumber(lab, s.deviceName);
    // A word without a dot names a peer group: "peer-group" makes its one
    // row, the other forms set their value on it once it exists.
    if (!isAddressForm(*name)) {
        const std::string* value = wordAt(typed, 3);
        if (keyword == "peer-group") {
            if (!peerGroupExists(lab, *name, devNo))
                db.execute("INSERT INTO bgp_negtbl (peer_grpname, ref) VALUES (?, ?)", {*name, devNo});
        } else if (!peerGroupExists(lab, *name, devNo)) {
            out.message = "Peer group name doesn't exist,first configure the peer";
            return;
        } else if (keyword == "remote-as" && value) {
            db.execute("UPDATE bgp_negtbl SET neg_asnum = ? WHERE peer_grpname = ? AND ref = ?",
                       {acceptedNumber(*value), *name, devNo});
        } else if (keyword == "password" && value) {
            db.execute("UPDATE bgp_negtbl SET neg_pass = ? WHERE peer_grpname = ? AND ref = ?", {*value, *name, devNo});
        } else if (keyword == "weight" && value) {
            db.execute("UPDATE bgp_negtbl SET weight = ? WHERE peer_grpname = ? AND ref = ?",
                       {acceptedNumber(*value), *name, devNo});
        }
        holdProcess(s, lab);
        tx.commit();
        return;
    }
    const std::string far = neighbourDevice(lab, *name, devNo, ownAs(s, lab, devNo));
    if (refusedNeighbour(far)) {
        out.message = kNeighbourRefused;
        return;
    }
    // Every form below needs its value; a line without one changes nothing.
    const std::string* value = wordAt(typed, 3);
    if (!value) return;
    if (keyword == "password") {
        db.execute("INSERT INTO bgp_negtbl (neg_ip, neg_pass, ref) VALUES (?, ?, ?)", {*name, *value, devNo});
    } else if (keyword == "remote-as") {
        const long long as = acceptedNumber(*value);
        if (!runsAs(lab, deviceNumber(lab, far), as)) {
            out.message = "This autonomous system number doesn't exist";
            return;
        }
        db.execute("INSERT INTO bgp_negtbl (neg_ip, neg_asnum, ref, neg_conn) VALUES (?, ?, ?, 1)", {*name, as, devNo});
    } else if (keyword == "peer-group") {
        if (!peerGroupExists(lab, *value, devNo)) {
            out.message = "Peer group name doesn't exist,first configure the peer";
            return;
        }
        db.execute("UPDATE bgp_negtbl SET neg_ip = ? WHERE ref = ? AND peer_grpname = ?", {*name, devNo, *value});
    } else if (keyword == "weight") {
        const long long weight = acceptedNumber(*value);
        if (neighbourExists(lab, *name, devNo))
            db.execute("UPDATE bgp_negtbl SET weight = ? WHERE neg_ip = ? AND ref = ?", {weight, *name, devNo});
        else
            db.execute("INSERT INTO bgp_negtbl (neg_ip, weight, ref) VALUES (?, ?, ?)", {*name, weight, devNo});
    }
    holdProcess(s, lab);
    tx.commit();
}

void noNeighbour(SessionState& s, Lab& lab, const std::vector<std::string>& typed, const std::string& keyword)
{
    const std::string* name = wordAt(typed, 2);
    if (!name) return;
    auto& db = lab.db();
    JoinedTransaction tx(db);
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (!isAddressForm(*name)) {
        // Each form takes out its own value; the group itself goes with
        // "no neighbor NAME peer-group".
        const char* reset = keyword == "shutdown"    ? "shutdown = 0"
                            : keyword == "remote-as" ? "neg_asnum = 0"
                            : keyword == "password"  ? "neg_pass = 'UA'"
                            : keyword == "weight"    ? "weight = 0"
                                                     : nullptr;
        if (reset)
            db.execute(std::string("UPDATE bgp_negtbl SET ") + reset + " WHERE peer_grpname = ? AND ref = ?", {*name, devNo});
        else
            db.execute("DELETE FROM bgp_negtbl WHERE peer_grpname = ? AND ref = ?", {*name, devNo});
        tx.commit();
        return;
    }
    const platform::db::Params neighbourRows{*name, devNo};
    if (keyword == "remote-as") {
        db.execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ? AND neg_conn <> 0", neighbourRows);
    } else if (keyword == "password") {
        db.execute("UPDATE bgp_negtbl SET neg_pass = 'UA' WHERE neg_ip = ? AND ref = ?", neighbourRows);
    } else if (keyword == "weight") {
        db.execute("UPDATE bgp_negtbl SET weight = 0 WHERE neg_ip = ? AND ref = ?", neighbourRows);
    } else if (keyword == "shutdown") {
        db.execute("UPDATE bgp_negtbl SET shutdown = 0 WHERE neg_ip = ? AND ref = ?", neighbourRows);
    } else if (const std::string* group = wordAt(typed, 4); keyword == "peer-group" && group) {
        db.execute("UPDATE bgp_negtbl SET neg_ip = NULL WHERE neg_ip = ? AND ref = ? AND peer_grpname = ?",
                   {*name, devNo, *group});
    }
    // A row that no longer holds anything of the neighbour goes.
    db.execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ? AND neg_conn = 0 AND neg_pass = 'UA' AND weight = 0 "
               "AND peer_grpname = 'UA'",
               neighbourRows);
    tx.commit();
}

void neighbourShutdown(SessionState& s, Lab& lab, const std::vector<std::string>& typed, Outcome& out)
{
    const std::string* name = wordAt(typed, 1);
    if (!name) return;
    auto& db = lab.db();
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (!isAddressForm(*name)) {
        if (!peerGroupExists(lab, *name, devNo)) {
            out.message = "Peer group name doesn't exist";
            return;
        }
        db.execute("UPDATE bgp_negtbl SET shutdown = 1 WHERE peer_grpname = ? AND ref = ?", {*name, devNo});
        return;
    }
    if (refusedNeighbour(neighbourDevice(lab, *name, devNo, ownAs(s, lab, devNo)))) {
        out.message = "Neighbor ip doesn' match";
        return;
    }
    db.execute("UPDATE bgp_negtbl SET shutdown = 1 WHERE ref = ? AND neg_ip = ?", {devNo, *name});
}

void clearIpBgp(SessionState& s, Lab& lab, const std::vector<std::string>& typed, Outcome& out)
{
    const long long devNo = deviceNumber(lab, s.deviceName);
    if (localAs(lab, devNo) != ownAs(s, lab, devNo)) {
        out.message = "Check the autonomous system number of this device";
        return;
    }
    const std::string* target = wordAt(typed, 3);
    if (!target) return;
    if (*target == "*")
        lab.db().execute("DELETE FROM bgp_negtbl WHERE ref = ?", {devNo});
    else
        lab.db().execute("DELETE FROM bgp_negtbl WHERE neg_ip = ? AND ref = ?", {*target, devNo});
}

void defaultLocalPreference(SessionState& s, Lab& lab, const std::vector<std::string>& typed)
{
    const std::string* value = wordAt(typed, 3);
    if (!value) return;
    JoinedTransaction tx(lab.db());
    preferInterfaces(lab, deviceNumber(lab, s.deviceName), acceptedNumber(*value));
    if (s.routerProtocol == RouterProtocol::Bgp && !s.routerAs.empty()) {
        holdProcess(s, lab);
        lab.db().execute("UPDATE bgp_process SET local_pref = ? WHERE router = ? AND as_number = ?",
                         {acceptedNumber(*value), s.deviceName, acceptedNumber(s.routerAs)});
    }
    tx.commit();
}

void noDefaultLocalPreference(SessionState& s, Lab& lab)
{
    JoinedTransaction tx(lab.db());
    preferInterfaces(lab, deviceNumber(lab, s.deviceName), 100);
    if (s.routerProtocol == RouterProtocol::Bgp && !s.routerAs.empty())
        lab.db().execute("UPDATE bgp_process SET local_pref = NULL WHERE router = ? AND as_number = ?",
                         {s.deviceName, acceptedNumber(s.routerAs)});
    tx.commit();
}

void installBgp(Engine& engine)
{
    provideCommandHandler(engine, "bgpNeighbor", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                              neighbour(s, lab, m.path, m.words[2], out);
                                              return out;
                                          }, {}});
    provideCommandHandler(engine, "bgpNeighborShutdown", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                      neighbourShutdown(s, lab, m.path, out);
                                                      return out;
                                                  }, {}});
    provideCommandHandler(engine, "noBgpNeighbor", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                noNeighbour(s, lab, m.path, m.words[3]);
                                                return out;
                                            }, {}});
    provideCommandHandler(engine, "noBgpDefaultLocalPreference",
                          {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                               noDefaultLocalPreference(s, lab);
                               return out;
                           }, {}});
    provideCommandHandler(engine, "clearIpBgp", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                             clearIpBgp(s, lab, m.path, out);
                                             return out;
                                         }, {}});
    provideCommandHandler(engine, "bgpDefaultLocalPreference", {[](SessionState& s, Lab& lab, const MatchedLine& m, Outcome out) {
                                                            defaultLocalPreference(s, lab, m.path);
                                                            return out;
                                                        }, {}});
}

} // namespace kestrun::bgp
