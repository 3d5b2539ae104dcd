// The spanning tree of VLAN 1, computed on demand from the spanning-tree
// settings and the links of the interface table: the root election, one link
// kept of parallel links, the root's designated ports, the root ports of its
// neighbours, the designated port between two of them, and the switches two
// links from the root. Results go to the scratch tables temptbl and tempstp.
#include "Switching.h"

#include "db/Database.h"

#include <algorithm>

namespace kestrun::switching {

namespace {

// Stands in for a missing priority in the root election. It is also the value at which
// examineSecondTier turns from priorities to MACs.
constexpr long long kDefaultPriority = 32768;
constexpr long long kDefaultPortPriority = 128;

// Table names cannot be bound as parameters, so the name is quoted here before it is joined into
// the SQL; the values go in through placeholders.
std::string interfaceTable(const Lab& lab) { return platform::db::quoteIdentifier(lab.routerInterfaceTable); }

bool listed(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// A switch with no row, or with a NULL priority, counts as 32768 here, whereas designationPriority
// gives it 0. The two are not interchangeable.
long long electionPriority(Lab& lab, const std::string& device)
{
    auto v = lab.db().scalar("SELECT switch_priority FROM stp_info WHERE devname = ? ORDER BY rowid LIMIT 1", {device});
    return v.isNull() ? kDefaultPriority : v.toInt();
}

// With the fallback of 0, a switch without a stored priority comes ahead of one with a positive
// priority when a designated port is chosen.
long long designationPriority(Lab& lab, const std::string& device)
{
    auto v = lab.db().scalar("SELECT switch_priority FROM stp_info WHERE devname = ? ORDER BY rowid LIMIT 1", {device});
    return v.isNull() ? 0 : v.toInt();
}

long long portPriority(Lab& lab, const std::string& device, const std::string& port)
{
    auto v = lab.db().scalar("SELECT port_priority FROM stp_portinfo WHERE ports = ? AND devname = ? ORDER BY rowid LIMIT 1",
                             {port, device});
    return v.isNull() ? kDefaultPortPriority : v.toInt();
}

struct LinkEnd {
    std::string device, port;
};

// The row itself is what counts: a switch whose row holds a NULL priority still takes part.
bool takesPart(Lab& lab, const std::string& device)
{
    return !lab.db().scalar("SELECT 1 FROM stp_info WHERE devname = ? LIMIT 1", {device}).isNull();
}

// Of several links between two switches, the one kept: from the switch with
// the lower bridge MAC, its port of the lowest port priority, then of the
// lowest name. Returns the ports of a and of b on that link. A switch whose
// spanning tree is off has no ports in the computation and never decides:
// the other switch keeps its own link to it.
std::pair<std::string, std::string> pickParallelLink(Lab& lab, const std::string& a, const std::string& b)
{
    // On equal MACs, or when neither switch takes part, b decides. With different MACs the same
    // switch decides whichever way round the two are passed, so both ends settle on the same link.
    const bool aDecides = takesPart(lab, a) && (!takesPart(lab, b) || switchMac(lab, a) < switchMac(lab, b));
    const std::string& x = aDecides ? a : b;
    const std::string& y = aDecides ? b : a;
    const long long number = spanningTreeNumber(lab, x);
    auto rows = lab.db().query("SELECT int_name, next_hop_intname FROM " + interfaceTable(lab)
                                   + " WHERE ref = ? AND next_hop_devname = ? ORDER BY rowid",
                               {number, y});
    std::string chosen, far;
    long long best = 0;
    bool any = false;
    for (; !rows.eof(); rows.moveNext()) {
        const std::string port = rows.text(0);
        const long long priority = portPriority(lab, x, port);
        // The first row is taken whatever its priority. Names compare as text: at equal priority
        // 128, "FastEthernet0/10" is kept over "FastEthernet0/2".
        if (!any || priority < best || (priority == best && port < chosen)) {
            any = true;
            best = priority;
            chosen = port;
            far = rows.text(1);
        }
    }
    // The pair follows the order of the arguments, not who decided, so a caller can rely on a's
    // port coming first. Both are empty if the deciding switch has no link to the other.
    return aDecides ? std::make_pair(chosen, far) : std::make_pair(far, chosen);
}

// Leaves in temptbl one row for each switch and neighbour, with ref holding the switch's own
// number. Only switches with an stp_info row are walked, and a link whose neighbour is NULL drops
// out along with the 'UA' ones, since the SQL comparison is not true for it.
void buildSwitchLinks(Lab& lab)
{
    auto& db = lab.db();
    db.execute("DELETE FROM temptbl");
    auto devices = db.query("SELECT devnum, devname FROM stp_info ORDER BY devnum, devname, rowid");
    for (; !devices.eof(); devices.moveNext()) {
        const long long number = devices[0].toInt();
        const std::string device = devices.text(1);
        std::vector<std::string> seen;
        auto links = db.query("SELECT int_name, next_hop_devname, next_hop_intname FROM " + interfaceTable(lab)
                                  + " WHERE ref = ? AND next_hop_devname <> 'UA' ORDER BY rowid",
                              {number});
        for (; !links.eof(); links.moveNext()) {
            const std::string neighbour = links.text(1);
            std::string port = links.text(0), neighbourPort = links.text(2);
            // From the second link to a neighbour on, the choice is made again over all the
            // parallel links, so a third link only repeats the same result.
            if (listed(seen, neighbour)) {
                std::tie(neighbourPort, port) = pickParallelLink(lab, neighbour, device);
                // The row written for the earlier link has to go first, or the neighbour would be
                // listed twice and its ports marked twice.
                db.execute("DELETE FROM temptbl WHERE next_hop_devname = ? AND ref = ?", {neighbour, number});
            }
            db.execute("INSERT INTO temptbl (int_name, next_hop_devname, next_hop_intname, ref) VALUES (?, ?, ?, ?)",
                       {port, neighbour, neighbourPort, number});
            seen.push_back(neighbour);
        }
    }
}

// Replaces whatever tempstp holds for the port, a root port mark included. This keeps one row when
// a link is examined from both of its ends.
void markDesignated(Lab& lab, const std::string& device, const std::string& port)
{
    lab.db().execute("DELETE FROM tempstp WHERE devname = ? AND ports = ?", {device, port});
    lab.db().execute("INSERT INTO tempstp (devname, ports, desport) VALUES (?, ?, 1)", {device, port});
}

// A plain insert: a second call for the same port would add a second row, so callers must reach
// each root port once.
void markRootPort(Lab& lab, const std::string& device, const std::string& port)
{
    lab.db().execute("INSERT INTO tempstp (devname, ports, rootport) VALUES (?, ?, 1)", {device, port});
}

// A link between two neighbours of the root: the end of the lower priority,
// then of the lower MAC (the second end on equal MACs), is designated.
void electDesignatedPort(Lab& lab, const LinkEnd& first, const LinkEnd& second)
{
    // The lower number wins: 4096 against 32768 makes the first end designated without a look at
    // the MACs.
    const long long p1 = designationPriority(lab, first.device), p2 = designationPriority(lab, second.device);
    bool firstWins = p1 < p2;
    if (p1 == p2) firstWins = switchMac(lab, first.device) < switchMac(lab, second.device);
    const LinkEnd& winner = firstWins ? first : second;
    markDesignated(lab, winner.device, winner.port);
}

struct TempLink {
    std::string port, neighbour, neighbourPort;
};

// The flag changes only the order of the links, by neighbour name or as inserted. The rows are
// copied out, so callers can write to the database while they loop over the result.
std::vector<TempLink> tempLinks(Lab& lab, long long number, bool byNeighbour)
{
    auto rows = lab.db().query(std::string("SELECT int_name, next_hop_devname, next_hop_intname FROM temptbl WHERE ref = ? "
                                           "AND next_hop_devname <> 'UA' ORDER BY ")
                                   + (byNeighbour ? "next_hop_devname, rowid" : "rowid"),
                               {number});
    std::vector<TempLink> links;
    for (; !rows.eof(); rows.moveNext()) links.push_back({rows.text(0), rows.text(1), rows.text(2)});
    return links;
}

// A switch two links from the root, seen from the root's neighbour `via`:
// via's port toward it is designated; its root port faces the neighbour of the
// root with the lowest priority (or, at the default priority, the lowest MAC).
void examineSecondTier(Lab& lab, const std::string& device, const std::string& via, const std::vector<std::string>& rootNeighbours)
{
    auto& db = lab.db();
    const long long number = spanningTreeNumber(lab, device);
    std::vector<long long> priorities;
    std::vector<std::string> macs;
    for (const auto& link : tempLinks(lab, number, true)) {
        // Only neighbours of the root compete, since the path to the root must lead through one of
        // them.
        if (listed(rootNeighbours, link.neighbour)) {
            priorities.push_back(electionPriority(lab, link.neighbour));
            macs.push_back(switchMac(lab, link.neighbour));
        }
        if (link.neighbour == via) markDesignated(lab, via, link.neighbourPort);
    }
    const long long lowest = priorities.empty() ? 0 : *std::min_element(priorities.begin(), priorities.end());
    std::string port;
    // Lowest of 4096 and 32768 is 4096, so priority decides; with 32768 on both, the MACs decide.
    // A switch with no candidates gives 0 and also takes the second branch.
    if (lowest != 0 && lowest != kDefaultPriority) {
        const std::string deciding =
            db.scalar("SELECT devname FROM stp_info WHERE switch_priority = ? ORDER BY rowid LIMIT 1", {lowest}).toString();
        if (deciding == via)
            port = db.scalar("SELECT int_name FROM " + interfaceTable(lab)
                                 + " WHERE next_hop_devname = ? AND ref = ? ORDER BY rowid LIMIT 1",
                             {via, number})
                       .toString();
    } else {
        const std::string mac = macs.empty() ? std::string() : *std::min_element(macs.begin(), macs.end());
        const std::string deciding =
            db.scalar("SELECT dev_name FROM switch_macaddr WHERE mac_addr = ? ORDER BY rowid LIMIT 1", {mac}).toString();
        if (!deciding.empty() && deciding == via)
            port = db.scalar("SELECT int_name FROM temptbl WHERE next_hop_devname = ? AND ref = ? ORDER BY rowid LIMIT 1",
                             {via, number})
                       .toString();
    }
    // The function runs once for each root neighbour that links to this switch, and the port stays
    // empty unless `via` is the deciding one. The other calls only mark the designated port.
    if (!port.empty()) markRootPort(lab, device, port);
}

} // namespace

// Callers compare the result as text, so the order of two switches holds only if their MACs are
// stored in the same notation and letter case.
std::string switchMac(Lab& lab, const std::string& device)
{
    return lab.db()
        .scalar("SELECT mac_addr FROM switch_macaddr WHERE dev_name = ? ORDER BY rowid LIMIT 1", {device})
        .toString();
}

// The number is the ref under which the switch's links stand in both the interface table and
// temptbl. It is 0 for a switch without an stp_info row.
long long spanningTreeNumber(Lab& lab, const std::string& device)
{
    auto v = lab.db().scalar("SELECT devnum FROM stp_info WHERE devname = ? ORDER BY rowid LIMIT 1", {device});
    return v.isNull() ? 0 : v.toInt();
}

// A switch flagged in root_switch wins outright, whatever the priorities; then the lowest priority
// decides, then the lowest MAC among those that share it. An empty name means there is no root.
RootBridge electRootBridge(Lab& lab)
{
    auto& db = lab.db();
    auto configured = db.scalar("SELECT devname FROM stp_info WHERE root_switch <> 0 ORDER BY rowid LIMIT 1");
    if (!configured.isNull()) return {configured.toString(), switchMac(lab, configured.toString())};
    auto lowest = db.query("SELECT devname, switch_priority FROM stp_info WHERE switch_priority = "
                           "(SELECT min(switch_priority) FROM stp_info) ORDER BY rowid LIMIT 1");
    // Reached when stp_info is empty or holds only NULL priorities: the minimum is then NULL,
    // which equals nothing.
    if (lowest.eof()) return {};
    const std::string candidate = lowest.text(0);
    const long long priority = lowest[1].toInt();
    const long long holders = db.scalar("SELECT count(switch_priority) FROM stp_info WHERE switch_priority = ?", {priority}).toInt();
    if (holders == 0) return {};
    if (holders == 1) return {candidate, switchMac(lab, candidate)};
    // The join leaves out tied switches that have no MAC row. COLLATE BINARY orders by bytes, as
    // the string comparisons elsewhere in the computation do.
    auto byMac = db.query("SELECT s.devname, m.mac_addr FROM stp_info s JOIN switch_macaddr m ON m.dev_name = s.devname "
                          "WHERE s.switch_priority = ? ORDER BY m.mac_addr COLLATE BINARY, m.rowid LIMIT 1",
                          {priority});
    // None of the tied switches has a MAC, so the one stored first becomes root.
    if (byMac.eof()) return {candidate, ""};
    return {byMac.text(0), byMac.text(1)};
}

// The order matters: the links must be reduced to one per neighbour before the root's links are
// read, and the root must be known before any port is marked. Both scratch tables are refilled
// within one transaction.
void computeSpanningTree(Lab& lab)
{
    auto& db = lab.db();
    platform::db::JoinedTransaction transaction(db);
    // Root port rows and the root's own rows are inserted without a check for old ones, so the
    // table must start empty.
    db.execute("DELETE FROM tempstp");
    buildSwitchLinks(lab);
    const RootBridge root = electRootBridge(lab);
    if (!root.name.empty()) {
        std::vector<std::string> rootNeighbours;
        // The list of neighbours has to be complete before the next loop, which sorts links by
        // whether their far end is in it.
        for (const auto& link : tempLinks(lab, spanningTreeNumber(lab, root.name), false)) {
            rootNeighbours.push_back(link.neighbour);
            db.execute("INSERT INTO tempstp (rootswitch, devname, ports, desport) VALUES (1, ?, ?, 1)", {root.name, link.port});
        }
        // With root A, neighbours B and C, and D linked to both: B's link to A gives B's root
        // port, the link B to C elects a designated end, and D is examined once via B and once via
        // C.
        for (const auto& neighbour : rootNeighbours) {
            for (const auto& link : tempLinks(lab, spanningTreeNumber(lab, neighbour), true)) {
                if (link.neighbour == root.name) markRootPort(lab, neighbour, link.port);
                else if (listed(rootNeighbours, link.neighbour))
                    electDesignatedPort(lab, {neighbour, link.port}, {link.neighbour, link.neighbourPort});
                else examineSecondTier(lab, link.neighbour, neighbour, rootNeighbours);
            }
        }
    }
    // Reached without a root too, which leaves tempstp empty instead of holding the previous tree.
    transaction.commit();
}

} // namespace kestrun::switching
