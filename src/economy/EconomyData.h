#pragma once

#include "economy/CurrencyController.h"
#include "economy/CurrencyData.h"
#include "economy/MoveData.h"
#include "economy/RewardMultiplier.h"
#include "economy/UpgradeData.h"
#include "economy/UpgradePanel.h"
#include "economy/UpgradeResultPanel.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/ui/UiLayout.h"
#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Authored values of the currency counters (data/economy/currencies.json).
struct CounterConfig {
    MoveData moveData;
    // Easing of the world flight's shrink.
    engine::AnimationCurve scaleEase = engine::AnimationCurve::Linear();
    // Flying icons made when a counter's pool is created.
    int iconPoolSize = 30;
    CurrencyController::Burst burst;
    // Spacing of the status bar's counters, reference units.
    float statusBarSpacing = 24.0f;
};

// The reward multiplier's slots and swing (data/economy/reward_multiplier.json).
struct RewardMultiplierConfig {
    std::vector<float> rewardMultipliers;
    glm::vec2 rotateAngle{-50.0f, 50.0f};
    RewardMultiplier::Timing timing;
};

// The upgrade screen's lottery and result pop (data/economy/upgrades.json).
struct UpgradeScreenConfig {
    // The card grid (reference units): card size, spacing, columns, the picture's size and
    // the lottery's highlight colour over a card (RGBA 0 to 1).
    struct Cards {
        glm::vec2 size{270.0f, 270.0f};
        glm::vec2 spacing{36.0f, 36.0f};
        std::int32_t columns = 3;
        glm::vec2 iconSize{170.0f, 170.0f};
        glm::vec4 focusColor{1.0f, 0.79f, 0.25f, 0.55f};
    };
    Cards cards;
    UpgradePanel::Lottery lottery;
    UpgradeResultPanel::Opening resultOpening;
};

// The bottom bar's tab tuning (data/economy/bottom_menu.json).
struct BottomMenuConfig {
    float preferredWidth = 300.0f;
    float transitionDuration = 0.15f;
    float iconLift = 100.0f;
};

// The economy's screen layouts (data/ui).
struct EconomyLayouts {
    engine::UiLayout statusBar, bottomMenu, rewardMultiplier, upgradePanel, currencyPanel;
};

// Every authored economy table. Loading checks what the game relies on: a record for each
// stored currency, five multiplier slots, upgrade keys 0 to n - 1.
struct EconomyData {
    CurrencyData currencies;
    CounterConfig counter;
    RewardMultiplierConfig multiplier;
    UpgradeData upgrades;
    UpgradeScreenConfig upgradeScreen;
    BottomMenuConfig bottomMenu;
    EconomyLayouts layouts;

    // Loads the four tables of dataFolder/economy and the layouts of dataFolder/ui.
    static DataResult<EconomyData> Load(const std::filesystem::path& dataFolder);
    // The tables from the files' texts, without layouts (tests); file names are used in errors.
    static DataResult<EconomyData> Parse(std::string_view currencies, std::string_view multiplier,
                                         std::string_view upgrades, std::string_view bottomMenu);
};

// Enumeration names as authored; nothing for an unknown name.
std::optional<CurrencySaveController::CurrencyType> CurrencyTypeFromName(std::string_view name);
std::optional<UpgradeItem::UpgradeType> UpgradeTypeFromName(std::string_view name);

} // namespace sk
