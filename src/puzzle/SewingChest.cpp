#include "puzzle/SewingChest.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "puzzle/RollerSpawner.h"

namespace sk {

void SewingChest::Spawn() {
    if (_rollerSpawner) _rollerSpawner->SpawnRollerHolder();
}

void SewingChest::Awake() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetEventHandler("Spawn", [this] { Spawn(); });
}

} // namespace sk
