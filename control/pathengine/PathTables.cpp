/*
 * Answers the path search's questions about the lab: which interfaces hold an address, share a
 * network or belong to a device, and what protocols, access lists, VLANs and links they have. The
 * PathTables versions scan the interface rows; LabSnapshot answers the same questions from indexes
 * that store positions into its row vectors, so rows and indexes must change together. A snapshot
 * is built whole, or from an earlier one plus the rows written since, falling back to a full read
 * where a partial one is refused. Interface rows come first, then the protocol tables, then the
 * remaining parts, some of which are worked out from those loaded before them.
 */
#include "PathTables.h"
#include "PortsDown.h"
#include "RoutingProcesses.h"

#include "CablingLists.h"
#include "Ipv4.h"
#include "Devices.h"
#include "Lab.h"
#include "TablesRead.h"
#include "Vlans.h"
#include "text/Text.h"

#include <algorithm>
#include <map>

namespace kestrun {

namespace {

using platform::text::iequals;
using platform::text::lower;

// The line break keeps the two names apart, so "ab" with "c" and "a" with "bc" give different
// keys. Lower-casing makes lookups ignore case: "R1" and "Ethernet0" become "r1", a line break and
// "ethernet0".
std::string pairKey(const std::string& a, const std::string& b) { return lower(a) + '\n' + lower(b); }

// What an interface's subinterfaces and parent are filed under with it.
std::string familyKey(const std::string& device, const std::string& interface)
{
    // Without a dot, find returns npos and substr keeps the whole name, so "Serial0" and
    // "Serial0.10" both end up under "serial0".
    return pairKey(device, interface.substr(0, interface.find('.')));
}

// The largest VLAN number a subinterface is taken to tag with (nine digits).
constexpr long long kLargestVlanNumber = 999'999'999;

} // namespace

namespace {

// Whether a row counts in deriving the ports down (switching/PortsDown.cpp): a
// shut one, or one at the end of a cable.
bool countsForPortsDown(const InterfaceRow& row) { return !row.up || row.farEnd.has_value(); }

// Whether two rows count alike in deriving the ports down.
bool sameLink(const InterfaceRow& a, const InterfaceRow& b)
{
    // Names are compared with their case, so a change of spelling alone already counts as a
    // different link.
    if (a.device != b.device || a.name != b.name || a.up != b.up || a.farEnd.has_value() != b.farEnd.has_value())
        return false;
    // Both rows agree by now on whether there is a far end, so testing the first is enough before
    // both are read.
    return !a.farEnd || (a.farEnd->device == b.farEnd->device && a.farEnd->interface == b.farEnd->interface);
}

// The list is a copy behind a pointer to const, so a later snapshot can share it as long as no
// link has changed and must build a new one otherwise.
std::shared_ptr<const std::vector<InterfaceRow>> linkRowsOf(const std::vector<InterfaceRow>& rows)
{
    std::vector<InterfaceRow> out;
    for (const InterfaceRow& row : rows)
        if (countsForPortsDown(row)) out.push_back(row);
    return std::make_shared<const std::vector<InterfaceRow>>(std::move(out));
}

// The network of a row's address under its mask, as one key; none without one.
std::optional<std::uint64_t> networkKey(const InterfaceRow& row)
{
    // A row lacking address or mask, or holding one that does not parse, has no network and stays
    // out of the network index and the mask counts.
    if (!row.ip || !row.mask) return std::nullopt;
    const auto a = ipv4::valueOf(*row.ip), m = ipv4::valueOf(*row.mask);
    if (!a || !m) return std::nullopt;
    return (static_cast<std::uint64_t>(*a & *m) << 32) | *m;
}

// Keeps the positions ascending, which is the order of the rows. A position already present would
// be entered a second time, so callers take it out before filing it again.
void insertSorted(std::vector<std::size_t>& positions, std::size_t k)
{
    positions.insert(std::upper_bound(positions.begin(), positions.end(), k), k);
}

// Takes out one entry, and does nothing when the position is not there.
void eraseSorted(std::vector<std::size_t>& positions, std::size_t k)
{
    const auto at = std::lower_bound(positions.begin(), positions.end(), k);
    if (at != positions.end() && *at == k) positions.erase(at);
}

} // namespace

std::vector<const InterfaceRow*> PathTables::interfacesOf(const std::string& device) const
{
    std::vector<const InterfaceRow*> out;
    for (const InterfaceRow& row : routerInterfaces())
        if (iequals(row.device, device)) out.push_back(&row);
    return out;
}

// The comparison is on the address text. A row without an address equals no string and is left
// out.
std::vector<const InterfaceRow*> PathTables::interfacesByIp(const std::string& ip) const
{
    std::vector<const InterfaceRow*> out;
    for (const InterfaceRow& row : routerInterfaces())
        if (row.ip == ip) out.push_back(&row);
    return out;
}

std::vector<const InterfaceRow*> PathTables::interfacesInNetwork(std::uint32_t network, std::uint32_t mask) const
{
    const std::uint64_t key = (static_cast<std::uint64_t>(network) << 32) | mask;
    std::vector<const InterfaceRow*> out;
    for (const InterfaceRow& row : routerInterfaces())
        if (networkKey(row) == key) out.push_back(&row);
    return out;
}

std::vector<std::uint32_t> PathTables::networkMasks() const
{
    std::set<std::uint32_t> masks;
    // The cast keeps the low 32 bits of the key, which are the mask; the set drops repeats.
    for (const InterfaceRow& row : routerInterfaces())
        if (const auto key = networkKey(row)) masks.insert(static_cast<std::uint32_t>(*key));
    return {masks.begin(), masks.end()};
}

// Asked for "Serial0.10", this gives Serial0 and all its subinterfaces, and the same rows when
// asked for Serial0.
std::vector<const InterfaceRow*> PathTables::interfaceFamily(const std::string& device, const std::string& interface) const
{
    const std::string family = familyKey(device, interface);
    std::vector<const InterfaceRow*> out;
    for (const InterfaceRow& row : routerInterfaces())
        if (iequals(row.device, device) && familyKey(row.device, row.name) == family) out.push_back(&row);
    return out;
}

// Names that differ only in case count as one device, given in the spelling of its first row and
// in the order of those first rows.
std::vector<std::string> PathTables::tableDevices() const
{
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const InterfaceRow& row : routerInterfaces())
        if (seen.insert(lower(row.device)).second) out.push_back(row.device);
    return out;
}

