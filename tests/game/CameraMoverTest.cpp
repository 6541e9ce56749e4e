#include "puzzle/CameraMover.h"

#include "engine/core/Scene.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "puzzle/DownWardsMover.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace sk {
namespace {

// A camera rig at height 20 and one follower at height 5, a level record, and recorded
// answers of the gameplay controller and the roller manager.
class CameraDescentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rig = &scene.CreateObject("CameraRig");
        rig->transform().SetPosition({0.0f, 20.0f, -20.0f});
        CameraMover::Settings settings;
        settings.moveDownSpeed = 5.0f;
        settings.moveDownAC = engine::AnimationCurve::Linear();
        mover = &rig->AddComponent<CameraMover>(settings);
        mover->levelData = [this] { return &level; };
        mover->isActive = [this] { return active; };
        mover->isActiveState = [this](bool state) {
            active = state;
            activeCalls.push_back(state);
        };
        mover->canSeeAnyRollerHolder = [this] { return canSee; };
        follower = &scene.CreateObject("Panel");
        follower->transform().SetPosition({1.0f, 5.0f, 0.0f});
        follower->AddComponent<DownWardsMover>();
        moveEvents = scene.events().Subscribe<events::CameraMoveEvent>(
            [this](const events::CameraMoveEvent& e) { moves.push_back({e.difference, e.moveTime}); });
    }

    void TearDown() override
    {
        scene.Clear();
    }

    void Load(std::initializer_list<float> heights, bool floors = true)
    {
        level.hasMultiplerFloors = floors;
        level.cameraMoveDataList.clear();
        for (float h : heights) level.cameraMoveDataList.push_back({h});
        scene.events().Raise(events::LevelLoaded{});
        active = true;
        activeCalls.clear();
    }

    void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) scene.Step(0.05f);
    }

    float RigY() const { return rig->transform().Position().y; }
    float FollowerY() const { return follower->transform().Position().y; }

    struct Move {
        float distance;
        float time;
    };

    engine::Scene scene;
    engine::GameObject* rig = nullptr;
    engine::GameObject* follower = nullptr;
    CameraMover* mover = nullptr;
    LevelData level;
    bool active = true;
    bool canSee = false;
    std::vector<bool> activeCalls;
    std::vector<Move> moves;
    engine::Connection moveEvents;
};

TEST_F(CameraDescentTest, LevelLoadCutsToTheFirstHeightAndShiftsFollowers)
{
    level.currentCameraMoveDataIndex = 3;
    Load({0.0f, -15.0f});
    EXPECT_FLOAT_EQ(RigY(), 0.0f);
    EXPECT_FLOAT_EQ(rig->transform().Position().z, -20.0f);
    EXPECT_FLOAT_EQ(mover->currentHeight, 0.0f);
    EXPECT_EQ(level.currentCameraMoveDataIndex, 0);
    EXPECT_FLOAT_EQ(FollowerY(), 5.0f - 20.0f);
    EXPECT_FALSE(scene.tweens().IsTweening(&rig->transform()));
}

TEST_F(CameraDescentTest, NoDescentWhileASpoolIsVisibleOrPlayIsLockedOrTheLevelIsOneFloor)
{
    struct Case {
        bool floors;
        bool visible;
        bool playActive;
    };
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        Load({0.0f, -15.0f}, c.floors);
        canSee = c.visible;
        active = c.playActive;
        for (int i = 0; i < 3; ++i) mover->CheckCameraOffset();
        Run(4.0f);
        EXPECT_FLOAT_EQ(RigY(), 0.0f);
        EXPECT_EQ(level.currentCameraMoveDataIndex, 0);
        EXPECT_TRUE(moves.empty());
        EXPECT_TRUE(activeCalls.empty());
    }
}

