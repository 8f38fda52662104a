#pragma once
// Reading JSON numbers into C++ arithmetic types without out-of-range conversions.
#include <cmath>
#include <limits>
#include <type_traits>

#include "Engine/Core/Json.h"

namespace Engine {

// A JSON number as the arithmetic type T, saturated to T's range (get<T> alone converts out-of-range
// values with undefined behaviour); a NaN read as an integer is 0. Throws like get<T> for a value
// that is not a number.
template <class T>
T NumberAs(const Json& v) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using Limits = std::numeric_limits<T>;
    if (!v.is_number()) return v.get<T>();
    if (v.is_number_float() || std::is_floating_point_v<T>) {
        double d = v.get<double>();
        if constexpr (std::is_integral_v<T>) {
            if (std::isnan(d)) return 0;
            if (d <= static_cast<double>(Limits::lowest())) return Limits::lowest();
            if (d >= static_cast<double>(Limits::max())) return Limits::max();
        } else {
            if (d < -static_cast<double>(Limits::max())) return -Limits::infinity();
            if (d > static_cast<double>(Limits::max())) return Limits::infinity();
        }
        return static_cast<T>(d);
    }
    if (v.is_number_unsigned()) {
        auto u = v.get<unsigned long long>();
        return u > static_cast<unsigned long long>(Limits::max()) ? Limits::max() : static_cast<T>(u);
    }
    auto n = v.get<long long>();
    if (n < 0 && (std::is_unsigned_v<T> || n < static_cast<long long>(Limits::lowest()))) return Limits::lowest();
    if (n > 0 && static_cast<unsigned long long>(n) > static_cast<unsigned long long>(Limits::max())) return Limits::max();
    return static_cast<T>(n);
}

}  // namespace Engine