std::vector<const BgpInterface*> PathTables::announcedBgpInterfaces() const
{
    std::vector<const BgpInterface*> out;
    for (const BgpInterface& row : bgpInterfaces())
        if (row.announced && row.ip) out.push_back(&row);
    return out;
}

// The filtering was done when the positions were filed, and they are kept ascending, so the result
// has the order a scan of the rows would give.
std::vector<const BgpInterface*> LabSnapshot::announcedBgpInterfaces() const
{
    std::vector<const BgpInterface*> out;
    out.reserve(announcedBgp_.size());
    for (const std::size_t k : announcedBgp_) out.push_back(&bgp_.rows[k]);
    return out;
}

// Without an index nothing can be ruled out, so all rows are candidates; the caller still has to
// check what each one runs.
std::vector<const InterfaceRow*> PathTables::protocolCandidates() const
{
    std::vector<const InterfaceRow*> out;
    for (const InterfaceRow& row : routerInterfaces()) out.push_back(&row);
    return out;
}

// byIp_ holds the lowest position with this address and laterHolders_ the others in ascending
// order. Filing 7 and then 3 swaps them, leaving 3 in byIp_ and 7 among the later ones, so the
// result does not depend on the order of filing.
void LabSnapshot::fileAddress(const std::string& ip, std::size_t position)
{
    const auto [first, fresh] = byIp_.try_emplace(ip, position);
    if (fresh) return;
    auto& later = laterHolders_[ip];
    if (position < first->second) std::swap(position, first->second);
    insertSorted(later, position);
}

// Undoes fileAddress while keeping the lowest position in byIp_. With 3 first and 7 and 9 later,
// removing 3 moves 7 up and leaves 9; removing 9 instead leaves 3 first and 7 later. An address
// that was not filed is ignored.
void LabSnapshot::unfileAddress(const std::string& ip, std::size_t position)
{
    const auto first = byIp_.find(ip);
    if (first == byIp_.end()) return;
    const auto later = laterHolders_.find(ip);
    if (first->second == position) {
        if (later == laterHolders_.end()) {
            byIp_.erase(first);
            return;
        }
        // A later list that exists has at least one entry, because the end of this method drops
        // emptied ones; front() relies on that.
        first->second = later->second.front();
        later->second.erase(later->second.begin());
    } else if (later != laterHolders_.end()) {
        eraseSorted(later->second, position);
    }
    if (later != laterHolders_.end() && later->second.empty()) laterHolders_.erase(later);
}

void LabSnapshot::fileNetwork(const InterfaceRow& row, std::size_t position)
{
    const auto key = networkKey(row);
    if (!key) return;
    insertSorted(byNetwork_[*key], position);
    // Counts the rows under each mask, so that a mask disappears from networkMasks() when its last
    // row goes and not before.
    ++networkMasks_[static_cast<std::uint32_t>(*key)];
}

// Needs the row as it was when filed: the key is worked out from its address and mask, and a row
// already changed would lead to another entry.
void LabSnapshot::unfileNetwork(const InterfaceRow& row, std::size_t position)
{
    const auto key = networkKey(row);
    if (!key) return;
    if (const auto filed = byNetwork_.find(*key); filed != byNetwork_.end()) {
        eraseSorted(filed->second, position);
        if (filed->second.empty()) byNetwork_.erase(filed);
    }
    const auto counted = networkMasks_.find(static_cast<std::uint32_t>(*key));
    if (counted != networkMasks_.end() && --counted->second == 0) networkMasks_.erase(counted);
}

// The lists filed for an address are those of its first row, so this must run once byIp_ and the
// rows are both up to date. An address no row holds any more loses its entry.
void LabSnapshot::fileApplied(const std::string& ip)
{
    const auto first = byIp_.find(ip);
    if (first == byIp_.end()) {
        accessLists_.applied.erase(ip);
        return;
    }
    const InterfaceRow& row = interfaces_.rows[first->second];
    accessLists_.applied[ip] = appliedLists(row);
}

