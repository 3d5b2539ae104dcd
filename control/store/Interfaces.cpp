/*
 * Turns rows of a lab's interface tables into typed structs and makes a few small writes to those
 * tables. Most reads go the same way: a public function supplies a WHERE clause and bound values,
 * a shared helper joins a device table to its interface table, and a converter picks the columns
 * out by position. The column lists and the converters therefore have to change together. A full
 * read of the router interfaces can also keep row ids, so that a later call reads again just the
 * rows updated since, or answers none when the whole table must be read. Writes that touch several
 * rows or tables run in one transaction.
 */
#include "LabDatabase.h"
#include "Interfaces.h"
#include "StoredText.h"

#include "text/Text.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::db::Value;
using platform::text::iequals;
using Row = std::vector<Value>;

// A list number column: -1 (or nothing) when no list is applied.
std::optional<long long> listNumber(const Value& v)
{
    // NULL and negative numbers both mean no list; 0 is passed on as a number.
    if (v.isNull() || v.toInt() < 0) return std::nullopt;
    return v.toInt();
}

// A whole number stored as text (none for NULL or any other text).
std::optional<long long> setNumber(const Value& v)
{
    // A cell stored as an integer is taken as it is, even a negative one; the refusal of a minus
    // sign applies only to text.
    if (v.isInteger()) return v.toInt();
    return platform::text::wholeNumber(v.toString(), {.minus = false});
}

// ---- router interface table ----

constexpr const char* kInterfaceColumns =
    "SELECT d.dev_name, d.dev_no, i.int_name, i.ip, i.mask, i.next_hopip, i.next_hop_devname, i.next_hop_intname,"
    " i.int_status, i.nw_protocol, i.l2_isdn, i.l2_frame, i.nat_inside_int, i.nat_outside_int, i.in_acl_num,"
    " i.out_acl_num, i.rowid, i.next_hopmask FROM ";

// The join names both tables, so both have to exist before it is run; the callers give an empty
// result or none otherwise.
bool hasInterfaceTables(const Lab& lab)
{
    return lab.hasTable(lab.routerDeviceTable) && lab.hasTable(lab.routerInterfaceTable);
}

// The aliases d and i are fixed here, and the column list, WHERE clauses and ORDER BY texts rely
// on them. An interface row whose ref matches no device's dev_no drops out of the join.
std::string interfaceJoin(const Lab& lab)
{
    return quoteIdentifier(lab.routerDeviceTable) + " d JOIN " + quoteIdentifier(lab.routerInterfaceTable)
           + " i ON d.dev_no = i.ref";
}

// Positions follow kInterfaceColumns. Number 16, the row id, is skipped here because only
// readInterfaceRows wants it, which is why the mask after it is read from 17. A new column belongs
// at the end of the list, or the numbers here and there must move.
InterfaceRow interfaceOf(const Row& row)
{
    InterfaceRow r;
    r.device = row[0].toString();
    r.devNo = static_cast<long>(row[1].toInt());
    r.name = row[2].toString();
    r.ip = storedText(row[3]);
    r.mask = storedText(row[4]);
    r.nextHopIp = storedText(row[5]);
    auto device = storedText(row[6]), interface = storedText(row[7]);
    // A cable needs both the far device and the far interface; with one of them unset the row
    // counts as having no far end.
    if (device && interface) r.farEnd = CableEnd{std::move(*device), std::move(*interface)};
    r.up = row[8].toBool();
    // Lowered first, so the protocol letter is found whichever case the table holds it in.
    r.protocol = protocolOfLetter(platform::text::lower(row[9].toString()));
    r.l2Isdn = row[10].toBool();
    r.l2Frame = row[11].toBool();
    // Just the value 1 marks an inside or outside interface; other numbers leave the flag off.
    r.natInside = row[12].toInt() == 1;
    r.natOutside = row[13].toInt() == 1;
    r.inAcl = listNumber(row[14]);
    r.outAcl = listNumber(row[15]);
    r.nextHopMask = storedText(row[17]);
    return r;
}

