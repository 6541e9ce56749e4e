#include "puzzle/RollerManager.h"

#include "game_flow/GameState.h"
#include "levels/solver/HeadlessLevel.h"
#include "puzzle/CameraMover.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"

#include "LevelRecords.h"
#include "ShippedTuning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

constexpr auto Blue = ColorTypes::Blue;
constexpr auto Red = ColorTypes::Red;
constexpr auto Yellow = ColorTypes::Yellow;
constexpr auto Green = ColorTypes::Green;

using testing::ShippedTuning;
using testing::Stand;

// Two floors 15 units apart, the chest empty, the chain opening Blue. The upper floor's
// (Red, Blue) spool leaves Red; the lower floor is out of sight until the camera comes down.
LevelData TwoFloors(std::vector<RollerHolderData> upper, RollerHolderData lower) {
    LevelData level;
    level.rollerHolderDataList = std::move(upper);
    level.rollerHolderDataList.push_back(lower);
    level.rollerHolderCount = static_cast<int>(level.rollerHolderDataList.size());
    level.spawnNewRollerCount = 0;
    level.levelStartingColorType = Blue;
    level.hasMultiplerFloors = true;
    level.cameraMoveDataList = {CameraMoveData{0.0f}, CameraMoveData{-15.0f}};
    level.levelWallDataList = {LevelWallData{{0, -1.5f, -6}, {10, 0.5f, 16}}, LevelWallData{{0, -16.5f, 0}, {10, 0.5f, 3}}};
    return level;
}

float RigHeight() { return CameraMover::Instance->transform().Position().y; }

struct FloorChangeCase {
    std::string name;
    LevelData level;
    bool descends;       // the camera comes down after the first spool
    bool lostAfterFirst; // the fail rule ends the level after the first spool
};

class FailRuleAtAFloorChange : public ::testing::TestWithParam<FloorChangeCase> {};

TEST_P(FailRuleAtAFloorChange, TheLossWaitsForTheCameraToReachTheNextFloor) {
    const FloorChangeCase& c = GetParam();
    HeadlessLevel game(ShippedTuning(), c.level);
    ASSERT_TRUE(game.Start()) << game.Error();
    ASSERT_NE(CameraMover::Instance, nullptr);
    const int lower = game.StandCount() - 1;
    ASSERT_FALSE(game.Stand(lower)->GetRoller()->IsVisible());

    game.TapStand(0);
    int frames = 0;
    while (game.Stand(0) && frames++ < 600) game.Step(1);
    ASSERT_EQ(game.Stand(0), nullptr) << "the first spool was not knitted";
    RollerManager& manager = *game.Objects().rollerManager;
    EXPECT_EQ(manager.lastColorType, Red);

    if (!c.descends) {
        // A spool of this floor is still in view: no descent, the rule decides at once.
        EXPECT_FALSE(CameraMover::Instance->IsGliding());
        EXPECT_EQ(game.Level().currentCameraMoveDataIndex, 0);
        EXPECT_TRUE(game.LevelHasEnded());
        EXPECT_EQ(game.RunToFinish(), GameState::FinishFail);
        return;
    }

    // The stand has gone with nothing of the lower floor in view: the camera glides and the
    // level stays open meanwhile.
    EXPECT_TRUE(CameraMover::Instance->IsGliding());
    EXPECT_EQ(game.Level().currentCameraMoveDataIndex, 1);
    EXPECT_FALSE(game.LevelHasEnded());
    EXPECT_TRUE(manager.IsFailCheckWaiting());

    frames = 0;
    while (CameraMover::Instance->IsGliding() && !game.LevelHasEnded() && frames++ < 600) game.Step(1);
    EXPECT_FLOAT_EQ(RigHeight(), -15.0f);
    EXPECT_FALSE(manager.IsFailCheckWaiting());
    EXPECT_EQ(game.LevelHasEnded(), c.lostAfterFirst) << "the rule ran again when the camera stopped";

    if (c.lostAfterFirst) {
        EXPECT_EQ(game.RunToFinish(), GameState::FinishFail);
        return;
    }
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.State(), GameState::Gameplay);
    ASSERT_TRUE(game.Stand(lower)->GetRoller()->IsVisible());
    game.TapStand(lower);
    ASSERT_TRUE(game.Settle());
    EXPECT_EQ(game.Stand(lower), nullptr) << "the lower spool was not taken";
    EXPECT_EQ(game.RunToFinish(), GameState::FinishSuccess);
}

INSTANTIATE_TEST_SUITE_P(
    TallLevels, FailRuleAtAFloorChange,
    ::testing::Values(
        FloorChangeCase{"MatchBelowKeepsTheLevelGoing",
                        TwoFloors({Stand(Red, Blue, {0, 0, 0})}, Stand(Yellow, Red, {0, -15, 0})), true, false},
        FloorChangeCase{"NoMatchBelowLosesOnceTheCameraIsDown",
                        TwoFloors({Stand(Red, Blue, {0, 0, 0})}, Stand(Yellow, Green, {0, -15, 0})), true, true},
        // A mismatching spool still in view above: no descent is due, the loss is immediate
        // even though the floor below would match.
        FloorChangeCase{"VisibleMismatchAboveLosesAtOnce",
                        TwoFloors({Stand(Red, Blue, {-3, 0, 0}), Stand(Green, Green, {3, 0, 0})},
                                  Stand(Yellow, Red, {0, -15, 0})),
                        false, true}),
    [](const ::testing::TestParamInfo<FloorChangeCase>& info) { return info.param.name; });

} // namespace
} // namespace sk
