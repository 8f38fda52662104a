/*
 * Reads a number from text and gives no value unless the whole text is consumed. Parse peels
 * parentheses, currency signs and a plus or minus off the ends of a view, then copies the digits
 * without separators into a plain buffer for the library conversion. Parentheses, currency signs
 * and a trailing sign are accepted only in the Any style.
 */
#include "Tessaval/NumberParser.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

#include "Engine/Core/Ascii.h"

namespace Tessaval {
namespace {

constexpr std::string_view Currency = "\xC2\xA4";  // ¤

using Engine::Ascii::EqualsIgnoringCase;
using Engine::Ascii::Trim;

bool StripPrefix(std::string_view& t, std::string_view p) {
    if (t.substr(0, p.size()) != p) return false;
    t.remove_prefix(p.size());
    return true;
}

bool StripSuffix(std::string_view& t, std::string_view p) {
    // The size is tested first because the subtraction would wrap round for a shorter text.
    if (t.size() < p.size() || t.substr(t.size() - p.size()) != p) return false;
    t.remove_suffix(p.size());
    return true;
}

}  // namespace

std::optional<double> NumberParser::Parse(std::string_view text, Style style) {
    std::string_view t = Trim(text);
    bool negative = false;
    bool any = style == Style::Any;
    if (any && t.size() >= 2 && t.front() == '(' && t.back() == ')') {
        // Parentheses already mean minus, so a sign inside them fails: (5) is -5, (-5) is no
        // number.
        negative = true;
        t = Trim(t.substr(1, t.size() - 2));
    }
    if (any && StripPrefix(t, Currency)) t = Trim(t);
    bool signSeen = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        if (negative) return std::nullopt;
        negative = t.front() == '-';
        signSeen = true;
        t.remove_prefix(1);
    }
    if (any && StripPrefix(t, Currency)) t = Trim(t);
    // A trailing sign counts only without a leading one; in +5- the last character stays and fails
    // the final check.
    if (any && !signSeen && !t.empty() && (t.back() == '+' || t.back() == '-')) {
        if (negative) return std::nullopt;
        negative = t.back() == '-';
        t.remove_suffix(1);
        t = Trim(t);
    }
    if (any) {
        if (StripSuffix(t, Currency)) t = Trim(t);
    }
    if (EqualsIgnoringCase(t, "Infinity") || EqualsIgnoringCase(t, "\xE2\x88\x9E")) return negative ? -HUGE_VAL : HUGE_VAL;
    if (EqualsIgnoringCase(t, "NaN")) return std::nan("");

    // Digits with thousands separators after the first digit, an optional fraction and exponent.
    std::string plain;
    // Separator places are not checked, so 1,2,3 reads as 123, but a comma before the first digit
    // ends the scan and fails.
    plain.reserve(t.size());
    std::size_t i = 0;
    bool digits = false;
    while (i < t.size()) {
        char c = t[i];
        if (c >= '0' && c <= '9') { plain.push_back(c); digits = true; ++i; }
        else if (c == ',' && digits) { ++i; }
        else break;
    }
    if (i < t.size() && t[i] == '.') {
        plain.push_back('.');
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') { plain.push_back(t[i]); digits = true; ++i; }
    }
    // Digits on either side of the point will do: ".5" and "5." pass, a lone point does not.
    if (!digits) return std::nullopt;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain.push_back(t[i++]);
        std::size_t expStart = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') plain.push_back(t[i++]);
        if (i == expStart) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double v = 0;
    auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Overflow reads as infinity, underflow as zero.
        auto e = plain.find('e');
        bool negExp = e != std::string::npos && e + 1 < plain.size() && plain[e + 1] == '-';
        v = negExp ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

}  // namespace Tessaval
