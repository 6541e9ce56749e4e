#include "economy/EconomyHarness.h"

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "economy/EconomyData.h"
#include "economy/RewardMultiplier.h"
#include "economy/UpgradeData.h"
#include "economy/UpgradeSaveData.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "screens/BottomMenuController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

// The counter a player sees for a currency: an active one first.
const CurrencyController* ShownCounter(engine::Scene& scene, CurrencyType type) {
    std::vector<CurrencyController*> counters;
    scene.FindObjectsOfType(counters, true);
    const CurrencyController* fallback = nullptr;
    for (const CurrencyController* counter : counters) {
        if (counter->currencyType != type) continue;
        if (counter->gameObject().ActiveInHierarchy()) return counter;
        if (!fallback) fallback = counter;
    }
    return fallback;
}

// Largest earning a script may send: whole numbers up to 2^24 are exact in a float balance.
constexpr double kMaxEarning = 16777216.0;

bool ParseNumber(const std::string& text, double& out) {
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

} // namespace

void RegisterEconomyHarness(engine::Harness& harness, engine::Scene& scene) {
    harness.AddDumpSection("currencies", [&scene](nlohmann::json& out) {
        out = nlohmann::json::object();
        for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint}) {
            nlohmann::json entry;
            const CurrencyManager* currencies = scene.context().Get<CurrencyManager>();
            entry["stored"] = currencies ? nlohmann::json(CurrencySaveController::GetCurrentAmount(currencies, type))
                                         : nlohmann::json();
            const CurrencyController* counter = ShownCounter(scene, type);
            entry["shown"] = counter ? nlohmann::json(counter->ShownAmount()) : nlohmann::json();
            out[ToString(type)] = entry;
        }
    });
    harness.AddDumpSection("iconsInFlight", [&scene](nlohmann::json& out) {
        std::vector<CurrencyController*> counters;
        scene.FindObjectsOfType(counters, true);
        int count = 0;
        for (const CurrencyController* counter : counters) count += counter->IconsInFlight();
        out = count;
    });
    harness.AddDumpSection("multiplier", [&scene](nlohmann::json& out) {
        const auto* multiplier = scene.FindObjectOfType<RewardMultiplier>(true);
        out = multiplier && multiplier->gameObject().ActiveInHierarchy() && multiplier->IsSwinging()
                  ? nlohmann::json(multiplier->Multiplier())
                  : nlohmann::json();
    });
    harness.AddDumpSection("selectedTab", [&scene](nlohmann::json& out) {
        const auto* menu = scene.FindObjectOfType<BottomMenuController>(true);
        out = menu ? nlohmann::json(ToString(menu->SelectedTab())) : nlohmann::json();
    });
    harness.AddDumpSection("upgrades", [&scene](nlohmann::json& out) {
        out = nlohmann::json::object();
        const auto* saved = scene.FindObjectOfType<UpgradeSaveData>(true);
        if (!saved || !saved->upgradeData) return;
        for (const auto type : saved->upgradeData->upgradeInfos.keyData) out[ToString(type)] = saved->GetUpgradeSaveItem(type);
    });
    harness.AddCommand(
        "earn",
        [&scene](const std::vector<std::string>& args) -> std::string {
            if (args.size() < 2 || args.size() > 3) return "earn takes a currency, an amount and an optional icon count";
            const auto type = CurrencyTypeFromName(args[0]);
            if (!type) return "unknown currency '" + args[0] + "'";
            double amount = 0.0;
            if (!ParseNumber(args[1], amount) || amount < 1.0 || amount > kMaxEarning || amount != std::floor(amount))
                return "bad amount '" + args[1] + "' (a whole number from 1 to " +
                       std::to_string(static_cast<long>(kMaxEarning)) + ")";
            // As the reward features do: a third of the amount, held between 5 and 30.
            double icons = std::clamp(std::floor(amount / 3.0), 5.0, 30.0);
            if (args.size() == 3 && (!ParseNumber(args[2], icons) || icons < 0.0 || icons > 100.0))
                return "bad icon count '" + args[2] + "' (0 to 100)";
            CurrencyManager::OnCurrencyEarned(scene.events(), *type, glm::vec2(0.5f, 0.5f), static_cast<int>(icons),
                                              static_cast<float>(amount));
            return {};
        },
        "earn Gold|Gem|LeaderboardPoint AMOUNT [ICONS]");
}

} // namespace sk
