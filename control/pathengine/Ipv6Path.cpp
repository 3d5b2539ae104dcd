#include "Ipv6Path.h"

#include "Ipv6Syntax.h"
#include "text/Text.h"

#include <algorithm>
#include <optional>

namespace kestrun {

namespace {

using platform::db::quoteIdentifier;
using platform::text::iequals;

const char* const kCrLf = "\r\n";
const char* const kTimes = "1000 msec 8 msec 4 msec";

bool isUsable(const std::string& address) { return !address.empty() && address != "UA"; }

bool contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// One router interface's IPv6 row.
struct Ipv6Row {
    std::string device, interfaceName, address, prefixLength, nextAddress, nextLength, nextDevice, nextInterface,
        protocol;
    long long router = 0;
};

// The IPv6 rows of the lab's routers, read once per command.
class Ipv6Links {
public:
    explicit Ipv6Links(const Lab& lab) : lab_(lab)
    {
        auto rs = lab.db().query("SELECT d.dev_name, i.int_name, i.ip_fulladd, i.subnet_mask, i.next_hopip, i.next_hopmask, "
                                 "i.next_hop_dev, i.next_hop_intname, i.nw_protocol, i.ref FROM IPV_Info i JOIN "
                                 + quoteIdentifier(lab.routerDeviceTable) + " d ON i.ref = d.dev_no ORDER BY i.rowid");
        for (; !rs.eof(); rs.moveNext())
            rows_.push_back({rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5), rs.text(6),
                             rs.text(7), rs.text(8), rs.integer(9)});
    }

    const std::vector<Ipv6Row>& rows() const { return rows_; }

    const Ipv6Row* rowOf(const std::string& address) const
    {
        for (const auto& r : rows_)
            if (r.address == address) return &r;
        return nullptr;
    }

    std::vector<const Ipv6Row*> rowsOf(const std::string& device) const
    {
        std::vector<const Ipv6Row*> out;
        for (const auto& r : rows_)
            if (iequals(r.device, device)) out.push_back(&r);
        return out;
    }

    // The router's "unicast_routing" cell: "enable" once it routes IPv6.
    std::string unicastRouting(const std::string& device) const
    {
        auto rs = lab_.db().query("SELECT * FROM " + quoteIdentifier(lab_.variablesTable)
                                  + " WHERE Config_Variable = 'unicast_routing' ORDER BY rowid LIMIT 1");
        if (rs.eof()) return {};
        for (int i = 0; i < rs.fieldCount(); ++i)
            if (iequals(rs.fieldName(i), device)) return rs.text(i);
        return {};
    }

    // Both ends agree in the prefix that each end's length covers.
    bool prefixMatch(const std::string& address) const
    {
        const Ipv6Row* r = rowOf(address);
        if (!r) return false;
        if ((r->nextAddress.empty() && r->nextLength.empty()) || (r->nextAddress == "UA" && r->nextLength == "UA"))
            return false;
        const std::string own = ipv6::hexToBinary(address), peer = ipv6::hexToBinary(r->nextAddress);
        const auto ownBits = static_cast<std::size_t>(std::max(0.0, platform::text::leadingNumber(r->prefixLength)));
        const auto peerBits = static_cast<std::size_t>(std::max(0.0, platform::text::leadingNumber(r->nextLength)));
        return own.substr(0, ownBits) == peer.substr(0, peerBits);
    }

