#include "puzzle/RollerManager.h"

#include "PuzzleFixture.h"
#include "LevelRecords.h"
#include "ShippedTuning.h"

#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game_flow/GameState.h"
#include "levels/solver/HeadlessLevel.h"
#include "puzzle/CameraMover.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk::testing {
namespace {

using C = ColorTypes;

// Long enough for a spool to fly and knit, and for a glide of one floor.
constexpr double KnitTime = 4.0;
constexpr double GlideTime = 3.0;

// Two free stands on the top floor and one on a floor 15 below, out of the top view but in
// plain line of sight (no deep shelf hides it): only the camera's view keeps it unseen.
LevelData TwoFloors() {
    LevelData level = Level({Stand(C::Red, C::Red, {-3, 0, 0}), Stand(C::Red, C::Red, {3, 0, 0}),
                             Stand(C::Red, C::Red, {0, -15, 0})},
                            C::Red);
    level.hasMultiplerFloors = true;
    level.cameraMoveDataList = {CameraMoveData{0.0f}, CameraMoveData{-15.0f}};
    level.levelWallDataList.push_back(LevelWallData{{0.0f, -16.5f, 0.0f}, {10.0f, 0.5f, 3.0f}});
    return level;
}

// The same play with and without a render pass after every frame.
class CameraDescentScenario : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam()) f.game.scene->SetRenderHook([this](engine::Scene& scene) { _renderer.Render(scene); });
        f.Play(TwoFloors());
    }

    float RigHeight() const { return f.game.objects.cameraRig->Position().y; }
    int CameraIndex() { return f.Manager().CurrentLevel()->currentCameraMoveDataIndex; }

    PuzzleFixture f;

private:
    engine::NullRenderDevice _device;
    engine::RenderSystem _renderer{_device};
};

TEST_P(CameraDescentScenario, StaysWhileTheFloorShowsASpoolAndDescendsOnceItIsCleared) {
    RollerHolder& lower = f.StandAt(2);
    EXPECT_TRUE(f.Manager().CanSeeAnyRollerHolder());
    EXPECT_TRUE(lower.GetRoller()->IsVisible()) << "the lower spool is in line of sight";

    f.Tap(f.StandAt(0));
    f.Run(KnitTime);
    ASSERT_EQ(f.Stands().size(), 2u);
    EXPECT_FLOAT_EQ(RigHeight(), 0.0f) << "a top-floor spool is still in view";
    EXPECT_EQ(CameraIndex(), 0);
    EXPECT_TRUE(f.Gameplay().IsActive());

    f.Tap(f.StandAt(0));
    f.game.driver->RunUntil([&] { return f.Stands().size() == 1; }, 600);
    EXPECT_FALSE(f.Manager().CanSeeAnyRollerHolder()) << "the lower floor is out of view";
    EXPECT_EQ(CameraIndex(), 1);
    EXPECT_FALSE(f.Gameplay().IsActive()) << "play waits for the glide";
    EXPECT_TRUE(f.game.objects.cameraMover->GetGlide().IsActive());

    f.Run(GlideTime);
    EXPECT_FLOAT_EQ(RigHeight(), -15.0f);
    EXPECT_TRUE(f.Gameplay().IsActive());
    EXPECT_TRUE(f.Manager().CanSeeAnyRollerHolder());

    // The lower spool is where the player sees it: a tap at its screen point takes it.
    f.Tap(lower);
    f.Run(KnitTime + 1.5);
    EXPECT_EQ(f.game.State(), GameState::FinishSuccess);
}

INSTANTIATE_TEST_SUITE_P(RenderPass, CameraDescentScenario, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Rendered" : "Headless"; });

} // namespace
} // namespace sk::testing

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

float RigHeight(HeadlessLevel& game) { return game.Objects().cameraMover->transform().Position().y; }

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
    ASSERT_NE(game.Objects().cameraMover, nullptr);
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
        EXPECT_FALSE(game.Objects().cameraMover->IsGliding());
        EXPECT_EQ(game.Level().currentCameraMoveDataIndex, 0);
        EXPECT_TRUE(game.LevelHasEnded());
        EXPECT_EQ(game.RunToFinish(), GameState::FinishFail);
        return;
    }

    // The stand has gone with nothing of the lower floor in view: the camera glides and the
    // level stays open meanwhile.
    EXPECT_TRUE(game.Objects().cameraMover->IsGliding());
    EXPECT_EQ(game.Level().currentCameraMoveDataIndex, 1);
    EXPECT_FALSE(game.LevelHasEnded());
    EXPECT_TRUE(manager.IsFailCheckWaiting());

    frames = 0;
    while (game.Objects().cameraMover->IsGliding() && !game.LevelHasEnded() && frames++ < 600) game.Step(1);
    EXPECT_FLOAT_EQ(RigHeight(game), -15.0f);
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