// Adds to the address, network and RIP indexes without clearing them, so it expects them empty, as
// they are in a snapshot under construction.
void LabSnapshot::indexRows()
{
    const auto& rows = interfaces_.rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        if (rows[k].ip) fileAddress(*rows[k].ip, k);
        fileNetwork(rows[k], k);
        // The positions rise with the loop, so appending keeps the list ascending, as insertSorted
        // and eraseSorted require later.
        if (rows[k].protocol == RouterProtocol::Rip) ripRows_.push_back(k);
    }
    accessLists_.applied = appliedLists(rows);
    linkRows_ = linkRowsOf(rows);
    indexNames();
}

// Builds new maps and then replaces the pointers. The old maps may still be shared with an earlier
// snapshot and must not be altered in place.
void LabSnapshot::indexNames()
{
    const auto& rows = interfaces_.rows;
    Positions byDevice, byFamily;
    std::vector<std::size_t> firstRows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        auto& ofDevice = byDevice[lower(rows[k].device)];
        // An empty list means the device is met for the first time, so this is its first row.
        if (ofDevice.empty()) firstRows.push_back(k);
        ofDevice.push_back(k);
        byFamily[familyKey(rows[k].device, rows[k].name)].push_back(k);
    }
    byDevice_ = std::make_shared<const Positions>(std::move(byDevice));
    byFamily_ = std::make_shared<const Positions>(std::move(byFamily));
    firstRows_ = std::make_shared<const std::vector<std::size_t>>(std::move(firstRows));
}

// The rows must be read and indexed before loadTables, which works out the ports down from
// linkRows_.
LabSnapshot::LabSnapshot(const Lab& lab)
{
    interfaces_ = readInterfaceRows(lab);
    indexRows();
    readProtocolTables(lab);
    loadTables(lab);
}

// Reads the written rows again, takes or copies everything else from `before`, and moves the
// changed rows from their old index entries to their new ones. With takeOver set, `before` is
// emptied step by step and must not be used afterwards.
LabSnapshot::LabSnapshot(const Lab& lab, const LabSnapshot& before, bool takeOver,
                         const std::vector<platform::db::Database::RowChange>& written)
{
    // This compares against the rows of `before`, so it has to come before they are moved out.
    auto reread = rereadInterfaceRows(lab, before.interfaces_, written);
    // Without a usable list of changed rows the interface rows and all further parts are read
    // anew. The protocol tables have their own check and may still be updated row by row.
    if (!reread) {
        interfaces_ = readInterfaceRows(lab);
        indexRows();
        if (!updateProtocolTables(lab, before, takeOver, written)) readProtocolTables(lab);
        loadTables(lab);
        return;
    }
    if (takeOver) {
        // The caller holds the only reference to `before`, made as a
        // non-const object: its rows and indexes are moved, not copied.
        auto& from = const_cast<LabSnapshot&>(before);
        interfaces_ = std::move(from.interfaces_);
        byIp_ = std::move(from.byIp_);
        laterHolders_ = std::move(from.laterHolders_);
        byNetwork_ = std::move(from.byNetwork_);
        networkMasks_ = std::move(from.networkMasks_);
        ripRows_ = std::move(from.ripRows_);
        accessLists_.applied = std::move(from.accessLists_.applied);
    } else {
        interfaces_ = before.interfaces_;
        byIp_ = before.byIp_;
        laterHolders_ = before.laterHolders_;
        byNetwork_ = before.byNetwork_;
        networkMasks_ = before.networkMasks_;
        ripRows_ = before.ripRows_;
        accessLists_.applied = before.accessLists_.applied;
    }
    // These indexes are shared and not copied, even when `before` lives on. They are replaced
    // below only if a name or a link changed.
    linkRows_ = before.linkRows_;
    byDevice_ = before.byDevice_;
    byFamily_ = before.byFamily_;
    firstRows_ = before.firstRows_;
    // Each row read again takes its place; `reread` then holds the row as it was.
    bool sameNames = true, sameLinks = true;
    for (RowReread& again : *reread) {
        InterfaceRow& row = interfaces_.rows[again.position];
        const InterfaceRow& now = again.row;
        // Once false it stays false, so one renamed row among many is enough to have the name
        // indexes rebuilt.
        sameNames = sameNames && row.device == now.device && row.name == now.name;
        sameLinks = sameLinks && sameLink(row, now);
        // The old address goes out and the new one in, even when they are equal; the entry then
        // simply returns to its place.
        if (row.ip) unfileAddress(*row.ip, again.position);
        if (now.ip) fileAddress(*now.ip, again.position);
        unfileNetwork(row, again.position);
        fileNetwork(now, again.position);
        if (row.protocol == RouterProtocol::Rip) eraseSorted(ripRows_, again.position);
        if (now.protocol == RouterProtocol::Rip) insertSorted(ripRows_, again.position);
        // From here on `row` is the new row and `now` refers to the old one. Everything that needs
        // the old address, mask or protocol had to be done above.
        std::swap(row, again.row);
    }
    // A second pass, because the first holder of an address is settled only when all rows are in
    // place. Both the old and the new address are filed: the old one may have passed to another
    // row or to none.
    for (const RowReread& was : *reread) {
        if (was.row.ip) fileApplied(*was.row.ip);
        if (const auto& ip = interfaces_.rows[was.position].ip) fileApplied(*ip);
    }
    // The name indexes and the link rows are built from the rows themselves, so they wait until
    // the new rows are in.
    if (!sameNames) indexNames();
    if (!sameLinks) linkRows_ = linkRowsOf(interfaces_.rows);
    if (!updateProtocolTables(lab, before, takeOver, written)) readProtocolTables(lab);
    // sameLinks goes along because the ports down depend on the link rows, which a comparison of
    // written tables alone does not cover.
    const Refresh refresh{before, takeOver, written, sameLinks};
    loadTables(lab, &refresh);
}