    // Whether the two ends of a link are neighbours in the protocol of the
    // source interface ('r', 'e', 'o'); any other letter asks nothing.
    bool adjacent(char protocol, const Ipv6Row& own, const std::string& peerAddress) const
    {
        if (protocol != 'r' && protocol != 'e' && protocol != 'o') return true;
        const Ipv6Row* peer = rowOf(peerAddress);
        const std::string letter(1, protocol);
        if (!peer || own.protocol != letter || peer->protocol != letter) return false;
        const std::string& ownName = own.interfaceName;
        const std::string& peerName = own.nextInterface;
        auto& db = lab_.db();
        auto up = [&](const std::string& table, const std::string& name, long long router) {
            auto v = db.scalar("SELECT int_status FROM " + quoteIdentifier(table) + " WHERE int_name = ? AND ref = ? "
                               "ORDER BY rowid LIMIT 1", {name, router});
            return !v.isNull() && v.toInt() != 0;
        };
        if (protocol == 'r') {
            if (!up(lab_.routerInterfaceTable, ownName, own.router) || !up(lab_.routerInterfaceTable, peerName, peer->router))
                return false;
            auto name = [&](const std::string& i, long long router) {
                auto v = db.scalar("SELECT rip_name FROM IPV6_rip_info WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                                   {router, i});
                return v.isNull() ? std::string() : v.toString();
            };
            return name(ownName, own.router) == name(peerName, peer->router);
        }
        if (protocol == 'e') {
            if (!up(lab_.eigrpInterfaceTable, ownName, own.router) || !up(lab_.eigrpInterfaceTable, peerName, peer->router))
                return false;
            struct Side { long long as = 0; bool on = true; std::string id; };
            auto side = [&](const std::string& i, long long router) {
                auto rs = db.query("SELECT eigrp_num, shut_down, router_id FROM IPV6_eigrp_info WHERE ref = ? AND int_name = ? "
                                   "ORDER BY rowid LIMIT 1", {router, i});
                Side s;
                if (!rs.eof()) s = {rs.integer(0), rs.integer(1) != 0, rs.text(2)};
                return s;
            };
            const Side a = side(ownName, own.router), b = side(peerName, peer->router);
            return a.id != "UA" && b.id != "UA" && a.on && b.on && a.as == b.as;
        }
        auto area = [&](const std::string& i, long long router) {
            auto v = db.scalar("SELECT int_area_num FROM IPV6_OSPF_Info WHERE ref = ? AND int_name = ? ORDER BY rowid LIMIT 1",
                               {router, i});
            return v.isNull() ? 0 : v.toInt();
        };
        return area(ownName, own.router) == area(peerName, peer->router);
    }

private:
    const Lab& lab_;
    std::vector<Ipv6Row> rows_;
};

class Ipv6Search {
public:
    Ipv6Search(const Ipv6Links& links, const std::string& start, const std::string& target)
        : links_(links), target_(target)
    {
        for (const Ipv6Row* r : links.rowsOf(start))
            if (isUsable(r->address)) sources_.push_back(r->address);
    }

    std::vector<std::string> run()
    {
        for (const auto& source : sources_) {
            if (contains(visited_, source)) continue;
            visited_.push_back(source);
            path_ = {source};
            const Ipv6Row* row = links_.rowOf(source);
            if (!row) continue;
            protocol_ = row->protocol.empty() ? 'd' : row->protocol[0];
            const std::string entered = row->nextAddress;
            if (!hopAccepted(*row, entered, true)) continue;
            visited_.push_back(entered);
            path_.push_back(entered);
            if (entered == target_) return path_;
            const auto routerRows = links_.rowsOf(row->nextDevice);
            for (const Ipv6Row* r : routerRows)
                if (isUsable(r->address) && r->address != entered && r->address == target_) return path_;
            stack_.clear();
            if (!pushExits(routerRows, entered, false)) continue;
            if (walkStack()) return path_;
        }
        return {};
    }

private:
    bool hopAccepted(const Ipv6Row& left, const std::string& entered, bool firstHop) const
    {
        if (entered.empty() || entered == "UA" || entered == "NA" || contains(sources_, entered)) return false;
        if (!links_.prefixMatch(firstHop ? entered : left.address)) return false;
        if (links_.unicastRouting(left.nextDevice) != "enable") return false;
        return links_.adjacent(protocol_, left, entered);
    }

    // Pushes the router's exit addresses (the last pushed is tried first); false when none.
    bool pushExits(const std::vector<const Ipv6Row*>& routerRows, const std::string& entered, bool skipVisited)
    {
        bool any = false;
        for (const Ipv6Row* r : routerRows) {
            const std::string& a = r->address;
            if (!isUsable(a) || a == entered || iequals(a, "Unassigned")) continue;
            if (skipVisited && contains(visited_, a)) continue;
            stack_.push_back(a);
            any = true;
        }
        if (any) top_ = static_cast<long>(stack_.size()) - 1;
        return any;
    }

    void cutBefore(const std::string& address)
    {
        auto it = std::find(path_.begin(), path_.end(), address);
        path_.erase(it, path_.end());
    }

