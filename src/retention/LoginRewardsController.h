#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <functional>
#include <vector>

namespace sk::engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}

namespace sk::platform {
class IClock;
class ILocalization;
}

namespace sk {

class LoginRewardItem;
class MainMenu;
class PlayerPrefKeys;
struct LoginRewardsData;

// The login calendar: one reward per day, the next day claimable a fixed time after the
// previous claim; the menu button says "Ready" or the time left. Announces the next
// reward's time (LoginRewardWhen) for the notifications.
class LoginRewardsController : public engine::Component {
public:
    // Makes one calendar cell under the content parent (the cell template).
    using ItemFactory = std::function<LoginRewardItem*(engine::RectTransform& parent)>;

    // prefs and clock must outlive the controller; localization may be null.
    LoginRewardsController(PlayerPrefKeys& prefs, const platform::IClock& clock,
                           const platform::ILocalization* localization);

    // Authored references; set before Awake.
    MainMenu* mainMenu = nullptr;
    const LoginRewardsData* loginRewardsData = nullptr;
    engine::Button* loginRewardsButton = nullptr;
    engine::Button* closeButton = nullptr;
    engine::Button* claimButton = nullptr;
    engine::Text* loginRewardsButtonText = nullptr;
    // The label's backdrop on the menu button; hidden while the label is empty.
    engine::GameObject* loginRewardsButtonLabel = nullptr;
    ItemFactory loginRewardItem;
    engine::RectTransform* contentParent = nullptr;
    engine::GameObject* allRewardsClaimedText = nullptr;
    engine::Text* timeRemainingText = nullptr;
    engine::GameObject* timeRemainingRect = nullptr;

    // Destroys the cells and makes one per day from the stored day on.
    void CreateRewards();
    // Whether the current day can be claimed.
    bool IsRewardClaimable() const { return _isRewardReady; }
    // Whether every day has been claimed.
    bool ClaimedAllRewards() const { return _claimedAllRewards; }
    // Ready, waiting (countdown) or all claimed; rebuilds the cells when readiness flips.
    void CheckRewardsStatus();
    // Credits the current day and moves on to the next one.
    void ClaimReward();
    // Announces how long until 24 hours after the last claim.
    void SetRewardEvent();
    // The cells of the last rebuild, in day order.
    const std::vector<LoginRewardItem*>& RewardItems() const { return _rewardItems; }

    // Lifecycle: Awake checks, builds, wires, announces, hides the panel and joins the
    // main menu's tick; OnDestroy leaves it.
    void Awake() override;
    void OnDestroy() override;

private:
    double SecondsSinceClaim();

    PlayerPrefKeys& _prefs;
    const platform::IClock& _clock;
    const platform::ILocalization* _localization;
    bool _isRewardReady = false;
    bool _claimedAllRewards = false;
    std::vector<LoginRewardItem*> _rewardItems;
    engine::ListenerId _tick = 0;
};

} // namespace sk
