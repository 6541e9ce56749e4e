/*
 * Checks the descent between the floors of a level: the camera rig cuts to the first height on a
 * load, then glides to the next when CheckCameraOffset finds play active and no spool in view.
 * DescentScene builds a small scene by hand and records the moves announced by CameraMoveEvent and
 * the lock changes read from the log. A test calls Load first, which raises LevelLoaded and starts
 * play, then asks for a descent and steps the scene with Run. Play is locked during a glide and
 * unlocked at its end, and followers shift by the same distance as the rig.
 */
#include "puzzle/CameraMover.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameEvents.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "input_camera/CameraController.h"
#include "input_camera/VirtualCamera.h"
#include "levels/LevelData.h"
#include "levels/SpawnLevelController.h"
#include "platform/Log.h"
#include "platform/TestServices.h"
#include "puzzle/DownWardsMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "scene/AuthoredData.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

// The descent's part of a game scene, wired the way the builder wires it: a camera rig at
// height 20 carrying the mover and the game camera (looking down -z from the rig's height),
// the gameplay controller (the lock), the level list with one record, the roller manager
// (whose stands' visibility the mover asks) and one follower at height 5. The gameplay
// controller's lock changes are read from its log line, in order.
class DescentScene {
public:
    DescentScene()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization),
          levelSave(services->preferences),
          context(GameContext{services->Services(), data, prefs, levelSave}),
          _previousLevel(platform::Log::MinLevel()) {
        // The sink captures this and matches the whole line exactly, so a change to the logged
        // text would leave activeCalls empty.
        _previousSink = platform::Log::SetSink([this](platform::LogLevel, std::string_view line) {
            if (line == "is active here True") activeCalls.push_back(true);
            if (line == "is active here False") activeCalls.push_back(false);
        });
        // Lets Debug lines reach the sink; a higher threshold could drop the lock line before it
        // is seen.
        platform::Log::SetMinLevel(platform::LogLevel::Debug);
        // The level list points at this vector, so the one record must exist before a load reads
        // it. References handed out by Level() would dangle if the vector grew later.
        levels.resize(1);
        scene.BuildBatch([&] {
            gameplay = &scene.CreateObject("GameplayController").AddComponent<GameplayController>(context);
            auto& list = scene.CreateObject("SpawnLevelController").AddComponent<SpawnLevelController>(context);
            list.levels = &levels;

            rig = &scene.CreateObject("CameraRig");
            // The rig's z of -20 plus the eye's local 20 puts the game camera at z 0, at the rig's
            // own height.
            rig->transform().SetPosition({0.0f, 20.0f, -20.0f});
            engine::GameObject& eye = scene.CreateObject("GameCamera", &rig->transform());
            eye.transform().SetLocalPosition({0.0f, 0.0f, 20.0f});
            auto& cameras = rig->AddComponent<CameraController>();
            cameras.gameCamera = &eye.AddComponent<VirtualCamera>();
            CameraMover::Settings settings;
            // Glide time is distance over this speed, so 12 units take 12 / 5 = 2.4 s; the linear
            // curve makes half the time equal half the distance.
            settings.moveDownSpeed = 5.0f;
            settings.moveDownAC = engine::AnimationCurve::Linear();
            mover = &rig->AddComponent<CameraMover>(settings);
            mover->gameplayController = gameplay;
            mover->spawnLevelController = &list;

            manager = &scene.CreateObject("RollerManager").AddComponent<RollerManager>();
            manager->cameraController = &cameras;
            manager->gameplayController = gameplay;
            manager->spawnLevelController = &list;

            follower = &scene.CreateObject("Panel");
            follower->transform().SetPosition({1.0f, 5.0f, 0.0f});
            follower->AddComponent<DownWardsMover>();
        });
        moveEvents = scene.events().Subscribe<events::CameraMoveEvent>(
            [this](const events::CameraMoveEvent& e) { moves.push_back({e.difference, e.moveTime}); });
    }

    ~DescentScene() {
        // The scene is emptied while the sink and the members it writes to still exist. The old
        // sink must be back before this object is gone, as the lambda points into it.
        scene.Clear();
        platform::Log::SetSink(_previousSink);
        platform::Log::SetMinLevel(_previousLevel);
    }

    LevelData& Level() { return levels[0]; }

    // Sets the record's camera entries, raises LevelLoaded and starts play.
    void Load(std::initializer_list<float> heights, bool floors = true) {
        Level().hasMultiplerFloors = floors;
        Level().cameraMoveDataList.clear();
        for (float h : heights) Level().cameraMoveDataList.push_back({h});
        // The camera cut happens inside this call, so the rig already stands at the first height
        // when Load returns.
        scene.events().Raise(events::LevelLoaded{});
        gameplay->SetIsActive(true);
        // Drops lock lines logged during the load, so that a test sees only what follows. The
        // moves list is not cleared and keeps counting across loads.
        activeCalls.clear();
    }

    // A stand with a spool body at `position` (its spool seen from the game camera unless
    // out of its view); joins the roller manager's list on the next frame.
    void AddStand(const glm::vec3& position) {
        scene.BuildBatch([&] {
            engine::GameObject& stand = scene.CreateObject("Stand");
            stand.transform().SetPosition(position);
            stand.AddComponent<RollerHolder>();
            engine::GameObject& spool = scene.CreateObject("Spool", &stand.transform());
            spool.AddComponent<engine::BoxCollider>();
            auto& roller = spool.AddComponent<Roller>();
            roller.SetEnableToPick(true);
            roller._spoolMeshRenderer = &spool.AddComponent<engine::MeshRenderer>();
            roller._spoolMeshRenderer->SetMesh(std::make_shared<engine::Mesh>(engine::MeshBuilder::Box(glm::vec3(1.0f))));
        });
        // A step of zero seconds runs the frame that registers the stand without moving time on.
        scene.Step(0.0f);
    }

    void Run(float seconds) {
        // Steps are 0.05 s, and the small margin stops rounding in the running sum from adding one
        // more, so Run(1.2f) takes 24 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) scene.Step(0.05f);
    }

    float RigY() const { return rig->transform().Position().y; }
    float FollowerY() const { return follower->transform().Position().y; }

    struct Move {
        float distance;
        float time;
    };

    // Members are built in this order and destroyed in reverse: prefs and levelSave are made from
    // services, context from all of these, and the scene that uses the context goes before them.
    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    LevelSaveData levelSave;
    AuthoredData data;
    GameContext context;
    std::vector<LevelData> levels;
    engine::Scene scene;
    engine::GameObject* rig = nullptr;
    engine::GameObject* follower = nullptr;
    CameraMover* mover = nullptr;
    GameplayController* gameplay = nullptr;
    RollerManager* manager = nullptr;
    std::vector<bool> activeCalls;
    std::vector<Move> moves;
    engine::Connection moveEvents;

