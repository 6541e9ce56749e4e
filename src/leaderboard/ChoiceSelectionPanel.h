#pragma once

#include "engine/core/Template.h"
#include "engine/events/CallbackList.h"
#include "leaderboard/CustomizationPanelSubBase.h"

#include <cstdint>
#include <vector>

namespace sk::engine {
struct Sprite;
}

namespace sk {

class CountryButton;
class LeaderboardItem;
class PlayerPrefKeys;
struct LeaderboardData;

// A tab offering a list of pictures (avatars or flags): one choice button per picture, the
// stored choice marked; a click marks it, stores its index and shows it on the player's rows.
class ChoiceSelectionPanel : public CustomizationPanelSubBase {
public:
    explicit ChoiceSelectionPanel(PlayerPrefKeys& prefs) : _prefs(prefs) {}

    const LeaderboardData* leaderboardData = nullptr;
    // Template of one choice; its root carries a CountryButton.
    engine::Template countryButton;
    // The player's row on the board and the one on the customization screen.
    LeaderboardItem* leaderboardItem = nullptr;
    LeaderboardItem* leaderboardItemFake = nullptr;

    // Raised with the chosen picture.
    engine::CallbackList<const engine::Sprite*> OnChoiceSelected;

    // The choice currently marked (null when the stored index is outside the list).
    CountryButton* Selected() const { return _selected; }
    const std::vector<CountryButton*>& Buttons() const { return _buttons; }
    // A click on a choice.
    void Select(CountryButton& button);

    // Creates the choices inside content and shows the stored one.
    void Awake() override;

protected:
    virtual const std::vector<const engine::Sprite*>* Choices() const = 0;
    virtual std::int32_t StoredIndex() const = 0;
    virtual void StoreIndex(std::int32_t index) = 0;
    virtual void ShowOn(LeaderboardItem& row, const engine::Sprite* sprite) = 0;

    PlayerPrefKeys& _prefs;

private:
    void Show(const engine::Sprite* sprite);

    CountryButton* _selected = nullptr;
    std::vector<CountryButton*> _buttons;
};

} // namespace sk
