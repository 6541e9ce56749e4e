/*
 * Places the tutorial hand and makes it seem to tap. With an animator set, Update leaves the
 * frames to it; without one, Update swaps two sprites on a timer. Awake must run before the
 * position methods, since it sets `_transform`.
 */
#include "puzzle/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/WorldSprite.h"
#include "util/SpriteAnimator.h"

namespace sk {

void TutorialHand::Awake() {
    _transform = &transform();
    if (!_spriteRenderer) _spriteRenderer = GetComponent<engine::WorldSprite>();
    if (_spriteRenderer) _initialSprite = {_spriteRenderer->texture, _spriteRenderer->uvRect};
    _spriteChangeTimer = _spriteChangeTimerHolder;
}

void TutorialHand::SetPosition(const glm::vec3& pos, const glm::vec3& offset) {
    // A stand at (1, 2, 5) with offset (0, -0.2, -2) puts the hand at (1, 1.8, -2): the stand's
    // depth is ignored.
    _transform->SetPosition({pos.x + offset.x, pos.y + offset.y, offset.z});
}

void TutorialHand::SetPositionForSpawner(const glm::vec3& pos) { _transform->SetPosition(pos); }

void TutorialHand::SetSpriteChangeTimer() {
    _spriteChangeTimer = _spriteChangeTimerHolder;
    if (_animator) _animator->Play(_animator->DefaultAnimation(), 0);
}

bool TutorialHand::IsPressing() const {
    // Only the timer in Update maintains `_pressing`, so with an animator the answer comes from
    // the sprite on show.
    if (!_animator) return _pressing;
    return _spriteRenderer && _spriteRenderer->texture == _clickedSprite.texture &&
           _spriteRenderer->uvRect == _clickedSprite.uvRect;
}

void TutorialHand::Update() {
    if (_animator) return;
    // The swap comes on the frame after the timer drops below 0: an interval of 0.45 with 0.1 s
    // frames reaches -0.05 on the fifth frame and swaps on the sixth.
    if (_spriteChangeTimer >= 0.0f) {
        _spriteChangeTimer -= time().deltaTime;
        return;
    }
    _spriteChangeTimer = _spriteChangeTimerHolder;
    _pressing = !_pressing;
    Show(_pressing ? _clickedSprite : _initialSprite);
}

void TutorialHand::Show(const Frame& frame) {
    if (!_spriteRenderer) return;
    _spriteRenderer->texture = frame.texture;
    _spriteRenderer->uvRect = frame.uvRect;
}

} // namespace sk
