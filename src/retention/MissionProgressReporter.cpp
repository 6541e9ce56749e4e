#include "retention/MissionProgressReporter.h"

#include "economy/CurrencyManager.h"
#include "game_flow/GameEvents.h"
#include "retention/DailyMissionsController.h"

#include <cmath>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

} // namespace

void MissionProgressReporter::EarnedGold(float amount) {
    if (!missions || !(amount >= 1.0f)) return;
    missions->ProgressOnMission(DailyMission::MissionType::EarnGold, static_cast<int>(std::lround(amount)));
}

void MissionProgressReporter::Awake() {
    Connect<events::GameplayFinished>([this](const events::GameplayFinished& e) {
        if (e.isSuccessful && missions) missions->ProgressOnMission(DailyMission::MissionType::CompleteLevels, 1);
    });
    _viewportEarning = CurrencyManager::CurrencyEarnedViewportPosition.Add(
        [this](CurrencyType type, glm::vec2, int, float amount) {
            if (type == CurrencyType::Gold) EarnedGold(amount);
        });
    _worldEarning = CurrencyManager::CurrencyEarnedWorldPosition.Add([this](CurrencyType type, glm::vec3, int, float amount) {
        if (type == CurrencyType::Gold) EarnedGold(amount);
    });
    _earning = CurrencyManager::CurrencyEarned.Add([this](CurrencyType type, float amount) {
        if (type == CurrencyType::Gold) EarnedGold(amount);
    });
}

void MissionProgressReporter::OnDestroy() {
    CurrencyManager::CurrencyEarnedViewportPosition.Remove(_viewportEarning);
    CurrencyManager::CurrencyEarnedWorldPosition.Remove(_worldEarning);
    CurrencyManager::CurrencyEarned.Remove(_earning);
}

} // namespace sk
