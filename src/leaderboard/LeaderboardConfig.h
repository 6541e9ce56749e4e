#pragma once

#include "engine/anim/Animator.h"
#include "engine/ui/UiLayout.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/LevelResultRule.h"
#include "util/DataError.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Authored tables of the leaderboard, leagues and profile (data/leaderboard/*.json) and
// their layouts (data/ui).
struct LeaderboardConfig {
    struct League {
        std::string name;  // phrase name
        std::string icon;  // sprite name
    };
    struct Layouts {
        engine::UiLayout board, leagueUp, customization, showButton;
    };

    // Rival names and the sprite names of the pools.
    std::vector<std::string> names, countryFlags, playerIcons, playerFakeIcons, rankIcons;
    // Rival rows (the last one is recycled out of sight), their height and gap, the player's slot.
    std::int32_t rows = 8;
    float rowHeight = 150.0f;
    float rowSpacing = 14.0f;
    std::int32_t playerIndex = 1;
    // The climb's pace and a row's motion.
    LeaderboardPanel::Climb climb;
    LeaderboardItem::Motion rowMotion;
    // The rank system's tuning.
    std::int32_t playerStartRank = 50;
    glm::ivec2 scoreIncrease{20, 60};
    glm::ivec2 rankIncrease{5, 15};
    LevelResultRule levelResult;
    // The ladder, lowest first, and the promotion's animation.
    std::vector<League> leagues;
    engine::AnimationClip leagueUp;
    Layouts layouts;

    // Reads leaderboard/leaderboard.json, leaderboard/leagues.json and the four layouts.
    static DataResult<LeaderboardConfig> Load(const std::filesystem::path& dataFolder);
    // The two tables from their texts, without layouts (tests).
    static DataResult<LeaderboardConfig> Parse(std::string_view board, std::string_view leagues);
};

} // namespace sk
