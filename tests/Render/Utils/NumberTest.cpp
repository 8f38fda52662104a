/*
 * Checks the readers that take the first number found in a text, as int, long long or float, and
 * give 0 when there is none or it does not fit. The Parse forms do the same for the text of a JSON
 * member, with 0 for a missing member or a null document.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Render/Utils/Float.h"
#include "Render/Utils/Long.h"
#include "Render/Utils/Number.h"

using Render::Float;
using Render::Long;
using Render::Number;

TEST(Number, FromStringReadsTheFirstSignedRun) {
    struct Case {
        const char* text;
        int number;
        long long longValue;
    };
    // The sign counts only directly before a digit, so "--5" gives -5 and "a-b5" gives 5.
    // 2147483648 is one past INT_MAX: the int reader gives 0 while the long long reader still
    // holds it.
    const Case cases[] = {
        {"abc-12.7x", -12, -12},
        {"24px", 24, 24},
        {"", 0, 0},
        {"abc", 0, 0},
        {"-", 0, 0},
        {"--5", -5, -5},
        {"a-b5", 5, 5},
        {"007", 7, 7},
        {"2147483647", INT_MAX, 2147483647LL},
        {"-2147483648", INT_MIN, -2147483648LL},
        {"2147483648", 0, 2147483648LL},
        {"12345678901", 0, 12345678901LL},
        {"x-9223372036854775808", 0, LLONG_MIN},
        {"99999999999999999999", 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Number::FromString(c.text), c.number) << c.text;
        EXPECT_EQ(Long::FromString(c.text), c.longValue) << c.text;
    }
}

TEST(Number, FloatFromStringReadsTheFirstDecimal) {
    struct Case {
        const char* text;
        float value;
    };
    // A digit must come before the point, so ".5" reads as 5; exponents are not read, so "1e5"
    // stops at 1.
    const Case cases[] = {
        {"1.5px", 1.5f}, {".5", 5}, {"5.", 5}, {"", 0}, {"-0.25", -0.25f}, {"a1.2.3", 1.2f},
        {"1e5", 1}, {"0.1", 0.1f},
        {"1000000000000000000000000000000000000000000", 0},  // beyond single precision
    };
    for (const auto& c : cases) EXPECT_EQ(Float::FromString(c.text), c.value) << c.text;
}

TEST(Number, ParseReadsTheTextOfAMember) {
    auto json = Engine::Json::parse(R"({"a": "12px", "b": 7.9, "c": true, "d": null})");
    EXPECT_EQ(Number::Parse(json, "a"), 12);
    EXPECT_EQ(Number::Parse(json, "b"), 7);
    EXPECT_EQ(Number::Parse(json, "c"), 0);
    EXPECT_EQ(Number::Parse(json, "d"), 0);
    EXPECT_EQ(Number::Parse(json, "missing"), 0);
    EXPECT_EQ(Number::Parse(nullptr, "a"), 0);
    EXPECT_FLOAT_EQ(Float::Parse(json, "b"), 7.9f);
    EXPECT_EQ(Float::Parse(json, "missing"), 0);
}
