/*
 * Computes the pose of a virtual camera, and separately a noise offset for a given time. Start
 * captures the gap to the follow target and LateUpdate reapplies it to the transform. Turning
 * towards lookAt is worked out on request in Rotation and is not written back.
 */
#include "input_camera/VirtualCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace sk {

namespace {

// Smooth value noise in -1..1 from a few incommensurate sines, per axis seed.
float Wave(double t, float seed) {
    const double x = t + seed * 17.31;
    // The weights 0.5, 0.3 and 0.2 add up to 1, which keeps the sum within -1..1.
    return static_cast<float>(0.5 * std::sin(x * 1.0) + 0.3 * std::sin(x * 2.31 + 1.7) + 0.2 * std::sin(x * 4.77 + 0.4));
}

} // namespace

void VirtualCamera::Start() {
    // Captured once, so follow must be set before Start for LateUpdate to move the camera.
    if (follow) {
        _followOffset = transform().Position() - follow->Position();
        _hasFollowOffset = true;
    }
}

void VirtualCamera::LateUpdate() {
    if (follow && _hasFollowOffset) transform().SetPosition(follow->Position() + _followOffset);
}

glm::vec3 VirtualCamera::Position() const { return transform().Position(); }

glm::quat VirtualCamera::Rotation() const {
    if (lookAt) {
        const glm::vec3 direction = lookAt->Position() - transform().Position();
        // Compares the squared distance: a target within 0.0001 units gives no usable direction to
        // normalize, so the transform's own rotation is used.
        if (glm::dot(direction, direction) > 1e-8f) {
            // Cameras look along their local -z axis.
            return glm::quatLookAt(glm::normalize(direction), glm::vec3(0, 1, 0));
        }
    }
    return transform().Rotation();
}

glm::vec3 VirtualCamera::NoisePositionOffset(double t) const {
    const float gain = noise.amplitude * noise.amplitudeGain;
    if (gain == 0.0f) return glm::vec3(0.0f);
    const double phase = t * noise.frequency * noise.frequencyGain * 6.283185307;
    return gain * glm::vec3(Wave(phase, 1.0f), Wave(phase, 2.0f), Wave(phase, 3.0f));
}

glm::vec3 VirtualCamera::NoiseRotationOffset(double t) const {
    const float gain = noise.amplitude * noise.amplitudeGain;
    if (gain == 0.0f) return glm::vec3(0.0f);
    const double phase = t * noise.frequency * noise.frequencyGain * 6.283185307;
    // Seeds 4 to 6 keep the rotation from repeating the position's waves, which use 1 to 3.
    return gain * glm::vec3(Wave(phase, 4.0f), Wave(phase, 5.0f), Wave(phase, 6.0f));
}

} // namespace sk
