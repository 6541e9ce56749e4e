#pragma once

#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"

namespace sk::engine {
class GameObject;
class Image;
class Text;
}

namespace sk {

struct LoginReward;

// One cell of the login calendar: day number, icon, amount, the claimed tick and the glow
// of the next day.
class LoginRewardItem : public engine::Component {
public:
    // Authored references; set before SetContent.
    engine::Text* dayText = nullptr;
    engine::Text* amountText = nullptr;
    engine::Image* iconImage = nullptr;
    engine::Image* claimedIconImage = nullptr;
    engine::Image* nextRewardGlow = nullptr;
    engine::Image* backgroundImage = nullptr;
    // Shown only on AdSkip days: says that they credit nothing.
    engine::GameObject* adSkipNote = nullptr;
    SpriteLookup spriteLookup;
    // The grey of a claimed day's cell and icon (0 to 1).
    float claimedTint = 0.8f;

    // Fills the cell; claimed days are dimmed. isRewardClaimable has no effect on the cell.
    void SetContent(const LoginReward& reward, int day, bool isNextReward, bool isRewardClaimable, bool isClaimed);

    // What the cell shows (for tests and the harness).
    bool IsClaimedShown() const;
    bool IsGlowShown() const;
};

} // namespace sk
