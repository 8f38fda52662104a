/*
 * Turns a double into text by working on its decimal digits rather than by floating-point
 * arithmetic. Format deals with NaN, infinities and the empty format, then sends a letter with up
 * to nine digits to the standard formats and other texts to the custom ones. Both paths expand the
 * value into a digit string with a decimal scale, round that string and lay it out. Output sizes
 * are checked against the text limit, and failures are thrown as TessavalError.
 */
#include "Tessaval/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include "Tessaval/TessavalError.h"
#include <vector>

#include "Tessaval/Limits.h"
#include "Tessaval/TextUtil.h"

namespace Tessaval {
namespace {

[[noreturn]] void InvalidFormat() { throw TessavalError("Format specifier was invalid."); }

// value = 0.d1d2d3... x 10^scale; digits hold no trailing zeros; no digits means zero.
struct Digits {
    std::string digits;
    // Position of the decimal point relative to the first digit: 123.45 is "12345" with scale 3,
    // and 0.005 is "5" with scale -2.
    int scale = 0;
    bool negative = false;

    bool IsZero() const { return digits.empty(); }
    // Positions outside the stored digits read as zero, which lets the layout code run past either
    // end without checks.
    char At(int i) const { return i >= 0 && i < static_cast<int>(digits.size()) ? digits[i] : '0'; }
};

void TrimZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Every decimal digit of a finite double.
Digits ExactDigits(double v) {
    Digits d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    // No finite double has more than 767 significant digits, so the 768 asked for lose nothing.
    // The text takes at most 774 characters plus the terminator.
    char buf[800];
    int n = std::snprintf(buf, sizeof buf, "%.767e", v);
    std::string_view s(buf, static_cast<std::size_t>(n));
    auto e = s.find('e');
    d.digits.push_back(s[0]);
    d.digits.append(s.substr(2, e - 2));
    int exp = 0;
    // from_chars rejects a leading plus but accepts a minus, so only the plus is skipped. The
    // scale is one above the exponent: 1.2345e+02 gives 3.
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    d.scale = exp + 1;
    TrimZeros(d);
    return d;
}

// The shortest digits that read back as the same double.
Digits ShortestDigits(double v) {
    Digits d;
    d.negative = std::signbit(v);
    v = std::fabs(v);
    if (v == 0) return d;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    auto e = s.find('e');
    d.digits.push_back(s[0]);
    if (e > 1) d.digits.append(s.substr(2, e - 2));
    int exp = 0;
    std::from_chars(s.data() + e + (s[e + 1] == '+' ? 2 : 1), s.data() + s.size(), exp);
    d.scale = exp + 1;
    TrimZeros(d);
    return d;
}

// Keeps the first pos digits, rounding half away from zero on the digit after them.
void RoundAt(Digits& d, int pos) {
    // With "1996" and pos 3 the 6 rounds up, the trailing nines drop out and "2" is left at the
    // same scale. "999" at pos 2 carries out of the front and becomes "1" with the scale raised by
    // one.
    int count = static_cast<int>(d.digits.size());
    if (pos >= count) return;
    if (pos < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[pos] >= '5';
    d.digits.resize(pos);
    if (up) {
        int i = pos;
        while (i > 0 && d.digits[i - 1] == '9') --i;
        d.digits.resize(i);
        if (i > 0) {
            ++d.digits[i - 1];
        } else {
            d.digits = "1";
            ++d.scale;
        }
    }
    TrimZeros(d);
}

void CheckLength(std::size_t n) {
    if (n > MaxTextBytes) throw TessavalError(TextTooLongMessage);
}

void AppendGrouped(std::string& out, const Digits& d, bool grouped) {
    int intDigits = d.scale > 0 ? d.scale : 1;
    CheckLength(static_cast<std::size_t>(intDigits) * (grouped ? 2 : 1));
    for (int i = 0; i < intDigits; ++i) {
        out.push_back(d.scale > 0 ? d.At(i) : '0');
        int left = intDigits - 1 - i;
        if (grouped && left > 0 && left % 3 == 0) out.push_back(',');
    }
}

// Fixed-point digits with `precision` decimals; the sign is left to the caller.
std::string FixedBody(Digits d, int precision, bool grouped) {
    // The cut is counted from the first digit: 1234.567 with 2 decimals has scale 4, cuts at 6 and
    // gives 1234.57. Ties are judged on the digits passed in, so 2.675, stored as 2.67499...,
    // gives 2.67 from its exact digits.
    RoundAt(d, d.scale + precision);
    std::string out;
    AppendGrouped(out, d, grouped);
    if (precision > 0) {
        CheckLength(out.size() + static_cast<std::size_t>(precision));
        out.push_back('.');
        // For small values the index starts negative and reads leading zeros: 0.05 has scale -1,
        // so its decimals are At(-1) and At(0).
        for (int i = 0; i < precision; ++i) out.push_back(d.At(d.scale + i));
    }
    return out;
}

bool AllZero(const std::string& body) {
    for (char c : body) {
        if (c >= '1' && c <= '9') return false;
    }
    return true;
}

std::string WithSign(bool negative, std::string body) {
    // Judged on the rounded body, so -0.001 with two decimals is 0.00 and carries no minus.
    if (negative && !AllZero(body)) body.insert(body.begin(), '-');
    return body;
}

std::string Exponent(int exp, char e, int minDigits, bool plusSign) {
    std::string out(1, e);
    if (exp < 0) {
        out.push_back('-');
        exp = -exp;
    } else if (plusSign) {
        out.push_back('+');
    }
    std::string digits = std::to_string(exp);
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    return out + digits;
}

std::string Scientific(Digits d, int precision, char e, int expDigits, bool trimZeros) {
    RoundAt(d, precision + 1);
    // The exponent is read after rounding because a carry raises the scale: 9.99 with one decimal
    // becomes 1.0E+001.
    int exp = d.IsZero() ? 0 : d.scale - 1;
    std::string out(1, d.IsZero() ? '0' : d.At(0));
    std::string frac;
    for (int i = 1; i <= precision; ++i) frac.push_back(d.At(i));
    if (trimZeros) {
        while (!frac.empty() && frac.back() == '0') frac.pop_back();
    }
    if (!frac.empty()) out += "." + frac;
    return WithSign(d.negative, out + Exponent(exp, e, expDigits, true));
}

// General form: fixed unless the exponent is at least the precision or below -4.
std::string General(const Digits& d, int precision, char e) {
    if (d.IsZero()) return "0";
    int exp = d.scale - 1;
    // 0.0001 has exponent -4 and stays fixed, 0.00001 becomes 1E-05, and with precision 15 the
    // value 1e15 becomes 1E+15.
    if (exp >= precision || exp < -4) return Scientific(d, precision - 1, e, 2, true);
    std::string out;
    if (d.scale <= 0) {
        out = "0." + std::string(-d.scale, '0') + d.digits;
    } else {
        for (int i = 0; i < d.scale; ++i) out.push_back(d.At(i));
        if (static_cast<int>(d.digits.size()) > d.scale) out += "." + d.digits.substr(d.scale);
    }
    return WithSign(d.negative, out);
}

bool Integral(double v, std::int64_t& out) {
    // The bound is 2^63 as a double, from which on the cast is undefined; testing the magnitude
    // also refuses -2^63 itself.
    if (v != std::trunc(v) || std::fabs(v) >= 9.2233720368547758e18) return false;
    out = static_cast<std::int64_t>(v);
    return true;
}

// precision is -1 when the format gives none. formatChar keeps its case because E, G, R and X
// carry it into the output.
std::string Standard(double value, char formatChar, int precision) {
    char upper = static_cast<char>(formatChar >= 'a' ? formatChar - 32 : formatChar);
    switch (upper) {
        case 'C': {
            std::string body = FixedBody(ExactDigits(value), precision < 0 ? 2 : precision, true);
            if (std::signbit(value) && !AllZero(body)) return "(\xC2\xA4" + body + ")";
            return "\xC2\xA4" + body;
        }
        case 'D':
        case 'X': {
            std::int64_t n;
            if (!Integral(value, n)) InvalidFormat();
            std::string digits;
            if (upper == 'D') {
                // Negating in unsigned arithmetic cannot overflow. The sign is added after the
                // padding, so -42 with D5 gives -00042.
                std::uint64_t mag = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n);
                digits = std::to_string(mag);
            } else {
                char buf[32];
                std::snprintf(buf, sizeof buf, formatChar == 'X' ? "%llX" : "%llx",
                              static_cast<unsigned long long>(n));
                digits = buf;
            }
            if (precision > static_cast<int>(digits.size())) {
                CheckLength(static_cast<std::size_t>(precision));
                digits.insert(0, precision - digits.size(), '0');
            }
            return upper == 'D' && n < 0 ? "-" + digits : digits;
        }
        case 'E': {
            int p = precision < 0 ? 6 : precision;
            CheckLength(static_cast<std::size_t>(p));
            return Scientific(ExactDigits(value), p, formatChar, 3, false);
        }
        case 'F':
            return WithSign(std::signbit(value), FixedBody(ExactDigits(value), precision < 0 ? 2 : precision, false));
        case 'N':
            return WithSign(std::signbit(value), FixedBody(ExactDigits(value), precision < 0 ? 2 : precision, true));
        case 'P': {
            Digits d = ExactDigits(value);
            // Moving the scale multiplies by 100 without rounding error: 0.1234 becomes 12.34.
            // Zero has to keep scale 0.
            if (!d.IsZero()) d.scale += 2;
            std::string body = FixedBody(d, precision < 0 ? 2 : precision, true);
            return WithSign(d.negative, body) + " %";
        }
        case 'G': {
            if (precision <= 0) return General(ShortestDigits(value), 15, formatChar == 'g' ? 'e' : 'E');
            CheckLength(static_cast<std::size_t>(precision));
            Digits d = ExactDigits(value);
            RoundAt(d, precision);
            return General(d, precision, formatChar == 'g' ? 'e' : 'E');
        }
        case 'R':
            return General(ShortestDigits(value), 15, formatChar == 'r' ? 'e' : 'E');
        default:
            InvalidFormat();
    }
}

// ---- custom formats ----

std::size_t FindSection(const std::u32string& f, int section) {
    // Semicolons inside quotes or after a backslash do not count, and a section that is absent or
    // empty falls back to the first: in "0;;z" section 1 gives 0 and section 2 gives index 3.
    if (section == 0) return 0;
    std::size_t src = 0;
    while (src < f.size()) {
        char32_t ch = f[src++];
        if (ch == '\'' || ch == '"') {
            while (src < f.size() && f[src++] != ch) {
            }
        } else if (ch == '\\') {
            if (src < f.size()) ++src;
        } else if (ch == ';') {
            if (--section != 0) continue;
            if (src < f.size() && f[src] != ';') return src;
            return 0;
        }
    }
    return 0;
}

// Makes two passes over the chosen section: the first counts placeholders and settles scaling and
// rounding, the second writes digits and literal text. Decoding first makes each step one code
// point.
std::string Custom(double value, std::string_view formatText) {
    const std::u32string f = TextUtil::Decode(formatText);
    const std::size_t len = f.size();
    auto at = [&](std::size_t i) -> char32_t { return i < len ? f[i] : 0; };

    Digits number = ExactDigits(value);
    RoundAt(number, 15);
    std::size_t section = FindSection(f, number.IsZero() ? 2 : number.negative ? 1 : 0);

    int digitCount, decimalPos, firstDigit, lastDigit, scaleAdjust;
    bool scientific, thousandSeps;
    // Repeats only when rounding turned the number into zero and that leads to another section;
    // the number is then zero, so the next round ends the loop.
    while (true) {
        digitCount = 0;
        decimalPos = -1;
        firstDigit = 0x7FFFFFFF;
        lastDigit = 0;
        scaleAdjust = 0;
        scientific = false;
        thousandSeps = false;
        int thousandPos = -1;
        int thousandCount = 0;
        std::size_t src = section;
        char32_t ch;
        while (src < len && (ch = f[src++]) != ';') {
            switch (ch) {
                case '#': ++digitCount; break;
                case '0':
                    if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
                    ++digitCount;
                    lastDigit = digitCount;
                    break;
                case '.':
                    if (decimalPos < 0) decimalPos = digitCount;
                    break;
                case ',':
                    // Commas count only after a placeholder and before the point. Commas in a row
                    // at one position are added up; one at a new position shows that the earlier
                    // ones meant grouping.
                    if (digitCount > 0 && decimalPos < 0) {
                        if (thousandPos >= 0) {
                            if (thousandPos == digitCount) {
                                ++thousandCount;
                                break;
                            }
                            thousandSeps = true;
                        }
                        thousandPos = digitCount;
                        thousandCount = 1;
                    }
                    break;
                case '%': scaleAdjust += 2; break;
                case U'\u2030': scaleAdjust += 3; break;
                case '\'':
                case '"':
                    while (src < len && f[src++] != ch) {
                    }
                    break;
                case '\\':
                    if (src < len) ++src;
                    break;
                case 'E':
                case 'e':
                    if (at(src) == '0' || ((at(src) == '+' || at(src) == '-') && at(src + 1) == '0')) {
                        while (++src < len && f[src] == '0') {
                        }
                        scientific = true;
                    }
                    break;
                default: break;
            }
        }
        if (decimalPos < 0) decimalPos = digitCount;
        if (thousandPos >= 0) {
            // A run of commas right before the point divides by 1000 per comma, others group.
            // "#,##0," does both: 1234567 becomes 1,235.
            if (thousandPos == decimalPos) scaleAdjust -= thousandCount * 3;
            else thousandSeps = true;
        }
        if (!number.IsZero()) {
            number.scale += scaleAdjust;
            // Fixed output keeps the integer digits plus the decimal placeholders: 0.125 with
            // "0.00" cuts at 0 + 3 - 1 = 2 and gives 0.13. Exponent output keeps as many digits as
            // there are placeholders.
            int pos = scientific ? digitCount : number.scale + digitCount - decimalPos;
            RoundAt(number, pos);
            if (number.IsZero()) {
                // -0.001 with "0.00;(0.00)" has rounded to zero here; there is no third section,
                // so the first is scanned again and 0.00 comes out without parentheses.
                std::size_t zero = FindSection(f, 2);
                if (zero != section) {
                    section = zero;
                    continue;
                }
            }
        }
        break;
    }

    // From here on both are positions relative to the point, counted 2, 1 before it and 0, -1
    // after it. "#00.0#" gives firstDigit 2 and lastDigit -1; zeros are forced from firstDigit
    // down to just above lastDigit.
    firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
    lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
    int digPos, adjust;
    if (scientific) {
        digPos = decimalPos;
        adjust = 0;
    } else {
        // digPos is the position of the next digit. A positive adjust counts integer digits beyond
        // the placeholders, a negative one placeholders left without a digit: 123 with "0" gives
        // 2, 5 with "000" gives -2.
        digPos = number.scale > decimalPos ? number.scale : decimalPos;
        adjust = number.scale - decimalPos;
    }
    CheckLength(static_cast<std::size_t>(std::max(digPos, 0)) * 2 + len);

    std::vector<int> sepPos;  // digit positions after which a group separator follows
    if (thousandSeps) {
        // Only integer digits that will be written count, so 12 with "#,##0" gets no comma while
        // 1234 gets one.
        int total = digPos + (adjust < 0 ? adjust : 0);
        int numDigits = firstDigit > total ? firstDigit : total;
        for (int g = 3; numDigits > g; g += 3) sepPos.push_back(g);
    }
    int sepCtr = static_cast<int>(sepPos.size()) - 1;

    std::string out;
    // Only the first section gets an automatic minus; a section for negative numbers has to write
    // its own sign.
    if (number.negative && section == 0 && !number.IsZero()) out.push_back('-');
    bool decimalWritten = false;
    std::size_t cur = 0;
    auto hasDigit = [&] { return cur < number.digits.size(); };
    auto separator = [&] {
        // Has to run after a digit is written and before digPos drops. sepPos is used from its
        // largest entry down because output goes from left to right.
        if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[sepCtr] + 1) {
            out.push_back(',');
            --sepCtr;
        }
    };
    std::size_t src = section;
    char32_t ch;
    while (src < len && (ch = f[src++]) != ';') {
        // Surplus integer digits go out at the first placeholder, so 123 with "0" loses nothing.
        // The point triggers this as well, for formats such as ".00" without an integer
        // placeholder.
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            while (adjust > 0) {
                out.push_back(hasDigit() ? number.digits[cur++] : '0');
                separator();
                --digPos;
                --adjust;
            }
        }
        switch (ch) {
            case '#':
            case '0': {
                char c;
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= firstDigit ? '0' : '\0';
                } else {
                    // Real digits come first, then zeros as far as the last 0 placeholder: 1.5
                    // with "0.00#" gives 1.50.
                    c = hasDigit() ? number.digits[cur++] : digPos > lastDigit ? '0' : '\0';
                }
                if (c != '\0') {
                    out.push_back(c);
                    separator();
                }
                --digPos;
                break;
            }
            case '.':
                if (digPos != 0 || decimalWritten) break;
                // The point appears only when a decimal is forced or a digit is left, so 2 with
                // "0.##" is just 2.
                if (lastDigit < 0 || (decimalPos < digitCount && hasDigit())) {
                    out.push_back('.');
                    decimalWritten = true;
                }
                break;
            case U'\u2030': TextUtil::Append(out, U'\u2030'); break;
            case '%': out.push_back('%'); break;
            case ',': break;
            case '\'':
            case '"':
                while (src < len && f[src] != ch) TextUtil::Append(out, f[src++]);
                if (src < len) ++src;
                break;
            case '\\':
                if (src < len) TextUtil::Append(out, f[src++]);
                break;
            case 'E':
            case 'e': {
                bool plus = false;
                int zeros = 0;
                if (scientific) {
                    if (at(src) == '0') {
                        ++zeros;
                    } else if (at(src) == '+' && at(src + 1) == '0') {
                        plus = true;
                    } else if (at(src) == '-' && at(src + 1) == '0') {
                    } else {
                        TextUtil::Append(out, ch);
                        break;
                    }
                    while (++src < len && f[src] == '0') ++zeros;
                    if (zeros > 10) zeros = 10;
                    // 12345 with "0.00E+00" was cut to "123" at scale 5; one integer placeholder
                    // leaves exponent 4, giving 1.23E+04.
                    int exp = number.IsZero() ? 0 : number.scale - decimalPos;
                    out += Exponent(exp, static_cast<char>(ch), zeros, plus);
                    scientific = false;
                } else {
                    TextUtil::Append(out, ch);
                    if (at(src) == '+' || at(src) == '-') TextUtil::Append(out, f[src++]);
                    while (at(src) == '0') TextUtil::Append(out, f[src++]);
                }
                break;
            }
            default: TextUtil::Append(out, ch); break;
        }
    }
    CheckLength(out.size());
    return out;
}

}  // namespace

std::string NumberFormat::Format(double value, std::string_view format) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (format.empty()) return Standard(value, 'G', -1);
    char first = format[0];
    bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
    // Ten characters leave at most nine precision digits, which fit an int. A letter followed by
    // anything but digits, or by more of them, is a custom format: "F2" is standard, "F2x" custom.
    if (letter && format.size() <= 10) {
        bool digits = true;
        int precision = format.size() > 1 ? 0 : -1;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') {
                digits = false;
                break;
            }
            precision = precision * 10 + (format[i] - '0');
        }
        if (digits) return Standard(value, first, precision);
    }
    return Custom(value, format);
}

}  // namespace Tessaval
