/*
 * Decides whether a typed address can be reached in one hop by loading the lab's interface rows
 * into memory and searching them. isReachable parses the address and builds a LinkSnapshot, whose
 * constructor does the database reading, and then compares ports without further queries. The
 * snapshot gives router rows and switch management addresses the same Port form, so one pair of
 * loops covers both. Device and interface names are matched without regard to case, and text that
 * is not an IPv4 address becomes an empty optional that matches nothing.
 */
#include "Reachability.h"

#include "text/Text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <deque>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;

using platform::text::iequals;
using platform::text::lower;

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // Text of blanks alone has no character to keep; without this return, substr would be given
    // npos and throw std::out_of_range.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Four decimal octets 0..255 separated by dots, as one number; none otherwise.
std::optional<std::uint32_t> ipv4(const std::string& text)
{
    std::uint32_t value = 0;
    std::size_t pos = 0;
    for (int octet = 0; octet < 4; ++octet) {
        if (octet > 0) {
            if (pos >= text.size() || text[pos] != '.') return std::nullopt;
            ++pos;
        }
        const std::size_t start = pos;
        unsigned part = 0;
        // The three-digit cap keeps part at 999 or less, so it cannot overflow. A fourth digit
        // stays unread and fails the dot or end check: in "1234.0.0.1" the 4 stands where a dot is
        // due.
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])) && pos - start < 3)
            part = part * 10 + static_cast<unsigned>(text[pos++] - '0');
        if (pos == start || part > 255) return std::nullopt;
        value = (value << 8) | part;
    }
    if (pos != text.size()) return std::nullopt;
    return value;
}

// One interface or port row of the lab in force, with its cabling; or a
// switch's management interface, which sits on the switch itself.
struct Port {
    std::string dev, intName, nextDev, nextInt;
    std::optional<std::uint32_t> ip, mask;
    bool up = false;
    bool management = false;

    // Looks at this end's cabling only; sameLink asks it in both directions, so a cable recorded
    // at one end is enough.
    bool cabledTo(const Port& other) const { return iequals(nextDev, other.dev) && iequals(nextInt, other.intName); }
    // The switch the interface is attached to, if any.
    const std::string& attachment() const { return management ? dev : nextDev; }
};

class LinkSnapshot {
public:
    explicit LinkSnapshot(const Lab& lab)
    {
        // The table names become part of the SQL text, so a name that fails the check leaves the
        // snapshot empty, and then no address is reachable.
        if (!platform::db::isSafeIdentifier(lab.routerInterfaceTable) || !platform::db::isSafeIdentifier(lab.routerDeviceTable)) return;
        auto& db = lab.db();
        std::vector<std::string> switches;
        {
            auto rs = db.query("SELECT [index], Device_Name FROM device");
            for (; !rs.eof(); rs.moveNext()) {
                const int kind = static_cast<int>(rs.integer(0));
                kinds_.emplace(lower(rs.text(1)), kind);
                if (kind == 2) switches.push_back(rs.text(1));
            }
        }
        // Frame-relay encapsulated interfaces of the routers: these carry
        // traffic only once their layer 2 is ready.
        std::set<std::pair<std::string, std::string>> frameRelay;
        {
            auto rs = db.query("SELECT d.dev_name, t.int_name FROM int_device d JOIN int_det t ON d.[index] = t.ref"
                               " WHERE t.encap_short = 'framerelay'");
            for (; !rs.eof(); rs.moveNext()) frameRelay.emplace(lower(rs.text(0)), lower(rs.text(1)));
        }
        // The column numbers read in the loop below follow this select list, from 0 for dev_name
        // to 8 for next_hop_intname; change both together.
        auto rs = db.query("SELECT d.dev_name, i.int_name, i.ip, i.mask, i.int_status, i.l2_isdn, i.l2_frame,"
                           " i.next_hop_devname, i.next_hop_intname FROM "
                           + quoteIdentifier(lab.routerDeviceTable) + " d JOIN " + quoteIdentifier(lab.routerInterfaceTable)
                           + " i ON d.dev_no = i.ref ORDER BY d.rowid, i.rowid");
        for (; !rs.eof(); rs.moveNext()) {
            Port p;
            p.dev = rs.text(0);
            p.intName = rs.text(1);
            p.ip = ipv4(rs.text(2));
            p.mask = ipv4(rs.text(3));
            p.nextDev = rs.text(7);
            p.nextInt = rs.text(8);
            const std::string name = lower(p.intName);
            bool ready = true;
            if (name.find("bri") != std::string::npos) ready = rs.integer(5) != 0;
            // Serial subinterfaces are frame-relay subinterfaces.
            const bool serialSub = name.find('.') != std::string::npos && name.find("serial") != std::string::npos;
            // Both names are lower-cased because the set was filled that way. An interface that is
            // neither BRI nor frame-relay keeps ready as true and depends on its status alone.
            if (serialSub || frameRelay.count({lower(p.dev), name})) ready = rs.integer(6) != 0;
            p.up = rs.integer(4) != 0 && ready;
            ports_.push_back(std::move(p));
        }
        // A switch answers on its management address (kept with its variables).
        for (const auto& name : switches) {
            Port m;
            m.dev = m.intName = name;
            m.management = true;
            m.ip = ipv4(routerVariable(lab, "FastEthernet1_ip_address", name));
            m.mask = ipv4(routerVariable(lab, "FastEthernet1_dec_mask", name));
            // The variable must read "up" for the address to answer; a missing or different value
            // counts as down.
            m.up = iequals(routerVariable(lab, "FastEthernet1_shutdown", name), "up");
            ports_.push_back(std::move(m));
        }
    }

