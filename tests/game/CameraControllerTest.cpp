/*
 * Checks the camera rig that the game scene is built with: which of two virtual cameras is live,
 * how the view blends between them, the shake, and the game camera's view test. The active camera
 * gets priority 10 and the other 9, the brain follows the live one, and the real Camera shows the
 * brain's result. Entering gameplay blends to the game camera, while loading the next level cuts
 * back to the start camera.
 */
#include "input_camera/CameraController.h"

#include "engine/render/Aabb.h"
#include "engine/render/Camera.h"
#include "game_flow/GameEvents.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/VirtualCamera.h"
#include "puzzle/GameplayController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class CameraRig : public ::testing::Test {
protected:
    void SetUp() override {
        game.BuildToMenu();
        rig = game.objects.cameraController;
    }

    testing::GameFixture game;
    CameraController* rig = nullptr;
};

TEST_F(CameraRig, StartCameraTwiceKeepsPriorities) {
    rig->ActivateStartCamera();
    // The second call must not push the values further apart; the pair stays at 10 and 9.
    rig->ActivateStartCamera();
    EXPECT_EQ(rig->startCamera->priority, 10);
    EXPECT_EQ(rig->gameCamera->priority, 9);
    EXPECT_EQ(rig->activeCameraType, CameraType::StartCamera);
}

TEST_F(CameraRig, BlendTimeMinusOneMeansTheDefault) {
    const struct {
        float given;
        // Only -1 is replaced, by the default of 1 second. -2 passes through unchanged, so a
        // negative value as such does not count as missing.
        float expected;
    } cases[] = {{-1.0f, 1.0f}, {0.0f, 0.0f}, {2.5f, 2.5f}, {-2.0f, -2.0f}};
    for (const auto& c : cases) {
        rig->ActivateCamera(CameraType::GameCamera, c.given);
        EXPECT_FLOAT_EQ(rig->brain->defaultBlendDuration, c.expected) << c.given;
        EXPECT_EQ(rig->GetCamera(CameraType::GameCamera)->priority, 10);
        EXPECT_EQ(rig->GetCamera(CameraType::StartCamera)->priority, 9);
    }
}

TEST_F(CameraRig, GameStartBlendsToTheGameCameraAndTheNextLoadCutsBack) {
    game.StepFrames(2);
    EXPECT_EQ(rig->brain->LiveCamera(), rig->startCamera);
    const glm::vec3 startPos = rig->startCamera->Position();
    EXPECT_EQ(rig->brain->State().position, startPos);

    game.objects.gameManager->CheckConnectionAndStartGameplay();
    game.StepFrames(1);
    EXPECT_EQ(rig->brain->LiveCamera(), rig->gameCamera);
    EXPECT_TRUE(rig->brain->IsBlending());
    // The blend lasts the default 1 s, so 0.5 s lands inside it and the further 0.6 s goes past
    // its end.
    game.RunFor(0.5);
    const glm::vec3 midway = rig->brain->State().position;
    EXPECT_LT(midway.z, rig->gameCamera->Position().z);
    EXPECT_GT(midway.z, startPos.z);
    game.RunFor(0.6);
    EXPECT_FALSE(rig->brain->IsBlending());
    EXPECT_EQ(rig->brain->State().position, rig->gameCamera->Position());

    game.objects.gameplayController->NextLevel();
    game.StepFrames(1);
    EXPECT_EQ(rig->brain->LiveCamera(), rig->startCamera);
    EXPECT_FALSE(rig->brain->IsBlending()) << "a level load cuts";
    EXPECT_EQ(rig->brain->State().position, startPos);
}

TEST_F(CameraRig, ShakeRunsOnceForItsGameTime) {
    auto& noise = *rig->gameCameraBasicMultiChannelPerlin;
    EXPECT_EQ(&noise, &rig->gameCamera->noise);
    rig->ShakeGameCamera(2.0f, 0.5f);
    game.RunFor(0.3);
    rig->ShakeGameCamera(5.0f, 3.0f);  // ignored while the first runs
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 2.0f);
    EXPECT_NE(rig->gameCamera->NoisePositionOffset(1.3), glm::vec3(0.0f));
    // 0.3 + 0.25 = 0.55 s is past the first shake's 0.5 s but far short of the second's 3 s, so a
    // zero gain here proves that the second call neither restarted nor extended it.
    game.RunFor(0.25);
    EXPECT_FLOAT_EQ(noise.amplitudeGain, 0.0f);
    EXPECT_FALSE(rig->IsShaking());
    EXPECT_EQ(rig->gameCamera->NoisePositionOffset(1.3), glm::vec3(0.0f));
}

