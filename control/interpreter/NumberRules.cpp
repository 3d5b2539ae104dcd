// The placeholder rules for numbers: ranges, upper bounds and the few sets
// of numbers a value may be.
#include "PlaceholderRules.h"

#include "text/Text.h"

#include <cmath>

namespace kestrun::placeholders {

namespace {

// The word read as a number and found within bounds: the line keeps its
// whole number, and its value is that number in decimals ("010" and
// "10.0" are 10), so no handler reads the word again. A number with a
// fraction is no whole number and fills no number placeholder.
bool accepted(const RuleContext& c, std::optional<double> n, bool record)
{
    if (*n != std::trunc(*n)) return false;
    c.v.readInteger = static_cast<long long>(*n);
    const std::string value = std::to_string(*c.v.readInteger);
    if (record) recordParamValue(c.v, value);
    else c.v.readValue = value;
    return true;
}

Rule range(double lo, double hi, bool record)
{
    return [=](const RuleContext& c) {
        auto n = platform::text::decimalNumber(c.word);
        if (!n || *n < lo || *n > hi) return false;
        return accepted(c, n, record);
    };
}

Rule lessThan(double bound, bool record)
{
    return [=](const RuleContext& c) {
        auto n = platform::text::decimalNumber(c.word);
        if (!n || !(*n < bound)) return false;
        return accepted(c, n, record);
    };
}

} // namespace

void addNumberRules(RuleTable& t)
{
    t["<NUMBER>"] = range(1200, 1200, true);
    t["<PROC_ID>"] = range(1, 1, true);
    t["<NUMBER1>"] = range(1, 64, false);
    for (const char* n : {"<Metric>", "<Delay>", "<MTU>", "<local_preference>"}) t[n] = range(0, 4294967295.0, false);
    t["<Bandwidth1>"] = range(1, 4294967295.0, false);
    for (const char* n : {"<Load>", "<Dist_Metric>"}) t[n] = range(1, 255, false);
    for (const char* n : {"<Reliability>", "<Port_Priority>"}) t[n] = range(0, 255, false);
    t["<SECONDS>"] = lessThan(3600, true);
    t["<SECONDS1>"] = lessThan(3600, false);
    t["<MINUTES>"] = lessThan(60, true);
    t["<HOURS>"] = range(0, 23, false);
    for (const char* n : {"<ANUM>", "<AGROUP>"}) t[n] = range(1, 99, true);
    for (const char* n : {"<ANUM1>", "<AGROUP1>"}) t[n] = range(100, 199, true);
    for (const char* n : {"<PROTOCOL_PNUM>", "<weight>", "<sequence-number>", "<PROC_ID1>", "<AS_NUMBER>"})
        t[n] = range(0, 65535, false);
    t["<Cost>"] = range(1, 65535, false);
    t["<AREA_ID>"] = range(0, 65535, true);
    t["<VLAN_NUM>"] = range(1, 1005, true);
    t["<MAX_MACADD>"] = range(1, 132, true);
    t["<DAY>"] = range(1, 31, true);
    t["<MONTH>"] = range(1, 12, true);
    t["<YEAR>"] = range(2004, 2050, true);
    t["<HELLO_TIME>"] = range(1, 10, false);
    t["<Forward_Time>"] = range(10, 200, false);
    t["<Max_Age>"] = range(6, 200, false);
    t["<Diameter>"] = range(2, 7, false);
    t["<CLOCK_RATE>"] = range(300, 8000000, true);
    t["<BANDWIDTH>"] = range(0, 44736, true);
    t["<DLCI_NUM>"] = range(16, 1007, true);
    // 10, 100 or the word "auto" in any letter case, read as spelt "auto".
    t["<SPEED>"] = [](const RuleContext& c) {
        if (platform::text::iequals(c.word, "auto")) {
            c.v.readValue = "auto";
            recordParamValue(c.v, "auto");
            return true;
        }
        auto n = platform::text::decimalNumber(c.word);
        return n && (*n == 10 || *n == 100) && accepted(c, n, true);
    };
    t["<Switch_Priority>"] = [](const RuleContext& c) {
        auto n = platform::text::decimalNumber(c.word);
        if (!n || *n < 0 || *n > 61440) return false;
        if (*n == 0 || *n == 4096) return accepted(c, n, false);
        if (*n < 4096) return false;
        for (int k = 2; k <= 15; ++k)
            if (c.word == std::to_string(k * 4096)) return accepted(c, n, false);
        return false;
    };
    for (const char* n : {"<D_LIST_NUM>", "<D_GROUP_NUM>"})
        t[n] = [](const RuleContext& c) {
            auto v = platform::text::decimalNumber(c.word);
            if (!v || !(*v > 0 && *v < 100)) return false;
            return accepted(c, v, true);
        };
    t["<AUT_SYS>"] = range(0, 65535, true);
    t["<AUT_SYSNUM>"] = [](const RuleContext& c) {
        auto v = platform::text::decimalNumber(c.word);
        return v && *v >= 1 && *v <= 64511 && accepted(c, v, false);
    };
}

} // namespace kestrun::placeholders
