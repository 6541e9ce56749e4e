/*
 * Runs one round of the gold multiplier: data filled, panel scaled open, arrow swinging, then a
 * claim or a skip that credits gold and leaves. FillData has to come before AnimateOpen, because
 * the base reward is zero until then. While the arrow swings, each tween step turns it, derives
 * the multiplier from its angle and refreshes the labels; a claim pays whatever multiplier the
 * last step left. Both exits end in Return, a skip at once and a claim after its count-up.
 */
#include "economy/RewardMultiplier.h"

#include "economy/CurrencyManager.h"
#include "economy/NumberText.h"
#include "economy/RewardMultiplierItem.h"
#include "engine/core/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game_flow/GameManager.h"
#include "game_flow/PlayerPrefKeys.h"
#include "screens/ExtensionMethod.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <string>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// A list too short for the index leaves the current multiplier in force, so incomplete authored
// data is never read past its end.
float Slot(const std::vector<float>& multipliers, std::size_t index, float current) {
    return index < multipliers.size() ? multipliers[index] : current;
}

} // namespace

RewardMultiplier::RewardMultiplier(PlayerPrefKeys& prefs) : _prefs(prefs) {}

// The bands are tested from the centre outwards with inclusive bounds, so each test needs only an
// upper limit. Positive angles take the lower indices: 12 gives slot 2, 30 gives slot 1, -30 gives
// slot 3, 45 gives slot 0 and -50 gives slot 4.
float RewardMultiplier::MultiplierForAngle(float angle, const std::vector<float>& multipliers, float current) {
    const float magnitude = std::fabs(angle);
    if (magnitude <= CentreBand) return Slot(multipliers, 2, current);
    if (magnitude <= InnerBand) return Slot(multipliers, angle > 0.0f ? 1 : 3, current);
    if (magnitude <= OuterBand) return Slot(multipliers, angle > 0.0f ? 0 : 4, current);
    return current;
}

std::int32_t RewardMultiplier::RewardFor(float multiplier, std::int32_t baseReward) {
    // Truncated, with a small allowance so a product such as 2.3 x 100 (229.99998 in
    // floats) is not cut a whole unit short.
    const double product = static_cast<double>(multiplier) * baseReward;
    // For 2.3 x 100 the allowance is about 0.023, which lifts 229.99998 to 230.02 and truncates to
    // 230. It grows with the product because float error does too.
    return static_cast<std::int32_t>(std::trunc(product + 1e-4 * std::fabs(product) + 1e-6));
}

void RewardMultiplier::Awake() {
    gameObject().SetActive(false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i] && i < rewardMultipliers.size()) items[i]->SetMultiplier(rewardMultipliers[i]);
    }
    if (claimButton) claimButton->onClick.Add([this] { Claim(); });
    if (skipButton) skipButton->onClick.Add([this] { Skip(); });
    if (skipButton) ExtensionMethod::PlayButtonClickSound(*skipButton);
    if (claimButton) ExtensionMethod::PlayButtonClickSound(*claimButton);
}

// Claim, Skip and the live labels all work from the amount stored here.
void RewardMultiplier::FillData() {
    _originalGold = BaseReward;
    if (goldEarned) goldEarned->SetText(std::to_string(_originalGold));
}

void RewardMultiplier::AnimateOpen() {
    gameObject().SetActive(true);
    // The stored flag picks one of two looks: the free text until the first claim, the rewarded
    // icon afterwards.
    const bool claimedBefore = _prefs.GetDidClaimRewardMultiplier();
    if (rewardedIcon) rewardedIcon->SetEnabled(claimedBefore);
    if (freeText) freeText->SetEnabled(!claimedBefore);
    TurnArrow(rotateAngle.x);

    engine::TweenManager& tw = tweens();
    engine::Transform& self = transform();
    // The resting scale is read before it is zeroed, since the tween needs it as its target.
    _openScale = self.LocalScale();
    self.SetLocalScale(glm::vec3(0.0f));
    engine::Scale(tw, self, _openScale, timing.openDuration).SetEase(engine::Ease::OutBack).OnComplete([this] {
        AnimateArrow();
    });
    if (claimButton) {
        engine::Transform& claim = claimButton->transform();
        _claimScale = claim.LocalScale();
        claim.SetLocalScale(glm::vec3(0.0f));
        // The delay holds the button back until the panel is open: with the default timing it
        // grows from 0.4 s to 0.7 s.
        engine::Scale(tw, claim, _claimScale, timing.claimButtonDuration).SetDelay(timing.openDuration);
    }
    if (skipButton) skipButton->gameObject().SetActive(false);
    if (skipButtonText) skipButtonText->SetAlpha(0.0f);
    // A delay left from an earlier opening would show the skip button too soon.
    _skipDelay.Kill();
    _skipDelay = tw.DelayedCall(timing.skipDelay, [this] {
                       if (skipButton) skipButton->gameObject().SetActive(true);
                       if (skipButtonText) {
                           engine::Text* label = skipButtonText;
                           tweens()
                               .Float(0.0f, 1.0f, timing.skipFadeDuration, [label](float a) { label->SetAlpha(a); })
                               .SetLink(&label->gameObject());
                       }
                   }).SetLink(&gameObject());
}

