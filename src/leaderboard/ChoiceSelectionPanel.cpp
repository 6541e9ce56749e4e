/*
 * Builds one button per picture and keeps at most one marked. Clicks come back through onSelected
 * to Select, which moves the mark, stores the index and calls Show. Derived classes supply the
 * list, the storage and the way a row displays a picture.
 */
#include "leaderboard/ChoiceSelectionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "leaderboard/CountryButton.h"
#include "leaderboard/LeaderboardItem.h"

namespace sk {

void ChoiceSelectionPanel::Awake() {
    const std::vector<const engine::Sprite*>* choices = Choices();
    if (!choices || !content) return;
    const std::int32_t stored = StoredIndex();
    for (std::size_t i = 0; i < choices->size(); ++i) {
        engine::GameObject& object = scene().Instantiate(countryButton, &content->transform());
        auto* choice = object.GetComponent<CountryButton>();
        if (!choice) continue;
        const engine::Sprite* sprite = (*choices)[i];
        choice->SetIcon(sprite);
        choice->SetIndex(static_cast<std::int32_t>(i));
        choice->SetActive(false);
        choice->onSelected.Add([this](CountryButton& clicked) { Select(clicked); });
        _buttons.push_back(choice);
        // A stored index outside the list matches no button, so nothing is marked and Show is not
        // called.
        if (static_cast<std::int32_t>(i) == stored) {
            choice->SetActive(true);
            _selected = choice;
            Show(sprite);
        }
    }
}

void ChoiceSelectionPanel::Select(CountryButton& button) {
    // Unmarking comes first so that clicking the already marked choice leaves it marked.
    if (_selected) _selected->SetActive(false);
    button.SetActive(true);
    StoreIndex(button.index);
    _selected = &button;
    const std::vector<const engine::Sprite*>* choices = Choices();
    const auto index = static_cast<std::size_t>(button.index);
    // A negative index becomes a huge unsigned value, so it fails the bound too and shows null.
    Show(choices && index < choices->size() ? (*choices)[index] : nullptr);
}

void ChoiceSelectionPanel::Show(const engine::Sprite* sprite) {
    OnChoiceSelected.Raise(sprite);
    if (leaderboardItem) ShowOn(*leaderboardItem, sprite);
    if (leaderboardItemFake) ShowOn(*leaderboardItemFake, sprite);
}

} // namespace sk
