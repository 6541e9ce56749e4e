/*
 * Bobs the level's marks below the heights recorded in Start and switches them on or off each
 * Update from the camera's and the game's state.
 */
#include "puzzle/BelowHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldSprite.h"
#include "game_flow/GameManager.h"
#include "puzzle/CameraMover.h"

#include <cmath>
#include <numbers>

namespace sk {

void BelowHint::Start() {
    _restHeights.clear();
    // A null mark still takes a slot, so both lists share one index.
    for (engine::WorldSprite* mark : marks) _restHeights.push_back(mark ? mark->transform().LocalPosition().y : 0.0f);
}

void BelowHint::Update() {
    _shown = cameraMover && gameManager && gameManager->CurrentGameState() == GameState::Gameplay &&
             cameraMover->HasFurtherDescent() && !cameraMover->IsGliding();
    const float phase = bobPeriod > 0.0f ? static_cast<float>(time().time) / bobPeriod : 0.0f;
    // Runs from 0 to bobHeight and back in one period: phase 0 gives 0, phase 0.5 gives the full
    // 0.15 at the default.
    const float bob = bobHeight * 0.5f * (1.0f - std::cos(phase * 2.0f * std::numbers::pi_v<float>));
    for (std::size_t i = 0; i < marks.size(); ++i) {
        engine::WorldSprite* mark = marks[i];
        if (!mark) continue;
        mark->SetEnabled(_shown);
        glm::vec3 p = mark->transform().LocalPosition();
        p.y = _restHeights[i] - bob;
        mark->transform().SetLocalPosition(p);
    }
}

} // namespace sk
