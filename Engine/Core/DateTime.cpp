/*
 * Converts between system_clock instants, wall-clock fields with a UTC offset, and ISO 8601 text.
 * FromTimePoint asks the C library for the local zone's offset, then splits the shifted instant
 * into fields with chrono calendar arithmetic. ToTimePoint reverses this from the stored offset
 * alone, without consulting the zone. ParseIso8601 walks the text once with a Reader and gives up
 * at the first mismatch.
 */
#include "Engine/Core/DateTime.h"

#include <ctime>

#include <fmt/format.h>

namespace Engine {
namespace {

using namespace std::chrono;
using Ticks = duration<long long, std::ratio<1, 10'000'000>>;

long long DaysFromCivil(int y, int m, int d) {
    return sys_days{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}
        .time_since_epoch()
        .count();
}

bool ValidDate(int y, int m, int d) {
    return year_month_day{year{y} / month{static_cast<unsigned>(m)} / day{static_cast<unsigned>(d)}}.ok();
}

// The local zone's offset (seconds east of UTC) at a UTC instant.
long LocalOffsetAt(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

// A cursor over text it does not own, so the text must outlive it. At the end Peek gives '\0',
// which makes IsDigit, and Take of a real character, fail there with no bounds check of their own.
class Reader {
public:
    explicit Reader(std::string_view t) : text_(t) {}
    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Take(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Exactly n decimal digits.
    std::optional<int> Digits(int n) {
        if (pos_ + n > text_.size()) return std::nullopt;
        int v = 0;
        for (int i = 0; i < n; ++i) {
            char c = text_[pos_ + i];
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        pos_ += n;
        return v;
    }
    bool IsDigit() const { return Peek() >= '0' && Peek() <= '9'; }
    void Skip() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

DateTime DateTime::Now() { return FromTimePoint(system_clock::now()); }

DateTime DateTime::FromTimePoint(system_clock::time_point instant) {
    // floor rounds toward the past, even before 1970, so the remainder is never negative: half a
    // second before the epoch becomes second -1 plus 5,000,000 ticks.
    auto secs = floor<seconds>(instant);
    std::time_t t = system_clock::to_time_t(secs);
    long offset = LocalOffsetAt(t);
    auto local = sys_seconds{secs.time_since_epoch() + seconds{offset}};
    auto dayPoint = floor<days>(local);
    year_month_day ymd{dayPoint};
    hh_mm_ss hms{local - dayPoint};
    DateTime d;
    d.year = static_cast<int>(ymd.year());
    d.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    d.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    d.hour = static_cast<int>(hms.hours().count());
    d.minute = static_cast<int>(hms.minutes().count());
    d.second = static_cast<int>(hms.seconds().count());
    d.ticks = static_cast<int>(duration_cast<Ticks>(instant - secs).count());
    d.offsetMinutes = static_cast<int>(offset / 60);
    return d;
}

system_clock::time_point DateTime::ToTimePoint() const {
    // Counts the fields as if they were UTC, then takes the offset off: 04:42:30 at +08:00 (480
    // minutes) is 20:42:30 UTC on the day before.
    long long local = DaysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second;
    auto utc = seconds{local - offsetMinutes * 60LL};
    return system_clock::time_point{duration_cast<system_clock::duration>(utc + Ticks{ticks})};
}

std::string DateTime::ToIso8601() const {
    // The sign is printed apart from the magnitude, so -30 minutes gives "-00:30"; the hour part,
    // -30 / 60, is 0 and would lose it.
    int off = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", year, month, day, hour, minute,
                       second, ticks, offsetMinutes < 0 ? '-' : '+', off / 60, off % 60);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Reader r(text);
    DateTime d;
    auto y = r.Digits(4);
    if (!y || !r.Take('-')) return std::nullopt;
    auto mo = r.Digits(2);
    if (!mo || !r.Take('-')) return std::nullopt;
    auto da = r.Digits(2);
    if (!da || !(r.Take('T') || r.Take('t') || r.Take(' '))) return std::nullopt;
    auto h = r.Digits(2);
    if (!h || !r.Take(':')) return std::nullopt;
    auto mi = r.Digits(2);
    if (!mi || !r.Take(':')) return std::nullopt;
    auto s = r.Digits(2);
    if (!s) return std::nullopt;
    d.year = *y, d.month = *mo, d.day = *da, d.hour = *h, d.minute = *mi, d.second = *s;
    if (d.month < 1 || d.month > 12 || !ValidDate(d.year, d.month, d.day) || d.hour > 23 || d.minute > 59 ||
        d.second > 59)
        return std::nullopt;

    if (r.Take('.') || r.Take(',')) {
        if (!r.IsDigit()) return std::nullopt;
        int n = 0;
        while (r.IsDigit()) {
            // Scales to seven digits: ".5" reads 5, which the loop below multiplies by ten six
            // times to 5000000, while ".12345678" keeps 1234567 and passes over the eighth digit.
            if (n < 7) d.ticks = d.ticks * 10 + (r.Peek() - '0');
            ++n;
            r.Skip();
        }
        for (; n < 7; ++n) d.ticks *= 10;
    }

    if (r.Take('Z') || r.Take('z')) {
        d.offsetMinutes = 0;
    } else if (r.Peek() == '+' || r.Peek() == '-') {
        int sign = r.Peek() == '-' ? -1 : 1;
        r.Skip();
        auto oh = r.Digits(2);
        if (!oh) return std::nullopt;
        int om = 0;
        // "+08" ends here with zero minutes. Otherwise the colon is optional but two minute digits
        // are required.
        if (!r.AtEnd()) {
            r.Take(':');
            auto m = r.Digits(2);
            if (!m) return std::nullopt;
            om = *m;
        }
        if (*oh > 14 || om > 59) return std::nullopt;
        d.offsetMinutes = sign * (*oh * 60 + om);
    } else if (r.AtEnd()) {
        // Local time: the offset is the local zone's at that wall-clock time.
        std::tm tm{};
        tm.tm_year = d.year - 1900;
        tm.tm_mon = d.month - 1;
        tm.tm_mday = d.day;
        tm.tm_hour = d.hour;
        tm.tm_min = d.minute;
        tm.tm_sec = d.second;
        // -1 makes mktime work out whether daylight saving applies, and it then fills in
        // tm_gmtoff. It may also normalise tm for a wall time that the zone skips, but d keeps the
        // fields as parsed.
        tm.tm_isdst = -1;
        std::mktime(&tm);
        d.offsetMinutes = static_cast<int>(tm.tm_gmtoff / 60);
    }
    // Refuses trailing text, and also catches anything after the seconds that is no zone marker.
    if (!r.AtEnd()) return std::nullopt;
    return d;
}

}  // namespace Engine
