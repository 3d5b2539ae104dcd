#pragma once
// A late-bound call's argument or result: empty, a truth value, a whole
// number, a real number or a text, with the loose conversions a scripting
// caller expects (numbers and texts convert into each other).
#include <cstdint>
#include <string>
#include <variant>

namespace platform::dispatch {

class Variant {
public:
    Variant() = default;
    Variant(bool v) : v_(v) {}
    Variant(int v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : v_(v) {}
    Variant(std::string v) : v_(std::move(v)) {}
    Variant(const char* v) : v_(std::string(v ? v : "")) {}

    bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    std::string toString() const;     // empty -> "", true -> "True", numbers in decimal
    std::int64_t toInt() const;       // text that is no number -> 0
    bool toBool() const;              // "True"/"False" or a number (0 false)

    bool operator==(const Variant& o) const { return v_ == o.v_; }

    const std::variant<std::monostate, bool, std::int64_t, double, std::string>& raw() const { return v_; }

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string> v_;
};

} // namespace platform::dispatch
