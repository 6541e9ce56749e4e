#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "util/SpriteAnimation.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace sk::engine {
class Image;
class WorldSprite;
} // namespace sk::engine

namespace sk {

// Plays frame-by-frame animations on a UI image or a world sprite: swaps the sprite at the
// animation's frames per second, looping or once, and calls back once when the animation has
// run through its frames. Plays its default animation (the first) whenever it is enabled.
// Misuse (no animation, an unknown name, a frame out of range) writes one error line and
// changes nothing.
class SpriteAnimator : public engine::Component {
public:
    // Where error lines go (the scene builder points it at the game's log; stderr otherwise).
    using ErrorLog = std::function<void(std::string_view)>;

    bool _playAutomatically = true;
    std::shared_ptr<const SpriteAnimationObject> _spriteAnimationObject;
    // The picture that is swapped: a UI image or a camera-facing world sprite (either may be null).
    engine::Image* _spriteRenderer = nullptr;
    engine::WorldSprite* _worldSprite = nullptr;
    ErrorLog logError;

    // Starts the animation at startFrame and returns this animator, or null (with an error
    // line) when there is no animation.
    SpriteAnimator* Play(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    // The same by name; null when no animation has it.
    SpriteAnimator* Play(std::string_view name, int startFrame = 0);
    // Like Play, but changes nothing (and returns null) when an animation of the same name is
    // already current; the name form returns this animator whenever the name exists.
    SpriteAnimator* PlayIfNotPlaying(const SpriteAnimation* spriteAnimation, int startFrame = 0);
    SpriteAnimator* PlayIfNotPlaying(std::string_view name, int startFrame = 0);
    // Stop and continue advancing; the shown sprite stays.
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    bool Paused() const { return _paused; }
    // Sets (replaces) the completion listeners with this one; chains after Play.
    SpriteAnimator* OnComplete(std::function<void()> onAnimationComplete);

    bool HasAnimation(std::string_view name) const;
    // The first animation with that name, or null (with an error line).
    const SpriteAnimation* GetAnimationByName(std::string_view name) const;
    // The first animation, or null when there is none.
    const SpriteAnimation* DefaultAnimation() const;
    const SpriteAnimation* CurrentAnimation() const { return _currentAnimation; }

    // Advances by deltaTime and returns the sprite to show; null without an animation (or for
    // a frame without a sprite). Calls the completion callback once when it is due.
    const engine::Sprite* UpdateAnimation(float deltaTime);
    // The frame index shown now.
    int GetCurrentFrame() const;
    // Moves to the frame; out of range writes an error line and changes nothing.
    void SetCurrentFrame(int frame);

    // Called once when the current animation has run through its frames, then emptied;
    // Play empties it too, so listeners belong to one play.
    engine::CallbackList<> OnAnimationComplete;

    void OnEnable() override;
    // After the other components' frame work: advance on game time and show the frame.
    void LateUpdate() override;

private:
    void Error(std::string_view message) const;
    void Show(const engine::Sprite* sprite);

    const SpriteAnimation* _currentAnimation = nullptr;
    float _animationTime = 0.0f;  // in frames; the frame index is its whole part
    bool _paused = false;
    int _plays = 0;  // counts Play calls, so a listener that plays again keeps its new listeners
};

} // namespace sk
