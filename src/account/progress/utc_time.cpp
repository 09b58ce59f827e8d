/*
 * Converts clock times to ISO 8601 text and back, by way of a std::tm in UTC, which counts years
 * from 1900 and months from 0. The clock's first moment has a text of its own in year 1, and
 * reading maps such years back to it.
 */
#include "account/progress/utc_time.h"

#include "engine/reflect/reflect_error.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace quillmere
{

std::string FormatUtc(UtcClock::time_point time)
{
    if (time == UtcClock::time_point::min())
        return "0001-01-01T00:00:00";
    // Rounds down even before 1970, so the remainder is never negative: -0.3 s becomes second -1
    // and a fraction of 0.7.
    const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
    // In steps of 100 ns: 0.25 s gives 2500000, the seven digits printed.
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(time - seconds).count() / 100;
    const std::time_t whole = UtcClock::to_time_t(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<long long>(ticks));
    return text;
}

UtcClock::time_point ParseUtc(std::string_view text)
{
    std::tm utc{};
    int consumed = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &consumed) != 6)
        throw engine::ReadError("LastPlayed: not a date-time: '" + copy + "'");
    // Tested while tm_year still holds the year as written.
    if (utc.tm_year <= 1)
        return UtcClock::time_point::min();
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    std::int64_t seconds = timegm(&utc);
    long long nanos = 0;
    std::size_t at = std::size_t(consumed);
    if (at < copy.size() && copy[at] == '.')
    {
        long long scale = 1'000'000'000;
        // For ".25" this adds 2 * 100,000,000 and 5 * 10,000,000. Digits past the ninth add
        // nothing but are still stepped over to reach the zone.
        for (++at; at < copy.size() && copy[at] >= '0' && copy[at] <= '9'; ++at)
            if (scale > 1)
            {
                scale /= 10;
                nanos += (copy[at] - '0') * scale;
            }
    }
    if (at < copy.size() && (copy[at] == '+' || copy[at] == '-'))
    {
        int hours = 0;
        int minutes = 0;
        std::sscanf(copy.c_str() + at + 1, "%2d:%2d", &hours, &minutes);
        const std::int64_t offset = hours * 3600 + minutes * 60;
        // A zone ahead of UTC is subtracted: 12:00+02:00 is 10:00 UTC.
        seconds += copy[at] == '+' ? -offset : offset;
    }
    // A date-time the clock cannot hold reads as its first or last moment.
    constexpr std::int64_t lowest =
        std::chrono::floor<std::chrono::seconds>(UtcClock::duration::min()).count() + 1;
    // The second left free at each end lets the fraction be added below without overflow.
    constexpr std::int64_t highest =
        std::chrono::floor<std::chrono::seconds>(UtcClock::duration::max()).count() - 1;
    if (seconds < lowest)
        return UtcClock::time_point::min();
    if (seconds > highest)
        return UtcClock::time_point::max();
    return UtcClock::time_point(
        std::chrono::duration_cast<UtcClock::duration>(std::chrono::seconds(seconds)) +
        std::chrono::duration_cast<UtcClock::duration>(std::chrono::nanoseconds(nanos)));
}

} // namespace quillmere
