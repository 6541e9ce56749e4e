/*
 * Links the chest's animation to the release: the animator's "Spawn" event makes the spawner
 * create its stand and restarts the sparkle.
 */
#include "puzzle/SewingChest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "puzzle/RollerSpawner.h"
#include "util/SpriteAnimator.h"

namespace sk {

void SewingChest::Spawn() {
    if (_rollerSpawner) _rollerSpawner->SpawnRollerHolder();
    if (!_releaseEffect) return;
    // Enabling plays the sparkle from its first frame.
    engine::GameObject& effect = _releaseEffect->gameObject();
    // Switched off first so that a sparkle still playing from the last release starts over.
    effect.SetActive(false);
    effect.SetActive(true);
    _releaseEffect->OnComplete([&effect] { effect.SetActive(false); });
}

void SewingChest::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEventHandler("Spawn", [this] { Spawn(); });
}

} // namespace sk
