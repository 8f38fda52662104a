#pragma once
// The mathematical functions, and the random generator that RAND and RANDBETWEEN share.
#include <cstdint>

#include "Tessaval/Value.h"

namespace Tessaval {

class Tessaval;

class MathTrig {
public:
    static void Register(Tessaval& ce);

    // From the shared generator: [0, 1), and an integer in [lo, hi] (lo <= hi).
    static double NextDouble();
    static std::int64_t NextInt(std::int64_t lo, std::int64_t hi);

    // a rounded to digits decimals (-15..15), midpoints to the even neighbour.
    static double Round(double a, int digits);
    // A number brought to 15 significant digits, which hides binary error before ceil or floor.
    static double To15Digits(double a);
    // 10^digits for digits in -15..15; other digit counts throw.
    static double Pow10(int digits);
    // Criteria test of SUMIF for one value.
    static bool MatchesCriteria(const Value& v, const Value& criteria, Tessaval& fresh);
};

}  // namespace Tessaval
