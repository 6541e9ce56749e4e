/*
 * Keeps a playback position measured in frames, moves it on with game time and puts the matching
 * sprite on a UI image, a world sprite or both. OnEnable starts the default animation; after that
 * LateUpdate calls UpdateAnimation, which advances, raises the completion listeners when due and
 * picks the frame, and Show writes it to the targets. The current animation is a plain pointer, so
 * the object it comes from must stay alive while it is current.
 */
#include "util/SpriteAnimator.h"

#include "engine/core/Time.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <iostream>

namespace sk {

void SpriteAnimator::Error(std::string_view message) const {
    if (logError) logError(message);
    else std::cerr << message << '\n';
}

// The position is zeroed before SetCurrentFrame, so a startFrame out of range logs an error and
// the animation starts at frame 0. _currentAnimation must be set before that call too, as the
// range is checked against its frames.
SpriteAnimator* SpriteAnimator::Play(const SpriteAnimation* spriteAnimation, int startFrame) {
    if (!spriteAnimation) {
        Error("An null or invalid SpriteAnimation object was passed.");
        return nullptr;
    }
    _paused = false;
    _animationTime = 0.0f;
    ++_plays;
    OnAnimationComplete.Clear();
    _currentAnimation = spriteAnimation;
    SetCurrentFrame(startFrame);
    return this;
}

SpriteAnimator* SpriteAnimator::Play(std::string_view name, int startFrame) {
    if (!HasAnimation(name)) {
        Error("Animation with name '" + std::string(name) + "' not found");
        return nullptr;
    }
    return Play(GetAnimationByName(name), startFrame);
}

// Compares names, not pointers. A PlayOnce animation that has reached its end is still current, so
// this does not restart it, and a paused one stays paused.
SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(const SpriteAnimation* spriteAnimation, int startFrame) {
    if (!spriteAnimation) {
        Error("An null or invalid SpriteAnimation object was passed.");
        return nullptr;
    }
    if (_currentAnimation && _currentAnimation->Name == spriteAnimation->Name) return nullptr;
    return Play(spriteAnimation, startFrame);
}

// The name is tested first because GetAnimationByName would write an error line of its own.
SpriteAnimator* SpriteAnimator::PlayIfNotPlaying(std::string_view name, int startFrame) {
    if (!HasAnimation(name)) {
        Error("Animation with name '" + std::string(name) + "' not found");
        return nullptr;
    }
    PlayIfNotPlaying(GetAnimationByName(name), startFrame);
    return this;
}

// Call it after Play, which empties the list. An empty function only removes the listeners.
SpriteAnimator* SpriteAnimator::OnComplete(std::function<void()> onAnimationComplete) {
    OnAnimationComplete.Clear();
    if (onAnimationComplete) OnAnimationComplete.Add(std::move(onAnimationComplete));
    return this;
}

bool SpriteAnimator::HasAnimation(std::string_view name) const {
    if (!_spriteAnimationObject) return false;
    const auto& list = _spriteAnimationObject->SpriteAnimations;
    return std::any_of(list.begin(), list.end(), [&](const SpriteAnimation& a) { return a.Name == name; });
}

const SpriteAnimation* SpriteAnimator::GetAnimationByName(std::string_view name) const {
    if (_spriteAnimationObject) {
        for (const SpriteAnimation& a : _spriteAnimationObject->SpriteAnimations)
            if (a.Name == name) return &a;
    }
    Error("Can't find animation named " + std::string(name));
    return nullptr;
}

const SpriteAnimation* SpriteAnimator::DefaultAnimation() const {
    if (!_spriteAnimationObject || _spriteAnimationObject->SpriteAnimations.empty()) return nullptr;
    return &_spriteAnimationObject->SpriteAnimations.front();
}

// With 4 frames and a position of 5.5, whole is 5: Looping gives 5 % 4 = 1, PlayOnce gives min(5,
// 3) = 3.
int SpriteAnimator::GetCurrentFrame() const {
    if (!_currentAnimation || _currentAnimation->Frames.empty()) return 0;
    const int n = static_cast<int>(_currentAnimation->Frames.size());
    const int whole = static_cast<int>(std::floor(_animationTime));
    switch (_currentAnimation->Type) {
    case SpriteAnimationType::Looping: return whole % n;
    case SpriteAnimationType::PlayOnce: return std::min(whole, n - 1);
    }
    return 0;
}

void SpriteAnimator::SetCurrentFrame(int frame) {
    const int n = _currentAnimation ? static_cast<int>(_currentAnimation->Frames.size()) : 0;
    if (frame >= 0 && frame < n) {
        _animationTime = static_cast<float>(frame);
        return;
    }
    Error("Invalid frame index " + std::to_string(frame) + " for animation '" +
          (_currentAnimation ? _currentAnimation->Name : std::string()) + "' with " + std::to_string(n) + " frames");
}

const engine::Sprite* SpriteAnimator::UpdateAnimation(float deltaTime) {
    if (!_currentAnimation || _currentAnimation->Frames.empty()) return nullptr;
    const float frames = static_cast<float>(_currentAnimation->Frames.size());
    _animationTime += static_cast<float>(_currentAnimation->FPS) * deltaTime;
    // Due once the animation has shown every frame for its time (one pass); the listeners
    // are called once and dropped.
    if (_animationTime >= frames && OnAnimationComplete.Count() > 0) {
        // A listener may call Play, which clears the list and raises _plays. The count then
        // differs, and listeners added for the new play are kept.
        const int plays = _plays;
        OnAnimationComplete.Raise();
        if (_plays == plays) OnAnimationComplete.Clear();
    }
    // Read after the listeners ran, so the frame belongs to whichever animation is current now.
    return _currentAnimation ? _currentAnimation->Frames[static_cast<std::size_t>(GetCurrentFrame())] : nullptr;
}

void SpriteAnimator::OnEnable() {
    if (!_playAutomatically) return;
    if (const SpriteAnimation* animation = DefaultAnimation()) {
        Play(animation, 0);
        // Shown at once, so the picture does not wait for the first LateUpdate.
        Show(animation->Frames.empty() ? nullptr : animation->Frames.front());
    } else {
        Error("PlayAutomatically is set to TRUE but no default animations were found.");
    }
}

// Without a target the position stands still, so completion is not raised either. A null frame
// leaves the previous picture in place.
void SpriteAnimator::LateUpdate() {
    if (_paused || (!_spriteRenderer && !_worldSprite) || !_currentAnimation) return;
    if (const engine::Sprite* sprite = UpdateAnimation(time().deltaTime)) Show(sprite);
}

void SpriteAnimator::Show(const engine::Sprite* sprite) {
    if (!sprite) return;
    if (_spriteRenderer) _spriteRenderer->sprite = sprite;
    if (_worldSprite) {
        _worldSprite->texture = sprite->texture;
        _worldSprite->uvRect = sprite->Uv();
    }
}

} // namespace sk
