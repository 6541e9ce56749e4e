#pragma once

#include "engine/core/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
class Transform;
}

namespace sk {

// Lens of a virtual camera.
struct CameraLens {
    float fieldOfView = 45.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 150.0f;

    bool operator==(const CameraLens&) const = default;
};

// A Perlin-style shake of a virtual camera: amplitude (world units and degrees per unit of
// gain) times amplitudeGain, at frequency times frequencyGain cycles per second.
struct CameraNoise {
    float amplitude = 0.0f;
    float frequency = 1.0f;
    float amplitudeGain = 0.0f;
    float frequencyGain = 1.0f;
};

// A pose and lens the camera brain can show. The brain shows the active one of highest
// priority; the pose is this object's transform, turned to look at lookAt when set.
class VirtualCamera : public engine::Component {
public:
    int priority = 10;
    CameraLens lens;
    CameraNoise noise;
    // Targets: the camera keeps its offset to follow and looks at lookAt (either may be null).
    engine::Transform* follow = nullptr;
    engine::Transform* lookAt = nullptr;

    // The pose the camera has now (without noise).
    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The noise offset at game time t (position in world units, rotation in degrees).
    glm::vec3 NoisePositionOffset(double t) const;
    glm::vec3 NoiseRotationOffset(double t) const;

    void Start() override;
    void LateUpdate() override;

private:
    glm::vec3 _followOffset{0.0f};
    bool _hasFollowOffset = false;
};

} // namespace sk