namespace {

ProtocolMark markOf(const RoutingInterfaceRow& row) { return {row.protocol, row.area, row.areaType}; }

// The process a protocol table's mark runs its interface in.
RouterProtocol protocolOf(ProtocolTable table)
{
    return table == ProtocolTable::Ospf ? RouterProtocol::Ospf : RouterProtocol::Eigrp;
}

InterfaceTable interfaceTableOf(ProtocolTable table)
{
    return table == ProtocolTable::Ospf ? InterfaceTable::Ospf : InterfaceTable::Eigrp;
}

// The enumerators also index arrays of two entries, so their values must stay 0 and 1.
constexpr ProtocolTable kProtocolTables[] = {ProtocolTable::Ospf, ProtocolTable::Eigrp};

} // namespace

// The positions here are those of the protocol table's own rows, not of the interface rows.
void LabSnapshot::fileMark(ProtocolTable table, const std::string& ip, std::size_t position)
{
    insertSorted(markHolders_[static_cast<int>(table)][ip], position);
}

void LabSnapshot::unfileMark(ProtocolTable table, const std::string& ip, std::size_t position)
{
    auto& holders = markHolders_[static_cast<int>(table)];
    const auto it = holders.find(ip);
    if (it == holders.end()) return;
    eraseSorted(it->second, position);
    // Dropping emptied lists lets refreshMark take the front of any list it finds.
    if (it->second.empty()) holders.erase(it);
}

// Several rows may hold one address, and the first decides its mark. If rows 2 and 5 hold it, row
// 2 counts; once row 2 is unfiled, the next call takes the mark of row 5. Must run after the rows
// and their holders are updated.
void LabSnapshot::refreshMark(ProtocolTable table, const std::string& ip)
{
    const int t = static_cast<int>(table);
    const auto holders = markHolders_[t].find(ip);
    if (holders == markHolders_[t].end()) {
        marks_[t].erase(ip);
        running_[t].erase(ip);
        return;
    }
    const ProtocolMark mark = markOf(protocolRows_[t].rows[holders->second.front()]);
    // A row can stand in one protocol's table and yet be marked with another protocol, or none;
    // its address is then kept in marks_ but not in running_.
    if (mark.protocol == protocolOf(table)) running_[t].insert(ip);
    else running_[t].erase(ip);
    marks_[t].insert_or_assign(ip, mark);
}

// Call it after the row has been replaced, since it reads the new one. The position is taken out
// first so that a row still announced is not listed twice.
void LabSnapshot::fileBgpRow(std::size_t position)
{
    const BgpInterface& row = bgp_.rows[position];
    eraseSorted(announcedBgp_, position);
    if (row.announced && row.ip) insertSorted(announcedBgp_, position);
}

// An empty device name reads the systems of all routers; the caller must then have cleared
// eigrpAs_.
void LabSnapshot::readEigrpSystems(const Lab& lab, const std::string& device)
{
    // The systems of one router's interfaces replace those it had.
    if (!device.empty()) {
        // The line break ends the name, so erasing the entries of "r1" leaves those of "r10"
        // alone.
        const std::string prefix = lower(device) + '\n';
        std::erase_if(eigrpAs_, [&](const auto& entry) { return entry.first.starts_with(prefix); });
    }
    std::unordered_map<std::string, std::vector<long>> read;
    for (const auto& row : eigrpInterfaceSystems(lab, device))
        read[pairKey(row.device, row.interface)].push_back(static_cast<long>(row.as));
    // merge adds only keys that are not there yet. An old entry left in place would win over the
    // one just read, which is why entries are erased beforehand.
    eigrpAs_.merge(read);
}

void LabSnapshot::readProtocolTables(const Lab& lab)
{
    // Of the protocol tables only what marks an interface as running the
    // protocol is read: the interface's address, mark and OSPF area.
    for (const ProtocolTable table : kProtocolTables) {
        const int t = static_cast<int>(table);
        protocolRows_[t] = readInterfaceTable(lab, interfaceTableOf(table));
        marks_[t].clear();
        markHolders_[t].clear();
        running_[t].clear();
        const auto& rows = protocolRows_[t].rows;
        for (std::size_t k = 0; k < rows.size(); ++k)
            if (rows[k].ip) markHolders_[t][*rows[k].ip].push_back(k);
        // The rows must be complete before this loop, and refreshMark leaves markHolders_
        // unchanged, so walking over it here is allowed.
        for (const auto& [ip, holders] : markHolders_[t]) refreshMark(table, ip);
    }
    eigrpAs_.clear();
    readEigrpSystems(lab);
    bgp_ = readBgpTable(lab);
    announcedBgp_.clear();
    for (std::size_t k = 0; k < bgp_.rows.size(); ++k)
        if (bgp_.rows[k].announced && bgp_.rows[k].ip) announcedBgp_.push_back(k);
}

