/*
 * Checks conversion between time points, local wall-clock time with its UTC offset, and ISO 8601
 * text with seven decimals. The fixture swaps the process's TZ variable, which the local
 * conversions depend on, so a test that relies on the zone must set it before converting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "Engine/Core/DateTime.h"

using Engine::DateTime;
using namespace std::chrono;

namespace {

// Runs a test under a fixed POSIX zone (no zone database needed), then restores the old one.
class DateTimeZone : public ::testing::Test {
protected:
    void SetZone(const char* tz) {
        setenv("TZ", tz, 1);
        // The C library keeps its zone data from earlier calls; tzset makes it read the changed
        // variable.
        tzset();
    }
    void SetUp() override {
        // The text is copied because a later setenv may invalidate the pointer. An unset variable
        // is remembered apart from an empty one, since the two are restored differently.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        else hadNone_ = true;
    }
    void TearDown() override {
        if (hadNone_) unsetenv("TZ");
        else setenv("TZ", saved_.c_str(), 1);
        tzset();
    }

private:
    std::string saved_;
    bool hadNone_ = false;
};

// 2026-12-20T20:42:30.1234567Z
system_clock::time_point Instant() {
    auto t = sys_days{year{2026} / 12 / 20} + hours{20} + minutes{42} + seconds{30};
    // The fraction is counted in ticks of 100 ns, so 1234567 of them are 123.4567 ms, matching the
    // seven decimals of the text form.
    return time_point_cast<system_clock::duration>(t) +
           duration_cast<system_clock::duration>(duration<long long, std::ratio<1, 10'000'000>>{1234567});
}

}  // namespace

TEST_F(DateTimeZone, LocalWallClockAndTextBothWays) {
    SetZone("XST-08:00");  // eight hours east of UTC
    DateTime d = DateTime::FromTimePoint(Instant());
    EXPECT_EQ(d.ToIso8601(), "2026-12-21T04:42:30.1234567+08:00");
    EXPECT_EQ(d.offsetMinutes, 480);
    EXPECT_EQ(d.ToTimePoint(), Instant());
    EXPECT_EQ(DateTime::ParseIso8601(d.ToIso8601()), d);

    // POSIX offsets count westward, so the plus sign here becomes a minus in ISO text: 20:42 UTC
    // less 5:30 is 15:12 on the same day.
    SetZone("YST+05:30");  // five and a half hours west
    DateTime w = DateTime::FromTimePoint(Instant());
    EXPECT_EQ(w.ToIso8601(), "2026-12-20T15:12:30.1234567-05:30");
    EXPECT_EQ(w.ToTimePoint(), Instant());
}

TEST_F(DateTimeZone, ParseForms) {
    SetZone("XST-08:00");
    struct Case { const char* text; const char* iso; };
    // Offsets may be Z, have no colon or give hours only, and come out in full form. Decimals are
    // padded to seven or cut there without rounding: .123456789 becomes .1234567.
    const Case ok[] = {
        {"2026-12-21T04:42:30.1234567+08:00", "2026-12-21T04:42:30.1234567+08:00"},
        {"2026-12-21T04:42:30Z", "2026-12-21T04:42:30.0000000+00:00"},
        {"2026-12-21T04:42:30.5-0130", "2026-12-21T04:42:30.5000000-01:30"},
        {"2026-12-21T04:42:30.123456789+09", "2026-12-21T04:42:30.1234567+09:00"},
        {"2024-02-29 00:00:00", "2024-02-29T00:00:00.0000000+08:00"},  // no offset: local zone
    };
    for (const auto& c : ok) {
        auto d = DateTime::ParseIso8601(c.text);
        ASSERT_TRUE(d) << c.text;
        EXPECT_EQ(d->ToIso8601(), c.iso) << c.text;
    }
    const char* bad[] = {"", "2026-12-21", "2026-13-01T00:00:00", "2025-02-29T00:00:00", "2026-12-21T24:00:00",
                         "2026-12-21T04:42:30.", "2026-12-21T04:42:30+8", "2026-12-21T04:42:30Zjunk",
                         "26-12-21T04:42:30"};
    for (const char* t : bad) EXPECT_FALSE(DateTime::ParseIso8601(t)) << t;
}

TEST_F(DateTimeZone, OffsetsCompareAsInstants) {
    auto a = DateTime::ParseIso8601("2026-12-21T04:42:30.0000000+08:00");
    auto b = DateTime::ParseIso8601("2026-12-20T20:42:30Z");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->ToTimePoint(), b->ToTimePoint());
    auto now = system_clock::now();
    // The two clock readings are taken one after the other, so they can't be equal; five seconds
    // leaves room for a slow machine.
    EXPECT_LT(abs(duration_cast<milliseconds>(DateTime::Now().ToTimePoint() - now).count()), 5000);
}
