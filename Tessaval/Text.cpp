/*
 * Registers the text functions with an evaluator. Functions that work by position decode their
 * arguments to 32-bit characters first, so positions and counts are in characters, not bytes, and
 * positions in formulas start at 1. Result encodes the outcome again and holds it to MaxTextBytes.
 * Bad positions, codes and sizes are reported by throwing TessavalError.
 */
#include "Tessaval/Text.h"

#include <climits>

#include "Tessaval/Conversions.h"
#include "Tessaval/Limits.h"
#include "Tessaval/NumberFormat.h"
#include "Tessaval/NumberParser.h"
#include "Tessaval/Tessaval.h"
#include "Tessaval/TextUtil.h"

namespace Tessaval {
namespace {

// Evaluates the argument anew at each call, so the functions below keep the result in a local
// variable.
std::u32string Arg(const ExpressionList& p, std::size_t i) { return TextUtil::Decode(p[i]->EvaluateText()); }
std::int32_t IntArg(const ExpressionList& p, std::size_t i) { return Conversions::ToInt32(p[i]->EvaluateNumber()); }

[[noreturn]] void OutsideText() { throw TessavalError("Position or count outside the text."); }

Value Result(std::u32string_view text) {
    std::string out = TextUtil::Encode(text);
    // The limit is in bytes, so the exact test is possible only after encoding.
    if (out.size() > MaxTextBytes) throw TessavalError(TextTooLongMessage);
    return Value(std::move(out));
}

// An early test for texts still in decoded form: a character needs at least one byte, so a count
// above the limit is already too long. Result still makes the exact check.
void CheckSize(std::size_t codePoints) {
    if (codePoints > MaxTextBytes) throw TessavalError(TextTooLongMessage);
}

}  // namespace

// The lambdas index p without testing its size, because ParseIdentifier has already enforced the
// counts given here; only optional arguments are tested.
void Text::Register(Tessaval& ce) {
    ce.RegisterFunction("CHAR", 1, [](const ExpressionList& p) {
        std::int32_t code = IntArg(p, 0);
        // Must come before the cast, which would turn a negative code into a large positive one.
        if (!TextUtil::IsValidCodePoint(code)) throw TessavalError("CHAR needs a valid character code.");
        std::string out;
        TextUtil::Append(out, static_cast<char32_t>(code));
        return Value(std::move(out));
    });
    ce.RegisterFunction("CODE", 1, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        // Without this an empty text would yield 0, the terminator that a[0] reads there.
        if (a.empty()) throw TessavalError("CODE needs a non-empty text.");
        return Value(static_cast<double>(a[0]));
    });
    ce.RegisterFunction("CONCATENATE", 1, INT_MAX, [](const ExpressionList& p) {
        std::string out;
        for (const auto& e : p) {
            out += e->EvaluateText();
            // Tested after each part, so a long argument list stops as soon as the limit is
            // passed.
            if (out.size() > MaxTextBytes) throw TessavalError(TextTooLongMessage);
        }
        return Value(std::move(out));
    });
    ce.RegisterFunction("LEN", 1, [](const ExpressionList& p) {
        return Value(static_cast<double>(TextUtil::Length(p[0]->EvaluateText())));
    });
    ce.RegisterFunction("LOWER", 1, [](const ExpressionList& p) { return Result(TextUtil::Lower(Arg(p, 0))); });
    ce.RegisterFunction("UPPER", 1, [](const ExpressionList& p) { return Result(TextUtil::Upper(Arg(p, 0))); });
    ce.RegisterFunction("PROPER", 1, [](const ExpressionList& p) {
        std::u32string a = TextUtil::Lower(Arg(p, 0));
        if (a.empty()) throw TessavalError("PROPER needs a non-empty text.");
        a[0] = TextUtil::ToUpper(a[0]);
        return Result(a);
    });
    ce.RegisterFunction("T", 1, [](const ExpressionList& p) { return Value(p[0]->EvaluateText()); });
    ce.RegisterFunction("TRIM", 1, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        // b and e bound the part to keep, with e exclusive. A text of white space only ends with b
        // == e and gives an empty result; white space between words stays.
        std::size_t b = 0, e = a.size();
        while (b < e && TextUtil::IsWhiteSpace(a[b])) ++b;
        while (e > b && TextUtil::IsWhiteSpace(a[e - 1])) --e;
        return Result(std::u32string_view(a).substr(b, e - b));
    });
    ce.RegisterFunction("VALUE", 1, [](const ExpressionList& p) {
        std::string a = p[0]->EvaluateText();
        // Style::Any accepts more than a number inside a formula does: "(5)" is read as -5.
        auto v = NumberParser::Parse(a, NumberParser::Style::Any);
        if (!v) throw TessavalError("\"" + a + "\" is not a number.");
        return Value(*v);
    });
    ce.RegisterFunction("FIND", 2, 3, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0), b = Arg(p, 1);
        std::int32_t start = p.size() > 2 ? IntArg(p, 2) : 1;
        // A start one past the last character is still allowed; the search then covers an empty
        // rest.
        if (start < 1 || static_cast<std::size_t>(start) > b.size() + 1) OutsideText();
        std::size_t at = b.find(a, static_cast<std::size_t>(start - 1));
        // The position counts from the beginning of the text, not from start: looking for "b" in
        // "abcb" from 3 searches from index 2, finds index 3 and returns 4. No match gives -1, not
        // an error.
        return Value(at == std::u32string::npos ? -1.0 : static_cast<double>(at + 1));
    });
    ce.RegisterFunction("SEARCH", 2, [](const ExpressionList& p) {
        // Lowering both texts makes the search ignore case, unlike FIND.
        std::u32string a = TextUtil::Lower(Arg(p, 0)), b = TextUtil::Lower(Arg(p, 1));
        std::size_t at = b.find(a);
        return Value(at == std::u32string::npos ? -1.0 : static_cast<double>(at + 1));
    });
    ce.RegisterFunction("LEFT", 1, 2, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        std::int32_t n = p.size() > 1 ? IntArg(p, 1) : 1;
        // A count beyond the length is an error and is not clipped; 0 gives an empty text. The
        // negative test comes first, since the cast would make such a count huge.
        if (n < 0 || static_cast<std::size_t>(n) > a.size()) OutsideText();
        return Result(std::u32string_view(a).substr(0, static_cast<std::size_t>(n)));
    });
    ce.RegisterFunction("RIGHT", 1, 2, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        std::int32_t n = p.size() > 1 ? IntArg(p, 1) : 1;
        if (n < 0 || static_cast<std::size_t>(n) > a.size()) OutsideText();
        // For "abcd" and 2 the part begins at 4 - 2 = 2, which gives "cd".
        return Result(std::u32string_view(a).substr(a.size() - static_cast<std::size_t>(n)));
    });
    ce.RegisterFunction("MID", 3, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        std::int32_t start = IntArg(p, 1), n = IntArg(p, 2);
        // start < 1 is tested before 1 is subtracted, and the sum is formed in size_t, where two
        // int32 values cannot overflow. For "abcdef", 3, 2 it is 2 + 2 = 4, within 6, and the
        // result is "cd".
        if (start < 1 || n < 0 || static_cast<std::size_t>(start - 1) + static_cast<std::size_t>(n) > a.size()) {
            OutsideText();
        }
        return Result(std::u32string_view(a).substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n)));
    });
    ce.RegisterFunction("REPLACE", 4, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0);
        std::int32_t start = IntArg(p, 1), n = IntArg(p, 2);
        std::u32string repl = Arg(p, 3);
        if (start < 1 || n < 0 || static_cast<std::size_t>(start - 1) + static_cast<std::size_t>(n) > a.size()) {
            OutsideText();
        }
        // The subtraction cannot wrap, because the test above ensures n is at most a.size(). A
        // count of 0 removes nothing and inserts repl before start.
        CheckSize(a.size() - static_cast<std::size_t>(n) + repl.size());
        a.replace(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(n), repl);
        return Result(a);
    });
    ce.RegisterFunction("REPT", 2, [](const ExpressionList& p) {
        std::string a = p[0]->EvaluateText();
        std::int32_t n = IntArg(p, 1);
        std::string out;
        if (n < 1 || a.empty()) return Value(std::move(out));
        // Tested before memory is reserved, so a huge repeat count fails without a large
        // allocation.
        if (a.size() * static_cast<std::size_t>(n) > MaxTextBytes) throw TessavalError(TextTooLongMessage);
        out.reserve(a.size() * static_cast<std::size_t>(n));
        for (std::int32_t i = 0; i < n; ++i) out += a;
        return Value(std::move(out));
    });
    ce.RegisterFunction("SUBSTITUTE", 3, 4, [](const ExpressionList& p) {
        std::u32string a = Arg(p, 0), old = Arg(p, 1), repl = Arg(p, 2);
        if (p.size() > 3) {
            std::int32_t k = IntArg(p, 3);
            if (k < 1) throw TessavalError("Invalid index in Substitute.");
            if (old.empty()) return Result(a);
            // The k-th occurrence, counting overlapping ones.
            std::size_t at = a.find(old);
            // Moving on by one character is what lets matches overlap: in "aaa" the second "aa" is
            // at index 1.
            for (std::int32_t i = 1; i < k && at != std::u32string::npos; ++i) at = a.find(old, at + 1);
            // With fewer than k occurrences the text comes back unchanged.
            if (at == std::u32string::npos) return Result(a);
            CheckSize(a.size() - old.size() + repl.size());
            a.replace(at, old.size(), repl);
            return Result(a);
        }
        // find matches an empty text right at from, so the loop below would not move forward.
        if (old.empty()) return Result(a);
        std::u32string out;
        std::size_t from = 0;
        while (true) {
            std::size_t at = a.find(old, from);
            if (at == std::u32string::npos) break;
            out.append(a, from, at - from);
            out += repl;
            CheckSize(out.size());
            // Skips the whole match, so here matches do not overlap: "aaa" with "aa" replaced by
            // "b" gives "ba". The search runs over a, not out, so inserted text is not replaced
            // again.
            from = at + old.size();
        }
        out.append(a, from, std::u32string::npos);
        return Result(out);
    });
    ce.RegisterFunction("TEXT", 2, [](const ExpressionList& p) {
        // The number is evaluated before the format, so if both fail, the error of the number is
        // the one reported.
        double a = p[0]->EvaluateNumber();
        return Value(NumberFormat::Format(a, p[1]->EvaluateText()));
    });
}

}  // namespace Tessaval