// Works in two stages. First all three tables are read again, and any refusal returns false with
// `before` still untouched, so the caller can read everything. Only then are the old rows and
// indexes taken over and the changed rows put in.
bool LabSnapshot::updateProtocolTables(const Lab& lab, const LabSnapshot& before, bool takeOver,
                                       const std::vector<platform::db::Database::RowChange>& written)
{
    std::optional<std::vector<RowAgain<RoutingInterfaceRow>>> again[2];
    for (const ProtocolTable table : kProtocolTables) {
        const int t = static_cast<int>(table);
        again[t] = rereadInterfaceTable(lab, interfaceTableOf(table), before.protocolRows_[t], written);
        if (!again[t]) return false;
    }
    auto bgpAgain = rereadBgpTable(lab, before.bgp_, written);
    if (!bgpAgain) return false;
    // The systems follow the network statements and each router's first
    // process besides the EIGRP rows.
    const bool systemsWritten = std::any_of(written.begin(), written.end(), [&](const auto& change) {
        return iequals(change.table, "network_statement") || iequals(change.table, "eigrp_asnum")
               || iequals(change.table, lab.routerDeviceTable);
    });
    // The caller holds the only reference to `before` when it takes it over:
    // its rows and indexes are moved, not copied.
    auto& from = const_cast<LabSnapshot&>(before);
    auto take = [&](auto& to, auto& source) {
        if (takeOver) to = std::move(source);
        else to = source;
    };
    for (int t = 0; t < 2; ++t) {
        take(protocolRows_[t], from.protocolRows_[t]);
        take(marks_[t], from.marks_[t]);
        take(markHolders_[t], from.markHolders_[t]);
        take(running_[t], from.running_[t]);
    }
    take(eigrpAs_, from.eigrpAs_);
    take(bgp_, from.bgp_);
    take(announcedBgp_, from.announcedBgp_);

    // Collects each router once, whatever the spelling, whose EIGRP rows changed. The old and the
    // new device both count, since a row that moves changes the systems of two routers.
    std::map<std::string, std::string> eigrpDevices;  // by lower-case name
    for (const ProtocolTable table : kProtocolTables) {
        const int t = static_cast<int>(table);
        std::set<std::string> addresses;
        for (RowAgain<RoutingInterfaceRow>& row : *again[t]) {
            RoutingInterfaceRow& was = protocolRows_[t].rows[row.position];
            // A row that ran EIGRP before or runs it now matters: stopping has to remove systems
            // just as starting has to add them.
            if (table == ProtocolTable::Eigrp
                && (was.protocol == RouterProtocol::Eigrp || row.row.protocol == RouterProtocol::Eigrp)) {
                eigrpDevices.emplace(lower(was.device), was.device);
                eigrpDevices.emplace(lower(row.row.device), row.row.device);
            }
            if (was.ip) {
                // Unfiling uses the old address and so comes before the row is overwritten at the
                // end of the loop body.
                unfileMark(table, *was.ip, row.position);
                addresses.insert(*was.ip);
            }
            if (row.row.ip) {
                fileMark(table, *row.row.ip, row.position);
                addresses.insert(*row.row.ip);
            }
            was = std::move(row.row);
        }
        // Marks wait until all changed rows of this table are in, because the first holder of an
        // address may be a row handled later in the loop above.
        for (const std::string& ip : addresses) refreshMark(table, ip);
    }
    if (systemsWritten) {
        // A change to these tables is not traced to single routers, so all systems are read again.
        eigrpAs_.clear();
        readEigrpSystems(lab);
    } else {
        for (const auto& [key, device] : eigrpDevices) readEigrpSystems(lab, device);
    }
    for (RowAgain<BgpInterface>& row : *bgpAgain) {
        bgp_.rows[row.position] = std::move(row.row);
        fileBgpRow(row.position);
    }
    return true;
}

// Fills one member, either from the earlier snapshot or by running `load`. The earlier value is
// kept when none of the tables read while loading it was written and `changed` is false. `changed`
// stands for inputs that `load` takes from memory, which the record of tables read does not show.
template <class T, class Load>
void LabSnapshot::loadPart(const Lab& lab, const Refresh* refresh, Part part, T LabSnapshot::*member, Load load,
                           bool changed)
{
    if (refresh && !changed && !wroteAny(refresh->before.partTables(part), refresh->written)) {
        // The list of tables passes on with the value, so the next refresh can make the same test
        // without loading first.
        partTables(part) = refresh->before.partTables(part);
        // The caller holds the only reference to a `before` it may take over.
        if (refresh->takeOver) this->*member = std::move(const_cast<LabSnapshot&>(refresh->before).*member);
        else this->*member = refresh->before.*member;
        return;
    }
    // The loaders add to what they find, so the member must start empty. The tables read during
    // the load are recorded for the next refresh.
    this->*member = T{};
    partTables(part) = tablesReadWhile(lab, [&] { load(this->*member); });
}

