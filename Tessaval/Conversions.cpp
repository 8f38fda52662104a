/*
 * Truncates before checking the range, so 2147483647.9 passes as 2147483647 while 2147483648
 * throws.
 */
#include "Tessaval/Conversions.h"

#include <cmath>

#include "Engine/Core/Invariant.h"
#include "Tessaval/TessavalError.h"

namespace Tessaval {

std::int32_t Conversions::ToInt32(double value) {
    double t = std::trunc(value);
    // Written as a negation so that NaN, which fails both comparisons, throws too.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
        throw TessavalError(Engine::Invariant::FormatDouble(value) + " is not a 32-bit integer.");
    }
    return static_cast<std::int32_t>(t);
}

}  // namespace Tessaval
