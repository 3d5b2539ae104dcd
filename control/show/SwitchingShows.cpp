// The switching shows of a switch: the VLAN table, the port VLAN membership,
// the VTP status and the MAC address table. VLANs of other switches are listed
// when the switch shares its VTP domain with them (switching::vtpPropagates).
#include "ShowSupport.h"
#include "TableShows.h"

#include "Switching.h"

#include <ctime>

namespace kestrun::show {

namespace {

using switching::kSwitchPorts;
using switching::portVariable;
using switching::wholeNumber;

const std::string kCr = kCrLf;
// 50 is where the Ports column starts in the heading: 14 characters up to the end of "NAME    ",
// 28 blanks and 8 for "Status  ".
const std::string kPortIndent(50, ' ');

// The ports of one row: "fa0/n" joined by commas, broken onto a line of its
// own (indented under the Ports column) where `breakBefore` says so.
class PortList {
public:
    void add(int port, bool breakBefore)
    {
        // The comma stays at the end of the old line and the port opens the new one.
        text_ += breakBefore ? "," + kCr + kPortIndent : std::string(",");
        text_ += "fa0/" + std::to_string(port);
    }
    // Drops the comma that add put before the first port. The empty case is tested first because
    // substr(1) of an empty string throws.
    std::string text() const { return text_.empty() ? text_ : text_.substr(1); }

private:
    std::string text_;
};

// The port's access VLAN as a number; none when the variable is missing or
// holds no number ("NA", "nill").
std::optional<long long> portVlan(Lab& lab, int port, const std::string& device)
{
    const auto cell = switching::variableCell(lab, portVariable(port, "_vlan"), device);
    if (!cell.value) return std::nullopt;
    // Text that is not a number gives none, as a missing value does, so callers need to test only
    // one case.
    return wholeNumber(*cell.value);
}

std::string vlanRow(const platform::db::Recordset& row, const std::string& ports)
{
    const std::string name = row.text(1);
    // A two-digit number puts the ports exactly under their heading: 2 + 4 + 36 + 8 = 50. The line
    // break comes first, so the caller ends the last row.
    return kCr + std::to_string(row[0].toInt()) + "    " + pad(name, 36) + "active  " + ports;
}

std::string ownVlanRows(Lab& lab, const std::string& device, long long owner)
{
    std::string out;
    // Lists the VLANs this switch owns, in rowid order, each with the switch's ports set to it.
    // The ports are looked up again for every VLAN, so the work grows with VLANs times ports.
    auto rows = lab.db().query("SELECT vlan_num, vlan_name FROM vlan_info WHERE ref_dev = ? ORDER BY rowid", {owner});
    for (; !rows.eof(); rows.moveNext()) {
        PortList ports;
        int members = 0;
        for (int port = 1; port <= kSwitchPorts; ++port) {
            auto vlan = portVlan(lab, port, device);
            if (!vlan || *vlan != rows[0].toInt()) continue;
            // The test runs before the count goes up: with 5 members already listed the sixth
            // starts a new line, and with 9 the tenth does.
            ports.add(port, members % 4 == 1 && members > 4);
            ++members;
        }
        out += vlanRow(rows, ports.text());
    }
    return out;
}

// Lists VLANs with an empty Ports column, as no port is looked up here. The condition is pasted
// into the statement, so it must be empty or begin with a blank, and its values go through params,
// one for each question mark.
std::string sharedVlanRows(Lab& lab, const std::string& where, const platform::db::Params& params)
{
    std::string out;
    auto rows = lab.db().query("SELECT vlan_num, vlan_name FROM vlan_info" + where + " ORDER BY rowid", params);
    for (; !rows.eof(); rows.moveNext()) out += vlanRow(rows, {});
    return out;
}

long long vlanCount(Lab& lab, const std::string& where, const platform::db::Params& params)
{
    // SQL's count of a column skips rows where that column is null.
    return lab.db().scalar("SELECT count(vlan_num) FROM vlan_info" + where, params).toInt();
}

std::string twoDigits(int value)
{
    return (value < 10 ? "0" : "") + std::to_string(value);
}

} // namespace

void writeVlans(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long owner = switching::switchNumber(lab, device);
    const std::string mode = switching::variableValue(lab, "vtp_mode", device);

    std::string out = "VLAN  NAME    " + std::string(28, ' ') + "Status  Ports" + kCr + std::string(94, '-');
    PortList defaults;
    for (int port = 1; port <= kSwitchPorts; ++port) {
        auto vlan = portVlan(lab, port, device);
        if (!vlan || *vlan != 1) continue;
        // A trunk port is kept out of the default row even when its VLAN is 1; ownVlanRows makes
        // no such test.
        if (switching::variableValue(lab, portVariable(port, "_trunk_opmode"), device) == "trunk") continue;
        defaults.add(port, port % 4 == 1 && port > 4);
    }
    out += kCr + "1     default " + std::string(28, ' ') + "active  " + defaults.text() + kCr;

    const bool known = mode == "transparent" || mode == "server" || mode == "client";
    // Own rows come first, and the second query excludes this owner, so a server lists no row
    // twice. A row with a null ref_dev matches neither "=" nor "<>" and appears only on a client,
    // whose query has no condition.
    if (mode == "transparent" || mode == "server") out += ownVlanRows(lab, device, owner);
    if (mode == "server" && switching::vtpPropagates(lab, device))
        out += sharedVlanRows(lab, " WHERE ref_dev <> ?", {owner});
    if (mode == "client" && switching::vtpPropagates(lab, device)) out += sharedVlanRows(lab, "", {});
    // Ends the last VLAN row, or adds a blank line when there was none. A mode other than the
    // three stops after the default row.
    if (known) out += kCr;
    text.direct = out;
}

void writeVlanMembership(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    text.write("Port    VLAN    Membership Type");
    text.write(std::string(31, '-'));
    for (int port = 1; port <= kSwitchPorts; ++port) {
        // A port without a numeric VLAN becomes 0, skips the query and is left out by the range
        // check below.
        const long long typed = portVlan(lab, port, r.session.deviceName).value_or(0);
        long long vlan = typed;
        // A null answer means that no row has this number, and the port is shown in VLAN 1. A port
        // set to 1 gives 1 whether or not the table holds it.
        if (typed != 0 && lab.db().scalar("SELECT 1 FROM vlan_info WHERE vlan_num = ? LIMIT 1", {typed}).isNull()) vlan = 1;
        if (vlan < 1 || vlan > 1005) continue;
        text.write(pad(std::to_string(port), 8) + pad(std::to_string(vlan), 9) + "Static");
    }
}

void writeVtpStatus(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string& device = r.session.deviceName;
    const long long owner = switching::switchNumber(lab, device);
    const std::string mode = switching::variableValue(lab, "vtp_mode", device);
    long long count = 0;
    // The owner's rows are counted on a transparent switch and on a server that does not
    // propagate; a client that does not propagate, or an unknown mode, reports 0.
    if (mode == "client" || mode == "server") {
        if (switching::vtpPropagates(lab, device)) count = vlanCount(lab, "", {});
        else if (mode == "server") count = vlanCount(lab, " WHERE ref_dev = ?", {owner});
    } else if (mode == "transparent") {
        count = vlanCount(lab, " WHERE ref_dev = ?", {owner});
    }
    // Each line ends with its own line break, so the whole status is one record that finish splits
    // again.
    const auto line = [](const char* label, const std::string& value) { return pad(label, 32) + ": " + value + kCr; };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The date parts need adjusting: tm_mon counts from 0, so March is 2 and prints "03", and
    // tm_year counts from 1900, so 2012 is 112 and prints "12".
    text.write(line("VTP Version", "2") + line("Configuration Revision", std::to_string(lab.vtpRevision))
               + line("Maximum VLANs supported locally", "1005") + line("Number of existing VLANs", std::to_string(count))
               + line("VTP Operating Mode", mode) + line("VTP Domain Name", switching::variableValue(lab, "vtp_domain", device))
               + line("VTP Pruning Mode", switching::variableValue(lab, "vtp_prun", device))
               + line("VTP V2 Mode", "Disabled") + line("VTP Traps Generation", "Disabled")
               + line("MD5 digest", "<removed>") + "Configuration last modified by 0.0.0.0 at " + twoDigits(local.tm_mday)
               + "-" + twoDigits(local.tm_mon + 1) + "-" + twoDigits(local.tm_year % 100) + " " + twoDigits(local.tm_hour)
               + ":" + twoDigits(local.tm_min) + ":" + twoDigits(local.tm_sec));
}

void writeMacAddressTable(ShowRequest& r, ShowText& text)
{
    Lab& lab = r.lab;
    const std::string rule(41, '-');
    text.write("MAC Address Table");
    text.write(rule);
    text.write("Vlan    Mac Address       Type    Ports");
    text.write(rule);
    // The query has no condition on the device, so every switch prints the same entries, in rowid
    // order.
    auto rows = lab.db().query("SELECT vla_num, mac_addr, type, ports FROM mac_addr ORDER BY rowid");
    for (; !rows.eof(); rows.moveNext())
        text.write(pad(std::to_string(static_cast<short>(rows[0].toInt())), 8) + pad(rows.text(1), 18) + pad(rows.text(2), 8)
                   + rows.text(3));
    // Counted by a second query over the same table, which skips entries whose mac_addr is null
    // although the loop above prints them.
    text.write("Total Mac Addresses for this criterion:"
               + std::to_string(lab.db().scalar("SELECT count(mac_addr) FROM mac_addr").toInt()));
}

} // namespace kestrun::show
