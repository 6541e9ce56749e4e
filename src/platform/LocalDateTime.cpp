/*
 * Converts between calendar fields, a count of seconds since 0001-01-01T00:00:00 and a fixed text
 * form. Arithmetic goes through the count: fields become seconds, the offset is added with
 * saturation, and FromSeconds clamps the sum before splitting it into fields again. Parsing checks
 * the layout first and leaves the field ranges to FromFields.
 */
#include "platform/LocalDateTime.h"

#include <algorithm>
#include <cstdio>

namespace sk::platform {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; IsValid tests it before calling here.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 1970-01-01 to the given civil date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last, so January and February belong
    // to the year before. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080;
    // 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to round down and keep
    // yoe within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, which is January 1, and
// the year goes up by one to 1970.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

constexpr std::int64_t kEpochOffsetDays = -DaysFromCivil(1, 1, 1); // 0001-01-01 is day 0
// The last second of 9999-12-31, the upper bound for FromSeconds.
constexpr std::int64_t kMaxSeconds = (DaysFromCivil(9999, 12, 31) + kEpochOffsetDays) * kSecondsPerDay + kSecondsPerDay - 1;

// A sum overflows only when both operands have the same sign, so the sign of b tells which limit
// was passed.
std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return result;
}

} // namespace

std::optional<LocalDateTime> LocalDateTime::FromFields(int year, int month, int day, int hour, int minute, int second) {
    LocalDateTime value{year, month, day, hour, minute, second};
    if (!value.IsValid()) {
        return std::nullopt;
    }
    return value;
}

bool LocalDateTime::IsValid() const {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month) &&
           hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

std::int64_t LocalDateTime::ToSeconds() const {
    const std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kEpochOffsetDays;
    return days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
}

LocalDateTime LocalDateTime::FromSeconds(std::int64_t seconds) {
    seconds = std::clamp<std::int64_t>(seconds, 0, kMaxSeconds);
    const std::int64_t days = seconds / kSecondsPerDay;
    const std::int64_t rest = seconds % kSecondsPerDay;
    LocalDateTime value;
    CivilFromDays(days - kEpochOffsetDays, value.year, value.month, value.day);
    value.hour = static_cast<int>(rest / 3600);
    // A rest of 3725 seconds splits into 1 hour, 2 minutes and 5 seconds.
    value.minute = static_cast<int>(rest / 60 % 60);
    value.second = static_cast<int>(rest % 60);
    return value;
}

std::int64_t LocalDateTime::SecondsBetween(const LocalDateTime& from, const LocalDateTime& to) {
    return to.ToSeconds() - from.ToSeconds();
}

LocalDateTime LocalDateTime::AddSeconds(std::int64_t seconds) const {
    return FromSeconds(SaturatingAdd(ToSeconds(), seconds));
}

LocalDateTime LocalDateTime::AddDays(std::int64_t days) const {
    // Bounding the days first keeps the multiplication from overflowing; AddSeconds then clamps
    // the result to the calendar's range.
    const std::int64_t limit = INT64_MAX / kSecondsPerDay;
    return AddSeconds(std::clamp(days, -limit, limit) * kSecondsPerDay);
}

LocalDateTime LocalDateTime::StartOfDay() const { return LocalDateTime{year, month, day, 0, 0, 0}; }

std::string FormatLocalDateTime(const LocalDateTime& value) {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", value.year, value.month, value.day, value.hour,
                  value.minute, value.second);
    return text;
}

std::optional<LocalDateTime> ParseLocalDateTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS
    static constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() != kPattern.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A 'd' in the pattern accepts a digit, and any other character must match exactly.
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i]) {
            return std::nullopt;
        }
    }
    const auto number = [&](std::size_t at, std::size_t length) {
        int result = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            result = result * 10 + (text[i] - '0');
        }
        return result;
    };
    // Well-formed text can still name an impossible date: "2023-02-29T00:00:00" passes the pattern
    // and comes back empty from here.
    return LocalDateTime::FromFields(number(0, 4), number(5, 2), number(8, 2), number(11, 2), number(14, 2),
                                     number(17, 2));
}

} // namespace sk::platform