// The where and order texts are pasted into the statement, so each starts with its own space, and
// values go in as ? with params in the same order. An empty where reads the whole join. Rows come
// in table order unless the caller passes another.
std::vector<InterfaceRow> interfacesWhere(const Lab& lab, const std::string& where, const platform::db::Params& params,
                                          const char* order = " ORDER BY i.rowid")
{
    std::vector<InterfaceRow> out;
    if (!hasInterfaceTables(lab)) return out;
    const auto rs = database(lab).query(kInterfaceColumns + interfaceJoin(lab) + where + order, params);
    out.reserve(rs.rows().size());
    for (const auto& row : rs.rows()) out.push_back(interfaceOf(row));
    return out;
}

// ---- interface detail table ----

#define KESTRUN_DETAIL_SELECT                                                                                     \
    "SELECT d.dev_name, t.int_name, t.ip_address, t.mask_address, t.shutdown, t.line, t.prot, t.description,"      \
    " t.encap_short, t.lmi_type, t.frame_type, t.dlci_num, t.clock_rate, t.bandwidth, t.keepalive, t.cdp_enable,"  \
    " t.dailer_dest_ip, t.d_group_num, t.d_string,"                                                                \
    " (SELECT m.number FROM dialer_map m WHERE m.device = d.dev_name AND m.int_name = t.int_name"                  \
    " ORDER BY m.rowid DESC LIMIT 1)"
// This text ends in a space, so the WHERE clauses handed to the detail queries start without one.
// The brackets are needed because index is an SQL keyword.
#define KESTRUN_DETAIL_FROM " FROM int_device d JOIN int_det t ON d.[index] = t.ref "
// Both selects are pasted from the same macros, so columns 0 to 19 sit at the same positions in
// each and detailOf can read either; the record form merely adds the row id as column 20.
constexpr const char* kDetailColumns = KESTRUN_DETAIL_SELECT KESTRUN_DETAIL_FROM;
// The same with the detail row's rowid last.
constexpr const char* kDetailRecordColumns = KESTRUN_DETAIL_SELECT ", t.rowid" KESTRUN_DETAIL_FROM;
#undef KESTRUN_DETAIL_SELECT
#undef KESTRUN_DETAIL_FROM

// Reads columns 0 to 19 of the detail select and ignores a row id after them.
InterfaceDetailRow detailOf(const Row& row)
{
    InterfaceDetailRow r;
    r.device = row[0].toString();
    r.name = row[1].toString();
    r.ip = storedText(row[2]);
    r.mask = storedText(row[3]);
    // The shutdown column holds the state, not a yes or no: "up" in any letter case means the
    // interface is not shut down, and other text means it is.
    r.noShutdown = iequals(row[4].toString(), "up");
    r.line = row[5].toString();
    r.protocolState = row[6].toString();
    r.description = storedText(row[7]);
    r.encapsulation = storedText(row[8]);
    r.lmiType = storedText(row[9]);
    r.frameType = storedText(row[10]);
    r.dlci = storedText(row[11]);
    r.clockRate = storedText(row[12]);
    r.bandwidth = storedText(row[13]);
    r.keepalive = storedText(row[14]);
    // CDP counts as on unless the column says "disabled".
    r.cdpEnabled = !iequals(row[15].toString(), "disabled");
    r.dialerAddress = storedText(row[16]);
    r.dialerGroup = storedText(row[17]);
    r.dialerString = storedText(row[18]);
    r.dialerMapString = storedText(row[19]);
    // A lab file gives a map as its far address and the number in the
    // dialer string's column.
    if (r.dialerAddress && !r.dialerMapString) r.dialerMapString = std::exchange(r.dialerString, std::nullopt);
    return r;
}

// Groups the rows by device, in the order of the device rows, and keeps table order within each
// device.
std::vector<InterfaceDetailRow> detailsWhere(const Lab& lab, const std::string& where, const platform::db::Params& params)
{
    std::vector<InterfaceDetailRow> out;
    const auto rs = database(lab).query(kDetailColumns + where + " ORDER BY d.rowid, t.rowid", params);
    out.reserve(rs.rows().size());
    for (const auto& row : rs.rows()) out.push_back(detailOf(row));
    return out;
}

// ---- frame-relay map table ----

