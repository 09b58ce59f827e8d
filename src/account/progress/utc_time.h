#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace quillmere
{

using UtcClock = std::chrono::system_clock;

// "2026-01-31T12:00:00.0000000Z", seven digits of fraction; the clock's first moment is
// "0001-01-01T00:00:00".
std::string FormatUtc(UtcClock::time_point time);
// ISO 8601 with an optional fraction and zone (a missing zone is taken as UTC); a year of 1 or less, or a
// date-time the clock cannot hold, reads as the clock's first or last moment. Throws engine::ReadError on
// text that is no date-time.
UtcClock::time_point ParseUtc(std::string_view text);

} // namespace quillmere
