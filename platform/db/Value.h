#pragma once
// A database value as the program sees it: NULL, a whole number, a real number
// or a text. Conversions follow what the program's code relied on: a NULL reads
// as 0 or "", text that holds a number converts to that number.
#include <cstdint>
#include <string>
#include <variant>

namespace platform::db {

class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(double v) : v_(v) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const char* v) : v_(std::string(v ? v : "")) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isReal() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    std::int64_t toInt() const;      // NULL/non-numeric text -> 0, reals truncate toward zero
    double toDouble() const;         // NULL/non-numeric text -> 0
    std::string toString() const;    // NULL -> "", integers in decimal, reals shortest form
    bool toBool() const { return toInt() != 0; }   // 0 false, anything else (-1, 1) true

    bool operator==(const Value& o) const { return v_ == o.v_; }

    const std::variant<std::monostate, std::int64_t, double, std::string>& raw() const { return v_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

} // namespace platform::db