TEST_F(CameraRig, ShakeFollowsTheTimeScale) {
    game.scene->SetTimeScale(0.0f);
    rig->ShakeGameCamera(1.0f, 0.2f);
    // A full second of frames at time scale 0 uses up none of the shake's 0.2 s; it ends only once
    // scaled time runs again.
    game.RunFor(1.0);
    EXPECT_TRUE(rig->IsShaking());
    game.scene->SetTimeScale(1.0f);
    game.RunFor(0.25);
    EXPECT_FALSE(rig->IsShaking());
}

TEST_F(CameraRig, TargetsAreSharedByBothCameras) {
    engine::GameObject& target = game.scene->CreateObject("Target");
    rig->SetCameraTargets(&target.transform());
    EXPECT_EQ(rig->startCamera->follow, &target.transform());
    EXPECT_EQ(rig->gameCamera->lookAt, &target.transform());
    rig->DeActivateCamera(rig->startCamera);
    EXPECT_EQ(rig->startCamera->priority, 9);
}

TEST_F(CameraRig, TheRealCameraShowsTheLiveLens) {
    engine::Camera* camera = engine::Camera::Main(*game.scene);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->gameObject(), &rig->brain->gameObject());
    // With equal fields of view the checks below could not tell which lens is shown.
    ASSERT_NE(rig->startCamera->lens.fieldOfView, rig->gameCamera->lens.fieldOfView);
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(camera->fieldOfView, rig->startCamera->lens.fieldOfView);
    game.objects.gameManager->CheckConnectionAndStartGameplay();
    // 1.2 s outlasts the 1 s blend, so the lens is fully the game camera's and not a mix.
    game.RunFor(1.2);
    EXPECT_FLOAT_EQ(camera->fieldOfView, rig->gameCamera->lens.fieldOfView);
    EXPECT_FLOAT_EQ(camera->farClipPlane, rig->gameCamera->lens.farClipPlane);
}

// Builds a cube around center from two opposite corners; a half of 0.5 gives a side of 1.
engine::Aabb Box(glm::vec3 center, float half = 0.5f) {
    engine::Aabb box;
    box.Encapsulate(center - glm::vec3(half));
    box.Encapsulate(center + glm::vec3(half));
    return box;
}

TEST_F(CameraRig, GameViewIsTheGameCamerasFrustumWhicheverCameraIsLive) {
    // In the menu the start camera is live; the query still asks the game camera.
    ASSERT_EQ(rig->brain->LiveCamera(), rig->startCamera);
    const glm::vec3 eye = rig->gameCamera->Position();
    const struct {
        const char* what;
        glm::vec3 center;
        bool inView;
    } cases[] = {
        {"the stack", {0.0f, 0.0f, 0.0f}, true},
        {"a top corner stand", {-3.0f, 9.0f, 0.0f}, true},
        {"behind the camera", eye - glm::vec3(0.0f, 0.0f, 5.0f), false},
        {"far to the side", {40.0f, 0.0f, 0.0f}, false},
        {"a floor far below", {0.0f, -15.0f, 0.0f}, false},
        {"beyond the far plane", eye + glm::vec3(0.0f, 0.0f, rig->gameCamera->lens.farClipPlane + 10.0f), false},
    };
    for (const auto& c : cases) EXPECT_EQ(rig->IsInGameView(Box(c.center)), c.inView) << c.what;

    // The rig carries the game camera: one floor down, the lower floor is in view and the top is not.
    game.objects.cameraRig->SetPosition({0.0f, -15.0f, 0.0f});
    // The move to -15 carries the view down with the rig, so the floor that was out of view in the
    // table is visible now and the height of the top stands is not.
    EXPECT_TRUE(rig->IsInGameView(Box({0.0f, -15.0f, 0.0f})));
    EXPECT_FALSE(rig->IsInGameView(Box({0.0f, 9.0f, 0.0f})));
}

} // namespace
} // namespace sk
