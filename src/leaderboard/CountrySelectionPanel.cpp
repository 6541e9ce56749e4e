/*
 * Binds the shared choice list to country flags: the pictures come from the leaderboard data, the
 * index lives in the player preferences, and a row receives the picture as its flag. Without data
 * there is no list.
 */
#include "leaderboard/CountrySelectionPanel.h"

#include "game_flow/PlayerPrefKeys.h"
#include "leaderboard/LeaderboardData.h"
#include "leaderboard/LeaderboardItem.h"

namespace sk {

const std::vector<const engine::Sprite*>* CountrySelectionPanel::Choices() const {
    return leaderboardData ? &leaderboardData->countryFlags : nullptr;
}
std::int32_t CountrySelectionPanel::StoredIndex() const { return _prefs.GetSelectedCountry(); }
void CountrySelectionPanel::StoreIndex(std::int32_t index) { _prefs.SetSelectedCountry(index); }
void CountrySelectionPanel::ShowOn(LeaderboardItem& row, const engine::Sprite* sprite) { row.SetFlag(sprite); }

} // namespace sk
