#pragma once
// Wall-clock date-times with 100-nanosecond precision and the UTC offset they hold, written and read
// as ISO 8601 text: "2026-12-21T04:42:30.1234567+08:00".
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DateTime {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int ticks = 0;          // 100 ns units within the second, 0 to 9999999
    int offsetMinutes = 0;  // the wall clock minus UTC

    // The local wall clock now, with the local zone's offset at this instant.
    static DateTime Now();
    // The local wall clock at an instant.
    static DateTime FromTimePoint(std::chrono::system_clock::time_point instant);
    std::chrono::system_clock::time_point ToTimePoint() const;

    // Seven fraction digits and the offset as "+HH:MM" / "-HH:MM".
    std::string ToIso8601() const;
    // "YYYY-MM-DDTHH:MM:SS" with an optional fraction (digits beyond seven are dropped) and an
    // optional "Z", "+HH:MM", "-HH:MM", "+HHMM" or "+HH"; text without an offset is local time.
    // None for anything else, or for a date or time that does not exist.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    bool operator==(const DateTime&) const = default;
};

}  // namespace Engine
