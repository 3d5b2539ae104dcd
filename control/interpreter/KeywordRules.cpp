// The placeholder rules for keywords: one of a few words.
#include "PlaceholderRules.h"

#include "text/Text.h"

namespace kestrun::placeholders {

namespace {

// One of the words in any letter case; its value is the word as listed
// here, the command language's own spelling, however it was typed
// ("FULL" reads "full"), so it is stored and listed so.
Rule keywords(std::vector<std::string> list, bool record)
{
    return [list = std::move(list), record](const RuleContext& c) {
        for (const auto& k : list)
            if (platform::text::iequals(k, c.word)) {
                c.v.readValue = k;
                if (record) recordParamValue(c.v, k);
                return true;
            }
        return false;
    };
}

Rule exactWords(std::vector<std::string> list)
{
    return [list = std::move(list)](const RuleContext& c) {
        for (const auto& k : list)
            if (k == c.word) {
                recordParamValue(c.v, c.word);
                return true;
            }
        return false;
    };
}

} // namespace

void addKeywordRules(RuleTable& t)
{
    t["<PPP/HDLC>"] = keywords({"ppp", "hdlc"}, true);
    t["<PERMIT/DENY>"] = keywords({"permit", "deny"}, true);
    t["<DUPLEX_TYPE>"] = keywords({"auto", "full", "half"}, true);
    t["<VIOLAT_MODE>"] = keywords({"shutdown", "restrict", "protect"}, true);
    t["<LMI_TYPE>"] = keywords({"cisco", "ansi", "q933a"}, true);
    t["<PROTOCOL_NAME>"] = keywords({"ip"}, true);
    t["<PROT_TYPE>"] = keywords({"tcp", "udp", "icmp", "ip"}, false);
    t["<OPRTR>"] = keywords({"lt", "gt", "eq"}, false);
    t["<PROTOCOL_PORT>"] = keywords({"telnet", "ftp", "tftp", "pop3", "http"}, false);
    // The word is accepted in any case and recorded as the tree spells
    // it, so "show IPV6 route" reaches the same show as "show ipv6 route".
    t["<ipv6>"] = [](const RuleContext& c) {
        if (!platform::text::iequals(c.word, "ipv6")) return false;
        c.v.ipv6Word = "ipv6";
        return true;
    };
    t["<SWITCH_TYPE>"] = exactWords({"basic-5ess", "basic-dms100", "basic-ni1", "basic-ni2", "pri-net5"});
    t["<BROADCAST>"] = exactWords({"broadcast"});
    t["<PERMIT_DENY>"] = exactWords({"permit", "deny"});
    t["<dotlq>"] = keywords({"dot1q", "802.1Q"}, true);
}

} // namespace kestrun::placeholders
