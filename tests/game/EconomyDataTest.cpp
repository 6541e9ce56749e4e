/*
 * Parses economy tables from JSON text held in the test and checks the values that come out, then
 * gives the same parser one broken table at a time and checks the error text. Four constants form
 * a valid set: currencies, reward multiplier, upgrades and bottom menu. Replace derives the faulty
 * variants from the first three, so an edit to one of those can reach into several cases. One
 * further test loads the data folder through EconomyData::Load.
 */
#include "economy/EconomyData.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

const std::string Currencies = R"({
  "currencies": [
    { "type": "Gold", "startValue": 5, "icon": "icons/coin", "flyingIconSize": [80, 80] },
    { "type": "Gem", "startValue": 0, "icon": "icons/gem", "flyingIconSize": [80, 80] },
    { "type": "LeaderboardPoint", "startValue": 0, "icon": "icons/trophy", "flyingIconSize": [80, 80] }
  ],
  "statusBar": { "spacing": 24 },
  "counter": { "moveData": { "spawnRange": 400, "spawnDuration": 0.5, "UIMoveDurtaion": 1.3, "scaleDuration": 1.5 },
               "scaleEase": [[0, 0], [1, 1]], "iconPoolSize": 20,
               "burst": { "iconInterval": 0.036, "growInterval": 0.023, "worldIconInterval": 0.01, "startScatter": 50,
                          "worldShrinkScale": 0.3 } }
})";
const std::string Multiplier = R"({ "rewardMultipliers": [2, 3, 5, 3, 2], "rotateAngle": [-50, 50],
  "timing": { "openDuration": 0.4, "claimButtonDuration": 0.3, "swingDuration": 2.25, "skipDelay": 2,
              "skipFadeDuration": 1, "countUpDuration": 0.5, "returnWait": 1 } })";
// keyData and valueData pair up by position: Health takes record A and Damage takes record B, the
// one with the + prefix. The records themselves carry no upgrade type.
const std::string Upgrades = R"({
  "cards": { "size": [270, 270], "spacing": [36, 36], "columns": 3, "iconSize": [170, 170], "focusColor": [1, 0.79, 0.25, 0.55] },
  "lottery": { "picks": 16, "pickDuration": 0.17, "blinks": 4, "blinkHalf": 0.12, "resultDelay": 0.5 },
  "resultPanel": { "exitDelay": 0.5, "openStartScale": 0.6, "openDuration": 0.35 },
  "upgradeInfos": {
  "keyData": ["Health", "Damage"],
  "valueData": [
    { "name": "A", "description": "a", "prefix": " ", "postfix": "%", "startValue": 10, "increaseRate": 5, "id": 0, "icon": "upgrades/yarn" },
    { "name": "B", "description": "b", "prefix": "+", "postfix": "%", "startValue": 1, "increaseRate": 1, "id": 1, "icon": "upgrades/spool" }
  ] } })";
const std::string BottomMenu = R"({ "preferredWidth": 300, "transitionDuration": 0.15, "iconLift": 100 })";

// Swaps the first match only and works on a copy, so the shared constant stays intact. A fragment
// that is not found fails the test at once; without that check, a stale fragment would hand valid
// JSON to a case that expects an error. EXPECT is used because gtest's ASSERT macros cannot return
// from a function that has a result.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Checks presence and minimum sizes instead of exact numbers, so retuning the values within those
// limits does not break it.
TEST(EconomyDataTest, ShippedDataLoads) {
    auto loaded = EconomyData::Load("data");
    // Ends the test on a failed load, since Value() is read next.
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const EconomyData& data = loaded.Value();
    for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint})
        EXPECT_TRUE(data.currencies.contains(type)) << ToString(type);
    EXPECT_GE(data.multiplier.rewardMultipliers.size(), 5u);
    EXPECT_FALSE(data.upgrades.upgradeInfos.empty());
}

