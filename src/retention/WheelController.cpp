/*
 * Runs a prize wheel in two halves: a tween turns the pointer, while the main menu's tick compares
 * the stored time of the last spin with the clock to decide whether a spin is free. StartWheel
 * takes payment if needed, fixes the stop angle and stores the spin time in one call; the tween's
 * end then maps that angle to a slot and credits its gift. _isFreeSpinReady joins the halves:
 * StartWheel clears it, and the tick refreshes the labels until UpdateRemainingTime sets it again.
 */
#include "retention/WheelController.h"

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IClock.h"
#include "platform/ILocalization.h"
#include "retention/RetentionReward.h"
#include "retention/WheelGift.h"
#include "screens/MainMenu.h"
#include "util/CountdownText.h"

#include <cmath>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

float Wrap360(float degrees) {
    // std::fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -90
    // becomes 270, and 450 becomes 90.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

} // namespace

WheelController::WheelController(PlayerPrefKeys& prefs, const platform::IClock& clock,
                                 const platform::ILocalization* localization)
    : _prefs(prefs), _clock(clock), _localization(localization) {}

std::string WheelController::Translate(const char* phrase) const {
    // Without a localization service the phrase itself becomes the label.
    return _localization ? _localization->GetText(phrase) : phrase;
}

double WheelController::SecondsSinceSpin() {
    return static_cast<double>(platform::LocalDateTime::SecondsBetween(_prefs.GetLastWheelRewardDate(), _clock.Now()));
}

float WheelController::PinAngle() const { return pin ? Wrap360(pin->LocalEulerAngles().z) : 0.0f; }

// Walks down from the last slot, which is why angles must ascend. With starts 0, 90, 180 and 270,
// a stop at 1531 wraps to 91 and gives slot 1; a stop at 1530 wraps to exactly 90, which is not
// above 90, and gives slot 0. An empty list also gives 0.
int WheelController::GiftIndex(const std::vector<std::int32_t>& angles, float resultAngle) {
    const float a = std::fmod(resultAngle, 360.0f);
    for (int i = static_cast<int>(angles.size()) - 1; i >= 0; --i)
        if (a > static_cast<float>(angles[static_cast<std::size_t>(i)])) return i;
    return 0;
}

void WheelController::StartWheel() {
    // A call during a spin must neither pay again nor start a second tween on the same pointer.
    if (_spinning) return;
    if (!_isFreeSpinReady) {
        // An early spin is bought with gems; without enough the player is told why.
        const CurrencyManager* currencies = Manager<CurrencyManager>();
        // A missing CurrencyManager counts as too few gems. The return below leaves the stored
        // spin time and the pointer as they were.
        if (!currencies || !currencies->HasCurrencyValue(CurrencyType::Gem, static_cast<float>(spinPrice))) {
            if (notEnoughGems) {
                notEnoughGems->SetActive(true);
                tweens().DelayedCall(notEnoughGemsSeconds, [object = notEnoughGems] { object->SetActive(false); }, true)
                    .SetLink(&gameObject());
            }
            return;
        }
        if (spinPrice > 0) CurrencyManager::OnCurrencySpent(events(), CurrencyType::Gem, static_cast<float>(spinPrice));
    }
    Show(notEnoughGems, false);
    const float from = PinAngle();
    const float add = random().Range(rotateRange.x, rotateRange.y);
    // The stop is settled before the pointer moves, and GiveReward reads this value, not the
    // pointer's pose. From 90 with an added 1300 it is 1390, which lies at 310 within the turn.
    _resultAngle = from + add;
    _spinning = true;
    engine::Transform* pointer = pin;
    tweens()
        .Float(from, from + add, rotateDuration,
               [pointer](float value) {
                   // Without a pointer the tween still runs, so the spin ends and pays its gift
                   // all the same.
                   if (pointer) pointer->SetLocalEulerAngles({0.0f, 0.0f, value});
               })
        .SetEase(engine::Ease::InOutCubic)
        .SetLink(&gameObject())
        .OnComplete([this] {
            // The flag falls before the button returns, so a press on it can start the next spin.
            _spinning = false;
            Show(nextSpinTimeParent, true);
            if (spinButton) spinButton->gameObject().SetActive(true);
            GiveReward();
        });
    // Paid spins restart the wait just as free ones do. Clearing the flag also lets UpdateTime
    // refresh the labels again.
    _isFreeSpinReady = false;
    if (spinButton) spinButton->interactable = false;
    _prefs.SetLastWheelRewardDate(_clock.Now());
    events().Raise(events::FreeSpinReadyWhen{freeSpinTime});
    if (spinButton) spinButton->gameObject().SetActive(false);
}

