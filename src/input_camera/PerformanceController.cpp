/*
 * Looks up the row for a graphics level and its renderer preset, then writes both into the light,
 * cameras and physics. Targets left null are skipped.
 */
#include "input_camera/PerformanceController.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "input_camera/GraphicQualityController.h"
#include "input_camera/VirtualCamera.h"

namespace sk {

void PerformanceController::Awake() {
    Connect<GraphicQualitySet>([this](const GraphicQualitySet& e) { SetQuality(e.level); });
    if (qualityController && qualityController->HasAnnounced()) SetQuality(qualityController->graphicQuality);
}

void PerformanceController::SetQuality(GraphicQuality level) {
    const int index = static_cast<int>(level);
    // The check comes before the array access: a value such as -1 would turn into a huge index in
    // the cast.
    if (!GraphicQualityFromIndex(index)) return;
    Apply(_config.levels[static_cast<std::size_t>(index)]);
    _applied = level;
}

void PerformanceController::CheckPerformance(bool isPassed) {
    if (!isPassed) SetQuality(GraphicQuality::Low);
}

void PerformanceController::Apply(const QualityConfig::Level& level) {
    // The at call throws when the preset index is out of range; QualityConfig's reader checks each
    // index against the preset list.
    const QualityConfig::Preset& preset = _config.presets.at(static_cast<std::size_t>(level.qualityPreset));
    if (light) {
        light->shadows = level.shadows;
        light->shadowResolution = preset.shadowMapSize;
    }
    if (mainCamera) mainCamera->lens.farClipPlane = level.farClipPlane;
    if (renderCamera) renderCamera->msaaSamples = preset.msaaSamples;
    physics().defaultSolverIterations = level.solverIterations;
    physics().defaultContactOffset = level.contactOffset;
}

} // namespace sk
