/*
 * Checks that the scene configuration loads from the shipped file, that parsed values land in the
 * right fields, and that bad input is refused with an exact message. The failing inputs are made
 * by editing one piece of a valid text at a time, so each case breaks a single rule.
 */
#include "game_flow/SceneConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

// The bad-value cases search this text literally, so its spacing, line breaks and indentation must
// match their search strings.
const std::string kValid = R"({
  "stand": { "colliderSize": [2, 2, 2] },
  "wall": { "colliderSize": [1, 1, 1] },
  "keyLight": { "direction": [0.35, -0.85, 0.45], "shadowStrength": 0.35 },
  "camera": {
    "defaultBlendTime": 1.5, "activeCameraPriority": 10, "deActiveCameraPriority": 9, "lookAt": [0, 4.5, 0],
    "startCamera": { "position": [0, 9, -27], "fieldOfView": 45, "nearClipPlane": 0.3, "farClipPlane": 150 },
    "gameCamera": { "position": [0, 4.5, -20], "fieldOfView": 40, "nearClipPlane": 0.3, "farClipPlane": 150 },
    "gameCameraNoise": { "amplitude": 0.25, "frequency": 2 }
  }
})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // Changes the first match only. If the text is not found, find gives npos and replace throws
    // std::out_of_range, so a stale case cannot pass unnoticed.
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(SceneConfig, ShippedFileLoads) {
    // The path is relative, so the test has to run from the directory that holds data.
    auto config = SceneConfig::Load("data/config/scene.json");
    ASSERT_TRUE(config.Ok()) << config.Error().ToString();
    EXPECT_EQ(config.Value().standColliderSize, glm::vec3(2.0f));
    EXPECT_GT(config.Value().activeCameraPriority, config.Value().deActiveCameraPriority);
}

TEST(SceneConfig, ReadsEveryValue) {
    auto config = SceneConfig::Parse(kValid, "scene.json");
    ASSERT_TRUE(config.Ok()) << config.Error().ToString();
    EXPECT_FLOAT_EQ(config.Value().defaultBlendTime, 1.5f);
    EXPECT_EQ(config.Value().gameCamera.position, glm::vec3(0.0f, 4.5f, -20.0f));
    EXPECT_FLOAT_EQ(config.Value().gameCamera.fieldOfView, 40.0f);
    EXPECT_FLOAT_EQ(config.Value().gameCameraNoiseFrequency, 2.0f);
}

TEST(SceneConfig, BadValuesNameFileAndField) {
    // Each search string must hit the intended field first. Both cameras have a far plane of 150,
    // so that case includes the following "gameCameraNoise" line to reach the game camera; its 0.1
    // then falls below the near plane of 0.3. The priority case uses 10 against 10 to show that
    // equal values are refused too.
    const struct {
        std::string from, to, error;
    } cases[] = {
        {R"("stand": { "colliderSize": [2, 2, 2] },)", "", "scene.json: stand: missing field"},
        {"[1, 1, 1]", "[1, 1]", "scene.json: wall.colliderSize: expected an array of 3 numbers, found an array"},
        {R"("direction": [0.35, -0.85, 0.45])", R"("direction": [0, 0, 0])",
         "scene.json: keyLight.direction: must not be zero"},
        {R"("fieldOfView": 40)", R"("fieldOfView": 0)",
         "scene.json: camera.gameCamera.fieldOfView: must lie between 0 and 180 degrees"},
        {R"("farClipPlane": 150 },
    "gameCameraNoise")", R"("farClipPlane": 0.1 },
    "gameCameraNoise")", "scene.json: camera.gameCamera.farClipPlane: clip planes must satisfy 0 < near < far"},
        {R"("defaultBlendTime": 1.5)", R"("defaultBlendTime": -1)",
         "scene.json: camera.defaultBlendTime: must not be negative"},
        {R"("deActiveCameraPriority": 9)", R"("deActiveCameraPriority": 10)",
         "scene.json: camera.activeCameraPriority: must be greater than deActiveCameraPriority"},
    };
    for (const auto& c : cases) {
        auto config = SceneConfig::Parse(Replace(kValid, c.from, c.to), "scene.json");
        ASSERT_FALSE(config.Ok()) << c.error;
        EXPECT_EQ(config.Error().ToString(), c.error);
    }
}

} // namespace
} // namespace sk
