#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Sprite.h"

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace sk::engine {
class Transform;
class WorldSprite;
} // namespace sk::engine

namespace sk {

class SpriteAnimator;

// The pointing hand in the scene: a camera-facing sprite that alternates between an open and
// a pressing hand. The tutorial shows, hides and places it.
class TutorialHand : public engine::Component {
public:
    // One picture of the hand: a texture rectangle of the sprite renderer.
    struct Frame {
        engine::TextureId texture = 0;
        glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    };

    // The pressing hand and the swap interval (seconds); set by the scene builder.
    Frame _clickedSprite;
    float _spriteChangeTimerHolder = 0.45f;
    // The renderer; found in Awake when not set.
    engine::WorldSprite* _spriteRenderer = nullptr;
    // The animator swapping the pictures, when the hand has one (set by the scene builder):
    // it plays the open and pressing hand in turn and the interval timer rests.
    SpriteAnimator* _animator = nullptr;

    // Places the hand at (pos.x + offset.x, pos.y + offset.y, offset.z).
    void SetPosition(const glm::vec3& pos, const glm::vec3& offset);
    // Places the hand at pos (the two introductions).
    void SetPositionForSpawner(const glm::vec3& pos);
    // Restarts the swap interval (the animation from its first frame).
    void SetSpriteChangeTimer();

    // Whether the pressing hand is shown now.
    bool IsPressing() const;
    float SpriteChangeTimer() const { return _spriteChangeTimer; }

    // Awake takes the open hand from the renderer; Update counts down and swaps.
    void Awake() override;
    void Update() override;

private:
    void Show(const Frame& frame);

    Frame _initialSprite;
    float _spriteChangeTimer = 0.0f;
    engine::Transform* _transform = nullptr;
    bool _pressing = false;
};

} // namespace sk