    // Depth first over the candidate exits; true when the target was reached.
    bool walkStack()
    {
        while (top_ >= 0) {
            const std::string exit = stack_[static_cast<std::size_t>(top_)];
            if (contains(visited_, exit)) {
                --top_;
                cutBefore(exit);
                continue;
            }
            visited_.push_back(exit);
            path_.push_back(exit);
            const Ipv6Row* row = links_.rowOf(exit);
            const std::string entered = row ? row->nextAddress : std::string();
            if (!row || !hopAccepted(*row, entered, false)) {
                --top_;
                path_.pop_back();
                continue;
            }
            visited_.push_back(entered);
            path_.push_back(entered);
            if (entered == target_) return true;
            const auto routerRows = links_.rowsOf(row->nextDevice);
            for (const Ipv6Row* r : routerRows)
                if (r->address == target_) return true;
            if (!pushExits(routerRows, entered, true)) {
                --top_;
                cutBefore(exit);
            }
        }
        return false;
    }

    const Ipv6Links& links_;
    const std::string target_;
    std::vector<std::string> sources_, visited_, path_, stack_;
    long top_ = -1;
    char protocol_ = 'd';
};

bool isLoopback(const std::string& target)
{
    return target == "0000:0000:0000:0000:0000:0000:0000:0001" || target == "::1" || target == "0:0:0:0:0:0:0:1";
}

enum class Answer { OwnAddress, Loopback, Path, None };

// The verdict of both commands: the router's own address (when it routes
// IPv6), a loopback form, or a path found by the search.
Answer answerFor(const Ipv6Links& links, const std::string& device, const std::string& target,
                 std::vector<std::string>& path)
{
    const bool routes = links.unicastRouting(device) == "enable";
    for (const auto& r : links.rows()) {
        if (iequals(r.device, device) && r.address == target && r.address != "UA" && routes) return Answer::OwnAddress;
        if (isLoopback(target)) return Answer::Loopback;
    }
    path = Ipv6Search(links, device, target).run();
    return path.empty() ? Answer::None : Answer::Path;
}

} // namespace

std::vector<std::string> findIpv6Path(const Lab& lab, const std::string& startDevice, const std::string& target)
{
    const Ipv6Links links(lab);
    return Ipv6Search(links, startDevice, ipv6::normalAddress(target)).run();
}

bool pingIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    const Ipv6Links links(lab);
    std::vector<std::string> path;
    return answerFor(links, s.deviceName, ipv6::normalAddress(typedTarget), path) != Answer::None;
}

std::string pingIpv6Reply(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    const bool reached = pingIpv6(s, lab, typedTarget);
    const std::string expanded = ipv6::expandAddress(typedTarget);
    const std::string& target = expanded.empty() ? typedTarget : expanded;
    if (!reached) return "Trying " + target + kCrLf + "% Destination unreachable; gateway or host down";
    if (target == "::1" || target == "0000:0000:0000:0000:0000:0000:0000:0001" || target == "0:0:0:0:0:0:0:1")
        return std::string(kCrLf) + "64 bytes from ::1 icmp_seq=1 tt1=64 time=0.026 ms";
    return std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Sending 5,100-byte ICMP Echos to " + " " +
           target + " ," + kCrLf + "Timeout is 2 seconds:" + kCrLf + " !!!!! " + kCrLf +
           "Success rate is 100 percent (5/5), round-trip min/avg/max = 6/6/6 ms";
}

std::string tracerouteIpv6(SessionState& s, const Lab& lab, const std::string& typedTarget)
{
    const std::string shown = ipv6::expandAddress(typedTarget);
    const Ipv6Links links(lab);
    std::vector<std::string> path;
    const Answer a = answerFor(links, s.deviceName, ipv6::normalAddress(typedTarget), path);
    const std::string header = std::string(kCrLf) + "Type escape sequence to abort." + kCrLf + "Tracing route to ";
    if (a == Answer::OwnAddress || a == Answer::Loopback) return header + " " + shown + " " + kTimes;
    if (a == Answer::None) return {};
    std::string hops;
    for (std::size_t i = 0; i < path.size(); ++i)
        hops += kCrLf + std::to_string(i + 1) + " " + path[i] + " ," + kTimes;
    return header + shown + ", " + kTimes + " " + hops;
}

} // namespace kestrun
