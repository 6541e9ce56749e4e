/*
 * Carries a graphics level from the drop-down or the stored preference to the scene's listeners.
 */
#include "input_camera/GraphicQualityController.h"

#include "engine/ui/Dropdown.h"
#include "game_flow/PlayerPrefKeys.h"

namespace sk {

void GraphicQualityController::Awake() {
    if (dropdown) dropdown->onValueChanged.Add([this](int index) { UpdateQuality(index); });
    graphicQuality = _prefs.GetQuality();
    if (dropdown) dropdown->SetValueWithoutNotify(static_cast<int>(graphicQuality));
    _announced = true;
    OnGraphicQualitySet(graphicQuality);
}

void GraphicQualityController::UpdateQuality(int qualityLevel) {
    if (const auto level = GraphicQualityFromIndex(qualityLevel)) UpdateQuality(*level);
}

void GraphicQualityController::UpdateQuality(GraphicQuality qualityLevel) {
    _prefs.SetQuality(qualityLevel);
    // Listeners must take the level from the event, because graphicQuality still holds the
    // previous one while they run.
    OnGraphicQualitySet(qualityLevel);
    graphicQuality = qualityLevel;
}

} // namespace sk
