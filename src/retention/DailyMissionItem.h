#pragma once

#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"

#include <glm/vec4.hpp>

namespace sk::engine {
class Button;
class Image;
class Slider;
class Text;
}

namespace sk::platform {
class ILocalization;
}

namespace sk {

class DailyMission;

// One row of the daily missions panel: title, description, progress, reward and the claim
// button; refreshes itself when its mission changes.
class DailyMissionItem : public engine::Component {
public:
    // Authored references; set before Awake.
    engine::Text* titleText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Slider* completionSlider = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Image* rewardImage = nullptr;
    engine::Text* rewardAmountText = nullptr;
    glm::vec4 activeColor{1.0f};
    glm::vec4 deactiveColor{0.8f, 0.8f, 0.8f, 1.0f};
    engine::Image* claimedImage = nullptr;
    engine::Image* BGImage = nullptr;
    const platform::ILocalization* localization = nullptr;
    SpriteLookup spriteLookup;

    // Shows this mission (may be null) and refreshes the row.
    void SetItem(DailyMission* mission);
    // The mission shown, or null.
    DailyMission* Mission() const { return _mission; }
    // Redraws the row from the mission's stored state; nothing without a mission.
    void Refresh();

    // Lifecycle: Awake listens to the mission events and wires the claim button.
    void Awake() override;

private:
    std::string Translate(const std::string& phrase) const;

    DailyMission* _mission = nullptr;
};

} // namespace sk
