#pragma once
// A double as text by an invariant-culture number format: the standard formats
// (C, D, E, F, G, N, P, R, X with an optional precision) and custom format texts
// ("0 # . , % ‰ E+0 E-0 \ '...' \"...\" ;" with up to three sections and scaling commas).
#include <string>
#include <string_view>

namespace Tessaval {

class NumberFormat {
public:
    // Throws "Format specifier was invalid." for an unknown standard format, and when the
    // result would pass the text size limit.
    static std::string Format(double value, std::string_view format);
};

}  // namespace Tessaval
