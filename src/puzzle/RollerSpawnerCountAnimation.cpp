/*
 * Fires the "spawn" trigger on the counter's animator, looked up on the same object when none was
 * set.
 */
#include "puzzle/RollerSpawnerCountAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

namespace sk {

void RollerSpawnerCountAnimation::StartAnimation() {
    if (_animator) _animator->SetTrigger("spawn");
}

void RollerSpawnerCountAnimation::Awake() {
    _initialScale = transform().LocalScale();
    if (!_animator) _animator = GetComponent<engine::Animator>();
}

} // namespace sk
