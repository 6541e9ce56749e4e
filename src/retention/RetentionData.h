#pragma once

#include "engine/ui/UiLayout.h"
#include "game_flow/GameEvents.h"
#include "retention/DailyMissionsData.h"
#include "retention/LoginReward.h"
#include "retention/WheelController.h"
#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Row colours of the daily missions panel.
struct MissionColors {
    glm::vec4 active{1.0f};
    glm::vec4 deactive{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 mainActive{1.0f};
    glm::vec4 mainDeactive{0.8f, 0.8f, 0.8f, 1.0f};
};

// The wheel's slots, gifts, spin and price (data/retention/wheel.json).
struct WheelData {
    struct Gift {
        WheelController::GiftType type = WheelController::GiftType::Gold;
        std::int32_t amount = 0;
    };
    TimeUntilReady freeSpinTime{8.0f, 0.0f, 0.0f};
    std::vector<std::int32_t> angles;
    std::vector<Gift> gifts;
    float rotateDuration = 4.0f;
    glm::vec2 rotateRange{1080.0f, 2160.0f};
    // Gems an early spin costs, and how long "not enough gems" stays up.
    std::int32_t spinPrice = 0;
    float notEnoughGemsSeconds = 2.0f;
    // Distance of the gift slots from the wheel's centre, reference units.
    float slotRadius = 300.0f;
    std::string gemIcon = "icons/gem";
    std::string goldIcon = "icons/coin";
};

// The reminder notification (data/retention/notifications.json).
struct ReminderData {
    std::string title;
    std::string text;
    std::int32_t hours = 24;
};

// The rating prompt (data/retention/rate_us.json).
struct RateUsData {
    bool isActive = true;
    std::int32_t reviewLevel = 3;
    float backLockSeconds = 4.0f;
    std::string lightStarSprite = "icons/star";
    std::string unlightStarSprite = "icons/star_off";
};

// The lost-level screen's gold sink: more sewing-chest charges for gold.
struct ExtraChargeData {
    std::int32_t goldPrice = 0;
    std::int32_t charges = 1;
};

// The retention panels' layouts (data/ui).
struct RetentionLayouts {
    engine::UiLayout menuButtons, dailyMissions, loginRewards, loginRewardCell, wheel, rateUs, extraCharge;
};

// Every authored table of the retention features (data/retention/*.json).
struct RetentionData {
    DailyMissionsData missions;
    MissionColors missionColors;
    LoginRewardsData loginRewards;
    WheelData wheel;
    ReminderData reminder;
    RateUsData rateUs;
    ExtraChargeData extraCharge;
    RetentionLayouts layouts;

    // Loads dataFolder/retention and the layouts of dataFolder/ui.
    static DataResult<RetentionData> Load(const std::filesystem::path& dataFolder);
};

} // namespace sk
