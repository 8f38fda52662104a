#pragma once
// Invariant-culture number text to a double.
#include <optional>
#include <string_view>

namespace Tessaval {

class NumberParser {
public:
    enum class Style {
        // White space, a leading sign, thousands separators, a decimal point and an exponent.
        Float,
        // Float, plus a trailing sign, parentheses for negatives and the currency sign "¤".
        Any,
    };
    // The whole text must be a number; "Infinity", "-Infinity" and "NaN" are numbers too.
    static std::optional<double> Parse(std::string_view text, Style style = Style::Float);
};

}  // namespace Tessaval
