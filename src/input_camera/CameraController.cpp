/*
 * Switches cameras by changing priorities and leaves the actual change to CameraBrain, which
 * notices it on its next update. Activation also hands the brain its blend duration, and a shake
 * raises the noise gain until a delayed call resets it. The visibility query uses neither the
 * brain nor the shown state, only the game camera itself.
 */
#include "input_camera/CameraController.h"

#include "engine/core/Input.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Frustum.h"
#include "game_flow/DelayedCall.h"
#include "game_flow/GameEvents.h"
#include "input_camera/CameraBrain.h"
#include "input_camera/VirtualCamera.h"

namespace sk {

const char* ToString(CameraType cameraType) {
    return cameraType == CameraType::GameCamera ? "GameCamera" : "StartCamera";
}

void CameraController::Awake() {
    // Needs gameCamera to be set before Awake runs; otherwise the pointer stays null and
    // ShakeGameCamera does nothing.
    if (gameCamera) gameCameraBasicMultiChannelPerlin = &gameCamera->noise;
    Connect<events::GameplayStarted>([this](const events::GameplayStarted&) { ActivateGameCamera(); });
}

void CameraController::ActivateCamera(CameraType cameraType, float blendTime) {
    // Lowering comes before raising so that activating the already active camera leaves it at the
    // high priority: 10 goes to 9 and back to 10. The reverse order would leave it at 9.
    if (VirtualCamera* previous = GetCamera(activeCameraType)) previous->priority = deActiveCameraPriority;
    activeCameraType = cameraType;
    if (blendTime == -1.0f) blendTime = defaultBlendTime;
    // The brain reads this when its live camera changes, so a blend already running keeps its
    // length.
    if (brain) brain->defaultBlendDuration = blendTime;
    if (VirtualCamera* next = GetCamera(cameraType)) next->priority = activeCameraPriority;
}

void CameraController::ActivateStartCamera() { ActivateCamera(CameraType::StartCamera, 0.0f); }

void CameraController::ActivateGameCamera() { ActivateCamera(CameraType::GameCamera, -1.0f); }

VirtualCamera* CameraController::GetCamera(CameraType cameraType) const {
    return cameraType == CameraType::GameCamera ? gameCamera : startCamera;
}

void CameraController::DeActivateCamera(VirtualCamera* camera) {
    if (camera) camera->priority = deActiveCameraPriority;
}

void CameraController::SetCameraTargets(engine::Transform* target) {
    for (VirtualCamera* camera : {startCamera, gameCamera}) {
        if (!camera) continue;
        camera->follow = target;
        camera->lookAt = target;
    }
}

bool CameraController::IsInGameView(const engine::Aabb& box) const {
    if (!gameCamera) return false;
    const engine::Input& screen = input();
    const float width = static_cast<float>(screen.ScreenWidth());
    const float height = static_cast<float>(screen.ScreenHeight());
    // Falls back to a square view when the screen has no area, which avoids dividing by 0. The
    // sizes are floats because 1920 / 1080 in integers would give 1 instead of about 1.78.
    const float aspect = width > 0.0f && height > 0.0f ? width / height : 1.0f;
    const CameraLens& lens = gameCamera->lens;
    const glm::mat4 projection =
        engine::CameraMath::Perspective(lens.fieldOfView, aspect, lens.nearClipPlane, lens.farClipPlane);
    const glm::mat4 view = engine::CameraMath::ViewFromPose(gameCamera->Position(), gameCamera->Rotation());
    return engine::Frustum::FromMatrix(projection * view).IsVisible(box);
}

void CameraController::ShakeGameCamera(float intensity, float time) {
    // A second request during a shake is dropped, so it neither extends the shake nor changes its
    // strength.
    if (_isShaking || !gameCameraBasicMultiChannelPerlin) return;
    _isShaking = true;
    gameCameraBasicMultiChannelPerlin->amplitudeGain = intensity;
    _shake = StartDelayedCall(*this, time, [this] {
        gameCameraBasicMultiChannelPerlin->amplitudeGain = 0.0f;
        _isShaking = false;
        _shake = {};
    });
}

} // namespace sk
