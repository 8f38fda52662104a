/*
 * Registers the mathematical functions on an evaluator and holds the helpers behind them. Most
 * one-argument functions go through one wrapper, while the others read their unevaluated arguments
 * themselves. Random draws share one generator for the whole process, used only under its lock.
 * SUMIF tests each entry against the criterion and may evaluate small comparison formulas on a
 * second evaluator, which is why the matching helper takes one as a parameter.
 */
#include "Tessaval/MathTrig.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <numbers>
#include <random>

#include "Tessaval/Conversions.h"
#include "Tessaval/NumberParser.h"
#include "Tessaval/Tally.h"
#include "Tessaval/Tessaval.h"
#include "Tessaval/TextUtil.h"

namespace Tessaval {
namespace {

// Built on first use, which C++ makes thread-safe; that covers the construction only, so each draw
// still has to hold this lock while it advances the generator.
std::mutex& RndLock() {
    static std::mutex m;
    return m;
}

std::mt19937_64& Rnd() {
    static std::mt19937_64 rnd{std::random_device{}()};
    return rnd;
}

using Fn1 = double (*)(double);

void Unary(Tessaval& ce, const char* name, Fn1 fn) {
    ce.RegisterFunction(name, 1, [fn](const ExpressionList& p) { return Value(fn(p[0]->EvaluateNumber())); });
}

// .NET-style logarithm to a base: NaN for base 1, for base 0 or +inf (unless a is 1).
double LogBase(double a, double b) {
    // NaN inputs come first so that they pass through. Base 1 is refused because ln 1 is 0 and
    // would be the divisor below; 8 to base 2 is ln 8 / ln 2, about 3.
    if (std::isnan(a)) return a;
    if (std::isnan(b)) return b;
    if (b == 1) return std::nan("");
    if (a != 1 && (b == 0 || std::isinf(b))) return std::nan("");
    return std::log(a) / std::log(b);
}

std::vector<Value> RangeValues(const Expression& e) {
    Value v = e.Evaluate();
    if (!v.IsRange()) throw TessavalError("SUMIF needs a range.");
    // A range value may hold a null pointer, which counts as an empty range.
    return v.RangeValue() ? *v.RangeValue() : std::vector<Value>{};
}

// Case-insensitive whole-text match where "*" stands for any run of characters.
bool WildcardMatch(const std::u32string& pattern, const std::u32string& text) {
    // star remembers the last asterisk and mark the text position where its run ends. On a
    // mismatch the run takes one more character and matching restarts behind the asterisk: "*ab"
    // against "aab" fails at the second a, retries from there and succeeds. Code points are
    // compared exactly, so the caller lowers both sides first.
    std::size_t p = 0, t = 0, star = std::u32string::npos, mark = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == U'*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && pattern[p] == text[t]) {
            ++p;
            ++t;
        } else if (star != std::u32string::npos) {
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}

// Doubles inner quotes so that the text stays one literal in the formula: a"b becomes "a""b".
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        out.push_back(c);
        if (c == '"') out.push_back('"');
    }
    return out + "\"";
}

// "v op operand": compared as numbers when both sides read as numbers, otherwise as quoted texts.
std::string CriteriaFormula(const std::string& value, const std::string& criteria) {
    // Splits off the leading operator characters: value 7 with ">=5" becomes 7>=5, and abc with
    // "=x" becomes "abc"="x". A criterion of operators alone leaves an empty operand, so texts are
    // compared.
    std::size_t opEnd = criteria.find_first_not_of("=<>");
    if (opEnd == std::string::npos) opEnd = criteria.size();
    std::string op = criteria.substr(0, opEnd);
    std::string operand = criteria.substr(opEnd);
    if (NumberParser::Parse(value) && NumberParser::Parse(operand)) return value + op + operand;
    return Quoted(value) + op + Quoted(operand);
}

}  // namespace

double MathTrig::NextDouble() {
    std::lock_guard<std::mutex> lock(RndLock());
    // The top 53 bits fill a double's precision exactly, so the largest result is 1 - 2^-53 and 1
    // itself cannot occur.
    return static_cast<double>(Rnd()() >> 11) * 0x1.0p-53;
}

std::int64_t MathTrig::NextInt(std::int64_t lo, std::int64_t hi) {
    std::lock_guard<std::mutex> lock(RndLock());
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(Rnd());
}

// Gives 10 to the absolute value of digits: both 2 and -2 yield 100, and Round divides by it for
// negative counts.
double MathTrig::Pow10(int digits) {
    static constexpr double p[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits < -15 || digits > 15) throw TessavalError("Digits must lie between -15 and 15.");
    return p[digits < 0 ? -digits : digits];
}

// nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, and 1250 with
// digits -2 becomes 12.5, then 12, then 1200. The digit count is checked first, so a bad one
// throws even for NaN.
double MathTrig::Round(double a, int digits) {
    double p = Pow10(digits);
    if (std::fabs(a) >= 1e16 || !std::isfinite(a)) return a;
    if (digits >= 0) return std::nearbyint(a * p) / p;
    return std::nearbyint(a / p) * p;
}

double MathTrig::To15Digits(double a) {
    if (!std::isfinite(a) || a == 0) return a;
    char buf[40];
    // One digit before the point and 14 after it make 15, so 0.30000000000000004 reads back as
    // 0.3.
    std::snprintf(buf, sizeof buf, "%.14e", a);
    return std::strtod(buf, nullptr);
}

