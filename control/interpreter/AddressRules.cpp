// The placeholder rules for addresses: IPv4, hardware and IPv6 addresses and prefixes.
#include "PlaceholderRules.h"

#include "Ipv4.h"
#include "Ipv6.h"
#include "text/Text.h"

namespace kestrun::placeholders {

void addAddressRules(RuleTable& t)
{
    // Read once, in its normal form: 010.0.12.1 is recorded as 10.0.12.1.
    // Where the tree reads a mask, the walk checks its bits (LineMatcher).
    t["<A.B.C.D>"] = [](const RuleContext& c) {
        const auto address = ipv4::normalised(c.word);
        if (!address) return false;
        recordParamValue(c.v, *address);
        c.v.readValue = *address;
        return true;
    };
    t["<MAC_ADDR>"] = [](const RuleContext& c) {
        auto groups = platform::text::split(c.word, '.');
        if (groups.size() != 3) return false;
        for (const auto& g : groups) {
            if (g.size() != 4) return false;
            // Hexadecimal digits of either case: every MAC address the
            // simulator generates ("02A0.c914.b3f7") is accepted back.
            for (char ch : g)
                if (!((ch >= 'a' && ch <= 'f') || (ch >= 'A' && ch <= 'F') || ch == ' ' || (ch >= '0' && ch <= '9')))
                    return false;
        }
        recordParamValue(c.v, c.word);
        return true;
    };
    t["<ipv6-prefix/prefixlength>"] = [](const RuleContext& c) {
        const auto slash = c.word.find('/');
        if (slash == std::string::npos) return false;
        const std::string address = c.word.substr(0, slash);
        const std::string rest = c.word.substr(slash + 1);
        auto& s = c.v;
        ipv6::CheckState state{s.ipv6PrefixLength, s.ipv6Entered};
        s.ipv6Prefix = rest.find(' ') != std::string::npos ? ipv6::checkPrefixEui64(address, rest, state)
                                                           : ipv6::checkPrefix(address, rest, state);
        s.ipv6PrefixLength = state.prefixLength;
        s.ipv6Entered = state.entered;
        if (s.ipv6Prefix.empty()) return false;
        s.readValue = platform::text::lower(c.word.substr(0, c.word.find(' ')));
        return true;
    };
    t["<ipv6-address>"] = [](const RuleContext& c) {
        if (c.word.empty()) return false;
        const auto slash = c.word.find('/');
        bool accepted = false;
        if (slash == std::string::npos) {
            accepted = ipv6::checkAddress(c.word);
        } else {
            const std::string rest = c.word.substr(slash + 1);
            if (rest.find(' ') != std::string::npos) return false;
            auto& s = c.v;
            ipv6::CheckState state{s.ipv6PrefixLength, s.ipv6Entered};
            accepted = ipv6::checkAddressPrefix(c.word.substr(0, slash), rest, state);
            s.ipv6PrefixLength = state.prefixLength;
        }
        // Compared by value: the letters of an address in lower case.
        if (accepted) c.v.readValue = platform::text::lower(c.word);
        return accepted;
    };
}

} // namespace kestrun::placeholders
