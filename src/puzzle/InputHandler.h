#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace sk::engine {
class Camera;
class Input;
}

namespace sk {

class GameManager;
class GameplayController;
class RollerManager;

// Turns the touch screen into one pointer (the first touch) and a tap on a free spool into
// SelectRollerEvent, only during play and never for a touch that begins on a UI element
// taking pointer input (a screen laid over the puzzle). The pointer queries are static over a frame's input, so other code
// (the hand cursor) asks the same questions without an InputHandler.
class InputHandler : public engine::Component {
public:
    // Taps pass while fewer stands than this are queued, or while play is active.
    static constexpr int InputGateQueueLength = 10;

    // Set by the scene builder. Without a game manager the state is not checked.
    GameManager* gameManager = nullptr;
    GameplayController* gameplayController = nullptr;
    RollerManager* rollerManager = nullptr;

    // The first touch began this frame / is on the screen / ended or was cancelled this frame.
    static bool GetMouseButtonDown(const engine::Input& input);
    static bool GetMouseButton(const engine::Input& input);
    static bool GetMouseButtonUp(const engine::Input& input);
    // The first touch's position as (x, y, 0) while one of the three holds, else zero.
    static glm::vec3 GetMousePosition(const engine::Input& input);

    // Screen dots per inch (read when created) and the platform's current value.
    float ScreenDPI() const { return _screenDPI; }
    float GetScreenDPI() const;
    // Pointer movement since the previous frame while the finger is down, pixels and inches.
    glm::vec2 DeltaMousePosition() const { return _deltaMousePosition; }
    glm::vec2 DeltaMouseInchesPosition() const;
    // The camera taps are cast through (the scene's main camera when created).
    engine::Camera* GameCamera() const { return _gameCamera; }
    void SetGameCamera(engine::Camera* gameCamera) { _gameCamera = gameCamera; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Whether a touch beginning at a screen point may select a spool at all.
    bool MaySelect(const glm::vec3& screenPoint);
    void TrySelect(const glm::vec3& screenPoint);

    float _screenDPI = 160.0f;
    glm::vec2 _deltaMousePosition{0.0f};
    engine::Camera* _gameCamera = nullptr;
    glm::vec3 _lastMousePosition{0.0f};
    glm::vec3 _firstMousePosition{0.0f};
};

} // namespace sk