    const std::vector<Port>& ports() const { return ports_; }

    // True when the two interfaces share a link: cabled to each other, or both
    // attached to switches that are cabled together (one Ethernet segment).
    bool sameLink(const Port& a, const Port& b) const
    {
        if (!a.management && !b.management && (a.cabledTo(b) || b.cabledTo(a))) return true;
        // An end that is uncabled or cabled to a router has no switch to search from, so only the
        // direct cabling above could have joined it.
        if (!isSwitch(a.attachment()) || !isSwitch(b.attachment())) return false;
        const std::string target = lower(b.attachment());
        // Breadth-first search from a's switch along switch-to-switch cables. With SW1 cabled to
        // SW2 and SW2 to SW3, a port on SW1 meets one on SW3 at the third step; two ports on one
        // switch match at the first. The seen set queues a switch once, so a ring of switches
        // still ends.
        std::set<std::string> seen{lower(a.attachment())};
        std::deque<std::string> work{lower(a.attachment())};
        while (!work.empty()) {
            const std::string sw = work.front();
            work.pop_front();
            if (sw == target) return true;
            for (const auto& port : ports_)
                if (!port.management && iequals(port.dev, sw) && isSwitch(port.nextDev)
                    && seen.insert(lower(port.nextDev)).second)
                    work.push_back(lower(port.nextDev));
        }
        return false;
    }

private:
    bool isSwitch(const std::string& dev) const
    {
        auto it = kinds_.find(lower(dev));
        return it != kinds_.end() && it->second == 2;
    }

    std::unordered_map<std::string, int> kinds_;
    std::vector<Port> ports_;
};

bool sameNetwork(const Port& a, const Port& b)
{
    return a.ip && a.mask && b.ip && b.mask && *a.mask == *b.mask && (*a.ip & *a.mask) == (*b.ip & *b.mask);
}

} // namespace

bool isReachable(const SessionState& session, const Lab& lab, const std::string& address)
{
    const auto wanted = ipv4(trimmed(address));
    if (!wanted) return false;
    const std::string& current = session.deviceName;
    // The optional lets the snapshot be built inside the try block and still be used after it.
    std::optional<LinkSnapshot> read;
    try {
        read.emplace(lab);
    } catch (const platform::db::DbError&) {
        return false;  // tables that cannot be read show no path
    }
    const LinkSnapshot& links = *read;
    for (const auto& dest : links.ports()) {
        // wanted holds a value here, so a port without an address never equals it. A holder that
        // cannot be reached does not end the search, since another device may hold the same
        // address.
        if (!dest.up || dest.ip != wanted) continue;
        if (iequals(dest.dev, current)) return true;
        for (const auto& own : links.ports())
            if (own.up && iequals(own.dev, current) && sameNetwork(own, dest) && links.sameLink(own, dest)) return true;
    }
    return false;
}

} // namespace kestrun
