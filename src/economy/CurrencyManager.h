#pragma once

#include "economy/CurrencyData.h"
#include "economy/SpriteLookup.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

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

// The currency hub: features announce earnings and spendings through its static events,
// and the on-screen counters (CurrencyController) listen, animate and store the change.
// Raising never touches the store. Also holds the authored per-currency records.
class CurrencyManager : public engine::Component {
public:
    using CurrencyType = CurrencySaveController::CurrencyType;

    // An earning that flies from a viewport point (0 to 1 across the screen).
    inline static engine::CallbackList<CurrencyType, glm::vec2, int, float> CurrencyEarnedViewportPosition;
    // An earning that flies from a point in the game world.
    inline static engine::CallbackList<CurrencyType, glm::vec3, int, float> CurrencyEarnedWorldPosition;
    // An earning applied at once.
    inline static engine::CallbackList<CurrencyType, float> CurrencyEarned;
    // A spending, applied at once.
    inline static engine::CallbackList<CurrencyType, float> CurrencySpent;

    // The one manager: set in Awake, cleared in OnDestroy.
    inline static CurrencyManager* instance = nullptr;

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
    static bool HasCurrencyValue(CurrencyType currencyType, float currencyAmount);

    // Raise operations of the four events, payload unchanged, listeners in the order added.
    static void OnCurrencyEarned(CurrencyType currencyType, glm::vec2 viewportPosition, int animatedCurrencyCount,
                                 float earnedAmount);
    static void OnCurrencyEarned(CurrencyType currencyType, glm::vec3 worldPosition, int animatedCurrencyCount,
                                 float earnedAmount);
    static void OnCurrencyEarned(CurrencyType currencyType, float earnedAmount);
    static void OnCurrencySpent(CurrencyType currencyType, float spentAmount);

    // Removes every listener of the four events (the scene is torn down).
    static void ResetListeners();

    // Lifecycle: Awake registers the instance; OnDestroy clears it and the listeners.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::IPreferenceStore& _preferences;
};

} // namespace sk
