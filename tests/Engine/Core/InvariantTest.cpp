/*
 * Checks number and bool formatting and parsing, with a point as the decimal mark and fixed words
 * for the special values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/Core/Invariant.h"

using namespace Engine::Invariant;

TEST(Invariant, FormatDouble) {
    struct Case { double v; const char* text; };
    // Fifteen significant digits hide binary noise, so 0.1 + 0.2 reads "0.3". Exponents start at
    // 1E+15 and below 0.0001, with at least two digits, and negative zero loses its sign.
    const Case cases[] = {
        {0, "0"}, {-0.0, "0"}, {1, "1"}, {-2.5, "-2.5"}, {0.1 + 0.2, "0.3"}, {1.0 / 3, "0.333333333333333"},
        {123456789012345.0, "123456789012345"}, {1e15, "1E+15"}, {1.5e20, "1.5E+20"}, {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {1.25e-7, "1.25E-07"}, {1e100, "1E+100"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"}, {HUGE_VAL, "Infinity"}, {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDouble(c.v), c.text) << c.text;
}

TEST(Invariant, FormatFloatAndBool) {
    EXPECT_EQ(FormatFloat(0.1f), "0.1");
    // A float can't hold 16777217 and stores 16777216; seven significant digits then round that to
    // 1.677722E+07.
    EXPECT_EQ(FormatFloat(16777217.0f), "1.677722E+07");
    EXPECT_EQ(FormatFloat(1234567.0f), "1234567");
    EXPECT_EQ(FormatBool(true), "True");
    EXPECT_EQ(FormatBool(false), "False");
}

TEST(Invariant, Parse) {
    EXPECT_EQ(ParseDouble(" 1.5 "), 1.5);
    EXPECT_EQ(ParseDouble("-2e3"), -2000);
    EXPECT_EQ(ParseDouble("+4"), 4);
    EXPECT_EQ(ParseDouble(".5"), 0.5);
    EXPECT_FALSE(ParseDouble(""));
    EXPECT_FALSE(ParseDouble("1,5"));
    EXPECT_FALSE(ParseDouble("abc"));
    // Overflow is not a parse failure: the result is infinity, unlike malformed text, which gives
    // no value.
    EXPECT_EQ(ParseDouble("1e400"), HUGE_VAL);
    EXPECT_EQ(ParseInt("42"), 42);
    EXPECT_FALSE(ParseInt("4.2"));
}
