#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <cstdint>

namespace sk::engine {
struct Aabb;
class Transform;
}

namespace sk {

class CameraBrain;
class VirtualCamera;
struct CameraNoise;

// Which of the two virtual cameras.
enum class CameraType : std::int32_t { StartCamera = 0, GameCamera = 1 };

// Chooses between the start camera (a freshly loaded level behind the menu) and the game
// camera (play) by priority, sets the blend time, and shakes the game camera.
class CameraController : public engine::Component {
public:
    // The two virtual cameras and the brain; set by the scene builder.
    VirtualCamera* startCamera = nullptr;
    VirtualCamera* gameCamera = nullptr;
    CameraBrain* brain = nullptr;
    float defaultBlendTime = 1.0f;
    CameraType activeCameraType = CameraType::StartCamera;
    int activeCameraPriority = 10;
    int deActiveCameraPriority = 9;
    // The game camera's noise channel; looked up in Awake.
    CameraNoise* gameCameraBasicMultiChannelPerlin = nullptr;

    // Lowers the active camera, raises cameraType's, and sets the brain's blend time
    // (blendTime -1 means defaultBlendTime; 0 cuts).
    void ActivateCamera(CameraType cameraType, float blendTime);
    // An immediate cut to the start camera (every level load).
    void ActivateStartCamera();
    // A blend of defaultBlendTime to the game camera (GameplayStarted listener).
    void ActivateGameCamera();
    VirtualCamera* GetCamera(CameraType cameraType) const;
    void DeActivateCamera(VirtualCamera* camera);
    // Both cameras follow and look at target.
    void SetCameraTargets(engine::Transform* target);
    // Unless a shake runs: noise gain = intensity for `time` game seconds, then 0.
    void ShakeGameCamera(float intensity, float time);
    bool IsShaking() const { return _isShaking; }
    // Whether any part of a world box lies in the game camera's view (its pose without noise,
    // its lens, the screen's aspect), whichever camera is live. A direct query: the same
    // answer with or without a render pass.
    bool IsInGameView(const engine::Aabb& box) const;

    // Lifecycle: Awake looks up the noise channel and connects GameplayStarted.
    void Awake() override;

private:
    bool _isShaking = false;
    engine::Tween _shake;
};

// The camera type's name ("StartCamera").
const char* ToString(CameraType cameraType);

} // namespace sk
