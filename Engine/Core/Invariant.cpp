/*
 * Formats and parses numbers with std::to_chars and std::from_chars, which ignore the locale, and
 * bridges the gaps between their syntax and the invariant form: special names, exponent spelling
 * and a leading plus. The double and float formatters share FormatGeneral and differ in precision.
 * The parsers trim the text first and report failure as none.
 */
#include "Engine/Core/Invariant.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Engine/Core/Ascii.h"

namespace Engine::Invariant {
namespace {

std::string FormatGeneral(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Also catches -0.0, which compares equal to 0 and would otherwise come out as "-0".
    if (value == 0) return "0";
    char buf[64];
    // The general form turns to an exponent once the decimal exponent reaches the precision:
    // 12345678 with 7 digits ends up as "1.234568E+07".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, precision);
    std::string s(buf, res.ptr);
    // to_chars writes "1e+15" / "1e-05"; the invariant form is "1E+15" / "1E-05".
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string exp = s.substr(e + 1);
        char sign = exp[0];
        std::string digits = exp.substr(1);
        while (digits.size() < 2) digits.insert(digits.begin(), '0');
        s = mant + "E" + sign + digits;
    }
    return s;
}


}  // namespace

std::string FormatDouble(double value) { return FormatGeneral(value, 15); }
// Widening is exact, and seven digits hide the float's error: 0.1f is about 0.10000000149 and
// prints as "0.1".
std::string FormatFloat(float value) { return FormatGeneral(static_cast<double>(value), 7); }
std::string FormatBool(bool value) { return value ? "True" : "False"; }
std::string FormatInt(long long value) { return std::to_string(value); }

std::optional<double> ParseDouble(std::string_view text) {
    text = Ascii::Trim(text);
    if (text.empty()) return std::nullopt;
    // from_chars does not accept a leading plus.
    if (text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero, like the platform's parser.
        bool neg = text.front() == '-';
        auto e = text.find_first_of("eE");
        // from_chars leaves v unchanged when out of range, so the exponent's sign decides: "1e400"
        // gives infinity and "1e-400" gives zero.
        bool negExp = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        if (negExp) return neg ? -0.0 : 0.0;
        return neg ? -HUGE_VAL : HUGE_VAL;
    }
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

std::optional<long long> ParseInt(std::string_view text) {
    text = Ascii::Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Unlike in ParseDouble, a value beyond the range of long long is none. "1.5" is none too,
    // since reading stops at the point.
    if (res.ec != std::errc() || res.ptr != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace Engine::Invariant
