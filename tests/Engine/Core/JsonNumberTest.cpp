/*
 * Checks that reading a JSON number as a narrower C++ type clamps to that type's range, and that a
 * value of another JSON type is refused.
 */
#include "Engine/Core/JsonNumber.h"

#include <gtest/gtest.h>

#include <climits>

using Engine::Json;
using Engine::NumberAs;

// Values outside the target range saturate instead of converting with undefined behaviour (found by
// fuzzing the scene files: "sortingOrder": 3e118).
TEST(JsonNumber, SaturatesToTheTargetRange) {
    const double inf = std::numeric_limits<double>::infinity();
    // The rows sit at and beyond the edges: 2147483648 is one above INT_MAX, and -7.9 is cut
    // toward zero. The largest unsigned 64-bit value would turn into -1 if it were read as signed.
    struct Case {
        Json value;
        int asInt;
        float asFloat;
    } cases[] = {
        {Json(3e118), INT_MAX, std::numeric_limits<float>::infinity()},
        {Json(-1e300), INT_MIN, -std::numeric_limits<float>::infinity()},
        {Json(inf), INT_MAX, std::numeric_limits<float>::infinity()},
        {Json(2147483648.0), INT_MAX, 2147483648.0f},
        {Json(-2147483649.0), INT_MIN, -2147483649.0f},
        {Json(-7.9), -7, -7.9f},
        {Json(9223372036854775807LL), INT_MAX, 9223372036854775807.0f},
        {Json(-9223372036854775807LL), INT_MIN, -9223372036854775807.0f},
        {Json(18446744073709551615ULL), INT_MAX, 18446744073709551615.0f},
        {Json(40000), 40000, 40000.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberAs<int>(c.value), c.asInt) << c.value.dump();
        EXPECT_EQ(NumberAs<float>(c.value), c.asFloat) << c.value.dump();
    }
    // NaN has no nearest integer, so integers get 0, while a float can hold it and keeps it.
    EXPECT_EQ(NumberAs<int>(Json(std::nan(""))), 0);
    EXPECT_TRUE(std::isnan(NumberAs<float>(Json(std::nan("")))));
    EXPECT_EQ(NumberAs<unsigned>(Json(-5)), 0u);
    // Clamping differs from plain narrowing here: 70000 would wrap to 70000 - 65536 = 4464.
    EXPECT_EQ(NumberAs<short>(Json(70000)), 32767);
    EXPECT_THROW(NumberAs<int>(Json("12")), Json::type_error);
}