std::vector<FrameMapRow> frameMapsWhere(const Lab& lab, const std::string& where, const platform::db::Params& params)
{
    std::vector<FrameMapRow> out;
    // All three tables take part in the join, so a lab that lacks one of them simply has no maps.
    if (!lab.hasTable(lab.frameDeviceTable) || !lab.hasTable(lab.frameInterfaceTable) || !lab.hasTable(lab.frameMapTable))
        return out;
    // The chain has two different keys: the interface row's ref is the device's dev_no, but the
    // map row's ref is the interface row's own index. A router number can't be used to look up
    // maps directly.
    const auto rs = database(lab).query(
        "SELECT d.dev_name, i.int_name, m.subint_num, m.subint_ip, m.subint_mask, m.dest_ipadd, m.dlci_num, m.broadcast,"
        " m.frame_type, m.encap_short, m.shutdown, m.description, m.dot1q_vlan FROM "
            + quoteIdentifier(lab.frameDeviceTable) + " d JOIN " + quoteIdentifier(lab.frameInterfaceTable)
            + " i ON d.dev_no = i.ref JOIN " + quoteIdentifier(lab.frameMapTable) + " m ON i.[index] = m.ref" + where
            + " ORDER BY m.rowid",
        params);
    for (const auto& row : rs.rows()) {
        FrameMapRow m;
        m.device = row[0].toString();
        m.interface = row[1].toString();
        // -1, or none where a lab file gives none: a map of the interface itself.
        if (!row[2].isNull() && row[2].toInt() != -1) m.subinterface = row[2].toInt();
        m.ip = storedText(row[3]);
        m.mask = storedText(row[4]);
        m.destination = storedText(row[5]);
        m.dlci = row[6].toInt();
        m.broadcast = row[7].toBool();
        m.frameType = storedText(row[8]);
        m.encapsulation = storedText(row[9]);
        // A true value in the shutdown column means up, so it is copied without being inverted.
        m.up = row[10].toBool();
        m.description = storedText(row[11]);
        // Goes through setNumber because the VLAN may be stored as text: "10" becomes 10, and an
        // unset cell stays none rather than turning into VLAN 0.
        m.dot1qVlan = setNumber(row[12]);
        out.push_back(std::move(m));
    }
    return out;
}

} // namespace

// An empty device name means every device in the router table. The WHERE clause and its parameter
// are left out on the same test, because the count of ? and of values must agree. IPv6 rows whose
// ref matches no router are not returned.
std::vector<Ipv6InterfaceRow> ipv6Interfaces(const Lab& lab, const std::string& device)
{
    std::vector<Ipv6InterfaceRow> out;
    if (!lab.hasTable(lab.routerDeviceTable)) return out;
    const auto rs = database(lab).query(
        "SELECT d.dev_name, i.ref, i.int_name, i.ip_fulladd, i.ip_entadd, i.subnet_mask, i.interface_id, i.next_hopip,"
        " i.next_hop_dev, i.next_hop_intname, i.link_localaddr, i.nw_protocol, i.ipv6_enable FROM IPV_Info i JOIN "
            + quoteIdentifier(lab.routerDeviceTable) + " d ON i.ref = d.dev_no"
            + (device.empty() ? std::string() : " WHERE d.dev_name = ?") + " ORDER BY i.rowid",
        device.empty() ? platform::db::Params{} : platform::db::Params{device});
    for (const auto& row : rs.rows()) {
        Ipv6InterfaceRow r;
        r.device = row[0].toString();
        r.devNo = row[1].toInt();
        r.name = row[2].toString();
        r.address = storedText(row[3]);
        r.enteredAddress = storedText(row[4]);
        r.prefixLength = storedText(row[5]);
        r.interfaceId = storedText(row[6]);
        r.nextHopIp = storedText(row[7]);
        auto farDevice = storedText(row[8]), farInterface = storedText(row[9]);
        if (farDevice && farInterface) r.farEnd = CableEnd{std::move(*farDevice), std::move(*farInterface)};
        r.linkLocal = storedText(row[10]);
        r.protocol = protocolOfLetter(platform::text::lower(row[11].toString()));
        // Unlike the NAT flags, any number other than 0 counts as enabled.
        r.enabled = row[12].toInt() != 0;
        out.push_back(std::move(r));
    }
    return out;
}

