#include "screens/ScreenData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace sk {
namespace {

std::string Shipped() {
    std::ifstream file("data/config/screens.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ScreenData, ABadOrMissingBannerPopValueNamesItsField) {
    const std::string shipped = Shipped();
    ASSERT_TRUE(ScreenData::Parse(shipped, "screens.json").Ok());
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    const Case cases[] = {
        {R"("bannerPeakScale": 1.2, )", "", "accuracy.bannerPeakScale"},
        {R"("bannerPopLength": 0.4)", R"("bannerPopLength": "long")", "accuracy.bannerPopLength"},
        {R"("bannerPeakTime": 0.25)", R"("bannerPeakTime": 0.5)", "accuracy.bannerPeakTime"},
        {R"("bannerPeakTime": 0.25)", R"("bannerPeakTime": 0)", "accuracy.bannerPeakTime"},
    };
    for (const Case& c : cases) {
        std::string text = shipped;
        const std::size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, std::string(c.from).size(), c.to);
        const DataResult<ScreenData> result = ScreenData::Parse(text, "screens.json");
        ASSERT_FALSE(result.Ok()) << c.to;
        EXPECT_EQ(result.Error().file, "screens.json");
        EXPECT_EQ(result.Error().field, c.field) << result.Error().ToString();
    }
}

} // namespace
} // namespace sk
