#include "PuzzleFixture.h"

#include "engine/core/Scene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "puzzle/CameraMover.h"

#include <gtest/gtest.h>

#include <memory>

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
    EXPECT_TRUE(CameraMover::Instance->GetGlide().IsActive());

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
