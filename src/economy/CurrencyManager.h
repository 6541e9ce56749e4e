#pragma once

#include "economy/CurrencyData.h"
#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"
#include "engine/events/EventHub.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
struct Sprite;
struct Template;
}

namespace sk::platform {
class IPreferenceStore;
}

namespace sk {

namespace events {
// An earning that flies from a viewport point (0 to 1 across the screen).
struct CurrencyEarnedViewportPosition {
    CurrencySaveController::CurrencyType currencyType;
    glm::vec2 viewportPosition;
    int animatedCurrencyCount;
    float earnedAmount;
};
// An earning that flies from a point in the game world.
struct CurrencyEarnedWorldPosition {
    CurrencySaveController::CurrencyType currencyType;
    glm::vec3 worldPosition;
    int animatedCurrencyCount;
    float earnedAmount;
};
// An earning applied at once.
struct CurrencyEarned {
    CurrencySaveController::CurrencyType currencyType;
    float earnedAmount;
};
// A spending, applied at once.
struct CurrencySpent {
    CurrencySaveController::CurrencyType currencyType;
    float spentAmount;
};
}  // namespace events

// The currency hub: features announce earnings and spendings as the four currency events of
// the scene's hub, and the on-screen counters (CurrencyController) listen, animate and store
// the change. Raising never touches the store. Also holds the authored per-currency records
// and the store; one per scene, found through the scene's context.
class CurrencyManager : public engine::Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    // preferences: where the balances are stored; must outlive the manager.
    explicit CurrencyManager(platform::IPreferenceStore& preferences);

    // Authored records; set before Awake.
    CurrencyData currencyData;
    // Sprite names to sprites for the icons; may stay empty.
    SpriteLookup spriteLookup;

    // The stored balance (CurrencySaveController::GetCurrentAmount).
    float GetCurrencyValue(CurrencyType currencyType) const;
    // The currency's icon sprite (null without an atlas or a record).
    const engine::Sprite* GetCurrencyIcon(CurrencyType currencyType) const;
    // The currency's flying-icon template; null when the currency has no record.
    const engine::Template* GetCurrencyTemplate(CurrencyType currencyType) const;
    // The record of a currency, or null.
    const CurrencyDataContainer* FindRecord(CurrencyType currencyType) const;
    // The store the balances live in.
    platform::IPreferenceStore& Preferences() const { return _preferences; }

    // Whether the balance minus amount is at least 0.
    bool HasCurrencyValue(CurrencyType currencyType, float currencyAmount) const;

    // Raise operations of the four events on `hub` (the raiser's scene's), payload unchanged.
    static void OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, glm::vec2 viewportPosition,
                                 int animatedCurrencyCount, float earnedAmount);
    static void OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, glm::vec3 worldPosition,
                                 int animatedCurrencyCount, float earnedAmount);
    static void OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, float earnedAmount);
    static void OnCurrencySpent(engine::EventHub& hub, CurrencyType currencyType, float spentAmount);

    // Lifecycle: Awake joins the scene's context; OnDestroy leaves it.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::IPreferenceStore& _preferences;
};

} // namespace sk
