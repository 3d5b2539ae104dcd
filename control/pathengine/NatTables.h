#pragma once
// The address-translation configuration the packet path reads, loaded once
// per command: each router's NAT flag, its mappings and pools in table order,
// and the permit entries of the standard lists that select a pool's hosts.
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct Lab;

struct NatMapping {
    std::string device;  // the router the mapping belongs to
    std::string insideLocal, insideGlobal, outsideLocal, outsideGlobal;
    std::string insideGlobalProtocol = "d";  // in_gl_rprot
};

struct NatPool {
    long long router = 0;  // dev_ref
    std::string first = "UA", last = "UA", mask = "UA";
    long long list = 0;
    std::string protocol = "d";  // glob_port
};

struct NatTables {
    // nat_status of each router's first row, by lower-case name.
    std::unordered_map<std::string, bool> status;
    std::vector<NatMapping> mappings;
    std::vector<NatPool> pools;
    // Permit entries of the standard lists: router, list number, address.
    std::set<std::tuple<long long, long long, std::string>> permits;

    // The router's flag; none when it has no row.
    std::optional<bool> statusOf(const std::string& device) const;
    bool configured(const std::string& device) const { return statusOf(device).value_or(false); }
    std::vector<const NatMapping*> mappingsOf(const std::string& device) const;
    bool listPermits(long long router, long long list, const std::string& address) const
    {
        return permits.count({router, list, address}) > 0;
    }
};

NatTables loadNatTables(const Lab& lab);

} // namespace kestrun
