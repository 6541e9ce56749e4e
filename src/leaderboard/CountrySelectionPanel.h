/*
 * Specializes the shared choice panel for flags by overriding its four hooks; building and
 * selecting stay in the base.
 */
#pragma once

#include "leaderboard/ChoiceSelectionPanel.h"

namespace sk {

// The flag tab: the data's countryFlags under "SelectedCountryIndex".
class CountrySelectionPanel : public ChoiceSelectionPanel {
public:
    using ChoiceSelectionPanel::ChoiceSelectionPanel;
    // A second name for the base's callback list, so listeners added here are raised by the base.
    engine::CallbackList<const engine::Sprite*>& OnCountrySelected = OnChoiceSelected;

protected:
    const std::vector<const engine::Sprite*>* Choices() const override;
    std::int32_t StoredIndex() const override;
    void StoreIndex(std::int32_t index) override;
    void ShowOn(LeaderboardItem& row, const engine::Sprite* sprite) override;
};

} // namespace sk