// Reads all of the device's IPv6 rows and compares the names here, without letter case; the first
// match in table order wins.
std::optional<Ipv6InterfaceRow> ipv6Interface(const Lab& lab, const std::string& device, const std::string& interface)
{
    for (auto& row : ipv6Interfaces(lab, device))
        if (iequals(row.name, interface)) return std::move(row);
    return std::nullopt;
}

// Keeps the rows whose device is known, in the interface table's row order. The count used for the
// reservation also includes rows that join no device, so it can be larger than the result.
std::vector<InterfaceRow> allInterfaces(const Lab& lab)
{
    std::vector<InterfaceRow> rows;
    if (!hasInterfaceTables(lab)) return rows;
    // Row by row, in one pass over the join, so that a lab of many
    // interfaces is never held twice in memory while it is read.
    rows.reserve(static_cast<std::size_t>(
        database(lab).scalar("SELECT count(*) FROM " + quoteIdentifier(lab.routerInterfaceTable)).toInt()));
    database(lab).eachRow(kInterfaceColumns + interfaceJoin(lab) + " ORDER BY i.rowid", {},
                     [&rows](const Row& row) { rows.push_back(interfaceOf(row)); });
    return rows;
}

// Builds two parallel lists: rowIds[k] is the table row that rows[k] came from. The ORDER BY makes
// rowIds ascending, and rowsWrittenSince depends on that for its binary search.
InterfaceRows readInterfaceRows(const Lab& lab)
{
    InterfaceRows read;
    if (!hasInterfaceTables(lab)) return read;
    // Counts the table itself, not the join, so it exceeds rows.size() when some interface row has
    // no device.
    read.tableRows = database(lab).scalar("SELECT count(*) FROM " + quoteIdentifier(lab.routerInterfaceTable)).toInt();
    read.rows.reserve(static_cast<std::size_t>(read.tableRows));
    read.rowIds.reserve(static_cast<std::size_t>(read.tableRows));
    database(lab).eachRow(kInterfaceColumns + interfaceJoin(lab) + " ORDER BY i.rowid", {}, [&read](const Row& row) {
        read.rows.push_back(interfaceOf(row));
        // Column 16 of kInterfaceColumns is i.rowid.
        read.rowIds.push_back(row[16].toInt());
    });
    return read;
}

// Translates a list of changes into positions in an earlier read. None means the earlier read
// can't be patched and has to be made anew; an empty list means no row of this table changed. With
// rowIds 1, 2, 5, 9 and updates to 9, 5 and 9 again, the result is position 2 for row 5 and
// position 3 for row 9. An update to row 4 gives none, since the search lands on 5.
std::optional<std::vector<RowWritten>> rowsWrittenSince(const std::string& table, const std::vector<std::int64_t>& rowIds,
                                                        const std::vector<platform::db::Database::RowChange>& written)
{
    using Op = platform::db::Database::RowOp;
    // Past this many rows written, reading them one by one gains little.
    constexpr std::size_t kMostRowsReadAgain = 64;
    std::vector<std::int64_t> again;
    for (const auto& row : written) {
        if (!iequals(row.table, table)) continue;
        // An inserted or deleted row would shift the positions of those after it, so only updates
        // can be patched in place.
        if (row.op != Op::Update) return std::nullopt;
        again.push_back(row.rowId);
    }
    // The same row may have been updated several times. Sorting and removing repeats means it is
    // read once, and the limit below counts distinct rows; exactly 64 still pass.
    std::sort(again.begin(), again.end());
    again.erase(std::unique(again.begin(), again.end()), again.end());
    if (again.size() > kMostRowsReadAgain) return std::nullopt;
    std::vector<RowWritten> out;
    out.reserve(again.size());
    for (const std::int64_t rowId : again) {
        // Needs rowIds in ascending order, as readInterfaceRows leaves them.
        const auto at = std::lower_bound(rowIds.begin(), rowIds.end(), rowId);
        // A row that joined no device before (or whose row id changed) goes
        // elsewhere in the order: read in full.
        if (at == rowIds.end() || *at != rowId) return std::nullopt;
        out.push_back({static_cast<std::size_t>(at - rowIds.begin()), rowId});
    }
    return out;
}

