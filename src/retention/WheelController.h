#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "game_flow/GameEvents.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace sk::engine {
class Button;
class GameObject;
class Text;
class Transform;
struct Sprite;
}

namespace sk::platform {
class IClock;
class ILocalization;
}

namespace sk {

class MainMenu;
class PlayerPrefKeys;
class WheelGift;

// The wheel of fortune: a pointer spins a random three to six turns and stops over a gift
// slot, whose gift is credited. A free spin comes a fixed time after the previous spin;
// before that a spin costs gems. Every spin restarts the timer and announces the next free
// spin (FreeSpinReadyWhen).
class WheelController : public engine::Component {
public:
    enum class GiftType : std::int32_t { Gold = 0, Gem = 1 };

    // One slot's gift; index i pairs with angles[i].
    struct GiftData {
        WheelGift* wheelGift = nullptr;
        GiftType giftType = GiftType::Gold;
        std::int32_t amount = 0;
    };

    // prefs and clock must outlive the controller; localization may be null.
    WheelController(PlayerPrefKeys& prefs, const platform::IClock& clock, const platform::ILocalization* localization);

    // Authored references and values; set before Awake.
    MainMenu* mainMenu = nullptr;
    engine::Button* spinButton = nullptr;
    engine::Button* quitButton = nullptr;
    engine::Button* wheelButton = nullptr;
    const engine::Sprite* gemIcon = nullptr;
    const engine::Sprite* goldIcon = nullptr;
    engine::Text* spinButtonText = nullptr;
    engine::Text* wheelButtonText = nullptr;
    engine::GameObject* rwIcon = nullptr;    // the early spin's gem price, on the spin button
    engine::GameObject* freeText = nullptr;  // shown on the spin button while the spin is free
    engine::Transform* pin = nullptr;
    engine::Text* nextSpinTime = nullptr;
    engine::GameObject* nextSpinTimeParent = nullptr;
    TimeUntilReady freeSpinTime{8.0f, 0.0f, 0.0f};
    std::vector<std::int32_t> angles;  // start angle of each slot, ascending, degrees
    float rotateDuration = 4.0f;
    glm::vec2 rotateRange{1080.0f, 2160.0f};
    std::vector<GiftData> giftData;
    // Gems an early spin costs, its label, and the message shown without enough gems.
    std::int32_t spinPrice = 0;
    engine::Text* spinPriceText = nullptr;
    engine::GameObject* notEnoughGems = nullptr;
    float notEnoughGemsSeconds = 2.0f;

    // Spins: free when the free spin is ready, else for spinPrice gems (refused, with the
    // message, when the player has fewer).
    void StartWheel();
    void Spin() { StartWheel(); }
    // Whether the free-spin wait has passed since the stored spin time.
    bool CheckFreeSpinReady();
    // Free state or countdown, from the stored spin time.
    void UpdateRemainingTime();
    // The main menu's tick: refreshes until the free spin is ready.
    void UpdateTime();

    // The slot a stop angle falls on: the last slot whose start angle is below the angle
    // (mod 360), else slot 0.
    static int GiftIndex(const std::vector<std::int32_t>& angles, float resultAngle);

    bool IsFreeSpinReady() const { return _isFreeSpinReady; }
    bool IsSpinning() const { return _spinning; }
    // The pointer's angle in 0..360 degrees.
    float PinAngle() const;
    // Where the current (or last) spin stops, in degrees.
    float ResultAngle() const { return _resultAngle; }

    // Lifecycle: Awake wires the buttons, fills the slots, hides the panel and joins the
    // main menu's tick; OnEnable restarts the tick counter; OnDestroy leaves the tick.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void GiveReward();
    void GetGift(const GiftData& gift);
    void SetGifts();
    double SecondsSinceSpin();
    std::string Translate(const char* phrase) const;

    PlayerPrefKeys& _prefs;
    const platform::IClock& _clock;
    const platform::ILocalization* _localization;
    float _resultAngle = 0.0f;
    bool _isFreeSpinReady = false;
    bool _spinning = false;
    float _time = 1.0f;
    engine::ListenerId _tick = 0;
};

// "Gold", "Gem"; nothing for an unknown name.
const char* ToString(WheelController::GiftType type);
std::optional<WheelController::GiftType> GiftTypeFromName(std::string_view name);

} // namespace sk
