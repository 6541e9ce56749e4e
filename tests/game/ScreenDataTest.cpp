/*
 * Breaks the shipped screen data one banner value at a time and checks that the parse error names
 * the file and the offending field.
 */
#include "screens/ScreenData.h"

#include "support/DataEdit.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

using testing::Edited;
using testing::FileText;

TEST(ScreenData, ABadOrMissingBannerPopValueNamesItsField) {
    const std::string shipped = FileText("data/config/screens.json");
    // The unedited text must parse first; otherwise the failures below might not come from the
    // edits.
    ASSERT_TRUE(ScreenData::Parse(shipped, "screens.json").Ok());
    struct Case {
        const char* from;
        const char* to;
        const char* field;
    };
    // Covers a missing value, a wrong type and a peak time out of range: 0.5 lies past the pop
    // length of 0.4, and 0 is refused as well.
    const Case cases[] = {
        {R"("bannerPeakScale": 1.2, )", "", "accuracy.bannerPeakScale"},
        {R"("bannerPopLength": 0.4)", R"("bannerPopLength": "long")", "accuracy.bannerPopLength"},
        {R"("bannerPeakTime": 0.25)", R"("bannerPeakTime": 0.5)", "accuracy.bannerPeakTime"},
        {R"("bannerPeakTime": 0.25)", R"("bannerPeakTime": 0)", "accuracy.bannerPeakTime"},
    };
    for (const Case& c : cases) {
        const DataResult<ScreenData> result = ScreenData::Parse(Edited(shipped, c.from, c.to), "screens.json");
        ASSERT_FALSE(result.Ok()) << c.to;
        EXPECT_EQ(result.Error().file, "screens.json");
        EXPECT_EQ(result.Error().field, c.field) << result.Error().ToString();
    }
}

} // namespace
} // namespace sk
