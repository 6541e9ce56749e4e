/*
 * Tests the typed access to saved player settings over an in-memory store, a clock that moves only
 * when told to, and an in-memory translation table. Most reads leave the store alone, but the
 * level, the coins and the dates write their default when nothing usable is stored. The tests
 * therefore look at the store itself as well as at the returned values, and the order of reads and
 * store checks matters.
 */
#include "game_flow/PlayerPrefKeys.h"

#include "platform/FakeClock.h"
#include "platform/MemoryLocalization.h"
#include "platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

using platform::LocalDateTime;

class Prefs : public ::testing::Test {
protected:
    platform::MemoryPreferenceStore store;
    platform::FakeClock clock{LocalDateTime{2025, 3, 10, 8, 30, 0}};
    platform::MemoryLocalization localization;
    // Built from the three members above, which must stay declared before it because members are
    // initialised in that order.
    PlayerPrefKeys prefs{store, clock, localization};
};

TEST_F(Prefs, FreshInstallDefaultsAndWhichReadsWriteThem) {
    EXPECT_TRUE(prefs.GetIsAudioEnabled());
    EXPECT_TRUE(prefs.GetIsVibrationEnabled());
    EXPECT_FALSE(prefs.GetDidClaimRewardMultiplier());
    EXPECT_EQ(prefs.GetBGMClipIndex(), 0);
    EXPECT_FALSE(prefs.GetMainMissionRewardClaimed());
    EXPECT_EQ(prefs.GetLoginRewardsDay(), 0);
    EXPECT_EQ(prefs.GetSelectedCountry(), 0);
    EXPECT_EQ(prefs.GetSelectedIcon(), 0);
    EXPECT_FLOAT_EQ(prefs.GetMissionCompletionPercent("daily1"), 0.0f);
    EXPECT_FALSE(prefs.GetMissionCompleted("daily1"));
    EXPECT_EQ(prefs.GetPlayerName(), "You");
    // Must come before the reads of level and coins below, as those store their defaults.
    EXPECT_TRUE(store.Values().empty()) << "reads of these keys write nothing";

    EXPECT_EQ(prefs.GetLevel(), 1);
    EXPECT_EQ(prefs.GetCoin(), 0);
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("Coin", -1), 0);
    EXPECT_EQ(prefs.IncreaseLevel(), 2);
    EXPECT_EQ(store.GetInt("Level", -1), 2);
}

TEST_F(Prefs, BooleansAreTrueOnlyForOne) {
    const struct {
        int stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // The values 2 and -1 show that the stored number is compared with 1 and not merely tested for
    // being non-zero.
    for (const auto& c : cases) {
        store.SetInt("IsAudioEnabled", c.stored);
        store.SetInt("DidClaimRewardMultiplier", c.stored);
        // A mission's key is its name with the suffix joined on, so "daily" is stored under
        // "dailyCompleted".
        store.SetInt("dailyCompleted", c.stored);
        EXPECT_EQ(prefs.GetIsAudioEnabled(), c.expected) << c.stored;
        EXPECT_EQ(prefs.GetDidClaimRewardMultiplier(), c.expected) << c.stored;
        EXPECT_EQ(prefs.GetMissionCompleted("daily"), c.expected) << c.stored;
    }
    prefs.SetIsAudioEnabled(true);
    prefs.SetMissionCompleted("daily", false);
    EXPECT_EQ(store.GetInt("IsAudioEnabled", -1), 1);
    EXPECT_EQ(store.GetInt("dailyCompleted", -1), 0);
}

TEST_F(Prefs, MissionKeysAppendTheSuffixWithoutSeparator) {
    prefs.SetMissionCompletionPercent("play3", 40.0f);
    prefs.SetMissionCompleted("play3", true);
    EXPECT_FLOAT_EQ(store.GetFloat("play3Completion", -1.0f), 40.0f);
    EXPECT_EQ(store.GetInt("play3Completed", -1), 1);
    EXPECT_FLOAT_EQ(prefs.GetMissionCompletionPercent("play3"), 40.0f);
}

TEST_F(Prefs, WheelDateDefaultsToThreeDaysAgoAndIsStoredOnce) {
    const LocalDateTime first = prefs.GetLastWheelRewardDate();
    // Three days before the clock's 10 March, at the same time of day.
    EXPECT_EQ(first, (LocalDateTime{2025, 3, 7, 8, 30, 0}));
    EXPECT_EQ(store.GetString("LastWheelRewardDate"), "2025-03-07T08:30:00");
    // An hour later, a freshly computed default would be 09:30. Getting 08:30 again proves that
    // the first read stored its answer.
    clock.AdvanceSeconds(3600);
    EXPECT_EQ(prefs.GetLastWheelRewardDate(), first);
}

TEST_F(Prefs, OtherDatesDefaultToNowAndSettersRoundTrip) {
    EXPECT_EQ(prefs.GetLastLoginRewardClaimDate(), clock.Now());
    EXPECT_EQ(prefs.GetLastDailyMissionsResetDate(), clock.Now());
    const LocalDateTime later{2026, 1, 2, 3, 4, 5};
    prefs.SetLastLoginRewardClaimDate(later);
    prefs.SetLastDailyMissionsResetDate(later);
    prefs.SetLastWheelRewardDate(later);
    EXPECT_EQ(prefs.GetLastLoginRewardClaimDate(), later);
    EXPECT_EQ(prefs.GetLastDailyMissionsResetDate(), later);
    EXPECT_EQ(prefs.GetLastWheelRewardDate(), later);
}

TEST_F(Prefs, UnreadableStoredDateIsTreatedAsMissing) {
    // Not in the year-first form used for stored dates. The read falls back to the default and
    // overwrites the bad text with it.
    store.SetString("LastLoginRewardClaimDate", "10/03/2025 08:30");
    // A number under a date key also counts as missing, and this key then gets its own default of
    // three days ago instead of now.
    store.SetInt("LastWheelRewardDate", 5);
    EXPECT_EQ(prefs.GetLastLoginRewardClaimDate(), clock.Now());
    EXPECT_EQ(store.GetString("LastLoginRewardClaimDate"), "2025-03-10T08:30:00");
    EXPECT_EQ(prefs.GetLastWheelRewardDate(), (LocalDateTime{2025, 3, 7, 8, 30, 0}));
}

TEST_F(Prefs, PlayerNameUsesTheLocalizedYouWithoutStoringIt) {
    localization.SetPhrase("de", "You", "Du");
    localization.SetLanguage("de");
    EXPECT_EQ(prefs.GetPlayerName(), "Du");
    // Storing the default would freeze it in the language of the first read; left out, it follows
    // the current language.
    EXPECT_FALSE(store.HasKey("PlayerName"));
    prefs.SetPlayerName("Ada");
    EXPECT_EQ(prefs.GetPlayerName(), "Ada");
}

TEST_F(Prefs, ResetGameDataDeletesEveryKeyOfEveryFeature) {
    prefs.SetLevel(9);
    // Written straight to the store under a key this class is not asked about here, to show that
    // the reset clears everything and not just its own keys.
    store.SetFloat("GoldCurrency", 50.0f);
    prefs.ResetGameData();
    EXPECT_TRUE(store.Values().empty());
    // Has to follow the check for an empty store, since reading the level writes its default
    // again.
    EXPECT_EQ(prefs.GetLevel(), 1);
}

} // namespace
} // namespace sk
