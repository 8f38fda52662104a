#pragma once
// A calendar date and time (no time zone) in 100-nanosecond ticks since 0001-01-01 00:00:00,
// with OLE automation date numbers both ways and the invariant date text.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Tessaval {

class Date {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10000;
    static constexpr std::int64_t TicksPerSecond = 10000000;
    static constexpr std::int64_t TicksPerDay = 864000000000;
    static constexpr std::int64_t MaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999

    constexpr Date() = default;
    constexpr explicit Date(std::int64_t ticks) : ticks_(ticks) {}

    // Throws when a part is out of range.
    static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                          std::int64_t fractionTicks = 0);

    // OLE automation date: days since 1899-12-30, the fraction being the time of day
    // (for negative numbers too). Both throw "Not a legal OleAut date." outside the range.
    static Date FromOADate(double d);
    double ToOADate() const;

    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Invariant date text: M/d/yyyy, yyyy-M-d, yyyy/M/d, "d MMM yyyy", "MMM d, yyyy", each with an
    // optional time H:mm[:ss[.fffffff]] [AM|PM] (after "T" too for the ISO form).
    static std::optional<Date> Parse(std::string_view text);

    std::int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / (TicksPerSecond * 3600)) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / (TicksPerSecond * 60)) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }

    auto operator<=>(const Date&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace Tessaval
