/*
 * Turns a scene JSON document into a checked SceneConfig. Load and Parse differ only in where the
 * text comes from; both hand the parsed document to Read, which walks it through JsonRead nodes
 * and then checks the values. Each check first asks whether reading has already failed, so an
 * early error is the one returned and rules are not applied to half-read values. The caller gets
 * either a complete config or an error.
 */
#include "game_flow/SceneConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

void ReadCamera(const JsonRead& node, VirtualCameraConfig& camera) {
    node.ReadField("position", camera.position);
    node.ReadField("fieldOfView", camera.fieldOfView);
    node.ReadField("nearClipPlane", camera.nearClipPlane);
    node.ReadField("farClipPlane", camera.farClipPlane);
    // Both ends are excluded: a perspective projection uses the tangent of half the angle, which
    // is 0 at 0 degrees and unbounded at 180.
    if (!node.Failed() && !(camera.fieldOfView > 0.0f && camera.fieldOfView < 180.0f))
        node.Field("fieldOfView").Fail("must lie between 0 and 180 degrees");
    if (!node.Failed() && !(camera.nearClipPlane > 0.0f && camera.farClipPlane > camera.nearClipPlane))
        node.Field("farClipPlane").Fail("clip planes must satisfy 0 < near < far");
}

DataResult<SceneConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    SceneConfig config;
    root.Field("stand").ReadField("colliderSize", config.standColliderSize);
    root.Field("wall").ReadField("colliderSize", config.wallColliderSize);
    const JsonRead camera = root.Field("camera");
    camera.ReadField("defaultBlendTime", config.defaultBlendTime);
    camera.ReadField("activeCameraPriority", config.activeCameraPriority);
    camera.ReadField("deActiveCameraPriority", config.deActiveCameraPriority);
    camera.ReadField("lookAt", config.cameraLookAt);
    ReadCamera(camera.Field("startCamera"), config.startCamera);
    ReadCamera(camera.Field("gameCamera"), config.gameCamera);
    camera.Field("gameCameraNoise").ReadField("amplitude", config.gameCameraNoiseAmplitude);
    camera.Field("gameCameraNoise").ReadField("frequency", config.gameCameraNoiseFrequency);
    const JsonRead light = root.Field("keyLight");
    light.ReadField("direction", config.keyLightDirection);
    light.ReadField("shadowStrength", config.keyLightShadowStrength);
    // Only the exact zero vector is refused, since it gives no direction; (0, -0.1, 0) passes, as
    // the length need not be 1.
    if (!root.Failed() && config.keyLightDirection == glm::vec3(0.0f)) light.Field("direction").Fail("must not be zero");
    if (!root.Failed() && !(config.keyLightShadowStrength >= 0.0f && config.keyLightShadowStrength <= 1.0f))
        light.Field("shadowStrength").Fail("must be 0 to 1");
    if (!root.Failed() && config.defaultBlendTime < 0.0f) camera.Field("defaultBlendTime").Fail("must not be negative");
    // Equal values fail too. CameraBrain settles a tie in favour of the earlier camera in its
    // list, so with 9 and 9 the start camera would stay live after the game camera was raised; 10
    // and 9 pass.
    if (!root.Failed() && config.activeCameraPriority <= config.deActiveCameraPriority)
        camera.Field("activeCameraPriority").Fail("must be greater than deActiveCameraPriority");
    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<SceneConfig> SceneConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<SceneConfig> SceneConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
