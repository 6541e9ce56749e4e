#pragma once

#include "engine/core/Component.h"
#include "game_flow/GraphicQuality.h"

namespace sk::engine {
class Dropdown;
}

namespace sk {

class PlayerPrefKeys;

// Beside the settings screen's graphics drop-down: stores the chosen level ("Quality") and
// announces it on the scene's hub (GraphicQualitySet). The stored level is announced when the
// component is created.
class GraphicQualityController : public engine::Component {
public:
    explicit GraphicQualityController(PlayerPrefKeys& prefs) : _prefs(prefs) {}

    // The drop-down whose option index is the level; may be null (no settings screen).
    engine::Dropdown* dropdown = nullptr;
    // The level applied last.
    GraphicQuality graphicQuality = GraphicQuality::Mid;

    // Whether the stored level has been announced (from creation on).
    bool HasAnnounced() const { return _announced; }

    // Stores the level, announces it and keeps it; the option-index form ignores indices
    // that name no level.
    void UpdateQuality(int qualityLevel);
    void UpdateQuality(GraphicQuality qualityLevel);

    // SetPerformance: listens to the drop-down, shows the stored level on it without a change
    // event, and announces that level.
    void Awake() override;

private:
    void OnGraphicQualitySet(GraphicQuality level) { events().Raise(GraphicQualitySet{level}); }

    PlayerPrefKeys& _prefs;
    bool _announced = false;
};

} // namespace sk
