#include "PuzzleFixture.h"

#include <gtest/gtest.h>

namespace sk::testing {
namespace {

using C = ColorTypes;

// Long enough for any single spool of these levels to fly and knit.
constexpr double KnitTime = 4.0;

TEST(PuzzleScenario, SmokeOneSpoolKnitsAndWins) {
    PuzzleFixture f;
    f.Play(Level({Stand(C::Red, C::Blue, {0, 0, 0})}, C::Red));
    ASSERT_EQ(f.Stands().size(), 1u);
    EXPECT_TRUE(f.Gameplay().IsActive());
    f.Tap(f.StandAt(0));
    EXPECT_EQ(f.Manager().GetPickedRollerHolderListCount(), 1);
    EXPECT_EQ(f.Manager().lastColorType, C::Blue);
    f.Run(KnitTime);
    EXPECT_EQ(f.KnittedStitches().size(), 26u);
    EXPECT_TRUE(f.Stands().empty());
    EXPECT_TRUE(f.LevelEnd().levelHasEnded);
}

}  // namespace
}  // namespace sk::testing
