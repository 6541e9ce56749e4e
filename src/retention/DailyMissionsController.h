#pragma once

#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "retention/DailyMission.h"

#include <glm/vec4.hpp>

#include <vector>

namespace sk::engine {
class Button;
class Image;
class Slider;
class Text;
}

namespace sk::platform {
class IClock;
}

namespace sk {

class DailyMissionItem;
class MainMenu;
class PlayerPrefKeys;
struct DailyMissionsData;

// The daily missions panel: binds the missions to their rows, takes progress reports,
// shows and pays the main reward and resets the list on its timer (the main menu's tick).
class DailyMissionsController : public engine::Component {
public:
    // prefs and clock must outlive the controller.
    DailyMissionsController(PlayerPrefKeys& prefs, const platform::IClock& clock);

    // Authored references; set before Awake.
    MainMenu* mainMenu = nullptr;
    const DailyMissionsData* missionsData = nullptr;
    engine::Button* dailyMissionsButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Text* timeRemainingText = nullptr;
    engine::Text* dailyMissionsButtonText = nullptr;
    std::vector<DailyMissionItem*> missionItems;  // row i shows mission i
    engine::Button* mainRewardClaimButton = nullptr;
    engine::Slider* mainRewardSlider = nullptr;
    engine::Image* mainRewardImage = nullptr;
    engine::Image* mainRewardClaimedImage = nullptr;
    engine::Image* mainRewardBG = nullptr;
    engine::Text* mainRewardAmountText = nullptr;
    glm::vec4 mainRewardActiveColor{1.0f};
    glm::vec4 mainRewardDeactiveColor{0.8f, 0.8f, 0.8f, 1.0f};
    SpriteLookup spriteLookup;

    // Progress for every mission of the type, by units or as a percent; announces
    // OnMissionProgress once when any mission has the type.
    void ProgressOnMission(DailyMission::MissionType type, int amount);
    void ProgressOnMission(DailyMission::MissionType type, float percent);

    // The timer: resets the list when its interval has passed and writes the countdown.
    void UpdateMissions();
    // Redraws the main reward from the claimed rows.
    void SetMainReward();
    // Pays the main reward and stores the claim.
    void ClaimMainReward();

    // The bound missions, in authored order.
    const std::vector<DailyMission>& Missions() const { return _missions; }
    // Whether the main reward has been claimed in this period.
    bool MainRewardClaimed() const;

    // Lifecycle: Awake binds the rows, wires the buttons, hides the panel and joins the
    // main menu's tick; OnDestroy leaves it.
    void Awake() override;
    void OnDestroy() override;

private:
    template <class Step>
    void Progress(DailyMission::MissionType type, Step&& update);

    PlayerPrefKeys& _prefs;
    const platform::IClock& _clock;
    std::vector<DailyMission> _missions;
    engine::ListenerId _tick = 0;
};

} // namespace sk
