/*
 * Checks Date in two directions: OLE Automation day numbers to and from a date, and invariant text
 * to a date. Both tests walk a table and compare through ToString, so a wrong ToString would fail
 * them as well. Bad numbers throw TessavalError, while bad text gives an empty optional.
 */
#include "Tessaval/Date.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Tessaval/TessavalError.h"

namespace {

using Tessaval::Date;

TEST(Date, OleAutomationNumbersBothWays) {
    struct Case {
        double oa;
        const char* text;
    };
    const Case cases[] = {
        {0, "12/30/1899 00:00:00"},
        {1, "12/31/1899 00:00:00"},
        {43831.5, "01/01/2020 12:00:00"},
        {-1.25, "12/29/1899 06:00:00"},  // the fraction runs forward from the day
        {-0.5, "12/30/1899 12:00:00"},
        {2958465.999988426, "12/31/9999 23:59:59"},
    };
    for (const Case& c : cases) {
        Date d = Date::FromOADate(c.oa);
        EXPECT_EQ(d.ToString(), c.text) << c.oa;
        // -0.5 and 0.5 name the same moment, noon on day 0, so the way back cannot restore the
        // sign.
        if (c.oa != -0.5) {
            EXPECT_NEAR(d.ToOADate(), c.oa, 1e-8) << c.oa;
        }
    }
    // Day 2958465 is 12/31/9999, so the next whole day is out of range.
    EXPECT_THROW(Date::FromOADate(2958466.0), Tessaval::TessavalError);
    EXPECT_THROW(Date::FromOADate(-657435.0), Tessaval::TessavalError);
    EXPECT_THROW(Date::FromOADate(std::nan("")), Tessaval::TessavalError);
    EXPECT_EQ(Date().ToOADate(), 0);
    // FromParts accepts year 50, but the day number has no value for it.
    EXPECT_THROW(Date::FromParts(50, 1, 1).ToOADate(), Tessaval::TessavalError);
}

TEST(Date, ParsesInvariantText) {
    struct Case {
        const char* text;
        const char* expected;  // nullptr: not a date
    };
    const Case cases[] = {
        {"2/29/2020", "02/29/2020 00:00:00"},
        {"2/29/2021", nullptr},
        {"2020-3-4 5:06:07.5", "03/04/2020 05:06:07"},
        {"2020/12/31 12:00 AM", "12/31/2020 00:00:00"},
        {"  Dec 25, 2020  ", "12/25/2020 00:00:00"},
        {"25 december 2020 11:30 pm", "12/25/2020 23:30:00"},
        {"13:00", nullptr},
        {"1/2/20", nullptr},
        {"2020-01-01 25:00", nullptr},
        {"x", nullptr},
    };
    for (const Case& c : cases) {
        auto d = Date::Parse(c.text);
        if (c.expected == nullptr) {
            EXPECT_FALSE(d.has_value()) << c.text;
        } else {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(d->ToString(), c.expected) << c.text;
        }
    }
}

}  // namespace
