#pragma once

#include "engine/anim/Animator.h"
#include "engine/ui/UiLayout.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/LevelResultRule.h"
#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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
    // A square image of a row: its centre's x from the row's centre, its side a share of the
    // row's height.
    struct RowImagePart {
        float x = 0.0f;
        float heightShare = 0.5f;
    };
    // A text of a row: centre x, width, height as a share of the row's, font size (best fit
    // shrinks it to half at most).
    struct RowTextPart {
        float x = 0.0f;
        float width = 100.0f;
        float heightShare = 0.5f;
        std::int32_t fontSize = 48;
    };
    // The parts of a board row, left to right.
    struct RowParts {
        RowImagePart rankImage{-385.0f, 0.68f};  // the badge of the first ranks
        RowTextPart rankText{-385.0f, 120.0f, 0.6f, 52};
        RowImagePart playerIcon{-268.0f, 0.76f};
        RowImagePart countryFlag{-165.0f, 0.5f};
        RowTextPart nameText{45.0f, 290.0f, 0.5f, 46};
        RowTextPart pointText{300.0f, 150.0f, 0.5f, 48};
        RowImagePart pointIcon{408.0f, 0.42f};
    };
    // The rows' and the profile's choice buttons' look, reference units and RGBA 0 to 1.
    struct Look {
        float rowWidth = 900.0f;
        glm::vec4 rivalRowColor{1.0f, 0.973f, 0.933f, 1.0f};
        glm::vec4 playerRowColor{1.0f, 0.62f, 0.42f, 1.0f};
        glm::vec4 rivalTextColor{0.29f, 0.247f, 0.36f, 1.0f};
        glm::vec4 playerTextColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec2 choiceSize{150.0f, 150.0f};
        glm::vec2 choiceSpacing{14.0f, 14.0f};
        std::int32_t choiceColumns = 5;
        glm::vec2 choiceIconSize{112.0f, 112.0f};
        glm::vec2 choiceMarkSize{56.0f, 56.0f};
        glm::vec2 choiceMarkOffset{6.0f, -6.0f};  // the check mark's bottom right corner from the choice's
        glm::vec4 choiceColor{1.0f, 1.0f, 1.0f, 1.0f};
        glm::vec4 markColor{0.42f, 0.75f, 0.44f, 1.0f};
        RowParts rowParts;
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
    Look look;
    // The rank system's tuning.
    std::int32_t playerStartRank = 50;
    glm::ivec2 scoreIncrease{20, 60};
    glm::ivec2 rankIncrease{5, 15};
    LevelResultRule levelResult;
    // The ladder, lowest first, and the promotion's animation.
    std::vector<League> leagues;
    engine::AnimationClip leagueUp;
    // Real seconds before the promotion screen's continue button shows.
    float leagueUpContinueDelay = 0.5f;
    Layouts layouts;

    // Reads leaderboard/leaderboard.json, leaderboard/leagues.json and the four layouts.
    static DataResult<LeaderboardConfig> Load(const std::filesystem::path& dataFolder);
    // The two tables from their texts, without layouts (tests).
    static DataResult<LeaderboardConfig> Parse(std::string_view board, std::string_view leagues);
};

} // namespace sk
