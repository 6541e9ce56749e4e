#pragma once

#include "util/DataError.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace sk {

// Pose (local to the camera rig) and lens of one virtual camera.
struct VirtualCameraConfig {
    glm::vec3 position{0.0f};
    float fieldOfView = 45.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 150.0f;
};

// Authored values of the game scene's objects (data/config/scene.json).
struct SceneConfig {
    // Collider of a stand, around its position.
    glm::vec3 standColliderSize{2.0f};
    // Collider of a wall before the record's scale.
    glm::vec3 wallColliderSize{1.0f};
    // Camera rig: blend time and priorities of the controller, the point both cameras look
    // at (local to the rig), the two cameras and the game camera's noise profile.
    float defaultBlendTime = 1.0f;
    int activeCameraPriority = 10;
    int deActiveCameraPriority = 9;
    glm::vec3 cameraLookAt{0.0f};
    VirtualCameraConfig startCamera;
    VirtualCameraConfig gameCamera;
    float gameCameraNoiseAmplitude = 0.0f;
    float gameCameraNoiseFrequency = 1.0f;
    // The key light on the rig: the way it shines (not normalised; never zero) and the
    // strength of its shadows (0 to 1).
    glm::vec3 keyLightDirection{0.35f, -0.85f, 0.45f};
    float keyLightShadowStrength = 0.35f;

    // Reads a scene file; every value must be present and of its type.
    static DataResult<SceneConfig> Load(const std::filesystem::path& path);
    // Same, from text that came from file.
    static DataResult<SceneConfig> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
