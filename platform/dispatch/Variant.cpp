/*
 * Converts a variant to text, whole number or truth value by visiting the type it holds. Truth
 * values lean on the whole-number conversion for whatever is neither a bool nor the word true or
 * false.
 */
#include "Variant.h"
#include "text/Text.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace platform::dispatch {

std::string Variant::toString() const
{
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const
        {
            std::ostringstream ss;
            // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
            ss.precision(15);
            ss << d;
            return ss.str();
        }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v_);
}

std::int64_t Variant::toInt() const
{
    struct V {
        std::int64_t operator()(std::monostate) const { return 0; }
        // True is -1, as in Automation's VARIANT_BOOL, not 1.
        std::int64_t operator()(bool b) const { return b ? -1 : 0; }
        std::int64_t operator()(std::int64_t i) const { return i; }
        // Rounds to nearest with halves away from zero, so 2.5 gives 3 and -2.5 gives -3.
        std::int64_t operator()(double d) const { return static_cast<std::int64_t>(std::llround(d)); }
        std::int64_t operator()(const std::string& s) const
        {
            // The number the text begins with, as a late-bound argument is read.
            return static_cast<std::int64_t>(std::llround(text::leadingNumber(s)));
        }
    };
    return std::visit(V{}, v_);
}

bool Variant::toBool() const
{
    if (auto b = std::get_if<bool>(&v_)) return *b;
    if (auto s = std::get_if<std::string>(&v_)) {
        std::string t;
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 can have.
        for (char c : *s) t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (t == "true") return true;
        if (t == "false") return false;
    }
    return toInt() != 0;
}

} // namespace platform::dispatch