void WheelController::GiveReward() {
    const int index = GiftIndex(angles, _resultAngle);
    // giftData may be shorter than angles, or empty; a slot without an entry pays nothing.
    if (index < static_cast<int>(giftData.size())) GetGift(giftData[static_cast<std::size_t>(index)]);
}

void WheelController::GetGift(const GiftData& gift) {
    switch (gift.giftType) {
    case GiftType::Gold: CreditReward(events(), CurrencyType::Gold, gift.amount); break;
    case GiftType::Gem: CreditReward(events(), CurrencyType::Gem, gift.amount); break;
    }
}

bool WheelController::CheckFreeSpinReady() {
    const float wait = freeSpinTime.hours * 3600.0f + freeSpinTime.minutes * 60.0f + freeSpinTime.seconds;
    return SecondsSinceSpin() > wait;
}

void WheelController::UpdateRemainingTime() {
    const float wait = freeSpinTime.seconds + (freeSpinTime.hours * 3600.0f + freeSpinTime.minutes * 60.0f);
    const double remaining = static_cast<double>(wait) - SecondsSinceSpin();
    // The last second counts as over. With the default 8 hours the wait is 28800 seconds, so the
    // spin turns free once 28799 have passed; after 25200 the countdown still has 3600 to show.
    if (remaining <= 1.0) {
        const std::string free = Translate("Free");
        if (spinButtonText) spinButtonText->SetText(free);
        if (wheelButtonText) wheelButtonText->SetText(free);
        Show(rwIcon, false);
        Show(freeText, true);
        if (spinButton) spinButton->interactable = true;
        _isFreeSpinReady = true;
        Show(nextSpinTimeParent, false);
        return;
    }
    const std::string text = CountdownText(static_cast<std::int64_t>(remaining));
    if (nextSpinTime) nextSpinTime->SetText(text);
    if (wheelButtonText) wheelButtonText->SetText(text);
    // The label no longer says "Free": an early spin costs gems.
    if (spinButtonText) spinButtonText->SetText(Translate("Spin"));
    Show(rwIcon, true);
    Show(freeText, false);
    // The button stays usable during the countdown, because an early spin can be bought.
    if (spinButton) spinButton->interactable = true;
}

void WheelController::UpdateTime() {
    _time += 1.0f;
    // The counter gains a full 1 per tick, so its test passes each time and _isFreeSpinReady is
    // the real gate: once the spin is free, the labels are left alone.
    if (_time >= 1.0f && !_isFreeSpinReady) {
        _time = 0.0f;
        UpdateRemainingTime();
    }
}

void WheelController::SetGifts() {
    // A slot without a WheelGift is just not drawn; its entry in giftData still pays out.
    for (const GiftData& gift : giftData)
        if (gift.wheelGift) gift.wheelGift->SetData(gift.giftType == GiftType::Gem ? gemIcon : goldIcon, gift.amount);
}

void WheelController::Awake() {
    // Switched off for this build: nothing runs.
    if (!gameObject().ActiveSelf()) return;
    if (wheelButton) wheelButton->onClick.Add([this] { gameObject().SetActive(true); });
    if (quitButton) quitButton->onClick.Add([this] { gameObject().SetActive(false); });
    if (spinButton) spinButton->onClick.Add([this] { StartWheel(); });
    if (spinPriceText) spinPriceText->SetText(std::to_string(spinPrice));
    SetGifts();
    gameObject().SetActive(false);
    // The tick comes from the main menu and not from this object, so wheelButton's countdown goes
    // on while the panel is closed.
    if (mainMenu) _tick = mainMenu->onMainMenuUpdatePerSecond.Add([this] { UpdateTime(); });
}

void WheelController::OnEnable() { _time = 1.0f; }

void WheelController::OnDestroy() {
    // The listener captures this, so it has to leave the menu's list before the controller is
    // gone.
    if (mainMenu && _tick) mainMenu->onMainMenuUpdatePerSecond.Remove(_tick);
    _tick = 0;
}

} // namespace sk

namespace sk {

const char* ToString(WheelController::GiftType type) {
    switch (type) {
    case WheelController::GiftType::Gold: return "Gold";
    case WheelController::GiftType::Gem: return "Gem";
    }
    return "";
}

std::optional<WheelController::GiftType> GiftTypeFromName(std::string_view name) {
    // Matching goes through ToString, so both directions share one spelling, and "gold" in lower
    // case finds nothing. A new gift type must be added to this list as well as to the switches.
    for (auto type : {WheelController::GiftType::Gold, WheelController::GiftType::Gem})
        if (name == ToString(type)) return type;
    return std::nullopt;
}

} // namespace sk
