#include "db/Value.h"
#include "text/Text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace platform::db {

namespace {
// A text that holds a number alone (blanks around it allowed, an exponent
// too, as the database writes reals) is that number.
bool parseNumber(const std::string& s, double& out)
{
    const auto n = text::writtenReal(s);
    if (n) out = *n;
    return n.has_value();
}

// A real as an integer: the fraction cut off, a value beyond the 64-bit range
// held at its end (as the database's own conversion does), NaN as 0.
std::int64_t clampedInteger(double d)
{
    if (std::isnan(d)) return 0;
    // 2^63 is exact as a double; every double below it converts safely.
    if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
}
} // namespace

std::int64_t Value::toInt() const
{
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) return clampedInteger(*p);
    if (auto p = std::get_if<std::string>(&v_)) {
        double d = 0;
        if (parseNumber(*p, d)) return clampedInteger(d);
    }
    return 0;
}

double Value::toDouble() const
{
    if (auto p = std::get_if<std::int64_t>(&v_)) return static_cast<double>(*p);
    if (auto p = std::get_if<double>(&v_)) return *p;
    if (auto p = std::get_if<std::string>(&v_)) {
        double d = 0;
        if (parseNumber(*p, d)) return d;
    }
    return 0;
}

std::string Value::toString() const
{
    if (auto p = std::get_if<std::string>(&v_)) return *p;
    if (auto p = std::get_if<std::int64_t>(&v_)) return std::to_string(*p);
    if (auto p = std::get_if<double>(&v_)) {
        if (std::floor(*p) == *p && std::fabs(*p) < 1e15) return std::to_string(static_cast<std::int64_t>(*p));
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.15g", *p);
        return buf;
    }
    return {};
}

} // namespace platform::db
