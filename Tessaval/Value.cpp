/*
 * Converts a value to a number, text, boolean or date by switching on its stored type, and orders
 * two values by the type of the left one. CompareTo relies on the same conversions for its right
 * side. A range, or a text that cannot be read as the wanted type, ends in a TessavalError.
 */
#include "Tessaval/Value.h"

#include <cmath>

#include "Engine/Core/Ascii.h"
#include "Engine/Core/Invariant.h"
#include "Tessaval/NumberParser.h"
#include "Tessaval/TessavalError.h"

namespace Tessaval {
namespace {

[[noreturn]] void RangeAsValue() { throw TessavalError("A range cannot be used as a single value."); }

[[noreturn]] void NotA(const std::string& text, const char* what) {
    throw TessavalError("\"" + text + "\" is not " + what + ".");
}

// Ignores letter case and outer spaces and tabs. On failure out is left untouched, so the caller
// must not read it.
bool ParseBool(std::string_view t, bool& out) {
    t = Engine::Ascii::Trim(t, " \t");
    if (Engine::Ascii::EqualsIgnoringCase(t, "true")) { out = true; return true; }
    if (Engine::Ascii::EqualsIgnoringCase(t, "false")) { out = false; return true; }
    return false;
}

int CompareNumbers(double a, double b) {
    if (a < b) return -1;
    if (a > b) return 1;
    if (a == b) return 0;
    // Reached only when a NaN is involved, since the three tests above are then all false. NaN
    // sorts before numbers and equals another NaN: NaN against 3 gives -1, 3 against NaN gives 1.
    if (std::isnan(a)) return std::isnan(b) ? 0 : -1;
    return 1;
}

}  // namespace

double Value::ToNumber() const {
    switch (GetType()) {
        case Type::None: return 0;
        case Type::Number: return Number();
        case Type::Bool: return Bool() ? 1 : 0;
        case Type::Date: return DateValue().ToOADate();
        case Type::Text: {
            auto v = NumberParser::Parse(Text());
            if (!v) NotA(Text(), "a number");
            return *v;
        }
        // A range leaves the switch and meets the throw below, which never returns.
        case Type::Range: break;
    }
    RangeAsValue();
}

std::string Value::ToText() const {
    switch (GetType()) {
        case Type::None: return {};
        case Type::Number: return Engine::Invariant::FormatDouble(Number());
        case Type::Bool: return Engine::Invariant::FormatBool(Bool());
        case Type::Date: return DateValue().ToString();
        case Type::Text: return Text();
        case Type::Range: break;
    }
    RangeAsValue();
}

bool Value::ToBool() const {
    if (IsBool()) return Bool();
    // A text takes the number route, not ParseBool, so "2" is true.
    return ToNumber() != 0;
}

Date Value::ToDate() const {
    switch (GetType()) {
        // None becomes a default-constructed Date, as it becomes 0 in ToNumber.
        case Type::None: return Date();
        case Type::Date: return DateValue();
        case Type::Number: return Date::FromOADate(Number());
        case Type::Text: {
            auto d = Date::Parse(Text());
            if (!d) NotA(Text(), "a date");
            return *d;
        }
        case Type::Bool: throw TessavalError("A boolean cannot be read as a date.");
        case Type::Range: break;
    }
    RangeAsValue();
}

// The left type picks the comparison, so swapping sides need not mirror the result: number 10
// against text "9" compares 10 with 9 and gives 1, while text "9" against number 10 compares "9"
// with "10" and also gives 1.
int Value::CompareTo(const Value& right) const {
    if (IsNone() && right.IsNone()) return 0;
    if (right.IsNone()) return -1;
    if (IsNone()) return 1;
    if (IsRange() || right.IsRange()) RangeAsValue();
    switch (GetType()) {
        case Type::Number: return CompareNumbers(Number(), right.ToNumber());
        case Type::Text: {
            int c = Text().compare(right.ToText());
            // compare promises only a sign, so it is reduced to -1, 0 or 1.
            return c < 0 ? -1 : c > 0 ? 1 : 0;
        }
        case Type::Bool: {
            // Each branch below either sets r or throws.
            bool r;
            if (right.IsBool()) r = right.Bool();
            else if (right.IsNumber()) r = right.Number() != 0;
            else if (right.IsText()) {
                if (!ParseBool(right.Text(), r)) NotA(right.Text(), "a boolean");
            } else {
                throw TessavalError("A date cannot be read as a boolean.");
            }
            return Bool() == r ? 0 : Bool() ? 1 : -1;
        }
        case Type::Date: {
            if (right.IsBool()) throw TessavalError("A boolean cannot be read as a date.");
            auto r = right.ToDate();
            return DateValue() < r ? -1 : DateValue() > r ? 1 : 0;
        }
        default: break;
    }
    return 0;
}

}  // namespace Tessaval
