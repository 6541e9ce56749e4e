#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk::platform {

// A calendar date and wall-clock time of the device's local clock, without a zone,
// to the second (proleptic Gregorian calendar, years 1 to 9999). Differences are
// plain wall-clock differences, as the game's timers expect.
struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length
    int hour = 0;   // 0 to 23
    int minute = 0; // 0 to 59
    int second = 0; // 0 to 59

    // Builds a value from fields; empty when any field is out of range.
    static std::optional<LocalDateTime> FromFields(int year, int month, int day,
                                                   int hour = 0, int minute = 0, int second = 0);
    // The value that lies the given seconds after 0001-01-01T00:00:00, clamped to
    // the representable range.
    static LocalDateTime FromSeconds(std::int64_t seconds);
    // Seconds since 0001-01-01T00:00:00.
    std::int64_t ToSeconds() const;
    // Seconds from `from` to `to` (negative when `to` is earlier).
    static std::int64_t SecondsBetween(const LocalDateTime& from, const LocalDateTime& to);

    // Whether every field is in range (the month's length and leap years included).
    bool IsValid() const;
    // This value moved by the given seconds or days (negative moves back), clamped
    // to the representable range.
    LocalDateTime AddSeconds(std::int64_t seconds) const;
    LocalDateTime AddDays(std::int64_t days) const;
    // Midnight at the start of this value's day.
    LocalDateTime StartOfDay() const;

    // Chronological order (fields compared from year down to second).
    auto operator<=>(const LocalDateTime&) const = default;
};

// The one text form of stored dates: "YYYY-MM-DDTHH:MM:SS" (ISO 8601 local time, no zone).
std::string FormatLocalDateTime(const LocalDateTime& value);
// Reads the text form written by FormatLocalDateTime; empty for any other text
// (other layouts, zones, fractions, out-of-range fields, surrounding spaces).
std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text);

} // namespace sk::platform
