#pragma once

#include "engine/events/CallbackList.h"
#include "leaderboard/CustomizationPanelSubBase.h"
#include "leaderboard/LeagueData.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace sk::engine {
class InputField;
}

namespace sk {

class LeaderboardItem;
class PlayerPrefKeys;

// The name tab: the stored name in a text input; every keystroke stores the cleaned name
// and shows it on the player's rows (an empty name shows the translated "You").
class NameSelectionPanel : public CustomizationPanelSubBase {
public:
    // Longest name, in characters.
    static constexpr std::size_t MaxNameLength = 16;

    NameSelectionPanel(PlayerPrefKeys& prefs, PhraseTranslator translate) : _prefs(prefs), _translate(std::move(translate)) {}

    // Raised with every stored name.
    engine::CallbackList<const std::string&> OnNameChanged;
    LeaderboardItem* leaderboardItem = nullptr;
    LeaderboardItem* leaderboardItemFake = nullptr;
    engine::InputField* inputField = nullptr;

    // Opens the on-screen keyboard with the field's text.
    void OpenNameSelection();
    // A change of the field's text: stored cleaned, announced and shown on both rows.
    void SetPlayerName(const std::string& name);
    // What the rows show for a stored name.
    std::string ShownName(const std::string& stored) const;

    // The name as stored: control characters and broken UTF-8 removed, at most
    // MaxNameLength characters, leading and trailing spaces trimmed.
    static std::string CleanName(std::string_view text);

    // Puts the stored name in the field (quietly) and the rows, then follows the field.
    void Awake() override;

private:
    void ShowOnRows(const std::string& stored);

    PlayerPrefKeys& _prefs;
    PhraseTranslator _translate;
};

} // namespace sk
