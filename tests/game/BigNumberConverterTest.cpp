/*
 * Feeds floats through the number formatter and compares the text, which shortens thousands to a
 * suffix such as K or M. One table pairs each number and prefix with its expected text, and two
 * plain tests cover non-finite input and the suffix names. An expected std::nullopt means the
 * formatter returns no text at all.
 */
#include "economy/BigNumberConverter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace sk {
namespace {

struct Case {
    float number;
    const char* prefix;
    std::optional<std::string> text;
};

class BigNumberConverterTable : public testing::TestWithParam<Case> {};

TEST_P(BigNumberConverterTable, FormatsAtTheBandBoundaries) {
    const Case& c = GetParam();
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(c.number, c.prefix), c.text) << "number " << c.number;
}

// The band is chosen before rounding, so 999999 becomes 999.999 in the K band and then prints as
// 1000K, not 1M. Two decimals are kept at most: 1234 gives 1.23K. Negative numbers get no suffix,
// so -1500 stays -1500. The top band ends below 1e33, and 5e32 still prints as 500Non.
INSTANTIATE_TEST_SUITE_P(
    Examples, BigNumberConverterTable,
    testing::Values(Case{0.0f, "", "0"}, Case{999.0f, "", "999"}, Case{999.4f, "", "999"},
                    // Still in the whole-number path, where rounding reaches 1000 without a suffix.
                    Case{999.5f, "", "1000"}, Case{999.999f, "", "1000"}, Case{0.5f, "", "1"}, Case{-0.4f, "", "0"},
                    Case{1000.0f, "", "1K"}, Case{1234.0f, "", "1.23K"}, Case{1235.0f, "", "1.24K"},
                    Case{1500.0f, "", "1.5K"}, Case{10000.0f, "", "10K"}, Case{999999.0f, "", "1000K"},
                    Case{1000000.0f, "", "1M"}, Case{2500000.0f, "", "2.5M"}, Case{1e9f, "", "1B"},
                    Case{1e12f, "", "1T"}, Case{1e15f, "", "1Qa"}, Case{1e18f, "", "1Qi"}, Case{1e21f, "", "1Sex"},
                    Case{1e24f, "", "1Sep"}, Case{1e27f, "", "1Oct"}, Case{1e30f, "", "1Non"},
                    Case{5e32f, "", "500Non"}, Case{1e33f, "", std::nullopt}, Case{3e38f, "", std::nullopt},
                    Case{-5.0f, "", "-5"}, Case{-999.6f, "", "-1000"}, Case{-1000.0f, "", "-1000"},
                    Case{-1500.0f, "", "-1500"}, Case{-1234.567f, "", "-1234.57"}, Case{-2e6f, "", "-2000000"},
                    Case{1500.0f, "+", "+1.5K"}, Case{12.0f, "+", "+12"}, Case{-1500.0f, "x", "x-1500"}));

TEST(BigNumberConverter, GivesNothingForValuesThatAreNotFinite) {
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(std::numeric_limits<float>::infinity(), ""), std::nullopt);
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(-std::numeric_limits<float>::infinity(), ""), std::nullopt);
    EXPECT_EQ(BigNumberConverter::ConvertBigNumber(std::nanf(""), ""), std::nullopt);
}

TEST(BigNumberConverter, EverySuffixIsTheNameOfItsPower) {
    using P = BigNumberConverter::BigNumberPrefix;
    const std::pair<P, std::string_view> names[] = {
        {P::N, "N"},    {P::K, "K"},     {P::M, "M"},     {P::B, "B"},     {P::T, "T"},     {P::Qa, "Qa"},
        {P::Qi, "Qi"},  {P::Sex, "Sex"}, {P::Sep, "Sep"}, {P::Oct, "Oct"}, {P::Non, "Non"},
    };
    // The enum value is the exponent of ten itself and rises by 3 per suffix: N is 0, K is 3, Non
    // is 30.
    int power = 0;
    for (const auto& [value, name] : names) {
        EXPECT_EQ(static_cast<int>(value), power);
        EXPECT_EQ(BigNumberConverter::ToString(value), name);
        power += 3;
    }
}

} // namespace
} // namespace sk