// The order of the tests matters: a numeric criterion compares numbers, a leading operator goes
// through the evaluator, and only then does an asterisk count as a wildcard. What is left is
// whole-text equality without case.
bool MathTrig::MatchesCriteria(const Value& v, const Value& c, Tessaval& fresh) {
    if (v.IsNone()) return false;
    if (c.IsNumber()) {
        if (v.IsText() && !NumberParser::Parse(v.Text())) return false;
        return v.ToNumber() == c.Number();
    }
    std::string text = c.ToText();
    if (!text.empty() && (text[0] == '=' || text[0] == '<' || text[0] == '>')) {
        return fresh.Evaluate(CriteriaFormula(v.ToText(), text)).ToBool();
    }
    if (text.find('*') != std::string::npos) {
        return WildcardMatch(TextUtil::Lower(TextUtil::Decode(text)), TextUtil::Lower(TextUtil::Decode(v.ToText())));
    }
    return TextUtil::Lower(TextUtil::Decode(v.ToText())) == TextUtil::Lower(TextUtil::Decode(text));
}

void MathTrig::Register(Tessaval& ce) {
    Unary(ce, "ABS", [](double a) { return std::fabs(a); });
    Unary(ce, "ACOS", [](double a) { return std::acos(a); });
    Unary(ce, "ASIN", [](double a) { return std::asin(a); });
    Unary(ce, "ATAN", [](double a) { return std::atan(a); });
    Unary(ce, "CEILING", [](double a) { return std::ceil(a); });
    Unary(ce, "COS", [](double a) { return std::cos(a); });
    Unary(ce, "COSH", [](double a) { return std::cosh(a); });
    Unary(ce, "EXP", [](double a) { return std::exp(a); });
    Unary(ce, "FLOOR", [](double a) { return std::floor(a); });
    // Rounds towards zero, as TRUNC does: -2.5 gives -2, where FLOOR gives -3.
    Unary(ce, "INT", [](double a) { return std::trunc(a); });
    Unary(ce, "LN", [](double a) { return std::log(a); });
    Unary(ce, "LOG10", [](double a) { return std::log10(a); });
    Unary(ce, "SIN", [](double a) { return std::sin(a); });
    Unary(ce, "SINH", [](double a) { return std::sinh(a); });
    Unary(ce, "SQRT", [](double a) { return std::sqrt(a); });
    Unary(ce, "TAN", [](double a) { return std::tan(a); });
    Unary(ce, "TANH", [](double a) { return std::tanh(a); });
    Unary(ce, "TRUNC", [](double a) { return std::trunc(a); });
    ce.RegisterFunction("SIGN", 1, [](const ExpressionList& p) {
        double a = p[0]->EvaluateNumber();
        // Both comparisons below are false for NaN, which would otherwise give 0.
        if (std::isnan(a)) throw TessavalError("SIGN does not accept NaN.");
        return Value(a > 0 ? 1 : a < 0 ? -1 : 0);
    });
    ce.RegisterFunction("ATAN2", 2, [](const ExpressionList& p) {
        return Value(std::atan2(p[0]->EvaluateNumber(), p[1]->EvaluateNumber()));
    });
    ce.RegisterFunction("LOG", 1, 2, [](const ExpressionList& p) {
        double a = p[0]->EvaluateNumber();
        return Value(p.size() > 1 ? LogBase(a, p[1]->EvaluateNumber()) : std::log10(a));
    });
    ce.RegisterFunction("PI", 0, [](const ExpressionList&) { return Value(std::numbers::pi); });
    ce.RegisterFunction("POWER", 2, [](const ExpressionList& p) {
        return Value(std::pow(p[0]->EvaluateNumber(), p[1]->EvaluateNumber()));
    });
    ce.RegisterFunction("RAND", 0, [](const ExpressionList&) { return Value(NextDouble()); }, true);
    ce.RegisterFunction(
        "RANDBETWEEN", 2,
        [](const ExpressionList& p) {
            std::int32_t a = Conversions::ToInt32(p[0]->EvaluateNumber());
            std::int32_t b = Conversions::ToInt32(p[1]->EvaluateNumber());
            if (a > b) throw TessavalError("RANDBETWEEN needs a bottom no greater than its top.");
            // Equal bounds return early because the draw runs from a to b - 1, which would then be
            // an empty range.
            if (a == b) return Value(a);
            return Value(static_cast<double>(NextInt(a, static_cast<std::int64_t>(b) - 1)));
        },
        true);
    ce.RegisterFunction("ROUND", 1, INT_MAX, [](const ExpressionList& p) {
        double a = p[0]->EvaluateNumber();
        int digits = p.size() > 1 ? Conversions::ToInt32(p[1]->EvaluateNumber()) : 0;
        return Value(Round(a, digits));
    });
    ce.RegisterFunction("SUM", 1, INT_MAX, [](const ExpressionList& p) {
        Tally t(false);
        t.Add(p);
        return Value(t.Sum());
    });
    ce.RegisterFunction("SUMIF", 2, 3, [](const ExpressionList& p) {
        std::vector<Value> range = RangeValues(*p[0]);
        Value criteria = p[1]->Evaluate();
        std::vector<Value> sumRange = p.size() > 2 ? RangeValues(*p[2]) : range;
        // Entries are paired by index, so unequal sizes must fail before the loop.
        if (sumRange.size() != range.size()) throw TessavalError("SUMIF needs ranges of the same size.");
        Tessaval fresh;
        Tally t(false);
        for (std::size_t i = 0; i < range.size(); ++i) {
            if (MatchesCriteria(range[i], criteria, fresh)) t.AddValue(sumRange[i]);
        }
        return Value(t.Sum());
    });
    ce.RegisterFunction("WEIGHTED", 2, [](const ExpressionList& p) {
        return Value(p[0]->EvaluateNumber() * p[1]->EvaluateNumber());
    });
}

}  // namespace Tessaval
