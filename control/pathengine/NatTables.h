#pragma once
// The address-translation configuration the packet path reads, loaded once
// per command: each router's NAT flag, its mappings and pools in table order,
// and the entries of the standard lists that select the hosts translated.
#include <optional>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace kestrun {

struct Lab;

struct NatMapping {
    std::string device;  // the router the mapping belongs to
    std::string insideLocal, insideGlobal, outsideLocal, outsideGlobal;
    std::string insideGlobalProtocol = "d";  // in_gl_rprot
    // An overload rule: the list whose hosts it translates (0 for a static
    // mapping) and the interface whose address they share, as typed.
    long long sourceList = 0;
    std::string sourceInterface;

    bool overloadRule() const { return sourceList != 0; }
    // An overload rule for inside hosts: one typed for the outside side recorded an outside address.
    bool insideOverloadRule() const { return overloadRule() && outsideLocal.empty() && outsideGlobal.empty(); }
};

struct NatPool {
    long long router = 0;  // dev_ref
    std::optional<std::string> first, last, mask;   // none: not given
    long long list = 0;
    std::string protocol = "d";  // glob_port
};

// One entry of a router's standard list, in stored order.
struct NatListEntry {
    long long router = 0, list = 0;
    std::string address;  // as stored
    std::uint32_t pattern = 0, wildcard = 0;
    bool permit = false;
};

struct NatTables {
    // nat_status of each router's first row, by lower-case name.
    std::unordered_map<std::string, bool> status;
    std::vector<NatMapping> mappings;
    std::vector<NatPool> pools;
    // The entries of every router's standard lists; an entry whose address or
    // wildcard is no dotted quad is left out.
    std::vector<NatListEntry> listEntries;

    // The router's flag; none when it has no row.
    std::optional<bool> statusOf(const std::string& device) const;
    bool configured(const std::string& device) const { return statusOf(device).value_or(false); }
    std::vector<const NatMapping*> mappingsOf(const std::string& device) const;
    // The router's list lets the host address through: the first entry whose
    // network (under its wildcard) holds the address decides, none denies.
    bool listPermits(long long router, long long list, const std::string& address) const;
};

NatTables loadNatTables(const Lab& lab);

} // namespace kestrun
