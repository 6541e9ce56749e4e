/*
 * Checks ServicesConfig::Load against the shipped services.json and against damaged files written
 * to a temporary folder. Loading still returns a usable object when the input is bad: faulty parts
 * take defaults, the rest is kept, and the trouble is reported through the log.
 */
#include "platform/ServicesConfig.h"

#include "platform/WebUrl.h"

#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace sk::platform {
namespace {

TEST(ServicesConfigTest, ShippedSettingsAreUsable) {
    testing::LogCapture log;
    const ServicesConfig config =
        ServicesConfig::Load(testing::DataDir() / "config" / "services.json");
    EXPECT_TRUE(log.Problems().empty());
    EXPECT_TRUE(WebUrl::IsAllowed(config.storePageUrl)) << config.storePageUrl;
    EXPECT_TRUE(WebUrl::IsAllowed(config.privacyPolicyUrl)) << config.privacyPolicyUrl;
    EXPECT_GT(config.success.milliseconds, 0u);
    EXPECT_GE(config.analyticsLogMaxBytes, 4096u);
}

TEST(ServicesConfigTest, BadFieldsFallBackToDefaultsWithOneLine) {
    testing::TempDir dir;
    testing::WriteText(dir / "services.json", R"({"storePageUrl": 5, "privacyPolicyUrl": "https://p.example",
        "rumble": {"success": {"lowFrequency": 2, "highFrequency": 0, "milliseconds": 10},
                   "failure": {"lowFrequency": 0.5, "highFrequency": 0.5, "milliseconds": 100}}})");
    testing::LogCapture log;
    const ServicesConfig config = ServicesConfig::Load(dir / "services.json");
    ASSERT_EQ(log.Problems().size(), 1u);
    // Both bad fields share a single line, so the count above stays at one.
    EXPECT_NE(log.Problems()[0].find("storePageUrl, rumble.success"), std::string::npos) << log.Problems()[0];
    EXPECT_EQ(config.storePageUrl, "");
    EXPECT_EQ(config.privacyPolicyUrl, "https://p.example");
    // The strength 2 is out of range and rejects the whole pattern, so its valid 10 milliseconds
    // are dropped too.
    EXPECT_EQ(config.success.milliseconds, 0u);
    EXPECT_EQ(config.failure.milliseconds, 100u);

    // The first text is not valid JSON; the second parses but is not an object. Each gives
    // defaults and one problem line.
    for (const char* text : {"{", "[]"}) {
        testing::WriteText(dir / "services.json", text);
        testing::LogCapture broken;
        EXPECT_EQ(ServicesConfig::Load(dir / "services.json").privacyPolicyUrl, "");
        EXPECT_EQ(broken.Problems().size(), 1u);
    }
}

} // namespace
} // namespace sk::platform
