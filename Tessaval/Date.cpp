/*
 * Converts between ticks, calendar parts, OLE automation numbers and text. The calendar work rests
 * on a pair of inverse routines that map a date to a day count and back, and the time of day is
 * the remainder within TicksPerDay. Parsing reads the date with a small cursor, passes the rest to
 * ReadTime and builds the result through FromParts. A failed parsing step gives nullopt, while
 * parts and automation numbers out of range throw.
 */
#include "Tessaval/Date.h"

#include <array>
#include <cstdio>

#include "Engine/Core/Ascii.h"
#include "Tessaval/TessavalError.h"

namespace Tessaval {
namespace {

constexpr std::int64_t MillisPerDay = 86400000;
constexpr std::int64_t DoubleDateOffset = 599264352000000000;  // 1899-12-30
constexpr std::int64_t OADateMinAsTicks = 31241376000000000;   // 0100-01-01
constexpr std::int64_t MaxMillis = 315537897600000;            // 10000-01-01

// Days since 0001-01-01 in the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counts the year from March, so the leap day falls at its end and January and February belong
    // to the year before. For 0001-01-01 this gives year 0 and day 306 of it, and the final 306
    // brings the result to 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months from March run in a 31, 30, 31, 30, 31 pattern of 153 days, which the integer
    // division reproduces: April (1) starts at day 31, May (2) at 61.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;
}

void CivilFromDays(std::int64_t days, int& y, int& m, int& d) {
    // Undoes DaysFromCivil: shifts to the March-based count, then takes off whole 400-year cycles
    // of 146097 days.
    days += 306;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

[[noreturn]] void IllegalOADate() { throw TessavalError("Not a legal OleAut date."); }

// A small reader over the date text.
struct Reader {
    std::string_view s;
    std::size_t p = 0;

    bool AtEnd() const { return p >= s.size(); }
    char Peek() const { return AtEnd() ? '\0' : s[p]; }
    // Commas count as spaces, which lets "Mar 5, 2024" through.
    void SkipSpaces() {
        while (!AtEnd() && (s[p] == ' ' || s[p] == '\t' || s[p] == ',')) ++p;
    }
    bool Number(int& out, int maxDigits) {
        // Stops at maxDigits without failing: with a limit of 4, "12345" gives 1234 and leaves the
        // 5 for the next step. Callers ask for at most 4 digits, so the cast to int can't
        // overflow.
        std::size_t start = p;
        long long v = 0;
        while (!AtEnd() && s[p] >= '0' && s[p] <= '9' && static_cast<int>(p - start) < maxDigits) {
            v = v * 10 + (s[p] - '0');
            ++p;
        }
        if (p == start) return false;
        out = static_cast<int>(v);
        return true;
    }
    bool Char(char c) {
        if (Peek() != c) return false;
        ++p;
        return true;
    }
    // English month name or its three-letter abbreviation, ignoring case.
    bool MonthName(int& month) {
        static constexpr std::array<const char*, 12> names = {
            "january", "february", "march", "april", "may", "june",
            "july", "august", "september", "october", "november", "december"};
        std::size_t start = p;
        while (!AtEnd() && std::isalpha(static_cast<unsigned char>(s[p]))) ++p;
        const std::string word = Engine::Ascii::Lower(s.substr(start, p - start));
        if (word.size() >= 3) {
            for (int i = 0; i < 12; ++i) {
                std::string_view full = names[i];
                if (word == full || (word.size() == 3 && full.substr(0, 3) == word) ||
                    (word == "sept" && i == 8)) {
                    month = i + 1;
                    return true;
                }
            }
        }
        // Rewinds, so that Parse can go on to read a number from the same place.
        p = start;
        return false;
    }
};

bool ReadTime(Reader& r, int& hour, int& minute, int& second, std::int64_t& frac) {
    hour = minute = second = 0;
    frac = 0;
    r.SkipSpaces();
    if (r.AtEnd()) return true;
    if (!r.Number(hour, 2) || !r.Char(':') || !r.Number(minute, 2)) return false;
    if (r.Char(':')) {
        if (!r.Number(second, 2)) return false;
        if (r.Char('.')) {
            // The first digit is worth 1000000 ticks, so .25 gives 2500000; after seven digits the
            // scale is 0 and further digits add nothing.
            std::int64_t scale = Date::TicksPerSecond / 10;
            std::size_t start = r.p;
            while (!r.AtEnd() && r.s[r.p] >= '0' && r.s[r.p] <= '9') {
                frac += (r.s[r.p] - '0') * scale;
                scale /= 10;
                ++r.p;
            }
            if (r.p == start) return false;
        }
    }
    r.SkipSpaces();
    if (!r.AtEnd()) {
        char a = static_cast<char>(std::toupper(static_cast<unsigned char>(r.Peek())));
        if ((a == 'A' || a == 'P') && r.p + 1 < r.s.size() &&
            std::toupper(static_cast<unsigned char>(r.s[r.p + 1])) == 'M') {
            // The 12-hour clock accepts 1 to 12 only: 12 AM becomes 0, 12 PM stays 12 and 1 PM
            // becomes 13.
            if (hour < 1 || hour > 12) return false;
            if (a == 'A' && hour == 12) hour = 0;
            if (a == 'P' && hour != 12) hour += 12;
            r.p += 2;
        }
    }
    r.SkipSpaces();
    return r.AtEnd() && hour < 24 && minute < 60 && second < 60;
}

// The month is tested ahead of DaysInMonth, which indexes its table with m - 1.
bool ValidDay(int y, int m, int d) {
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

}  // namespace

Date Date::FromParts(int year, int month, int day, int hour, int minute, int second, std::int64_t fractionTicks) {
    if (!ValidDay(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || fractionTicks < 0 || fractionTicks >= TicksPerSecond) {
        throw TessavalError("The date is out of range.");
    }
    std::int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                         (static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond +
                         fractionTicks;
    return Date(ticks);
}

Date Date::FromOADate(double d) {
    // The negated test also turns away NaN.
    if (!(d < 2958466.0 && d > -657435.0)) IllegalOADate();
    // Half a millisecond is added away from zero because the cast truncates. -1.25 means a day
    // back and 6 hours forward: -108000000 is turned into -64800000 below, which is 1899-12-29
    // 06:00.
    std::int64_t millis = static_cast<std::int64_t>(d * static_cast<double>(MillisPerDay) + (d >= 0 ? 0.5 : -0.5));
    // Negative numbers count days backwards but the fraction still runs forward in the day.
    if (millis < 0) millis -= (millis % MillisPerDay) * 2;
    millis += DoubleDateOffset / TicksPerMillisecond;
    // Rounding can lift a number just under the upper limit to 10000-01-01, so the range is tested
    // again.
    if (millis < 0 || millis >= MaxMillis) IllegalOADate();
    return Date(millis * TicksPerMillisecond);
}

double Date::ToOADate() const {
    std::int64_t ticks = ticks_;
    if (ticks == 0) return 0.0;
    if (ticks < TicksPerDay) ticks += DoubleDateOffset;  // a time of day alone counts from 1899-12-30
    if (ticks < OADateMinAsTicks) IllegalOADate();
    // Ticks below a millisecond are dropped.
    std::int64_t millis = (ticks - DoubleDateOffset) / TicksPerMillisecond;
    if (millis < 0) {
        std::int64_t frac = millis % MillisPerDay;
        // Reverse of the step in FromOADate: -64800000 has the remainder -64800000, so 43200000 is
        // taken off, giving -108000000 or -1.25.
        if (frac != 0) millis -= (MillisPerDay + frac) * 2;
    }
    return static_cast<double>(millis) / static_cast<double>(MillisPerDay);
}

int Date::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return y;
}

int Date::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return m;
}

int Date::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    return d;
}

std::string Date::ToString() const {
    int y, m, d;
    CivilFromDays(ticks_ / TicksPerDay, y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", m, d, y, Hour(), Minute(), Second());
    return buf;
}

std::optional<Date> Date::Parse(std::string_view text) {
    Reader r{text};
    while (!r.AtEnd() && (r.Peek() == ' ' || r.Peek() == '\t')) ++r.p;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    r.s = text;
    int y = 0, m = 0, d = 0;
    if (r.MonthName(m)) {  // MMM d, yyyy
        r.SkipSpaces();
        if (!r.Number(d, 2)) return std::nullopt;
        r.SkipSpaces();
        if (!r.Number(y, 4)) return std::nullopt;
    } else {
        int first = 0;
        std::size_t start = r.p;
        if (!r.Number(first, 4)) return std::nullopt;
        // Four leading digits mean the year comes first; fewer are a month before a slash,
        // otherwise a day before a month name.
        bool fourDigits = r.p - start == 4;
        if (fourDigits && (r.Peek() == '-' || r.Peek() == '/')) {  // yyyy-M-d, yyyy/M/d
            char sep = r.Peek();
            ++r.p;
            y = first;
            if (!r.Number(m, 2) || !r.Char(sep) || !r.Number(d, 2)) return std::nullopt;
            // The T is optional, so the result is ignored.
            r.Char('T');
        } else if (!fourDigits && r.Peek() == '/') {  // M/d/yyyy
            ++r.p;
            m = first;
            if (!r.Number(d, 2) || !r.Char('/')) return std::nullopt;
            // This form insists on a four-digit year and refuses 3/5/24; the forms with a month
            // name take "5 Mar 24" as year 24.
            std::size_t ys = r.p;
            if (!r.Number(y, 4) || r.p - ys != 4) return std::nullopt;
        } else if (!fourDigits) {  // d MMM yyyy
            d = first;
            r.SkipSpaces();
            if (!r.MonthName(m)) return std::nullopt;
            r.SkipSpaces();
            if (!r.Number(y, 4)) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // Together with ReadTime this covers the limits FromParts enforces, so 2/30/2024 gives nullopt
    // and not an exception.
    if (!ValidDay(y, m, d)) return std::nullopt;
    int hour, minute, second;
    std::int64_t frac;
    if (!ReadTime(r, hour, minute, second, frac)) return std::nullopt;
    return FromParts(y, m, d, hour, minute, second, frac);
}

}  // namespace Tessaval
