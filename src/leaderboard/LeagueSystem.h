#pragma once

#include "engine/core/Component.h"
#include "leaderboard/LeagueData.h"

#include <cstdint>
#include <vector>

namespace sk::engine {
class Image;
class Text;
}

namespace sk::platform {
class IPreferenceStore;
}

namespace sk {

class LeaderboardPanel;
class LeagueUpPanel;

// The player's league on an authored ladder: reaching rank 1 on the board promotes one
// league and shows the league-up screen; in the last league nothing more happens.
class LeagueSystem : public engine::Component {
public:
    // The stored league index.
    static constexpr const char* LeagueKey = "League";

    explicit LeagueSystem(platform::IPreferenceStore& preferences) : _preferences(preferences) {}

    LeaderboardPanel* leaderboard = nullptr;
    // Lowest league first; at least one.
    std::vector<LeagueData> leagueData;
    LeagueUpPanel* leagueUpPanel = nullptr;
    // Where the board shows the current league.
    engine::Text* leagueNameText = nullptr;
    engine::Image* leagueIcon = nullptr;
    // Translation of a phrase name (the name itself when empty or untranslated).
    PhraseTranslator translate;

    // First-place listener: one league up with its screen, or, in the last league, the
    // league-up screen hidden at once (which ends the board's showing).
    void IncreaseLeague();
    // The current league's record.
    const LeagueData& GetCurrentLeagueData() const;
    // Show the current league's icon and translated name on the board.
    void SetIcon();
    void SetName();

    std::int32_t CurrentLeague() const { return _currentLeague; }

    // Reads the stored league, shows it and follows the board.
    void Awake() override;

private:
    platform::IPreferenceStore& _preferences;
    std::int32_t _currentLeague = 0;
};

} // namespace sk
