/*
 * Treats the first touch as a mouse button and turns a press into a pick of the roller under it.
 * On the press frame Update notes the position and puts the tap through the queue and IsActive
 * gate, then MaySelect for game state and UI, then TrySelect, which casts a ray and either raises
 * SelectRollerEvent or wiggles the cover. Later frames only track the finger's movement, which the
 * DPI read in Awake converts to inches.
 */
#include "puzzle/InputHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerManager.h"

namespace sk {

namespace {

// Only touch 0 counts, so a second finger cannot pick while the first is down. The result is null
// when nothing touches the screen.
const engine::Touch* FirstTouch(const engine::Input& input) {
    return input.TouchCount() > 0 ? &input.GetTouch(0) : nullptr;
}

} // namespace

bool InputHandler::GetMouseButtonDown(const engine::Input& input) {
    const engine::Touch* touch = FirstTouch(input);
    return touch && touch->phase == engine::TouchPhase::Began;
}

bool InputHandler::GetMouseButton(const engine::Input& input) {
    const engine::Touch* touch = FirstTouch(input);
    return touch && (touch->phase == engine::TouchPhase::Began || touch->phase == engine::TouchPhase::Moved ||
                     touch->phase == engine::TouchPhase::Stationary);
}

bool InputHandler::GetMouseButtonUp(const engine::Input& input) {
    const engine::Touch* touch = FirstTouch(input);
    return touch && (touch->phase == engine::TouchPhase::Ended || touch->phase == engine::TouchPhase::Canceled);
}

glm::vec3 InputHandler::GetMousePosition(const engine::Input& input) {
    // Passing this check proves there is a touch, so the FirstTouch below cannot be null. Without
    // one the result is the origin, which looks the same as a touch at that corner.
    if (!GetMouseButtonDown(input) && !GetMouseButton(input) && !GetMouseButtonUp(input)) return glm::vec3(0.0f);
    const glm::vec2 p = FirstTouch(input)->position;
    return {p.x, p.y, 0.0f};
}

float InputHandler::GetScreenDPI() const { return scene().input().Dpi(); }

glm::vec2 InputHandler::DeltaMouseInchesPosition() const {
    // A screen that reports no DPI gives zero instead of a division by zero. At 320 DPI a move of
    // 160 pixels is 0.5 inches.
    return _screenDPI > 0.0f ? _deltaMousePosition / _screenDPI : glm::vec2(0.0f);
}

void InputHandler::Awake() {
    sceneContext().Set(this);
    _screenDPI = GetScreenDPI();
}

void InputHandler::Start() {
    if (!_gameCamera) _gameCamera = engine::Camera::Main(scene());
}

void InputHandler::OnDestroy() {
    sceneContext().Clear(this);
}

void InputHandler::Update() {
    const engine::Input& in = input();
    if (GetMouseButtonDown(in)) {
        _firstMousePosition = GetMousePosition(in);
        _lastMousePosition = _firstMousePosition;
        // A new press starts without movement; otherwise the jump from the previous touch would
        // count as a drag.
        _deltaMousePosition = glm::vec2(0.0f);
        const bool active = gameplayController && gameplayController->IsActive();
        const int queued = rollerManager ? rollerManager->GetPickedRollerHolderListCount() : 0;
        // While fewer than InputGateQueueLength rollers are queued, a tap passes even if play is
        // locked; from that length on it needs IsActive. A missing roller manager counts as an
        // empty queue, a missing controller as inactive.
        if ((queued < InputGateQueueLength || active) && MaySelect(_firstMousePosition)) TrySelect(_firstMousePosition);
    } else if (GetMouseButton(in) || GetMouseButtonUp(in)) {
        // The release frame is included, so the last stretch of a drag is not lost.
        const glm::vec3 pointer = GetMousePosition(in);
        _deltaMousePosition = glm::vec2(pointer.x - _lastMousePosition.x, pointer.y - _lastMousePosition.y);
        _lastMousePosition = pointer;
    } else {
        _deltaMousePosition = glm::vec2(0.0f);
    }
}

bool InputHandler::MaySelect(const glm::vec3& screenPoint) {
    // Without a game manager the state is not checked and only the UI can refuse the tap.
    if (gameManager && gameManager->CurrentGameState() != GameState::Gameplay) return false;
    engine::EventSystem* ui = engine::EventSystem::Current(scene());
    // The UI is asked first, so a tap on a button does not also pick the roller behind it.
    return !ui || !ui->TakesPointerAt(glm::vec2(screenPoint));
}

void InputHandler::TrySelect(const glm::vec3& screenPoint) {
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(glm::vec2(screenPoint));
    engine::RaycastHit hit;
    if (!physics().Raycast(ray.origin, ray.direction, engine::Physics::kInfinity,
                           engine::Physics::kDefaultRaycastLayers, &hit))
        return;
    // The collider may sit on a child of the roller, so the search goes up through the parents. A
    // hit on anything else finds no roller and does nothing.
    Roller* roller = hit.collider->gameObject().GetComponentInParent<Roller>();
    if (roller && roller->EnableToPick()) events().Raise(events::SelectRollerEvent{roller});
    else if (roller) roller->WiggleCover();
}

} // namespace sk
