/*
 * Tests the colour palette, which maps each colour type to a main and a shadow colour through two
 * separate tables. Some tests load the shipped palette and check that its colours can be told
 * apart. Others parse small JSON texts put together by the helpers below, to fix how keys pair
 * with values and which error is reported. The last one fills a palette by hand, without the
 * parser's completeness check.
 */
#include "puzzle/Palette.h"

#include "levels/ColorTypes.h"
#include "util/ColorDifference.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <set>
#include <string>
#include <tuple>

namespace sk {
namespace {

// Ten keys 0..9 with the value (k/10, 0, 0, 1), as JSON lists.
std::string Table(const std::string& keys, const std::string& values) {
    // Both lists are pasted in as raw JSON, so a test can pass lists of different lengths or with
    // wrong contents.
    return R"({"keyData": )" + keys + R"(, "valueData": )" + values + "}";
}
const std::string TenKeys = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9]";
const std::string TenValues = "[[0,0,0,1],[0.1,0,0,1],[0.2,0,0,1],[0.3,0,0,1],[0.4,0,0,1],"
                              "[0.5,0,0,1],[0.6,0,0,1],[0.7,0,0,1],[0.8,0,0,1],[0.9,0,0,1]]";

std::string PaletteText(const std::string& main, const std::string& shadow) {
    return R"({"colorDictionary": )" + main + R"(, "colorShadowDictionary": )" + shadow + "}";
}

TEST(Palette, ShippedPaletteHoldsDistinctMainColoursWithDarkerShadows) {
    auto palette = Palette::Load("data/config/palette.json");
    ASSERT_TRUE(palette.Ok()) << palette.Error().ToString();
    // Holds only red, green and blue, so two colours that differ just in alpha would count as a
    // repeat.
    std::set<std::tuple<float, float, float>> seen;
    for (int value = 0; value < ColorTypesSize; ++value) {
        const auto colorType = static_cast<ColorTypes>(value);
        const glm::vec4 main = palette.Value().GetColorByColorType(colorType);
        const glm::vec4 shadow = palette.Value().GetColorShadowByColorType(colorType);
        EXPECT_TRUE(seen.insert({main.r, main.g, main.b}).second) << ToString(colorType) << " repeats a colour";
        EXPECT_EQ(main.a, 1.0f);
        // Darkness is judged by the plain sum of the three channels, not by perceived brightness.
        EXPECT_LT(shadow.r + shadow.g + shadow.b, main.r + main.g + main.b) << ToString(colorType);
    }
}

// Every pair of the ten main colours differs plainly (the palette's notes state the smallest
// difference), so no two yarns are mistaken for each other.
TEST(Palette, EveryPairOfShippedMainColoursDiffersClearly) {
    constexpr float SmallestAllowedDifference = 20.0f;  // CIEDE2000
    auto palette = Palette::Load("data/config/palette.json");
    ASSERT_TRUE(palette.Ok()) << palette.Error().ToString();
    // Starts far above any difference two sRGB colours can reach, so the first pair replaces it.
    float smallest = 1000.0f;
    for (int a = 0; a < ColorTypesSize; ++a) {
        // Starting at a + 1 visits each pair once and never compares a colour with itself: ten
        // colours give 45 pairs.
        for (int b = a + 1; b < ColorTypesSize; ++b) {
            // CIEDE2000 is defined on Lab values, so the sRGB colours are converted first. The
            // cast to vec3 drops alpha.
            const glm::vec3 first = LabFromSrgb(glm::vec3(palette.Value().GetColorByColorType(static_cast<ColorTypes>(a))));
            const glm::vec3 second = LabFromSrgb(glm::vec3(palette.Value().GetColorByColorType(static_cast<ColorTypes>(b))));
            const float difference = Ciede2000(first, second);
            smallest = std::min(smallest, difference);
            EXPECT_GE(difference, SmallestAllowedDifference)
                << ToString(static_cast<ColorTypes>(a)) << " and " << ToString(static_cast<ColorTypes>(b));
        }
    }
    // Puts the smallest difference in the test report, so a palette change that comes close to the
    // limit can be seen while the test still passes.
    RecordProperty("smallestDifference", std::to_string(smallest));
}

TEST(Palette, LooksUpMainAndShadowTablesSeparately) {
    // The shadow keys run backwards over the same values, so the two tables give different
    // answers. Red is key 3: the main table has it at index 3 (0.3), the shadow table at index 6
    // (0.6).
    const std::string shadow = Table("[9, 8, 7, 6, 5, 4, 3, 2, 1, 0]", TenValues);
    auto palette = Palette::Parse(PaletteText(Table(TenKeys, TenValues), shadow), "p.json");
    ASSERT_TRUE(palette.Ok()) << palette.Error().ToString();
    EXPECT_EQ(palette.Value().GetColorByColorType(ColorTypes::Red), glm::vec4(0.3f, 0, 0, 1));
    EXPECT_EQ(palette.Value().GetColorShadowByColorType(ColorTypes::Red), glm::vec4(0.6f, 0, 0, 1));
    EXPECT_EQ(palette.Value().GetColorShadowByColorType(ColorTypes::Indigo), glm::vec4(0.0f, 0, 0, 1));
}

TEST(Palette, LaterDuplicateKeyWinsAndSurplusEntriesAreIgnored) {
    // Keys 0..9 then 3 again with a surplus key; values for the first eleven only.
    const std::string keys = "[0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 3, 4]";
    // Cuts off the closing bracket and appends an eleventh value, white. It pairs with the second
    // key 3, so Red turns white. The twelfth key, 4, has no value and is dropped, so Pink keeps
    // 0.4 from its first entry.
    const std::string values = TenValues.substr(0, TenValues.size() - 1) + ",[1,1,1,1]]";
    auto palette = Palette::Parse(PaletteText(Table(keys, values), Table(TenKeys, TenValues)), "p.json");
    ASSERT_TRUE(palette.Ok()) << palette.Error().ToString();
    EXPECT_EQ(palette.Value().GetColorByColorType(ColorTypes::Red), glm::vec4(1.0f));
    EXPECT_EQ(palette.Value().GetColorByColorType(ColorTypes::Pink), glm::vec4(0.4f, 0, 0, 1));
}

TEST(Palette, ReportsIncompleteOrMalformedTables) {
    const std::string nineKeys = "[0, 1, 2, 3, 4, 5, 6, 8, 9]";
    // Each text has a fault and the exact message expected for it. Faults in single entries are
    // reported before missing colours: keys 0, 1, 12 also lack 2 to 9, yet the message is about
    // 12. A missing colour is named by the lowest key without a value, so ten keys with one value
    // report Yellow (1).
    const std::pair<std::string, std::string> cases[] = {
        {PaletteText(Table(nineKeys, TenValues), Table(TenKeys, TenValues)),
         "p.json: colorDictionary.keyData: Mint (7) has no colour"},
        {PaletteText(Table(TenKeys, TenValues), Table(TenKeys, "[[0,0,0,1]]")),
         "p.json: colorShadowDictionary.keyData: Yellow (1) has no colour"},
        {PaletteText(Table("[0, 1, 12]", TenValues), Table(TenKeys, TenValues)),
         "p.json: colorDictionary.keyData[2]: 12 is not a colour (0 to 9)"},
        {PaletteText(Table(TenKeys, "[[0,0,0,1],[0,2,0,1]]"), Table(TenKeys, TenValues)),
         "p.json: colorDictionary.valueData[1]: colour components must lie from 0 to 1"},
        {PaletteText(Table(TenKeys, "[[0,0,1]]"), Table(TenKeys, TenValues)),
         "p.json: colorDictionary.valueData[0]: expected an array of 4 numbers, found an array"},
        {R"({"colorDictionary": {"keyData": []}})", "p.json: colorDictionary.valueData: missing field"},
    };
    for (const auto& [text, message] : cases) {
        auto palette = Palette::Parse(text, "p.json");
        ASSERT_FALSE(palette.Ok()) << message;
        EXPECT_EQ(palette.Error().ToString(), message);
    }
}

TEST(Palette, HandBuiltPaletteWithoutAColourGivesTransparentBlack) {
    Palette palette;
    // Filling the table directly skips the parser, which would refuse a table with colours
    // missing. Lookups must therefore cope with a gap themselves.
    palette.colorDictionary[ColorTypes::Blue] = glm::vec4(0.5f);
    EXPECT_EQ(palette.GetColorByColorType(ColorTypes::Blue), glm::vec4(0.5f));
    EXPECT_EQ(palette.GetColorByColorType(ColorTypes::Green), glm::vec4(0.0f));
    // A main colour does not stand in for a missing shadow.
    EXPECT_EQ(palette.GetColorShadowByColorType(ColorTypes::Blue), glm::vec4(0.0f));
}

} // namespace
} // namespace sk