private:
    platform::Log::Sink _previousSink;
    platform::LogLevel _previousLevel;
};

// Well inside the game camera's view once it is at height 0, and far below it.
constexpr glm::vec3 InView{0.0f, 0.0f, -10.0f};
constexpr glm::vec3 BelowView{0.0f, -40.0f, -10.0f};

TEST(CameraDescent, LevelLoadCutsToTheFirstHeightAndShiftsFollowers) {
    DescentScene s;
    // A stale index beyond the two entries shows that the load resets it to 0.
    s.Level().currentCameraMoveDataIndex = 3;
    s.Load({0.0f, -15.0f});
    EXPECT_FLOAT_EQ(s.RigY(), 0.0f);
    EXPECT_FLOAT_EQ(s.rig->transform().Position().z, -20.0f);
    EXPECT_FLOAT_EQ(s.mover->currentHeight, 0.0f);
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 0);
    // The rig drops from 20 to 0, and the follower at 5 drops by the same 20 to -15.
    EXPECT_FLOAT_EQ(s.FollowerY(), 5.0f - 20.0f);
    EXPECT_FALSE(s.scene.tweens().IsTweening(&s.rig->transform()));
}

TEST(CameraDescent, NoDescentWhileASpoolIsVisibleOrPlayIsLockedOrTheLevelIsOneFloor) {
    struct Case {
        const char* name;
        bool floors;
        bool standInView;
        bool playActive;
    };
    // Each row has exactly one condition that blocks the descent, so a failure names the check
    // that broke.
    for (const Case c : {Case{"one floor", false, false, true}, Case{"a spool in view", true, true, true},
                         Case{"play locked", true, false, false}}) {
        SCOPED_TRACE(c.name);
        DescentScene s;
        s.Load({0.0f, -15.0f}, c.floors);
        if (c.standInView) {
            s.AddStand(InView);
            ASSERT_TRUE(s.manager->CanSeeAnyRollerHolder());
        }
        s.gameplay->SetIsActive(c.playActive);
        for (int i = 0; i < 3; ++i) s.mover->CheckCameraOffset();
        s.Run(4.0f);
        EXPECT_FLOAT_EQ(s.RigY(), 0.0f);
        EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 0);
        EXPECT_TRUE(s.moves.empty());
        // This holds only if the direct SetIsActive call above does not write the watched line.
        EXPECT_TRUE(s.activeCalls.empty());
    }
}

