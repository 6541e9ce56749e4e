/*
 * Decides when to ask for a rating and runs the star prompt. A finished level can make the review
 * due; the next change from FinishSuccess to Menu then uses it up, stores that fact and either
 * shows the panel or raises OnStartReview directly. In the panel, a star click sets the rating and
 * enables the rate button, whose click thanks the player and raises OnStartReview for a good
 * rating.
 */
#include "retention/RateUsPanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameState.h"
#include "game_flow/LevelSaveData.h"
#include "platform/ILocalization.h"
#include "platform/IPreferenceStore.h"
#include "retention/RetentionEvents.h"

namespace sk {

namespace {

// The lowest rating that leads on to the in-app review: 4 passes, 3 ends with the thanks.
constexpr int GoodRating = 4;

void Show(engine::Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

} // namespace

RateUsPanel::RateUsPanel(platform::IPreferenceStore& prefs, LevelSaveData& levels,
                         const platform::ILocalization* localization)
    : _prefs(prefs), _levels(levels), _localization(localization) {}

// The phrase is both the lookup key and the text shown when there is no localization.
std::string RateUsPanel::Translate(const char* phrase) const {
    return _localization ? _localization->GetText(phrase) : phrase;
}

bool RateUsPanel::IsReview() {
    // Reads the store again and refreshes the cached flag, which the other methods rely on without
    // reading the store themselves.
    _isChecked = _prefs.GetInt(IsReviewChecked, 0) == 1;
    return _isChecked ? false : _isReviewStarted;
}

// The level's result is ignored: the stored level alone makes the review due. A lost level can
// therefore set the flag, but the prompt still waits for a return from FinishSuccess.
void RateUsPanel::SetReviewStatus(bool) {
    if (_isChecked) return;
    if (_levels.GetLevel() >= reviewLevel) _isReviewStarted = true;
}

void RateUsPanel::CheckReviewStatus(GameState oldState, GameState newState) {
    if (oldState != GameState::FinishSuccess || newState != GameState::Menu) return;
    if (_isChecked || !_isReviewStarted) return;
    // Used up and stored before anything is shown, so closing the panel without rating does not
    // bring the prompt back on a later return or start.
    _isReviewStarted = false;
    _isChecked = true;
    _prefs.SetInt(IsReviewChecked, 1);
    if (isActive) ShowPanel();
    else events().Raise(events::OnStartReview{});
}

// Indexes start at 0 and ratings at 1: for n = 3, buttons 0 to 2 are lit and the rest unlit. A
// later click simply replaces the rating.
void RateUsPanel::OnClickedStar(int n) {
    _currentStarRating = n;
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i]) continue;
        if (auto* image = starButtons[i]->GetComponent<engine::Image>())
            image->sprite = static_cast<int>(i) < n ? lightStarSprite : unlightStarSprite;
    }
    if (rateButton) rateButton->interactable = true;
}

void RateUsPanel::OnClickedRateButton() {
    for (engine::Button* star : starButtons) Show(star, false);
    Show(rateButton, false);
    Show(tapOnStarsText, false);
    Show(thankYouText, true);
    // A low rating stops here with the back button still usable, so the player can leave at once.
    if (_currentStarRating < GoodRating) return;
    if (backButton) {
        backButton->interactable = false;
        // The current caption is captured by value, so the delayed call can put it back after the
        // loading text.
        const std::string previous = backButtonText ? backButtonText->GetText() : std::string();
        if (backButtonText) backButtonText->SetText(Translate("Loading..."));
        tweens()
            .DelayedCall(
                backLockSeconds,
                [this, previous] {
                    if (backButtonText) backButtonText->SetText(previous);
                    if (backButton) backButton->interactable = true;
                },
                true)
            .SetLink(&gameObject());
    }
    events().Raise(events::OnStartReview{});
}

// The rate button starts disabled and only OnClickedStar enables it, so a click on it follows a
// chosen rating.
void RateUsPanel::SetAskingState() {
    for (engine::Button* star : starButtons) Show(star, true);
    Show(rateButton, true);
    Show(tapOnStarsText, true);
    Show(thankYouText, false);
    if (rateButton) rateButton->interactable = false;
}

void RateUsPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (engine::CanvasGroup* group = CanvasGroup()) group->alpha = 1.0f;
}

void RateUsPanel::Awake() {
    for (std::size_t i = 0; i < starButtons.size(); ++i) {
        if (!starButtons[i]) continue;
        // Captured by value as a rating counted from 1, so each button keeps its own number after
        // the loop ends.
        const int stars = static_cast<int>(i) + 1;
        starButtons[i]->onClick.Add([this, stars] { OnClickedStar(stars); });
    }
    if (rateButton) rateButton->onClick.Add([this] { OnClickedRateButton(); });
    if (backButton) backButton->onClick.Add([this] { HidePanel(false); });
    SetAskingState();
    // Listens and hides here, not in Start: Start waits until the panel is first active, which
    // the menu opening mid-frame would make one drawn frame with the prompt over the menu.
    _isChecked = _prefs.GetInt(IsReviewChecked, 0) == 1;
    Connect<events::GameplayFinished>([this](const events::GameplayFinished& e) { SetReviewStatus(e.isSuccessful); });
    Connect<events::GameStateChanged>(
        [this](const events::GameStateChanged& e) { CheckReviewStatus(e.oldGameState, e.newGameState); });
    gameObject().SetActive(false);
}

} // namespace sk
