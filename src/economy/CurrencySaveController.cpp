/*
 * Reads and changes balances as floats, with one preference key per stored currency. Adding and
 * spending are a read followed by a write: GetCurrentAmount supplies the stored balance or the
 * start value, and SetCurrencyAmount stores the result. The manager passed in supplies both the
 * store and the record, so a null manager logs an error, reads as 0 and writes nothing.
 */
#include "economy/CurrencySaveController.h"

#include "economy/CurrencyManager.h"
#include "platform/IPreferenceStore.h"
#include "platform/Log.h"

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// The cast to unsigned turns a negative value into a huge one, so one comparison rejects both
// ends: -1 becomes 4294967295, which is above 2.
bool IsStored(CurrencyType type) {
    const auto value = static_cast<std::uint32_t>(type);
    return value <= static_cast<std::uint32_t>(CurrencyType::LeaderboardPoint);
}

// The store, or null (with an error logged) when there is no manager.
platform::IPreferenceStore* Store(const CurrencyManager* manager) {
    if (!manager) {
        platform::Log::Error("CurrencySaveController: no CurrencyManager in the scene");
        return nullptr;
    }
    return &manager->Preferences();
}

} // namespace

std::string CurrencySaveController::GetKey(CurrencyType currencyType) {
    switch (static_cast<std::uint32_t>(currencyType)) {
    case 0: return Gold;
    case 1: return Diamond;
    case 2: return LeaderboardPoint;
    default: return "";
    }
}

float CurrencySaveController::GetCurrentAmount(const CurrencyManager* manager, CurrencyType currencyType) {
    // Tested before the manager, so asking for InGameCurrency gives 0 without logging an error.
    if (!IsStored(currencyType)) return 0.0f;
    platform::IPreferenceStore* store = Store(manager);
    if (!store) return 0.0f;
    const CurrencyDataContainer* record = manager->FindRecord(currencyType);
    if (!record) {
        platform::Log::Error(std::string("CurrencySaveController: no currency record for ") + ToString(currencyType));
        return 0.0f;
    }
    return store->GetFloat(GetKey(currencyType), record->startValue);
}

void CurrencySaveController::SetCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount) {
    if (platform::IPreferenceStore* store = Store(manager)) store->SetFloat(GetKey(currencyType), amount);
}

void CurrencySaveController::AddCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount) {
    // With nothing stored and a start value of 100, adding 20 stores 120; from then on the start
    // value no longer counts.
    SetCurrencyAmount(manager, currencyType, GetCurrentAmount(manager, currencyType) + amount);
}

void CurrencySaveController::SpendCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount) {
    SetCurrencyAmount(manager, currencyType, GetCurrentAmount(manager, currencyType) - amount);
}

bool CurrencySaveController::HasCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount) {
    // A balance of 50 covers a cost of 50. Where the balance reads as 0, as without a manager, a
    // positive cost fails and a cost of 0 passes.
    return GetCurrentAmount(manager, currencyType) - amount >= 0.0f;
}

const char* ToString(CurrencySaveController::CurrencyType currencyType) {
    switch (currencyType) {
    case CurrencyType::Gold: return "Gold";
    case CurrencyType::Gem: return "Gem";
    case CurrencyType::LeaderboardPoint: return "LeaderboardPoint";
    case CurrencyType::InGameCurrency: return "InGameCurrency";
    }
    return "";
}

} // namespace sk
