/*
 * Sells extra chest charges on the lost-level screen and puts the level back into play. Showing
 * the fail panel calls Refresh, which shows or hides the offer by Available; a press leads to Buy,
 * which asks Available again before spending.
 */
#include "retention/ExtraChargeOffer.h"

#include "economy/CurrencyManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameState.h"
#include "puzzle/GameplayController.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/RollerSpawner.h"
#include "screens/FinishFailPanel.h"

#include <string>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

} // namespace

bool ExtraChargeOffer::Available() const {
    // A price of 0 or less turns the offer off altogether.
    if (!rollerSpawner || !gameManager || !gameplayController || goldPrice <= 0) return false;
    if (gameManager->CurrentGameState() != GameState::FinishFail) return false;
    const CurrencyManager* currencies = Manager<CurrencyManager>();
    if (!currencies || !currencies->HasCurrencyValue(CurrencyType::Gold, static_cast<float>(goldPrice))) return false;
    // A charge helps only when the chest has a free, visible colour to release.
    return rollerSpawner->HasVisibleFreeStand();
}

void ExtraChargeOffer::Refresh() { gameObject().SetActive(Available()); }

void ExtraChargeOffer::Buy() {
    // Gold or game state may have changed since the offer was shown, so a stale press only hides
    // it.
    if (!Available()) {
        Refresh();
        return;
    }
    CurrencyManager::OnCurrencySpent(events(), CurrencyType::Gold, static_cast<float>(goldPrice));
    rollerSpawner->count += charges;
    rollerSpawner->SetCountText();
    if (levelEndStateController) levelEndStateController->levelHasEnded = false;
    gameplayController->SetIsActive(true);
    // Once the state has left FinishFail, Available returns false and another press buys nothing.
    gameManager->ChangeCurrentGameState(GameState::Gameplay);
}

void ExtraChargeOffer::Awake() {
    if (priceText) priceText->SetText(std::to_string(goldPrice));
    if (button) button->onClick.Add([this] { Buy(); });
    if (finishFailPanel) _shown = finishFailPanel->OnPanelShown.Add([this] { Refresh(); });
}

void ExtraChargeOffer::OnDestroy() {
    if (finishFailPanel && _shown) finishFailPanel->OnPanelShown.Remove(_shown);
    _shown = 0;
}

} // namespace sk
