#pragma once

#include <cstdint>
#include <string>

namespace sk {

class CurrencyManager;

// Typed access to the stored currency balances in the preference store. A missing balance
// reads as the currency's authored start value. Reaches the store and the start values
// through the given currency manager (the scene's); without one nothing is read or written.
class CurrencySaveController {
public:
    CurrencySaveController() = delete;

    // The currencies; InGameCurrency lives only during a level and has no key.
    enum class CurrencyType : std::int32_t { Gold = 0, Gem = 1, LeaderboardPoint = 2, InGameCurrency = 3 };

    // Storage keys of the three stored currencies.
    static constexpr const char* Gold = "GoldCurrency";
    static constexpr const char* Diamond = "DiamondCurrency";
    static constexpr const char* LeaderboardPoint = "LeaderboardPoint";

    // The stored balance; the start value when nothing is stored; 0 for InGameCurrency and
    // any other value (the store is not read).
    static float GetCurrentAmount(const CurrencyManager* manager, CurrencyType currencyType);
    // Stores amount as the balance.
    static void SetCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount);
    // Stores the balance plus amount.
    static void AddCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount);
    // Stores the balance minus amount, unchecked: it may go negative. Callers test
    // HasCurrencyAmount first.
    static void SpendCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount);
    // Whether the balance minus amount is at least 0 (true at equality).
    static bool HasCurrencyAmount(const CurrencyManager* manager, CurrencyType currencyType, float amount);

    // The storage key of a type: the table's key for 0 to 2, "" for every other value.
    static std::string GetKey(CurrencyType currencyType);
};

// "Gold", "Gem", "LeaderboardPoint", "InGameCurrency"; "" for other values.
const char* ToString(CurrencySaveController::CurrencyType currencyType);

} // namespace sk
