#pragma once

#include "screens/UIPanel.h"

#include <string>
#include <vector>

namespace sk::engine {
class Button;
class Image;
class Text;
struct Sprite;
}

namespace sk::platform {
class ILocalization;
class IPreferenceStore;
}

namespace sk {

class LevelSaveData;
enum class GameState : std::int32_t;

// The rating prompt: once per install, at the first return to the menu from a won level
// after the review level has been reached, a row of stars asks for a rating. Four or five
// stars hand over to the in-app review (OnStartReview); fewer only thank the player.
class RateUsPanel : public UIPanel {
public:
    // Stored once the prompt has been triggered (1).
    static constexpr const char* IsReviewChecked = "IsReviewChecked";

    // prefs and levels must outlive the panel; localization may be null.
    RateUsPanel(platform::IPreferenceStore& prefs, LevelSaveData& levels, const platform::ILocalization* localization);

    // false: the in-app review starts at once, without the stars.
    bool isActive = true;
    // Stored level number from which the prompt is due.
    int reviewLevel = 3;
    // Seconds the back button stays locked after a good rating.
    float backLockSeconds = 4.0f;
    // Authored references; set before Awake.
    std::vector<engine::Button*> starButtons;  // the first is one star
    const engine::Sprite* lightStarSprite = nullptr;
    const engine::Sprite* unlightStarSprite = nullptr;
    engine::Button* rateButton = nullptr;
    engine::Button* backButton = nullptr;
    engine::Text* thankYouText = nullptr;
    engine::Text* tapOnStarsText = nullptr;
    engine::Text* backButtonText = nullptr;

    // Whether a review is due (never once the prompt has been used).
    bool IsReview();
    // After every finished level: due once the stored level reaches reviewLevel.
    void SetReviewStatus(bool isSuccessful);
    // On every state change: shows the prompt (or starts the review) from FinishSuccess to
    // Menu when due, and stores that it has been used.
    void CheckReviewStatus(GameState oldState, GameState newState);
    // Star n (from 1) chosen: the first n stars lit, the rate button usable.
    void OnClickedStar(int n);
    // Thanks the player; four stars or more lock the back button a moment and start the review.
    void OnClickedRateButton();

    int CurrentStarRating() const { return _currentStarRating; }
    bool IsChecked() const { return _isChecked; }
    bool IsReviewStarted() const { return _isReviewStarted; }

    // Awake wires the buttons, sets the asking state, reads the stored flag, listens to the
    // game's events and hides the panel.
    void Awake() override;

protected:
    // Base show, then full opacity.
    void OnShowPanel() override;

private:
    void SetAskingState();
    std::string Translate(const char* phrase) const;

    platform::IPreferenceStore& _prefs;
    LevelSaveData& _levels;
    const platform::ILocalization* _localization;
    int _currentStarRating = 0;
    bool _isReviewStarted = false;
    bool _isChecked = false;
};

} // namespace sk
