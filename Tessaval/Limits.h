#pragma once
// Bounds on what a formula may build.
#include <cstddef>

namespace Tessaval {

// Text results above this many bytes fail.
inline constexpr std::size_t MaxTextBytes = 1024 * 1024;
inline constexpr const char* TextTooLongMessage = "Text result is too long.";

// Formulas nested deeper than this (parentheses, calls, operands) fail to parse.
inline constexpr int MaxNesting = 500;
inline constexpr const char* NestingTooDeepMessage = "Formula nested too deeply.";

}  // namespace Tessaval