// Gives the current content of each updated interface row with its position in the earlier read,
// for the caller to put in place. None in any doubtful case tells the caller to read everything
// again.
std::optional<std::vector<RowReread>> rereadInterfaceRows(const Lab& lab, const InterfaceRows& before,
                                                          const std::vector<platform::db::Database::RowChange>& written)
{
    if (!hasInterfaceTables(lab)) return std::nullopt;
    // Each result row carries its device's name and number, so one change in the device table can
    // alter many rows, or which rows join at all, without any write to the interface table.
    for (const auto& row : written)
        if (iequals(row.table, lab.routerDeviceTable)) return std::nullopt;
    const auto again = rowsWrittenSince(lab.routerInterfaceTable, before.rowIds, written);
    if (!again) return std::nullopt;
    std::vector<RowReread> reread;
    reread.reserve(again->size());
    const std::string one = kInterfaceColumns + interfaceJoin(lab) + " WHERE i.rowid = ?";
    for (const RowWritten& row : *again) {
        const auto rs = database(lab).query(one, {row.rowId});
        // An update may have changed the row's ref so that it now joins no device, or more than
        // one. The earlier positions then no longer fit.
        if (rs.rows().size() != 1) return std::nullopt;
        reread.push_back({row.position, interfaceOf(rs.rows().front())});
    }
    return reread;
}

// Ordered by the position of the device rows, not by device number or name.
std::vector<InterfaceRow> interfacesByDevice(const Lab& lab)
{
    return interfacesWhere(lab, "", {}, " ORDER BY d.rowid, i.rowid");
}

// Leaves out devices whose entry in the device table has index 1, with names compared in lower
// case. A device with no entry there at all is kept, because NOT EXISTS is true for it.
std::vector<InterfaceRow> interfacesByDeviceBesidesRouters(const Lab& lab)
{
    return interfacesWhere(lab,
                           " WHERE NOT EXISTS (SELECT 1 FROM device k WHERE lower(k.Device_Name) = lower(d.dev_name)"
                           " AND k.[index] = 1)",
                           {}, " ORDER BY d.rowid, i.rowid");
}

// Takes the number straight against ref, without joining the device table. A port counts as cabled
// as soon as its far device is set.
std::vector<CabledPort> cabledPortsOf(const Lab& lab, long long deviceNumber)
{
    std::vector<CabledPort> out;
    auto rows = database(lab).query("SELECT int_name, next_hop_devname, next_hop_intname FROM "
                                        + quoteIdentifier(lab.routerInterfaceTable)
                                        + " WHERE ref = ? AND next_hop_devname IS NOT NULL ORDER BY rowid",
                                    {deviceNumber});
    for (; !rows.eof(); rows.moveNext()) out.push_back({rows.text(0), {rows.text(1), rows.text(2)}});
    return out;
}

std::vector<InterfaceRow> interfacesOf(const Lab& lab, const std::string& device)
{
    return interfacesWhere(lab, " WHERE d.dev_name = ?", {device});
}

// Matches the stored address text across all devices, so an address configured twice returns both
// interfaces.
std::vector<InterfaceRow> interfacesWithAddress(const Lab& lab, const std::string& address)
{
    return interfacesWhere(lab, " WHERE i.ip = ?", {address});
}

