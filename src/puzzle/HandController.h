#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class Camera;
class Canvas;
class Image;
} // namespace sk::engine

namespace sk {

struct GameSettings;

// An on-screen hand cursor that follows the finger, for recording play: the finger-up image
// while the finger is off the screen, the finger-down image while it touches. Only with the
// handActive feature switch; otherwise it stays hidden.
class HandController : public engine::Component {
public:
    // Finger up and finger down; both on the cursor's rect. Set by the scene builder.
    engine::Image* normalHand = nullptr;
    engine::Image* handDown = nullptr;
    // The screen canvas the cursor lives in, and its camera (null for an overlay canvas).
    engine::Canvas* parentCanvas = nullptr;
    engine::Camera* _camera = nullptr;
    // The build's feature switches (handActive).
    const GameSettings* gameSettings = nullptr;

    bool IsActive() const { return _isActive; }

    // Start shows the finger-up image, or hides both without handActive; Update follows the
    // pointer while active.
    void Start() override;
    void Update() override;

private:
    bool _isActive = true;
};

} // namespace sk
