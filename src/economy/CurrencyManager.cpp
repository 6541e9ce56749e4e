#include "economy/CurrencyManager.h"

#include "platform/Log.h"

namespace sk {

CurrencyManager::CurrencyManager(platform::IPreferenceStore& preferences) : _preferences(preferences) {}

void CurrencyManager::Awake() { instance = this; }

void CurrencyManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    ResetListeners();
}

const CurrencyDataContainer* CurrencyManager::FindRecord(CurrencyType currencyType) const {
    const auto it = currencyData.find(currencyType);
    return it == currencyData.end() ? nullptr : &it->second;
}

float CurrencyManager::GetCurrencyValue(CurrencyType currencyType) const {
    return CurrencySaveController::GetCurrentAmount(currencyType);
}

const engine::Sprite* CurrencyManager::GetCurrencyIcon(CurrencyType currencyType) const {
    const CurrencyDataContainer* record = FindRecord(currencyType);
    if (!record) {
        platform::Log::Error(std::string("CurrencyManager: no currency record for ") + ToString(currencyType));
        return nullptr;
    }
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

bool CurrencyManager::HasCurrencyValue(CurrencyType currencyType, float currencyAmount) {
    return CurrencySaveController::HasCurrencyAmount(currencyType, currencyAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, glm::vec2 viewportPosition,
                                       int animatedCurrencyCount, float earnedAmount) {
    CurrencyEarnedViewportPosition.Raise(currencyType, viewportPosition, animatedCurrencyCount, earnedAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, glm::vec3 worldPosition, int animatedCurrencyCount,
                                       float earnedAmount) {
    CurrencyEarnedWorldPosition.Raise(currencyType, worldPosition, animatedCurrencyCount, earnedAmount);
}

void CurrencyManager::OnCurrencyEarned(CurrencyType currencyType, float earnedAmount) {
    CurrencyEarned.Raise(currencyType, earnedAmount);
}

void CurrencyManager::OnCurrencySpent(CurrencyType currencyType, float spentAmount) {
    CurrencySpent.Raise(currencyType, spentAmount);
}

void CurrencyManager::ResetListeners() {
    CurrencyEarnedViewportPosition.Clear();
    CurrencyEarnedWorldPosition.Clear();
    CurrencyEarned.Clear();
    CurrencySpent.Clear();
}

} // namespace sk
