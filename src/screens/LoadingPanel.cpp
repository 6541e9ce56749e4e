/*
 * Drives the loading screen as one coroutine: showing the panel starts Loading, which fills half
 * the bar, raises ReadyForFirstLevel, waits for the level flag, fills the other half and opens the
 * menu. Awake has to run before that event goes out, because its LevelLoaded listener sets the
 * flag the routine waits on. ShowRandomTip and ShowProgress do the drawing and skip widgets that
 * are null.
 */
#include "screens/LoadingPanel.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"

#include <algorithm>

namespace sk {

void LoadingPanel::Resolve(const engine::UiLayoutTree& layout) {
    slider = layout.Require<engine::Slider>("LoadingPanel.slider");
    loadingText = layout.Require<engine::Text>("LoadingPanel.loadingText");
    loadingInfo = layout.Require<engine::Text>("LoadingPanel.loadingInfo");
}

void LoadingPanel::Awake() {
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { _isLevelLoaded = true; });
}

void LoadingPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    StartRoutine(Loading());
    gameObject().SetActive(true);
}

void LoadingPanel::OnHidePanel(bool faded) {
    UIPanel::OnHidePanel(faded);
    gameObject().SetActive(false);
}

void LoadingPanel::ShowRandomTip() {
    // An empty tip list leaves the tip text empty.
    if (!loadingInfo) return;
    if (loadingInfos.empty()) {
        loadingInfo->SetText("");
        return;
    }
    const int index = random().Range(0, static_cast<int>(loadingInfos.size()));
    loadingInfo->SetText(loadingInfos[static_cast<std::size_t>(index)]);
}

void LoadingPanel::ShowProgress(float progress) {
    if (slider) slider->SetValue(progress);
    // The cast drops the fraction, so a progress of 0.456 shows as 45%.
    if (loadingText) loadingText->SetText(std::to_string(static_cast<int>(progress * 100.0f)) + "%");
}

engine::Routine LoadingPanel::Loading() {
    const float waitTime = startWaitTime;
    float t = 0.0f;
    ShowRandomTip();
    while (t < waitTime) {
        t += time().deltaTime;
        // Not clamped: the last frame may show a little over half.
        ShowProgress(waitTime > 0.0f ? t * 0.5f / waitTime : 0.5f);
        co_await engine::EndOfFrame{};
    }
    // The wait below tests a flag, so a level that finishes inside this Raise is not missed. The
    // flag stays set, so a later show passes straight on.
    events().Raise(events::ReadyForFirstLevel{});
    while (!_isLevelLoaded) co_await engine::NextFrame{};

    ShowRandomTip();
    t = 0.0f;
    // With startWaitTime at 0 the body never runs, so the division by waitTime never sees a zero.
    while (t < waitTime) {
        t += time().deltaTime;
        ShowProgress(std::clamp(t * 0.5f / waitTime + 0.5f, 0.0f, 1.0f));
        co_await engine::EndOfFrame{};
    }
    GameManager* game = Manager<GameManager>();
    if (game && game->CurrentGameState() != GameState::Menu) {
        game->OpenMenu();
    }
}

} // namespace sk
