/*
 * Pins down a date and time without a zone, in whole seconds from year 1 to the end of year 9999.
 * The tests cover its one accepted text form, arithmetic across calendar borders, clamping at both
 * ends of the range, ordering and field checks. Expected values are built from plain fields
 * through At, so each result is compared as a whole.
 */
#include "platform/LocalDateTime.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

// Fields must form a real date and time, since the optional is dereferenced unchecked. An omitted
// time means midnight.
LocalDateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return *LocalDateTime::FromFields(y, mo, d, h, mi, s);
}

TEST(LocalDateTimeTest, FormatAndParseRoundTrip) {
    // Covers a leap day, both ends of the range and fields that need zero padding.
    const LocalDateTime values[] = {At(2024, 2, 29, 23, 59, 59), At(1, 1, 1), At(9999, 12, 31, 23, 59, 59),
                                    At(1970, 1, 1), At(2000, 10, 5, 7, 8, 9)};
    for (const LocalDateTime& value : values) {
        const std::string text = FormatLocalDateTime(value);
        EXPECT_EQ(ParseLocalDateTime(text), value) << text;
    }
    EXPECT_EQ(FormatLocalDateTime(At(2024, 3, 7, 9, 5, 1)), "2024-03-07T09:05:01");
    // The year is padded to four digits as well, so every text has 19 characters.
    EXPECT_EQ(FormatLocalDateTime(At(33, 1, 2)), "0033-01-02T00:00:00");
}

TEST(LocalDateTimeTest, ParseRejectsEveryOtherText) {
    const char* bad[] = {
        "",
        "2024-03-07",
        "2024-03-07 09:05:01",     // space instead of T
        "2024-03-07t09:05:01",     // lowercase t
        "2024-03-07T09:05:01Z",    // zone
        "2024-03-07T09:05:01+01:00",
        "2024-03-07T09:05:01.5",   // fraction
        " 2024-03-07T09:05:01",
        "2024-03-07T09:05:01\n",
        "2024-3-07T09:05:01",
        "3/7/2024 9:05:01 AM",     // a culture's default form
        "2024-13-01T00:00:00",
        "2024-00-10T00:00:00",
        "2023-02-29T00:00:00",     // not a leap year
        "1900-02-29T00:00:00",
        "2024-04-31T00:00:00",
        "2024-01-01T24:00:00",
        "2024-01-01T23:60:00",
        "2024-01-01T23:59:60",     // no leap seconds
        "0000-01-01T00:00:00",
        "+024-01-01T00:00:00",
        "2024-01-01T0a:00:00",
    };
    for (const char* text : bad) {
        EXPECT_FALSE(ParseLocalDateTime(text).has_value()) << '"' << text << '"';
    }
    // 2000 is divisible by 400 and so is a leap year; 1900, refused above, is divisible by 100
    // only.
    EXPECT_TRUE(ParseLocalDateTime("2000-02-29T00:00:00").has_value());
}

TEST(LocalDateTimeTest, ArithmeticCrossesMonthsYearsAndLeapDays) {
    EXPECT_EQ(At(2024, 2, 28, 12).AddDays(1), At(2024, 2, 29, 12));
    EXPECT_EQ(At(2023, 2, 28, 12).AddDays(1), At(2023, 3, 1, 12));
    EXPECT_EQ(At(2023, 12, 31, 23, 59, 59).AddSeconds(1), At(2024, 1, 1));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(-1), At(2023, 12, 31, 23, 59, 59));
    // Three days back from 1 March 2024 passes 29 and 28 February and lands on the 27th.
    EXPECT_EQ(At(2024, 3, 1).AddDays(-3), At(2024, 2, 27));
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(8 * 3600), At(2024, 1, 1, 8));
    // The span starts in a leap year, hence 366 days or 31,622,400 seconds.
    EXPECT_EQ(LocalDateTime::SecondsBetween(At(2024, 1, 1), At(2025, 1, 1)), 366 * 86400);
    // The result is the second argument minus the first, so it is negative when the second is
    // earlier.
    EXPECT_EQ(LocalDateTime::SecondsBetween(At(2024, 1, 2), At(2024, 1, 1)), -86400);
    EXPECT_EQ(At(2024, 5, 6, 7, 8, 9).StartOfDay(), At(2024, 5, 6));
    EXPECT_EQ(LocalDateTime::FromSeconds(At(1999, 12, 31, 1, 2, 3).ToSeconds()), At(1999, 12, 31, 1, 2, 3));
    // Seconds are counted from the first moment of year 1, which is also the lowest value.
    EXPECT_EQ(At(1, 1, 1).ToSeconds(), 0);
}

TEST(LocalDateTimeTest, ArithmeticClampsToTheWrittenRange) {
    // The upper limit is the last second of the year, not midnight of its last day.
    EXPECT_EQ(At(9999, 12, 31).AddDays(400), At(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(At(1, 1, 2).AddDays(-5), At(1, 1, 1));
    // Adding this to the current second count would overflow 64 bits, so the limit has to be
    // applied without forming that sum.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(INT64_MAX), At(9999, 12, 31, 23, 59, 59));
    // Here even turning the days into seconds would overflow.
    EXPECT_EQ(At(2024, 1, 1).AddDays(INT64_MIN), At(1, 1, 1));
    // A clamped value still writes a text that reads back.
    EXPECT_TRUE(ParseLocalDateTime(FormatLocalDateTime(At(9999, 1, 1).AddDays(1000))).has_value());
}

TEST(LocalDateTimeTest, OrderIsChronological) {
    // The earlier value has the larger day, hour, minute and second, so this fails if a smaller
    // field is compared before the month.
    EXPECT_LT(At(2024, 1, 31, 23, 59, 59), At(2024, 2, 1));
    EXPECT_LT(At(2023, 12, 31), At(2024, 1, 1));
    EXPECT_GT(At(2024, 1, 1, 0, 0, 1), At(2024, 1, 1));
    EXPECT_EQ(At(2024, 1, 1), At(2024, 1, 1));
}

TEST(LocalDateTimeTest, FromFieldsRejectsOutOfRangeFields) {
    EXPECT_FALSE(LocalDateTime::FromFields(2024, 2, 30).has_value());
    EXPECT_FALSE(LocalDateTime::FromFields(10000, 1, 1).has_value());
    EXPECT_FALSE(LocalDateTime::FromFields(2024, 1, 1, -1).has_value());
    // Filling the fields directly skips the check in FromFields, so IsValid has to find that June
    // has no 31st. The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_FALSE((LocalDateTime{2024, 6, 31}).IsValid());
}

} // namespace
} // namespace sk::platform
