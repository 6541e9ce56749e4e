/*
 * Checks the level number kept under the "Level" key of a preference store: it starts at one and
 * stops at both ends of its range. Each case gets a fresh in-memory store, so no number carries
 * over.
 */
#include "game_flow/LevelSaveData.h"

#include "platform/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace sk {
namespace {

TEST(LevelSaveData, FreshLevelIsOneAndStored) {
    platform::MemoryPreferenceStore store;
    LevelSaveData levels(store);
    EXPECT_EQ(levels.GetLevel(), 1);
    // The fallback of -1 tells a stored 1 from a missing key.
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    EXPECT_EQ(levels.IncreaseLevel(), 2);
    EXPECT_EQ(store.GetInt("Level", -1), 2);
}

TEST(LevelSaveData, DecreaseStopsAtOne) {
    const struct {
        int stored;
        int expected;
    } cases[] = {{5, 4}, {2, 1}, {1, 1}, {-3, 1}, {std::numeric_limits<int>::min(), 1}};
    // Numbers below one are raised to one. The smallest int is included because subtracting from
    // it would overflow.
    for (const auto& c : cases) {
        platform::MemoryPreferenceStore store;
        LevelSaveData levels(store);
        levels.SetLevel(c.stored);
        EXPECT_EQ(levels.DecreaseLevel(), c.expected) << c.stored;
        EXPECT_EQ(store.GetInt("Level", -1), c.expected) << c.stored;
    }
}

TEST(LevelSaveData, IncreaseStopsAtTheLargestStoredNumber) {
    platform::MemoryPreferenceStore store;
    LevelSaveData levels(store);
    const int max = std::numeric_limits<int>::max();
    levels.SetLevel(max - 1);
    EXPECT_EQ(levels.IncreaseLevel(), max);
    // Adding one to the largest int would overflow, so a second increase has to leave the number
    // as it is.
    EXPECT_EQ(levels.IncreaseLevel(), max);
    EXPECT_EQ(store.GetInt("Level", -1), max);
}

} // namespace
} // namespace sk
