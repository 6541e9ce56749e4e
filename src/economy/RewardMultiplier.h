#pragma once

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "screens/IRewardMultiplier.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace sk::engine {
class Button;
class Image;
class Text;
}

namespace sk {

class PlayerPrefKeys;
class RewardMultiplierItem;

// The won screen's gold multiplier: an arrow swings across five slots, and the player
// claims the base reward times the slot under the arrow, or skips for the base reward.
// Both credit gold through CurrencyManager and return to the menu.
class RewardMultiplier : public engine::Component, public IRewardMultiplier {
public:
    // The won screen's fixed base reward, in gold.
    static constexpr std::int32_t BaseReward = 100;
    // Authored timing (economy/reward_multiplier.json "timing"), seconds.
    struct Timing {
        // The opening scale-up, and the claim button's (after the opening).
        float openDuration = 0.4f;
        float claimButtonDuration = 0.3f;
        // One swing from rotateAngle.x to rotateAngle.y.
        float swingDuration = 2.25f;
        // Game seconds before the skip button shows, and of its label's fade-in.
        float skipDelay = 2.0f;
        float skipFadeDuration = 1.0f;
        // The gold count-up after a claim and the wait before the return.
        float countUpDuration = 0.5f;
        float returnWait = 1.0f;
    };
    // Upper bounds (degrees, absolute) of the centre, inner and outer bands.
    static constexpr float CentreBand = 12.0f;
    static constexpr float InnerBand = 40.0f;
    static constexpr float OuterBand = 50.0f;

    // prefs: the stored claim flag; must outlive the component.
    explicit RewardMultiplier(PlayerPrefKeys& prefs);

    // Authored references; set before Awake.
    engine::Image* arrow = nullptr;
    engine::Image* rewardedIcon = nullptr;
    engine::Text* freeText = nullptr;
    engine::Text* multiplierText = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Button* skipButton = nullptr;
    engine::Text* skipButtonText = nullptr;
    engine::Text* claimButtonText = nullptr;
    std::vector<RewardMultiplierItem*> items;
    engine::Text* goldEarned = nullptr;
    // Authored values: the slot multipliers (index 2 is the centre) and the swing's start
    // and turning angles in degrees.
    std::vector<float> rewardMultipliers;
    glm::vec2 rotateAngle{-50.0f, 50.0f};
    Timing timing;
    // The way out after a claim or a skip (the won screen's); empty: straight to the menu.
    std::function<void()> returnMenu;

    // Sets the base reward (the won screen opens).
    void FillData() override;
    // Opens the multiplier (the won screen's pop-in has finished).
    void AnimateOpen() override;
    // Starts the swing (the opening scale-up has ended).
    void AnimateArrow();
    // Turns the arrow to angle degrees about the screen's normal, at once.
    void RotateAngle(std::int32_t angle);

    // The multiplier for an arrow angle; beyond the outer band (or for a band whose slot
    // is missing) the current one stays.
    static float MultiplierForAngle(float angle, const std::vector<float>& multipliers, float current);
    // The gold of a multiplier applied to a base reward, truncated to a whole number.
    static std::int32_t RewardFor(float multiplier, std::int32_t baseReward);

    // The multiplier under the arrow and the base reward.
    float Multiplier() const { return _multiplier; }
    std::int32_t OriginalGold() const { return _originalGold; }
    // Whether the swing runs.
    bool IsSwinging() const { return _arrowTween.IsActive(); }
    // The arrow's angle now, degrees.
    float ArrowAngle() const { return _arrowAngle; }

    // The two buttons' actions (reached through their clicks).
    void Claim();
    void Skip();

    // Lifecycle: Awake hides the object, labels the slots and wires the buttons.
    void Awake() override;

private:
    void TurnArrow(float angle);
    void ShowLive();
    void Return();

    PlayerPrefKeys& _prefs;
    std::int32_t _originalGold = 0;
    float _multiplier = 0.0f;
    float _arrowAngle = 0.0f;
    engine::Tween _arrowTween;
    engine::Tween _skipDelay;
    glm::vec3 _openScale{1.0f};
    glm::vec3 _claimScale{1.0f};
};

} // namespace sk