TEST_F(CameraDescentTest, AGlideTakesDistanceOverSpeedAndFollowersKeepPace)
{
    Load({0.0f, -12.0f});
    const float followerStart = FollowerY();
    mover->CheckCameraOffset();
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_FLOAT_EQ(moves[0].distance, 12.0f);
    EXPECT_FLOAT_EQ(moves[0].time, 2.4f);
    EXPECT_FLOAT_EQ(mover->currentHeight, -12.0f);
    EXPECT_EQ(activeCalls, std::vector<bool>{false});

    Run(1.2f);
    EXPECT_NEAR(RigY(), -6.0f, 0.05f);
    EXPECT_NEAR(followerStart - FollowerY(), -RigY(), 1e-4f);
    EXPECT_EQ(activeCalls.size(), 1u);  // still locked while gliding
    mover->CheckCameraOffset();         // ignored: play is locked
    EXPECT_EQ(moves.size(), 1u);

    Run(1.25f);
    EXPECT_FLOAT_EQ(RigY(), -12.0f);
    EXPECT_FLOAT_EQ(FollowerY(), followerStart - 12.0f);
    EXPECT_EQ(activeCalls, (std::vector<bool>{false, true}));
    EXPECT_EQ(level.currentCameraMoveDataIndex, 1);
}

TEST_F(CameraDescentTest, AnEntryEqualToTheCurrentHeightOnlyUnlocksPlay)
{
    Load({0.0f, -10.0f, -10.0f});
    mover->CheckCameraOffset();
    Run(2.5f);
    ASSERT_FLOAT_EQ(RigY(), -10.0f);
    activeCalls.clear();

    mover->CheckCameraOffset();
    EXPECT_EQ(level.currentCameraMoveDataIndex, 2);
    EXPECT_EQ(activeCalls, std::vector<bool>{true});
    EXPECT_EQ(moves.size(), 1u);
    EXPECT_FALSE(scene.tweens().IsTweening(&rig->transform()));
}

TEST_F(CameraDescentTest, ADescentPastTheLastEntryStaysAndUnlocksPlay)
{
    Load({0.0f, -15.0f});
    mover->CheckCameraOffset();
    Run(3.1f);
    ASSERT_FLOAT_EQ(RigY(), -15.0f);
    activeCalls.clear();

    for (int i = 0; i < 2; ++i) mover->CheckCameraOffset();
    Run(1.0f);
    EXPECT_FLOAT_EQ(RigY(), -15.0f);
    EXPECT_FLOAT_EQ(mover->currentHeight, -15.0f);
    EXPECT_EQ(level.currentCameraMoveDataIndex, 1);
    EXPECT_EQ(activeCalls, (std::vector<bool>{true, true}));
    EXPECT_EQ(moves.size(), 1u);

    // A level with a single entry never reads past it either.
    Load({4.0f});
    mover->CheckCameraOffset();
    EXPECT_FLOAT_EQ(RigY(), 4.0f);
    EXPECT_EQ(level.currentCameraMoveDataIndex, 0);
    EXPECT_EQ(activeCalls, std::vector<bool>{true});
}

TEST_F(CameraDescentTest, EachLoadRestartsFromTheFirstEntry)
{
    Load({0.0f, -15.0f, -30.0f});
    mover->CheckCameraOffset();
    Run(3.1f);
    mover->CheckCameraOffset();
    Run(3.1f);
    ASSERT_FLOAT_EQ(RigY(), -30.0f);
    const float followerBefore = FollowerY();

    Load({0.0f, -15.0f, -30.0f});
    EXPECT_FLOAT_EQ(RigY(), 0.0f);
    EXPECT_EQ(level.currentCameraMoveDataIndex, 0);
    EXPECT_FLOAT_EQ(FollowerY(), followerBefore + 30.0f);
}

TEST_F(CameraDescentTest, ALoadDuringAGlideEndsItWhereTheLevelStarts)
{
    // Follower 5 - 20 = -15 after the first load, camera at 0.
    Load({0.0f, -15.0f});
    mover->CheckCameraOffset();  // 3 s glide to -15
    Run(1.0f);
    ASSERT_TRUE(mover->IsGliding());
    const float cameraMidway = RigY();
    const float followerMidway = FollowerY();

    Load({0.0f, -15.0f});
    Run(3.0f);
    EXPECT_FALSE(mover->IsGliding());
    EXPECT_FLOAT_EQ(RigY(), 0.0f);
    // The follower kept its offset to the camera: shifted at once by the camera's cut, not
    // carried on down by the old glide.
    EXPECT_FLOAT_EQ(FollowerY(), followerMidway - cameraMidway);
    EXPECT_FLOAT_EQ(FollowerY(), -15.0f);
    // The old glide's end would unlock play in the menu.
    EXPECT_TRUE(activeCalls.empty());
}

} // namespace
} // namespace sk
