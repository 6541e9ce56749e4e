#pragma once

#include "engine/core/Component.h"
#include "game_flow/GraphicQuality.h"
#include "input_camera/QualityConfig.h"

#include <optional>

namespace sk::engine {
class Camera;
class Light;
} // namespace sk::engine

namespace sk {

class GraphicQualityController;
class VirtualCamera;

// Turns the announced graphics level into settings: the key light's shadows and shadow-map
// size, the game camera's far clipping distance, the real camera's anti-aliasing and the
// physics solver values.
class PerformanceController : public engine::Component {
public:
    explicit PerformanceController(const QualityConfig& config) : _config(config) {}

    engine::Light* light = nullptr;           // the scene's key light
    VirtualCamera* mainCamera = nullptr;      // the virtual camera whose far plane is set
    engine::Camera* renderCamera = nullptr;   // the camera that draws (anti-aliasing samples)
    // The announcer of the level; set by the scene builder.
    GraphicQualityController* qualityController = nullptr;

    // Listens to GraphicQualitySet; when the announcer has already announced, applies its
    // level now, so the stored level holds at start whichever of the two is created first.
    void Awake() override;

    // Applies the level's row; any other value does nothing.
    void SetQuality(GraphicQuality level);
    // Applies Low when a performance check did not pass; nothing otherwise.
    void CheckPerformance(bool isPassed);
    // The level applied last, if any.
    std::optional<GraphicQuality> Applied() const { return _applied; }

private:
    void Apply(const QualityConfig::Level& level);

    const QualityConfig& _config;
    std::optional<GraphicQuality> _applied;
};

} // namespace sk
