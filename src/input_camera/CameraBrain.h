#pragma once

#include "engine/core/Component.h"
#include "input_camera/VirtualCamera.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace sk::engine {
class Camera;
}

namespace sk {

// What the real camera shows: a pose and a lens.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    CameraLens lens;
};

// Sits on the real camera's object: every frame (LateUpdate) it shows the active virtual
// camera of highest priority (the earlier one in cameras on a tie), with its noise. When
// that camera changes it blends from what was shown to the new camera over
// defaultBlendDuration seconds (eased in and out), or cuts when the duration is 0. The
// result is written to this object's transform, to State() and to the output camera's lens.
class CameraBrain : public engine::Component {
public:
    // The virtual cameras it chooses from; set by the scene builder.
    std::vector<VirtualCamera*> cameras;
    // Seconds of a blend; 0 cuts.
    float defaultBlendDuration = 1.0f;
    // The real camera on this object that draws the frame; its lens follows the shown state.
    engine::Camera* output = nullptr;

    // The camera shown now (the blend's target while blending), or null.
    VirtualCamera* LiveCamera() const { return _live; }
    bool IsBlending() const { return _blendTime < _blendDuration; }
    const CameraState& State() const { return _state; }

    // Picks the live camera and writes the shown state; runs every frame, and may be called
    // to apply a priority change at once.
    void UpdateState();

    void Start() override;
    void LateUpdate() override;

private:
    VirtualCamera* Highest() const;
    CameraState StateOf(const VirtualCamera& camera) const;

    VirtualCamera* _live = nullptr;
    CameraState _state;
    CameraState _blendFrom;
    float _blendTime = 0.0f;
    float _blendDuration = 0.0f;
    double _lastTime = -1.0;
};

} // namespace sk
