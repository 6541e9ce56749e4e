/*
 * Turns a click on the UI button into an event that carries this choice, and passes picture and
 * mark on to widgets that may each be unset.
 */
#include "leaderboard/CountryButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace sk {

void CountryButton::Awake() {
    if (button) button->onClick.Add([this] { onSelected.Raise(*this); });
}

void CountryButton::SetActive(bool active) {
    if (selected) selected->SetActive(active);
}

bool CountryButton::IsMarked() const { return selected && selected->ActiveSelf(); }

void CountryButton::SetIcon(const engine::Sprite* sprite) {
    if (icon) icon->sprite = sprite;
}

} // namespace sk