// Updates single detail records where it can and reads all of them otherwise. readAll clears
// details_ first, so falling back halfway through leaves nothing of a partial update behind.
void LabSnapshot::loadDetails(const Lab& lab, const Refresh* refresh)
{
    const auto readAll = [&] {
        details_.clear();
        partTables(Part::Details) = tablesReadWhile(lab, [&] {
            for (InterfaceDetailRecord& record : interfaceDetailRecords(lab)) {
                std::string key = pairKey(record.row.device, record.row.name);
                details_.emplace(std::move(key), std::move(record));
            }
        });
    };
    if (!refresh) return readAll();
    const std::vector<std::string>& tables = refresh->before.partTables(Part::Details);
    // Rows of the detail table changed in place are read again alone; a row
    // added or taken away, a row of another table it was read with, or a row
    // that moves to another device or name has everything read again.
    std::vector<std::int64_t> changedRows;
    for (const platform::db::Database::RowChange& change : refresh->written) {
        // Changes to tables the details were not read from are passed over.
        if (!wroteAny(tables, {change})) continue;
        if (!iequals(change.table, kInterfaceDetailTable) || change.op != platform::db::Database::RowOp::Update)
            return readAll();
        changedRows.push_back(change.rowId);
    }
    // A row written twice appears twice among the changes. Reduced to distinct ids, 4, 4 and 9
    // become 4 and 9, and the size check below can expect two records.
    std::sort(changedRows.begin(), changedRows.end());
    changedRows.erase(std::unique(changedRows.begin(), changedRows.end()), changedRows.end());
    partTables(Part::Details) = tables;
    if (refresh->takeOver) details_ = std::move(const_cast<LabSnapshot&>(refresh->before).details_);
    else details_ = refresh->before.details_;
    std::vector<InterfaceDetailRecord> again = interfaceDetailRecords(lab, &changedRows);
    // Fewer or more records than ids means some row no longer gives exactly one record, so its old
    // entry cannot simply be replaced.
    if (again.size() != changedRows.size()) return readAll();
    for (InterfaceDetailRecord& record : again) {
        const auto held = details_.find(pairKey(record.row.device, record.row.name));
        // A row with a new device or name finds no entry under its new key, or one belonging to
        // another row id. Its old entry would stay behind, hence the full read.
        if (held == details_.end() || held->second.rowId != record.rowId) return readAll();
        held->second = std::move(record);
    }
}

// The order matters: the frame relay interfaces are worked out from the details and the virtual
// links from the device kinds, so those parts are loaded first.
void LabSnapshot::loadTables(const Lab& lab, const Refresh* refresh)
{
    // emplace keeps the first of two devices whose names differ only in case.
    loadPart(lab, refresh, Part::Kinds, &LabSnapshot::kinds_, [&](auto& kinds) {
        for (const DeviceRow& device : allDevices(lab)) kinds.emplace(lower(device.name), device.kind);
    });
    loadDetails(lab, refresh);
    loadPart(lab, refresh, Part::StaticRoutes, &LabSnapshot::staticRoutes_, [&](auto& routes) {
        for (auto& [device, route] : allStaticRoutes(lab)) routes[lower(device)].push_back(std::move(route));
    });
    loadPart(lab, refresh, Part::Segments, &LabSnapshot::segments_, [&](auto& segments) {
        for (auto& segment : ethernetSegments(lab))
            segments.emplace_back(std::move(segment.routerAddress), std::move(segment.deviceAddress));
    });
    loadPart(lab, refresh, Part::Nat, &LabSnapshot::nat_, [&](auto& nat) { nat = loadNatTables(lab); });
    // Where the lists are applied is filed with the interface rows.
    auto applied = std::move(accessLists_.applied);
    // This replaces the whole of accessLists_, including the applied lists filed with the
    // interface rows. They are therefore set aside before and put back after.
    loadPart(lab, refresh, Part::AccessLists, &LabSnapshot::accessLists_,
             [&](auto& lists) { lists = loadAccessListTables(lab, {}); });
    accessLists_.applied = std::move(applied);
    loadPart(lab, refresh, Part::Redistributions, &LabSnapshot::redistributions_,
             [&](auto& redistributions) { redistributions = kestrun::redistributions(lab); });
    loadPart(lab, refresh, Part::Vlans, &LabSnapshot::definedVlans_, [&](auto& vlans) {
        for (const long long vlan : definedVlanNumbers(lab)) vlans.insert(static_cast<long>(vlan));
    });
    // Set outside the loader, so that it also holds when the VLANs came from the earlier snapshot.
    hasVlans_ = !definedVlans_.empty();
    // A subinterface is named after its parent and number; its VLAN is the
    // one typed with "encapsulation dot1q", else (lab files) its number.
    loadPart(lab, refresh, Part::Dot1qVlans, &LabSnapshot::dot1qVlans_, [&](auto& vlans) {
        for (const FrameMapRow& map : allFrameMaps(lab)) {
            if (!map.subinterface || !map.encapsulation || !iequals(*map.encapsulation, "dot1q")) continue;
            // Subinterface 10 of Ethernet0 with VLAN 20 typed is filed as Ethernet0.10 with 20;
            // with none typed it gets 10.
            const auto vlan = map.dot1qVlan ? map.dot1qVlan : map.subinterface;
            // The limit keeps the number within a 32-bit long. An interface whose number falls
            // outside gets no entry, and dot1qVlan then answers none.
            if (*vlan >= 0 && *vlan <= kLargestVlanNumber)
                vlans.emplace(pairKey(map.device, map.interface + "." + std::to_string(*map.subinterface)),
                              static_cast<long>(*vlan));
        }
    });
    // Which interfaces run frame relay follows the maps and the interface
    // details both.
    loadPart(lab, refresh, Part::FrameRelayMapped, &LabSnapshot::frameRelayMapped_,
             [&](auto& mapped) { mapped = frameRelayMappedInterfaces(allFrameMaps(lab), *this); },
             refresh && wroteAny(partTables(Part::Details), refresh->written));
    loadPart(lab, refresh, Part::Variables, &LabSnapshot::variables_,
             [&](auto& variables) { variables = readVariableTable(lab); });
    // The rows that are up and on no cable take no port down.
    loadPart(lab, refresh, Part::PortsDown, &LabSnapshot::portsDown_,
             [&](auto& down) { down = switching::portsDown(lab, *linkRows_); }, refresh && !refresh->sameLinks);
    // The virtual links of each router the device table names.
    loadPart(lab, refresh, Part::VirtualLinks, &LabSnapshot::virtualLinks_, [&](auto& links) {
        // The names in kinds_ are lower case already, so the links are filed under the form
        // virtualLinks() looks up. A change of the kinds forces a new load, since they are read
        // here from memory.
        for (const auto& [device, kind] : kinds_)
            if (kind == DeviceKind::Router)
                if (auto made = madeVirtualLinks(lab, device); !made.empty()) links.emplace(device, std::move(made));
    }, refresh && wroteAny(partTables(Part::Kinds), refresh->written));
}

