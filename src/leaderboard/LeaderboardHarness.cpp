/*
 * Registers dump sections that describe the leaderboard, the league and the player's profile as
 * JSON. Each scene section looks up its object when the dump runs and only reads from it, so
 * objects may appear or vanish between dumps. A missing object gives null, an empty array or
 * false, depending on the section.
 */
#include "leaderboard/LeaderboardHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/ui/Text.h"
#include "leaderboard/CustomizationPanelController.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/LeagueSystem.h"
#include "leaderboard/LeagueUpPanel.h"
#include "leaderboard/PlayerRankSystem.h"
#include "game_flow/PlayerPrefKeys.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sk {

namespace {

// Describes one row. A row without a name text reports an empty name, and y is the same height
// that the row sorting compares.
nlohmann::json Row(const LeaderboardItem& item, bool isPlayer) {
    return {{"rank", item.rank},
            {"name", item.nameText ? item.nameText->GetText() : std::string()},
            {"score", item.score},
            {"player", isPlayer},
            {"y", item.transform().Position().y}};
}

} // namespace

// The callbacks keep references to scene and prefs, so both must stay alive for as long as the
// harness can run a dump.
void RegisterLeaderboardHarness(engine::Harness& harness, engine::Scene& scene, const PlayerPrefKeys& prefs) {
    harness.AddDumpSection("playerRank", [&scene](nlohmann::json& out) {
        const auto* rank = scene.FindObjectOfType<PlayerRankSystem>(true);
        out = rank ? nlohmann::json(rank->CurrentRank()) : nlohmann::json();
    });
    harness.AddDumpSection("playerScore", [&scene](nlohmann::json& out) {
        const auto* rank = scene.FindObjectOfType<PlayerRankSystem>(true);
        out = rank ? nlohmann::json(rank->PlayerScore()) : nlohmann::json();
    });
    harness.AddDumpSection("league", [&scene](nlohmann::json& out) {
        const auto* leagues = scene.FindObjectOfType<LeagueSystem>(true);
        // The nested braces of name and value pairs become a JSON object, while a missing league
        // system gives null.
        out = leagues ? nlohmann::json({{"index", leagues->CurrentLeague()},
                                        {"name", leagues->GetCurrentLeagueData().leagueName}})
                      : nlohmann::json();
    });
    harness.AddDumpSection("leaderboardRows", [&scene](nlohmann::json& out) {
        // Set before the lookup, so without a panel the section is an empty array rather than
        // null.
        out = nlohmann::json::array();
        const auto* panel = scene.FindObjectOfType<LeaderboardPanel>(true);
        if (!panel) return;
        // Screen order, top first: the rows by height, the player's over its twin.
        std::vector<std::pair<const LeaderboardItem*, bool>> rows;
        for (const LeaderboardItem* item : panel->leaderboardItems) rows.push_back({item, false});
        if (panel->player) rows.push_back({panel->player, true});
        // A row goes ahead only when it is more than 1 unit higher. Heights of 500 and 499.5
        // therefore compare as equal, and stable_sort keeps such a pair in the order added, rivals
        // before the player.
        std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
            return a.first->transform().Position().y > b.first->transform().Position().y + 1.0f;
        });
        for (const auto& [item, isPlayer] : rows) out.push_back(Row(*item, isPlayer));
    });
    harness.AddDumpSection("leaderboard", [&scene](nlohmann::json& out) {
        const auto* panel = scene.FindObjectOfType<LeaderboardPanel>(true);
        const auto* leagueUp = scene.FindObjectOfType<LeagueUpPanel>(true);
        const auto* profile = scene.FindObjectOfType<CustomizationPanelController>(true);
        // Each flag tests its pointer first, so a missing panel reads as false and cannot be told
        // apart from a hidden one.
        out = {{"shown", panel && panel->gameObject().ActiveInHierarchy()},
               {"climbing", panel && panel->IsClimbing()},
               {"finished", panel && panel->IsFinished()},
               {"leagueUpShown", leagueUp && leagueUp->gameObject().ActiveInHierarchy()},
               {"profileShown", profile && profile->gameObject().ActiveInHierarchy()}};
    });
    // Comes straight from the preferences, so it works without any leaderboard object in the
    // scene.
    harness.AddDumpSection("profile", [&prefs](nlohmann::json& out) {
        out = {{"name", prefs.GetPlayerName()}, {"iconIndex", prefs.GetSelectedIcon()},
               {"countryIndex", prefs.GetSelectedCountry()}};
    });
}

} // namespace sk