void RewardMultiplier::AnimateArrow() {
    // Only one swing may drive the arrow and the multiplier, so a running one is stopped first.
    _arrowTween.Kill();
    _multiplier = Slot(rewardMultipliers, 0, 0.0f);
    _arrowTween = tweens()
                      .Float(rotateAngle.x, rotateAngle.y, timing.swingDuration,
                             [this](float angle) {
                                 TurnArrow(angle);
                                 // Passing the present multiplier as the fallback keeps the last
                                 // value when a band has no slot. It has to be updated before
                                 // ShowLive, which prints it.
                                 _multiplier = MultiplierForAngle(angle, rewardMultipliers, _multiplier);
                                 ShowLive();
                             })
                      .SetEase(engine::Ease::InOutSine)
                      .SetLoops(-1, engine::LoopType::Yoyo)
                      .SetLink(&gameObject());
}

void RewardMultiplier::RotateAngle(std::int32_t angle) { TurnArrow(static_cast<float>(angle)); }

void RewardMultiplier::TurnArrow(float angle) {
    // The angle is kept even without an arrow image, so ArrowAngle works either way.
    _arrowAngle = angle;
    if (arrow) arrow->transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void RewardMultiplier::ShowLive() {
    if (multiplierText) multiplierText->SetText(FormatNumber(_multiplier) + "X");
    // Uses the same rounding as Claim, so the amount on the button is the amount paid.
    if (claimButtonText) claimButtonText->SetText(std::to_string(RewardFor(_multiplier, _originalGold)));
}

// The gold is credited before any animation, so the payment does not depend on the count-up
// finishing. With the default timing Return follows after 0.5 s of counting and 1 s of waiting.
void RewardMultiplier::Claim() {
    const std::int32_t reward = RewardFor(_multiplier, _originalGold);
    CurrencyManager::OnCurrencyEarned(events(), CurrencyType::Gold, static_cast<float>(reward));
    engine::TweenManager& tw = tweens();
    engine::Text* label = goldEarned;
    const float from = static_cast<float>(_originalGold);
    // Linked to the won screen's text, not to this object: the count-up and the return run
    // after this object is deactivated.
    engine::Sequence show = tw.Sequence();
    show
        .Append(tw.Float(from, static_cast<float>(reward), timing.countUpDuration,
                         [label](float value) {
                             if (label) label->SetText(std::to_string(static_cast<std::int32_t>(value)));
                         })
                    .SetEase(engine::Ease::Linear))
        .AppendInterval(timing.returnWait)
        .AppendCallback([this] { Return(); });
    if (label) show.SetLink(&label->gameObject());
    gameObject().SetActive(false);
    // AnimateOpen reads this flag, so the change shows from the next opening on.
    _prefs.SetDidClaimRewardMultiplier(true);
}

// Pays the plain base reward and leaves without a count-up; the claim flag stays as it was.
void RewardMultiplier::Skip() {
    CurrencyManager::OnCurrencyEarned(events(), CurrencyType::Gold, static_cast<float>(_originalGold));
    Return();
}

// Stops the swing and the pending skip button before leaving. A returnMenu callback takes
// precedence over the game manager; with neither, the panel just hides.
void RewardMultiplier::Return() {
    _arrowTween.Kill();
    _skipDelay.Kill();
    gameObject().SetActive(false);
    if (returnMenu)
        returnMenu();
    else if (GameManager* game = Manager<GameManager>())
        game->ReturnMenu();
}

} // namespace sk
