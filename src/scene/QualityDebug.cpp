/*
 * Writes the graphics settings in force into the "quality" object of the game's JSON dump. The
 * performance controller is the only way in: its light, its two cameras and its scene's physics
 * are read through it and left unchanged, and without it the dump gets no "quality" key.
 */
#include "scene/QualityDebug.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "input_camera/PerformanceController.h"
#include "input_camera/VirtualCamera.h"
#include "scene/GameScene.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

const char* ShadowName(engine::ShadowMode mode) {
    switch (mode) {
    case engine::ShadowMode::Off: return "none";
    case engine::ShadowMode::Hard: return "hard";
    case engine::ShadowMode::Soft: return "soft";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

} // namespace

void DumpQuality(nlohmann::json& game, const GameSceneObjects& objects) {
    const PerformanceController* performance = objects.performanceController;
    if (!performance) return;
    nlohmann::json& q = game["quality"];
    const auto applied = performance->Applied();
    // The key is written even when no level is applied, then as an empty string.
    q["level"] = applied ? std::string(GraphicQualityName(*applied)) : std::string();
    if (performance->light) {
        q["shadows"] = ShadowName(performance->light->shadows);
        q["shadowMapSize"] = performance->light->shadowResolution;
    }
    // A null camera leaves its key out.
    if (performance->mainCamera) q["farClipPlane"] = performance->mainCamera->lens.farClipPlane;
    if (performance->renderCamera) q["msaaSamples"] = performance->renderCamera->msaaSamples;
    const engine::Physics& physics = performance->gameObject().scene().physics();
    q["solverIterations"] = physics.defaultSolverIterations;
    q["contactOffset"] = physics.defaultContactOffset;
}

} // namespace sk
