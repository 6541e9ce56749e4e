/*
 * Checks that colour types convert to and from names and integers, and that anything outside the
 * set is refused.
 */
#include "levels/ColorTypes.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(ColorTypes, NamesAndValuesMapBothWays) {
    // Indexed by enum value, so a new colour needs its name here at the same position, or the loop
    // reads past the array.
    const char* names[] = {"Blue", "Yellow", "Purple", "Red", "Pink", "Green", "Navy", "Mint", "White", "Indigo"};
    for (int value = 0; value < ColorTypesSize; ++value) {
        const auto colorType = static_cast<ColorTypes>(value);
        EXPECT_EQ(ToString(colorType), names[value]);
        EXPECT_EQ(ColorTypesFromString(names[value]), colorType);
        EXPECT_EQ(ColorTypesFromInt(value), colorType);
    }
}

TEST(ColorTypes, RejectsUnknownNamesAndValues) {
    EXPECT_EQ(ColorTypesFromInt(-1), std::nullopt);
    EXPECT_EQ(ColorTypesFromInt(ColorTypesSize), std::nullopt);
    EXPECT_EQ(ColorTypesFromString("blue"), std::nullopt);
    EXPECT_EQ(ColorTypesFromString(""), std::nullopt);
    EXPECT_EQ(ToString(static_cast<ColorTypes>(12)), "Unknown");
}

} // namespace
} // namespace sk