// If a name occurs twice on a device, the row that comes first in the table wins. Missing tables
// also give none.
std::optional<InterfaceRow> findInterface(const Lab& lab, const std::string& device, const std::string& interface)
{
    auto rows = interfacesWhere(lab, " WHERE d.dev_name = ? AND i.int_name = ?", {device, interface});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

// False for an unknown interface as well as for one without a complete far end, so it can't tell
// the two apart.
bool hasCable(const Lab& lab, const std::string& device, const std::string& interface)
{
    const auto row = findInterface(lab, device, interface);
    return row && row->farEnd;
}

// The ARP table keys its rows by router number and interface name, not by device name; the
// earliest row is used if there are several.
std::optional<ArpEntry> arpEntryOf(const Lab& lab, long long router, const std::string& interface)
{
    const auto rs = database(lab).query("SELECT ip_addr, mac_addr FROM ARP WHERE int_name = ? AND ref = ? ORDER BY rowid LIMIT 1",
                                   {interface, router});
    if (rs.eof()) return std::nullopt;
    return ArpEntry{rs.text(0), rs.text(1)};
}

// The number returned is what the interface rows hold in ref.
std::optional<long long> routerNumber(const Lab& lab, const std::string& device)
{
    const auto v = database(lab).scalar(
        "SELECT dev_no FROM " + quoteIdentifier(lab.routerDeviceTable) + " WHERE dev_name = ? ORDER BY rowid LIMIT 1",
        {device});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// Writes the same flag to the router, OSPF and EIGRP interface tables, which each keep a copy of
// it.
void setLayer2Ready(Lab& lab, long long router, const std::string& interface, Layer2Flag flag, bool ready)
{
    // A column name can't be bound as a parameter, so it is chosen from two fixed words. The
    // comparison uses IS NOT because a flag that is still NULL must be written too; with <> the
    // test against NULL would never be true.
    const std::string column = flag == Layer2Flag::Isdn ? "l2_isdn" : "l2_frame";
    // Only a flag that changes is written: leaving the interface's mode
    // without changing its readiness changes nothing derived from it.
    for (const std::string* table : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable})
        database(lab).execute("UPDATE " + quoteIdentifier(*table) + " SET " + column + " = ? WHERE int_name = ? AND ref = ? AND "
                             + column + " IS NOT ?",
                         {ready ? 1 : 0, interface, router, ready ? 1 : 0});
}

// Prefers the number in the router table; only a device that isn't there falls back to its index
// in the device table.
long long switchNumber(const Lab& lab, const std::string& device)
{
    if (const auto number = routerNumber(lab, device)) return *number;
    const auto kind = database(lab).scalar("SELECT [index] FROM device WHERE Device_Name = ? ORDER BY rowid LIMIT 1", {device});
    return kind.toInt();
}

// For example, port 3 with the suffix "_x" gives "FastEthernet0/3_x".
std::string portVariable(int port, const char* suffix) { return "FastEthernet0/" + std::to_string(port) + suffix; }

std::vector<InterfaceDetailRow> interfaceDetails(const Lab& lab, const std::string& device)
{
    return detailsWhere(lab, "WHERE d.dev_name = ?", {device});
}

// Reads the names alone, which spares the dialer_map lookup that the full detail select makes for
// each row.
std::vector<std::string> detailInterfaceNames(const Lab& lab, const std::string& device)
{
    std::vector<std::string> names;
    for (auto rs = database(lab).query("SELECT t.int_name FROM int_device d JOIN int_det t ON d.[index] = t.ref "
                                  "WHERE d.dev_name = ? ORDER BY t.rowid",
                                  {device});
         !rs.eof(); rs.moveNext())
        names.push_back(rs.text("int_name"));
    return names;
}

// Replaces rather than updates: old rows for the interface go first, so one remains whether there
// were none or several before. The transaction keeps the delete and the insert together. The row
// is keyed by device name, as the subselect for detailOf expects.
void setDialerMapNumber(Lab& lab, const std::string& device, const std::string& interface, const std::string& number)
{
    platform::db::JoinedTransaction write(database(lab));
    database(lab).execute("DELETE FROM dialer_map WHERE device = ? AND int_name = ?", {device, interface});
    database(lab).execute("INSERT INTO dialer_map (device, int_name, number) VALUES (?, ?, ?)", {device, interface, number});
    write.commit();
}

std::optional<InterfaceDetailRow> interfaceDetail(const Lab& lab, const std::string& device, const std::string& interface)
{
    auto rows = detailsWhere(lab, "WHERE d.dev_name = ? AND t.int_name = ?", {device, interface});
    if (rows.empty()) return std::nullopt;
    return std::move(rows.front());
}

std::vector<InterfaceDetailRow> allInterfaceDetails(const Lab& lab) { return detailsWhere(lab, "", {}); }

// A null pointer asks for all detail rows, while an empty list asks for none. Records come back in
// device and table order, not in the order of the ids, and an id with no matching row is just
// absent, so callers should match on the row id in each record.
std::vector<InterfaceDetailRecord> interfaceDetailRecords(const Lab& lab, const std::vector<std::int64_t>* rowIds)
{
    std::string where;
    platform::db::Params params;
    if (rowIds) {
        // Has to return before the clause is built, since that always starts with one ? and would
        // have no value to bind.
        if (rowIds->empty()) return {};
        where = "WHERE t.rowid IN (?";
        // Adds one ? for each id after the first: three ids give "IN (?, ?, ?)".
        for (std::size_t k = 1; k < rowIds->size(); ++k) where += ", ?";
        where += ")";
        for (const std::int64_t id : *rowIds) params.emplace_back(id);
    }
    std::vector<InterfaceDetailRecord> out;
    database(lab).eachRow(std::string(kDetailRecordColumns) + where + " ORDER BY d.rowid, t.rowid", params,
                          [&](const Row& row) { out.push_back({row[20].toInt(), detailOf(row)}); });
    return out;
}

namespace {

// A table of a join and its alias there.
struct Aliased {
    const char* alias;
    // Held by reference, so the named string must outlive the lookup; a table name passed as a
    // literal would be a temporary.
    const std::string& table;
};

// The first row's value of a column a show template names, in a join: the
// column of that name (compared without letter case) in the first of the
// tables that has one. None without the column or the row.
std::optional<std::string> namedField(const Lab& lab, std::initializer_list<Aliased> tables, const std::string& from,
                                      const std::string& column, const platform::db::Params& params)
{
    // The tables are tried in the order given, so the first one with the column decides, and the
    // search ends there even if the join finds no row. The SQL gets the name as the table itself
    // spells it, not the text the template used.
    for (const Aliased& source : tables)
        for (const auto& name : database(lab).columnNames(source.table))
            if (iequals(name, column)) {
                const auto rs = database(lab).query("SELECT " + std::string(source.alias) + "." + quoteIdentifier(name) + from,
                                               params);
                if (rs.eof()) return std::nullopt;
                return rs.text(0);
            }
    return std::nullopt;
}

// A lasting string object for Aliased to refer to.
const std::string kDetailTable = "int_det";

} // namespace

std::optional<std::string> interfaceDetailField(const Lab& lab, const std::string& device, const std::string& interface,
                                                const std::string& column)
{
    auto field = namedField(lab, {{"t", kDetailTable}},
                            " FROM int_device d JOIN int_det t ON d.[index] = t.ref WHERE d.dev_name = ? AND t.int_name = ?"
                            " ORDER BY d.rowid, t.rowid LIMIT 1",
                            column, {device, interface});
    return field;
}

// The device table is searched before the interface table, so a column name they share gives the
// device's value.
std::optional<std::string> ospfInterfaceField(const Lab& lab, const std::string& device, const std::string& interface,
                                              const std::string& column)
{
    if (!lab.hasTable(lab.ospfDeviceTable) || !lab.hasTable(lab.ospfInterfaceTable)) return std::nullopt;
    return namedField(lab, {{"d", lab.ospfDeviceTable}, {"i", lab.ospfInterfaceTable}},
                      " FROM " + quoteIdentifier(lab.ospfDeviceTable) + " d JOIN " + quoteIdentifier(lab.ospfInterfaceTable)
                          + " i ON d.dev_no = i.ref WHERE d.dev_name = ? AND i.int_name = ? ORDER BY i.rowid LIMIT 1",
                      column, {device, interface});
}

// An empty interface name asks for the maps of all the device's interfaces.
std::vector<FrameMapRow> frameMaps(const Lab& lab, const std::string& device, const std::string& interface)
{
    if (interface.empty()) return frameMapsWhere(lab, " WHERE d.dev_name = ?", {device});
    return frameMapsWhere(lab, " WHERE d.dev_name = ? AND i.int_name = ?", {device, interface});
}

std::vector<FrameMapRow> allFrameMaps(const Lab& lab) { return frameMapsWhere(lab, "", {}); }


// This index is what int_det rows hold in ref. It comes from int_device, a different table from
// the one routerNumber reads.
std::optional<long long> intDeviceIndex(const Lab& lab, const std::string& device)
{
    const auto v = database(lab).scalar("SELECT [index] FROM int_device WHERE dev_name = ? ORDER BY rowid LIMIT 1", {device});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

// The index found here is what frame-relay map rows hold in ref, so it is the key for reaching an
// interface's maps and subinterfaces.
std::optional<long long> frameIpIndex(const Lab& lab, const std::string& device, const std::string& interface)
{
    const auto v = database(lab).scalar("SELECT fi.[index] FROM " + quoteIdentifier(lab.frameDeviceTable) + " fd JOIN "
                                       + quoteIdentifier(lab.frameInterfaceTable)
                                       + " fi ON fd.dev_no = fi.ref WHERE fd.dev_name = ? AND fi.int_name = ?"
                                         " ORDER BY fd.rowid, fi.rowid LIMIT 1",
                                   {device, interface});
    if (v.isNull()) return std::nullopt;
    return v.toInt();
}

long long ipv6LinkLocalCount(const Lab& lab)
{
    return database(lab).scalar("SELECT count(*) FROM IPV_Info WHERE link_localaddr IS NOT NULL").toInt();
}

// The address test only decides whether there is an answer; the maximum is then taken over all
// rows. With index 1 addressed and index 4 not, the result is 4; with neither addressed it is
// none.
std::optional<long long> highestIpv6Index(const Lab& lab)
{
    if (database(lab).scalar("SELECT count(*) FROM IPV_Info WHERE ip_fulladd IS NOT NULL").toInt() == 0) return std::nullopt;
    return database(lab).scalar("SELECT max(int_index) FROM IPV_Info").toInt();
}

// Only the exact pair of router and interface is excluded. The same interface name on another
// router, or another interface of the same router, counts as elsewhere.
bool ipv6AddressHeldElsewhere(const Lab& lab, const std::string& address, long long router, const std::string& interface)
{
    return !database(lab)
                .scalar("SELECT 1 FROM IPV_Info WHERE ip_fulladd = ? AND NOT (ref = ? AND int_name = ?) LIMIT 1",
                        {address, router, interface})
                .isNull();
}

// The one index is written as ref in every table: the detail table, the router, OSPF, EIGRP and
// BGP interface tables, and IPV_Info. It must therefore be the number that each of them uses for
// this router. The transaction keeps the interface from existing in just some of them.
void addLoopbackInterface(Lab& lab, long long index, const std::string& name)
{
    platform::db::JoinedTransaction tx(database(lab));
    // "up" in the shutdown column means not shut down, as detailOf reads it.
    database(lab).execute(insertStatement("int_det", {"int_name", "shutdown", "line", "prot", "ref"}),
                     {name, "up", "up", "up", index});
    for (const auto* t : {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable, &lab.bgpInterfaceTable})
        database(lab).execute(insertStatement(*t, {"int_name", "int_status", "ref"}), {name, 1, index});
    database(lab).execute(insertStatement("IPV_Info", {"int_name", "ref"}), {name, index});
    tx.commit();
}

namespace {

// The router, OSPF and EIGRP interface tables, which repeat an interface's rows.
std::array<const std::string*, 3> routingInterfaceTables(const Lab& lab)
{
    // The BGP table is not among them, so callers that need it changed must write it separately.
    return {&lab.routerInterfaceTable, &lab.ospfInterfaceTable, &lab.eigrpInterfaceTable};
}

} // namespace

// Applies one SET list to the interface's row in all three tables, so it may name only columns
// that they share. Its ? marks take values in order: "ip = ?, mask = ?" comes with two values, and
// the router and interface are added as the third and fourth.
void updateRoutingInterfaceRows(Lab& lab, long long router, const std::string& interface, const std::string& assignments,
                                platform::db::Params values)
{
    // The order matters: these two fill the WHERE clause's ref and int_name, which follow the SET
    // list. The parameter is a copy, so the caller's list doesn't grow.
    values.push_back(router);
    values.push_back(interface);
    platform::db::JoinedTransaction transaction(database(lab));
    for (const auto* table : routingInterfaceTables(lab))
        database(lab).execute("UPDATE " + platform::db::quoteIdentifier(*table) + " SET " + assignments
                             + " WHERE ref = ? AND int_name = ?",
                         values);
    transaction.commit();
}

} // namespace kestrun
