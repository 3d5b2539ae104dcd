#include "db/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform::db {

namespace {
// Leading blanks are skipped, as the original database's conversions did.
bool parseNumber(const std::string& s, double& out)
{
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t') ++b;
    if (!*b) return false;
    char* end = nullptr;
    out = std::strtod(b, &end);
    if (end == b) return false;
    while (*end == ' ' || *end == '\t') ++end;
    return *end == '\0';
}
} // namespace

std::int64_t Value::toInt() const
{
    if (auto p = std::get_if<std::int64_t>(&v_)) return *p;
    if (auto p = std::get_if<double>(&v_)) return std::isfinite(*p) ? static_cast<std::int64_t>(*p) : 0;
    if (auto p = std::get_if<std::string>(&v_)) {
        double d = 0;
        if (parseNumber(*p, d) && std::isfinite(d) && std::fabs(d) < 9.2e18) return static_cast<std::int64_t>(d);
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
