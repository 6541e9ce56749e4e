/*
 * Binds the shared choice list to avatars: the pictures are the data's playerFakeIcons, the index
 * lives in the player preferences, and a row receives the picture as its icon. Without data there
 * is no list.
 */
#include "leaderboard/IconSelectionPanel.h"

#include "game_flow/PlayerPrefKeys.h"
#include "leaderboard/LeaderboardData.h"
#include "leaderboard/LeaderboardItem.h"

namespace sk {

const std::vector<const engine::Sprite*>* IconSelectionPanel::Choices() const {
    return leaderboardData ? &leaderboardData->playerFakeIcons : nullptr;
}
std::int32_t IconSelectionPanel::StoredIndex() const { return _prefs.GetSelectedIcon(); }
void IconSelectionPanel::StoreIndex(std::int32_t index) { _prefs.SetSelectedIcon(index); }
void IconSelectionPanel::ShowOn(LeaderboardItem& row, const engine::Sprite* sprite) { row.SetIcon(sprite); }

} // namespace sk
