#pragma once
// Checked narrowing of numbers used as counts, positions and codes.
#include <cstdint>

namespace Tessaval {

class Conversions {
public:
    // Truncates toward zero; NaN, infinities and values outside the 32-bit range throw.
    static std::int32_t ToInt32(double value);
};

}  // namespace Tessaval
