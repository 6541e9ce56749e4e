/*
 * Cleans the typed player name, stores it and mirrors it on two leaderboard rows. Text goes from
 * the input field's change callback to SetPlayerName, through CleanName, then to the preferences,
 * the OnNameChanged listeners and the rows. The stored name may be empty; ShownName swaps in the
 * translated fallback for display. Cleaning works on whole code points, so the length cut can't
 * split a UTF-8 sequence.
 */
#include "leaderboard/NameSelectionPanel.h"

#include "engine/ui/InputField.h"
#include "game_flow/PlayerPrefKeys.h"
#include "leaderboard/LeaderboardItem.h"

#include <cstdint>
#include <vector>

namespace sk {

namespace {

constexpr const char* YouPhrase = "You";

// Splits UTF-8 into code point sequences, dropping malformed bytes.
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> points;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        // The top bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
        // stray continuation byte such as 0x80 fits no pattern and gives 0.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<std::uint8_t>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            // Skips a single byte, so a valid sequence starting right after the bad one is still
            // found.
            ++i;
            continue;
        }
        points.push_back(text.substr(i, length));
        i += length;
    }
    return points;
}

// C0 controls, DEL and the C1 controls (U+0080..U+009F).
bool IsControl(std::string_view point) {
    const auto lead = static_cast<std::uint8_t>(point[0]);
    if (point.size() == 1) return lead < 0x20 || lead == 0x7F;
    // 0xC2 0x85 is U+0085, a control; 0xC2 0xA0 is the no-break space, which IsSpace handles
    // instead.
    return point.size() == 2 && lead == 0xC2 && static_cast<std::uint8_t>(point[1]) < 0xA0;
}

bool IsSpace(std::string_view point) { return point == " " || point == "\xC2\xA0"; }

} // namespace

std::string NameSelectionPanel::CleanName(std::string_view text) {
    std::vector<std::string_view> kept;
    for (std::string_view point : CodePoints(text)) {
        if (!IsControl(point)) kept.push_back(point);
    }
    // The cut comes before the trim: two leading spaces and 16 letters are cut to 16 code points
    // and end up as 14 letters.
    if (kept.size() > MaxNameLength) kept.resize(MaxNameLength);
    std::size_t first = 0;
    std::size_t last = kept.size();
    while (first < last && IsSpace(kept[first])) ++first;
    while (last > first && IsSpace(kept[last - 1])) --last;
    std::string name;
    for (std::size_t i = first; i < last; ++i) name += kept[i];
    return name;
}

void NameSelectionPanel::Awake() {
    const std::string name = _prefs.GetPlayerName();
    if (inputField) {
        inputField->characterLimit = static_cast<int>(MaxNameLength);
        inputField->SetTextWithoutNotify(name);
    }
    ShowOnRows(CleanName(name));
    // Connected last, so filling the field above can't store and announce the name again.
    if (inputField) inputField->onValueChanged.Add([this](const std::string& text) { SetPlayerName(text); });
}

void NameSelectionPanel::OpenNameSelection() {
    if (inputField) inputField->ActivateInputField();
}

void NameSelectionPanel::SetPlayerName(const std::string& name) {
    const std::string stored = CleanName(name);
    _prefs.SetPlayerName(stored);
    OnNameChanged.Raise(stored);
    ShowOnRows(stored);
}

std::string NameSelectionPanel::ShownName(const std::string& stored) const {
    return stored.empty() ? TranslatedName(_translate, YouPhrase) : stored;
}

void NameSelectionPanel::ShowOnRows(const std::string& stored) {
    const std::string shown = ShownName(stored);
    if (leaderboardItem) leaderboardItem->SetPlayerName(shown);
    if (leaderboardItemFake) leaderboardItemFake->SetPlayerName(shown);
}

} // namespace sk
