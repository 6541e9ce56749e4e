/*
 * Gives the debug harness a view of the economy's state and a command to trigger an earning. The
 * dump sections look up their components in the scene each time they run, so they follow objects
 * that appear or go later, and they write JSON null or an empty object where something is absent.
 * The earn command only raises an event; the balance changes when a listening counter applies it.
 * The callbacks hold the scene by reference, so it must outlive their use by the harness.
 */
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
        // An inactive match is only remembered, so the search goes on to any active one. Among
        // inactive counters the first found wins, and null means no counter has this currency.
        if (!fallback) fallback = counter;
    }
    return fallback;
}

// Largest earning a script may send: whole numbers up to 2^24 are exact in a float balance.
constexpr double kMaxEarning = 16777216.0;
// Most icons one scripted flight may send.
constexpr double kMaxIcons = 100.0;

} // namespace

void RegisterEconomyHarness(engine::Harness& harness, engine::Scene& scene) {
    harness.AddDumpSection("currencies", [&scene](nlohmann::json& out) {
        out = nlohmann::json::object();
        for (CurrencyType type : {CurrencyType::Gold, CurrencyType::Gem, CurrencyType::LeaderboardPoint}) {
            nlohmann::json entry;
            const CurrencyManager* currencies = scene.context().Get<CurrencyManager>();
            // Null stands for a missing manager, which keeps it distinct from a balance of 0. The
            // stored and shown amounts are separate entries because the counter keeps its own
            // figure.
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
        // Counts inactive counters too, unlike the lookup for the shown amount, which prefers one
        // active counter.
        for (const CurrencyController* counter : counters) count += counter->IconsInFlight();
        out = count;
    });
    harness.AddDumpSection("multiplier", [&scene](nlohmann::json& out) {
        const auto* multiplier = scene.FindObjectOfType<RewardMultiplier>(true);
        // Gives a number only while the multiplier is active and swinging. The pointer is tested
        // first because the calls after it need an object.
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
        // Leaves the empty object set above, so a missing save component or table reads as no
        // upgrades and not as null.
        if (!saved || !saved->upgradeData) return;
        for (const auto type : saved->upgradeData->upgradeInfos.keyData) out[ToString(type)] = saved->GetUpgradeSaveItem(type);
    });
    using engine::CommandArg;
    harness.AddCommand(
        "earn",
        {CommandArg::Custom("TYPE", "one of Gold, Gem, LeaderboardPoint",
                            [](std::string_view word) { return CurrencyTypeFromName(word).has_value(); }),
         CommandArg::WholeNumber("AMOUNT", 1.0, kMaxEarning), CommandArg::Number("ICONS", 0.0, kMaxIcons).Optional()},
        [&scene](const engine::ParsedArgs& args) -> std::string {
            // Dereferenced without a check because the TYPE argument's own test uses the same
            // function, so a word it accepted has a value here.
            const CurrencyType type = *CurrencyTypeFromName(args.Text(0));
            const double amount = args.Number(1);
            // As the reward features do: a third of the amount, held between 5 and 30.
            const double icons = args.Has(2) ? args.Number(2) : std::clamp(std::floor(amount / 3.0), 5.0, 30.0);
            // Without ICONS, an amount of 9 sends 5 icons, 60 sends 20 and 300 sends 30. The cast
            // drops a fraction, so an ICONS of 7.9 sends 7. The vec2 selects the viewport
            // overload, and 0.5, 0.5 is the middle of the screen.
            CurrencyManager::OnCurrencyEarned(scene.events(), type, glm::vec2(0.5f, 0.5f), static_cast<int>(icons),
                                              static_cast<float>(amount));
            return {};
        });
}

} // namespace sk