TEST(CameraDescent, AGlideTakesDistanceOverSpeedAndFollowersKeepPace) {
    DescentScene s;
    s.Load({0.0f, -12.0f});
    s.AddStand(BelowView);  // a stand remains, out of view
    ASSERT_EQ(s.manager->rollerHolderList.size(), 1u);
    const float followerStart = s.FollowerY();
    s.mover->CheckCameraOffset();
    ASSERT_EQ(s.moves.size(), 1u);
    EXPECT_FLOAT_EQ(s.moves[0].distance, 12.0f);
    EXPECT_FLOAT_EQ(s.moves[0].time, 2.4f);
    EXPECT_FLOAT_EQ(s.mover->currentHeight, -12.0f);
    EXPECT_EQ(s.activeCalls, std::vector<bool>{false});
    EXPECT_FALSE(s.gameplay->IsActive());

    s.Run(1.2f);
    EXPECT_NEAR(s.RigY(), -6.0f, 0.05f);
    // The rig started at 0, so -RigY is the distance it has gone; the follower must have gone just
    // as far in mid-glide, not only at the end.
    EXPECT_NEAR(followerStart - s.FollowerY(), -s.RigY(), 1e-4f);
    EXPECT_EQ(s.activeCalls.size(), 1u);  // still locked while gliding
    s.mover->CheckCameraOffset();         // ignored: play is locked
    EXPECT_EQ(s.moves.size(), 1u);

    // 1.2 + 1.25 = 2.45 s, just past the 2.4 s glide.
    s.Run(1.25f);
    EXPECT_FLOAT_EQ(s.RigY(), -12.0f);
    EXPECT_FLOAT_EQ(s.FollowerY(), followerStart - 12.0f);
    EXPECT_EQ(s.activeCalls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(s.gameplay->IsActive());
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 1);
}

TEST(CameraDescent, AnEntryEqualToTheCurrentHeightOnlyUnlocksPlay) {
    DescentScene s;
    s.Load({0.0f, -10.0f, -10.0f});
    s.mover->CheckCameraOffset();
    s.Run(2.5f);
    ASSERT_FLOAT_EQ(s.RigY(), -10.0f);
    s.activeCalls.clear();

    // The index moves on to 2 but the distance is 0, so no event is raised and no tween starts;
    // the unlock still has to come.
    s.mover->CheckCameraOffset();
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 2);
    EXPECT_EQ(s.activeCalls, std::vector<bool>{true});
    EXPECT_EQ(s.moves.size(), 1u);
    EXPECT_FALSE(s.scene.tweens().IsTweening(&s.rig->transform()));
}

TEST(CameraDescent, ADescentPastTheLastEntryStaysAndUnlocksPlay) {
    DescentScene s;
    s.Load({0.0f, -15.0f});
    s.mover->CheckCameraOffset();
    s.Run(3.1f);
    ASSERT_FLOAT_EQ(s.RigY(), -15.0f);
    s.activeCalls.clear();

    for (int i = 0; i < 2; ++i) s.mover->CheckCameraOffset();
    s.Run(1.0f);
    EXPECT_FLOAT_EQ(s.RigY(), -15.0f);
    EXPECT_FLOAT_EQ(s.mover->currentHeight, -15.0f);
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 1);
    // Each of the two calls unlocks play once, although nothing moves and the index stays at the
    // last entry, 1.
    EXPECT_EQ(s.activeCalls, (std::vector<bool>{true, true}));
    EXPECT_EQ(s.moves.size(), 1u);

    // A level with a single entry never reads past it either.
    s.Load({4.0f});
    s.mover->CheckCameraOffset();
    EXPECT_FLOAT_EQ(s.RigY(), 4.0f);
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 0);
    EXPECT_EQ(s.activeCalls, std::vector<bool>{true});
}

TEST(CameraDescent, EachLoadRestartsFromTheFirstEntry) {
    DescentScene s;
    s.Load({0.0f, -15.0f, -30.0f});
    s.mover->CheckCameraOffset();
    s.Run(3.1f);
    s.mover->CheckCameraOffset();
    s.Run(3.1f);
    ASSERT_FLOAT_EQ(s.RigY(), -30.0f);
    const float followerBefore = s.FollowerY();

    s.Load({0.0f, -15.0f, -30.0f});
    EXPECT_FLOAT_EQ(s.RigY(), 0.0f);
    EXPECT_EQ(s.Level().currentCameraMoveDataIndex, 0);
    // The cut goes up from -30 to 0, so the follower rises by 30.
    EXPECT_FLOAT_EQ(s.FollowerY(), followerBefore + 30.0f);
}

TEST(CameraDescent, ALoadDuringAGlideEndsItWhereTheLevelStarts) {
    DescentScene s;
    // Follower 5 - 20 = -15 after the first load, camera at 0.
    s.Load({0.0f, -15.0f});
    s.mover->CheckCameraOffset();  // 3 s glide to -15
    s.Run(1.0f);
    ASSERT_TRUE(s.mover->IsGliding());
    // After 1 s at speed 5 the rig is near -5 and the follower near -20, so the cut back to 0
    // lifts both by about 5.
    const float cameraMidway = s.RigY();
    const float followerMidway = s.FollowerY();

    s.Load({0.0f, -15.0f});
    s.Run(3.0f);
    EXPECT_FALSE(s.mover->IsGliding());
    EXPECT_FLOAT_EQ(s.RigY(), 0.0f);
    // The follower kept its offset to the camera: shifted at once by the camera's cut, not
    // carried on down by the old glide.
    EXPECT_FLOAT_EQ(s.FollowerY(), followerMidway - cameraMidway);
    EXPECT_FLOAT_EQ(s.FollowerY(), -15.0f);
    // The old glide's end would unlock play in the menu.
    EXPECT_TRUE(s.activeCalls.empty());
}

} // namespace
} // namespace sk
