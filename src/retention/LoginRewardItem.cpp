/*
 * Fills one day's cell of the login calendar from a reward and its claim state; each widget is
 * optional and skipped when null.
 */
#include "retention/LoginRewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "retention/LoginReward.h"

namespace sk {

void LoginRewardItem::SetContent(const LoginReward& reward, int day, bool isNextReward, bool /*isRewardClaimable*/,
                                 bool isClaimed) {
    if (claimedIconImage) claimedIconImage->gameObject().SetActive(isClaimed);
    if (nextRewardGlow) nextRewardGlow->gameObject().SetActive(isNextReward);
    if (amountText) amountText->SetText(std::to_string(reward.rewardAmount));
    if (iconImage && spriteLookup) iconImage->sprite = spriteLookup(reward.rewardSprite);
    if (dayText) dayText->SetText(std::to_string(day));
    if (adSkipNote) adSkipNote->SetActive(reward.rewardType == LoginReward::RewardType::AdSkip);
    // Red, green and blue share one factor and alpha stays 1, so a claimedTint of 0.8 greys the
    // cell without making it transparent. Unclaimed days are set back to 1, which lets a cell be
    // filled again.
    const float t = isClaimed ? claimedTint : 1.0f;
    const glm::vec4 tint{t, t, t, 1.0f};
    if (backgroundImage) backgroundImage->color = tint;
    if (iconImage) iconImage->color = tint;
}

// Reads the icon's own active flag, so a hidden parent does not change the answer.
bool LoginRewardItem::IsClaimedShown() const { return claimedIconImage && claimedIconImage->gameObject().ActiveSelf(); }

bool LoginRewardItem::IsGlowShown() const { return nextRewardGlow && nextRewardGlow->gameObject().ActiveSelf(); }

} // namespace sk
