/*
 * Keeps the player's place on the league ladder in step with the preference store and the board's
 * icon and name. Awake loads the index and subscribes to the board; a first place then runs
 * IncreaseLeague, which stores the new index, redraws the board and hands both leagues to the
 * league-up panel. SetIcon and SetName read through GetCurrentLeagueData, so the index has to
 * change before they run.
 */
#include "leaderboard/LeagueSystem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/LeagueUpPanel.h"
#include "platform/IPreferenceStore.h"

#include <algorithm>

namespace sk {

namespace {

// One static empty record, so GetCurrentLeagueData can return a reference even when the ladder has
// no leagues.
const LeagueData& NoLeague() {
    static const LeagueData none;
    return none;
}

} // namespace

void LeagueSystem::Awake() {
    if (leaderboard) leaderboard->OnReachFirstPlace.Add([this] { IncreaseLeague(); });
    // A stored index the ladder no longer has counts as its nearest league.
    const auto last = std::max<std::int32_t>(static_cast<std::int32_t>(leagueData.size()) - 1, 0);
    // With 5 leagues a stored 9 becomes 4. An empty ladder gives last = 0, which keeps the bounds
    // of clamp in order.
    _currentLeague = std::clamp(_preferences.GetInt(LeagueKey, 0), 0, last);
    SetIcon();
    SetName();
    if (leaderboard) {
        leaderboard->OnPanelShown.Add([this] {
            SetIcon();
            SetName();
        });
    }
}

const LeagueData& LeagueSystem::GetCurrentLeagueData() const {
    if (leagueData.empty()) return NoLeague();
    return leagueData[static_cast<std::size_t>(_currentLeague)];
}

void LeagueSystem::IncreaseLeague() {
    const std::int32_t next = _currentLeague + 1;
    if (next < static_cast<std::int32_t>(leagueData.size())) {
        _currentLeague = next;
        _preferences.SetInt(LeagueKey, _currentLeague);
        // The board shows the new league from now on, also when opened from the menu.
        SetIcon();
        SetName();
        if (leagueUpPanel)
            leagueUpPanel->UpgradeLeague(leagueData[static_cast<std::size_t>(next - 1)], leagueData[static_cast<std::size_t>(next)]);
    } else if (leagueUpPanel) {
        leagueUpPanel->HidePanel(false);
    }
}

void LeagueSystem::SetIcon() {
    if (leagueIcon) leagueIcon->sprite = GetCurrentLeagueData().leagueIcon;
}

void LeagueSystem::SetName() {
    if (!leagueNameText) return;
    leagueNameText->SetText(TranslatedName(translate, GetCurrentLeagueData().leagueName));
}

} // namespace sk
