#pragma once
// Numbers and booleans as invariant-culture text: "." decimal point whatever the locale.
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Invariant {

// Up to 15 significant digits, trailing zeros dropped, exponent form from 1E+15 and below
// 1E-05 ("1E-05", "1.5E+20"); "NaN", "Infinity", "-Infinity"; negative zero as "0".
std::string FormatDouble(double value);
// The same with up to 7 significant digits (single precision).
std::string FormatFloat(float value);
// "True" / "False".
std::string FormatBool(bool value);
std::string FormatInt(long long value);

// Whole-text parse with optional surrounding white space; none when the text is not a number.
// Accepts an optional sign, digits with an optional fraction, and an optional exponent.
std::optional<double> ParseDouble(std::string_view text);
std::optional<long long> ParseInt(std::string_view text);

}  // namespace Engine::Invariant
