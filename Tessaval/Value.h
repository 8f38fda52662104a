#pragma once
// The value of a formula or of one of its parts: none, a number, a text, a boolean, a date,
// or a range of values (from an external object or a bound member).
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "Tessaval/Date.h"

namespace Tessaval {

class Value;
using Range = std::shared_ptr<const std::vector<Value>>;

class Value {
public:
    enum class Type { None, Number, Text, Bool, Date, Range };

    Value() = default;
    Value(double v) : data_(v) {}
    Value(int v) : data_(static_cast<double>(v)) {}
    Value(bool v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(Date v) : data_(v) {}
    Value(Range v) : data_(std::move(v)) {}

    Type GetType() const { return static_cast<Type>(data_.index()); }
    bool IsNone() const { return GetType() == Type::None; }
    bool IsNumber() const { return GetType() == Type::Number; }
    bool IsText() const { return GetType() == Type::Text; }
    bool IsBool() const { return GetType() == Type::Bool; }
    bool IsDate() const { return GetType() == Type::Date; }
    bool IsRange() const { return GetType() == Type::Range; }

    double Number() const { return std::get<double>(data_); }
    const std::string& Text() const { return std::get<std::string>(data_); }
    bool Bool() const { return std::get<bool>(data_); }
    Date DateValue() const { return std::get<Date>(data_); }
    const Range& RangeValue() const { return std::get<Range>(data_); }

    // Conversions with the invariant culture; each throws when the value has no such reading.
    double ToNumber() const;
    std::string ToText() const;
    bool ToBool() const;
    Date ToDate() const;

    // The right value converted to this value's type, then ordered by this value's type:
    // numbers numerically, texts ordinally, false before true, dates by time.
    // None on both sides is 0, on the right only -1, on the left only 1.
    int CompareTo(const Value& right) const;

private:
    std::variant<std::monostate, double, std::string, bool, Date, Range> data_;
};

}  // namespace Tessaval