std::vector<std::string> LabSnapshot::tableDevices() const
{
    std::vector<std::string> out;
    out.reserve(firstRows_->size());
    for (const std::size_t k : *firstRows_) out.push_back(interfaces_.rows[k].device);
    return out;
}

// Narrows the rows to those that can run a protocol: the RIP rows, plus all rows holding an
// address that runs OSPF or EIGRP or is announced by BGP. The result keeps the order of the
// interface rows.
std::vector<const InterfaceRow*> LabSnapshot::protocolCandidates() const
{
    std::vector<std::size_t> positions = ripRows_;
    auto add = [&](const std::string& ip) {
        const auto first = byIp_.find(ip);
        if (first == byIp_.end()) return;
        positions.push_back(first->second);
        if (const auto later = laterHolders_.find(ip); later != laterHolders_.end())
            positions.insert(positions.end(), later->second.begin(), later->second.end());
    };
    // Only an address whose mark runs the table's protocol, or that BGP
    // announces, may run a protocol beside RIP.
    for (const auto& running : running_)
        for (const std::string& ip : running) add(ip);
    // The address is present, because only announced rows that have one are filed.
    for (const std::size_t k : announcedBgp_) add(*bgp_.rows[k].ip);
    // A row can arrive by several ways, such as a RIP row whose address also runs OSPF. Sorting
    // brings the repeats together for unique and restores row order.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    std::vector<const InterfaceRow*> out;
    out.reserve(positions.size());
    for (const std::size_t k : positions) out.push_back(&interfaces_.rows[k]);
    return out;
}

bool LabSnapshot::portDown(const std::string& device, const std::string& port) const
{
    return portsDown_->count({lower(device), lower(port)}) == 1;
}

std::vector<VirtualLink> LabSnapshot::virtualLinks(const std::string& device) const
{
    const auto it = virtualLinks_.find(lower(device));
    return it == virtualLinks_.end() ? std::vector<VirtualLink>{} : it->second;
}

// When several rows hold the address, this gives the first one in row order; interfacesByIp gives
// them all.
const InterfaceRow* LabSnapshot::interfaceByIp(const std::string& ip) const
{
    auto it = byIp_.find(ip);
    if (it == byIp_.end()) return nullptr;
    return &interfaces_.rows[it->second];
}

std::vector<const InterfaceRow*> LabSnapshot::interfacesByIp(const std::string& ip) const
{
    std::vector<const InterfaceRow*> out;
    const auto first = byIp_.find(ip);
    if (first == byIp_.end()) return out;
    // The first holder has the lowest position and the later ones are ascending, so the rows come
    // out in table order.
    out.push_back(&interfaces_.rows[first->second]);
    if (const auto later = laterHolders_.find(ip); later != laterHolders_.end())
        for (const std::size_t k : later->second) out.push_back(&interfaces_.rows[k]);
    return out;
}

std::vector<const InterfaceRow*> LabSnapshot::interfacesInNetwork(std::uint32_t network, std::uint32_t mask) const
{
    std::vector<const InterfaceRow*> out;
    const auto filed = byNetwork_.find((static_cast<std::uint64_t>(network) << 32) | mask);
    if (filed == byNetwork_.end()) return out;
    out.reserve(filed->second.size());
    for (const std::size_t k : filed->second) out.push_back(&interfaces_.rows[k]);
    return out;
}

