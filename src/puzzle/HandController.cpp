#include "puzzle/HandController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/GameSettings.h"
#include "puzzle/InputHandler.h"

namespace sk {

void HandController::Start() {
    if (normalHand) normalHand->SetEnabled(true);
    if (handDown) handDown->SetEnabled(false);
    if (!gameSettings || !gameSettings->handActive) {
        _isActive = false;
        if (normalHand) normalHand->SetEnabled(false);
        if (handDown) handDown->SetEnabled(false);
    }
}

void HandController::Update() {
    if (!_isActive) return;
    if (parentCanvas) {
        // The cursor's rect is anchored at the canvas's bottom-left corner, so its anchored
        // position is the canvas point under the pointer. An overlay canvas needs no camera.
        if (auto* rect = GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(parentCanvas->ScreenToCanvasPoint(input().MousePosition()));
    }
    const bool down = InputHandler::GetMouseButton(input());
    if (handDown) handDown->SetEnabled(down);
    if (normalHand) normalHand->SetEnabled(!down);
}

} // namespace sk