TEST(EconomyDataTest, ReadsEveryTable) {
    auto loaded = EconomyData::Parse(Currencies, Multiplier, Upgrades, BottomMenu);
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const EconomyData& data = loaded.Value();
    EXPECT_FLOAT_EQ(data.currencies.at(CurrencyType::Gold).startValue, 5.0f);
    EXPECT_EQ(data.currencies.at(CurrencyType::Gem).icon, "icons/gem");
    EXPECT_FLOAT_EQ(data.counter.moveData.spawnRange, 400.0f);
    EXPECT_EQ(data.counter.iconPoolSize, 20);
    EXPECT_FLOAT_EQ(data.counter.scaleEase.Evaluate(0.5f), 0.5f);
    EXPECT_EQ(data.multiplier.rotateAngle, glm::vec2(-50.0f, 50.0f));
    // The JSON record has no type field, so a correct upgradeType shows that it was filled in from
    // the key at the same position, index 1 for Damage.
    const UpgradeInfo* damage = data.upgrades.Find(UpgradeItem::UpgradeType::Damage);
    ASSERT_NE(damage, nullptr);
    EXPECT_EQ(damage->upgradeType, UpgradeItem::UpgradeType::Damage);
    // The prefix is compared as a single character, which fits the refusal of "++" in the mistakes
    // test.
    EXPECT_EQ(damage->prefix, '+');
    EXPECT_EQ(data.upgrades.upgradeInfos.keyData.front(), UpgradeItem::UpgradeType::Health);
}

TEST(EconomyDataTest, AuthoringMistakesNameTheFileAndField) {
    struct Case {
        std::string currencies, multiplier, upgrades;
        std::string expected;
    };
    // Each case changes one table and leaves the others valid, so the error can have only that
    // cause. Turning Gem into Gold both repeats Gold and drops Gem, and the expected text shows
    // that the repeat is what gets reported. A swingDuration of 0 is already refused, while the
    // burst intervals are refused for being negative, here with -1.
    const Case cases[] = {
        {Replace(Currencies, R"({ "type": "Gem", "startValue": 0, "icon": "icons/gem", "flyingIconSize": [80, 80] },)", ""),
         Multiplier, Upgrades, "currencies.json: currencies: needs a record for Gem"},
        {Replace(Currencies, R"("type": "Gem")", R"("type": "Gold")"), Multiplier, Upgrades, "listed twice"},
        {Replace(Currencies, R"("type": "Gem")", R"("type": "Ruby")"), Multiplier, Upgrades, "unknown currency \"Ruby\""},
        {Currencies, Replace(Multiplier, "[2, 3, 5, 3, 2]", "[2, 3, 5, 3]"), Upgrades,
         "reward_multiplier.json: rewardMultipliers: needs five slots"},
        {Currencies, Replace(Multiplier, "[-50, 50]", "[-50]"), Upgrades,
         "reward_multiplier.json: rotateAngle: expected an array of 2 numbers, found an array"},
        {Currencies, Replace(Multiplier, R"("swingDuration": 2.25)", R"("swingDuration": 0)"), Upgrades,
         "reward_multiplier.json: timing.swingDuration: must be greater than 0"},
        {Replace(Currencies, R"("growInterval": 0.023)", R"("growInterval": -1)"), Multiplier, Upgrades,
         "currencies.json: counter.burst: intervals must not be negative"},
        {Currencies, Multiplier, Replace(Upgrades, R"("picks": 16)", R"("picks": 0)"),
         "upgrades.json: lottery.picks: 0 is not a pick count"},
        {Replace(Currencies, R"("icon": "icons/gem", "flyingIconSize": [80, 80])", R"("icon": "icons/gem", "flyingIconSize": [80, "80"])"),
         Multiplier, Upgrades, "currencies.json: currencies[1].flyingIconSize[1]: expected a number"},
        {Currencies, Multiplier, Replace(Upgrades, R"(["Health", "Damage"])", R"(["Health", "T1"])"),
         "upgrades.json: upgradeInfos.keyData: upgrades must be the first 2 types"},
        {Currencies, Multiplier, Replace(Upgrades, R"(["Health", "Damage"])", R"(["Health"])"),
         "needs one record per key"},
        {Currencies, Multiplier, Replace(Upgrades, R"("prefix": "+")", R"("prefix": "++")"), "expected one character"},
    };
    for (const Case& c : cases) {
        auto loaded = EconomyData::Parse(c.currencies, c.multiplier, c.upgrades, BottomMenu);
        ASSERT_FALSE(loaded.Ok()) << c.expected;
        // Looks for a part of the message, because some cases spell out file and field while
        // others give only the core wording.
        EXPECT_NE(loaded.Error().ToString().find(c.expected), std::string::npos) << loaded.Error().ToString();
    }
}

} // namespace
} // namespace sk