std::vector<std::uint32_t> LabSnapshot::networkMasks() const
{
    std::vector<std::uint32_t> out;
    out.reserve(networkMasks_.size());
    for (const auto& [mask, rows] : networkMasks_) out.push_back(mask);
    return out;
}

std::vector<const InterfaceRow*> LabSnapshot::interfacesOf(const std::string& device) const
{
    std::vector<const InterfaceRow*> out;
    auto it = byDevice_->find(lower(device));
    if (it != byDevice_->end()) {
        out.reserve(it->second.size());
        for (std::size_t k : it->second) out.push_back(&interfaces_.rows[k]);
    }
    return out;
}

std::vector<const InterfaceRow*> LabSnapshot::interfaceFamily(const std::string& device,
                                                              const std::string& interface) const
{
    std::vector<const InterfaceRow*> out;
    const auto it = byFamily_->find(familyKey(device, interface));
    if (it != byFamily_->end())
        for (std::size_t k : it->second) out.push_back(&interfaces_.rows[k]);
    return out;
}

// The family also contains the parent and the sibling subinterfaces, so the full name is compared
// again. With repeated names the first row wins.
const InterfaceRow* PathTables::interfaceNamed(const std::string& device, const std::string& interface) const
{
    for (const InterfaceRow* row : interfaceFamily(device, interface))
        if (iequals(row->name, interface)) return row;
    return nullptr;
}

// Null means no row of the table holds the address. A mark alone does not show that the protocol
// runs there; its protocol field tells.
const ProtocolMark* LabSnapshot::protocolMark(ProtocolTable table, const std::string& ip) const
{
    const auto& marks = marks_[static_cast<int>(table)];
    const auto it = marks.find(ip);
    return it == marks.end() ? nullptr : &it->second;
}

std::optional<DeviceKind> LabSnapshot::deviceKind(const std::string& device) const
{
    auto it = kinds_.find(lower(device));
    // None covers two cases: a device that is not listed, and a listed one without a known kind.
    return it == kinds_.end() ? std::nullopt : it->second;
}

const InterfaceDetailRow* LabSnapshot::interfaceDetail(const std::string& device, const std::string& interface) const
{
    const auto it = details_.find(pairKey(device, interface));
    return it == details_.end() ? nullptr : &it->second.row;
}

std::vector<long> LabSnapshot::eigrpSystems(const std::string& device, const std::string& interface) const
{
    auto it = eigrpAs_.find(pairKey(device, interface));
    return it == eigrpAs_.end() ? std::vector<long>{} : it->second;
}

std::vector<StaticRoute> LabSnapshot::staticRoutes(const std::string& device) const
{
    auto it = staticRoutes_.find(lower(device));
    if (it == staticRoutes_.end()) return {};
    return it->second;
}

// Compares address texts exactly and may give several masters, one for each segment that names
// this address.
std::vector<std::string> LabSnapshot::segmentMasters(const std::string& subIp) const
{
    std::vector<std::string> out;
    for (const auto& [master, sub] : segments_)
        if (sub == subIp) out.push_back(master);
    return out;
}

std::optional<long> LabSnapshot::dot1qVlan(const std::string& device, const std::string& interface) const
{
    auto it = dot1qVlans_.find(pairKey(device, interface));
    if (it == dot1qVlans_.end()) return std::nullopt;
    return it->second;
}

// Collects the keys of interfaces and subinterfaces that run frame relay and have a map type. A
// parent is judged by its detail row, a subinterface by its first map row. If Serial0 runs frame
// relay with a type, and its subinterface 1 has a typed map without an encapsulation of its own,
// both Serial0 and Serial0.1 are included.
std::unordered_set<std::string> frameRelayMappedInterfaces(const std::vector<FrameMapRow>& maps, const PathTables& tables)
{
    std::unordered_set<std::string> mapped, firstRows;
    for (const FrameMapRow& map : maps) {
        const InterfaceDetailRow* parent = tables.interfaceDetail(map.device, map.interface);
        // An interface without a detail row counts as not running frame relay, so its
        // subinterfaces qualify only through their own encapsulation.
        const bool parentRuns = parent && parent->encapsulation == "framerelay";
        // The parent's circuits include its subinterfaces'.
        if (parentRuns && parent->frameType) mapped.insert(pairKey(map.device, map.interface));
        if (!map.subinterface) continue;
        // A subinterface's map type is its first row's.
        const std::string sub = pairKey(map.device, map.interface + "." + std::to_string(*map.subinterface));
        // Later rows of the same subinterface are skipped even when the first did not qualify, so
        // they cannot add it after all.
        if (!firstRows.insert(sub).second) continue;
        // The subinterface's own encapsulation decides when it is given, and only otherwise the
        // parent's.
        const bool runs = map.encapsulation ? *map.encapsulation == "framerelay" : parentRuns;
        if (runs && map.frameType) mapped.insert(sub);
    }
    return mapped;
}

bool LabSnapshot::frameRelayMapped(const InterfaceRow& row) const
{
    return frameRelayMapped_.count(pairKey(row.device, row.name)) == 1;
}

bool LabSnapshot::natStatus(const std::string& device) const { return nat_.configured(device); }

} // namespace kestrun
