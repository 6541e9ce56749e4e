/*
 * Connects code that earns or spends currency with the counters that react, along two separate
 * paths. Announcements go out through static functions that need only an event hub, so they work
 * without a manager instance and leave the balances untouched. Queries go through the instance:
 * balances are read by CurrencySaveController, which calls back here for the store and the
 * record's start value, while icons and templates start from the record itself. Awake has to run
 * before other code can find the manager in the scene's context.
 */
#include "economy/CurrencyManager.h"

#include "platform/Log.h"

namespace sk {

CurrencyManager::CurrencyManager(platform::IPreferenceStore& preferences) : _preferences(preferences) {}

void CurrencyManager::Awake() { sceneContext().Set(this); }

void CurrencyManager::OnDestroy() { sceneContext().Clear(this); }

const CurrencyDataContainer* CurrencyManager::FindRecord(CurrencyType currencyType) const {
    const auto it = currencyData.find(currencyType);
    // Points into currencyData, so the result is good only while that entry stays in place;
    // callers must handle null for a currency without a record.
    return it == currencyData.end() ? nullptr : &it->second;
}

float CurrencyManager::GetCurrencyValue(CurrencyType currencyType) const {
    return CurrencySaveController::GetCurrentAmount(this, currencyType);
}

const engine::Sprite* CurrencyManager::GetCurrencyIcon(CurrencyType currencyType) const {
    const CurrencyDataContainer* record = FindRecord(currencyType);
    if (!record) {
        platform::Log::Error(std::string("CurrencyManager: no currency record for ") + ToString(currencyType));
        return nullptr;
    }
    // An empty spriteLookup gives null without a log entry, because it may stay unset; only a
    // missing record is reported as an error.
    return spriteLookup ? spriteLookup(record->icon) : nullptr;
}

const engine::Template* CurrencyManager::GetCurrencyTemplate(CurrencyType currencyType) const {
    const CurrencyDataContainer* record = FindRecord(currencyType);
    if (!record) {
        platform::Log::Error(std::string("CurrencyManager: no currency record for ") + ToString(currencyType));
        return nullptr;
    }
    return &record->currencyTemplate;
}

bool CurrencyManager::HasCurrencyValue(CurrencyType currencyType, float currencyAmount) const {
    return CurrencySaveController::HasCurrencyAmount(this, currencyType, currencyAmount);
}

void CurrencyManager::OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, glm::vec2 viewportPosition,
                                       int animatedCurrencyCount, float earnedAmount) {
    hub.Raise(events::CurrencyEarnedViewportPosition{currencyType, viewportPosition, animatedCurrencyCount, earnedAmount});
}

void CurrencyManager::OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, glm::vec3 worldPosition,
                                       int animatedCurrencyCount, float earnedAmount) {
    hub.Raise(events::CurrencyEarnedWorldPosition{currencyType, worldPosition, animatedCurrencyCount, earnedAmount});
}

void CurrencyManager::OnCurrencyEarned(engine::EventHub& hub, CurrencyType currencyType, float earnedAmount) {
    hub.Raise(events::CurrencyEarned{currencyType, earnedAmount});
}

void CurrencyManager::OnCurrencySpent(engine::EventHub& hub, CurrencyType currencyType, float spentAmount) {
    hub.Raise(events::CurrencySpent{currencyType, spentAmount});
}

} // namespace sk
