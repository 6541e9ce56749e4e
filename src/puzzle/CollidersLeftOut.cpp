/*
 * Disables each enabled collider under the object and remembers it; the destructor enables exactly
 * those again, so the colliders must outlive the scope.
 */
#include "puzzle/CollidersLeftOut.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace sk {

CollidersLeftOut::CollidersLeftOut(const engine::GameObject* object) {
    if (!object) return;
    std::vector<engine::Collider*> colliders;
    object->GetComponentsInChildren<engine::Collider>(colliders, true);
    for (engine::Collider* collider : colliders) {
        // Colliders that are already off are not recorded, so the destructor leaves them off.
        if (!collider->Enabled()) continue;
        collider->SetEnabled(false);
        _hidden.push_back(collider);
    }
}

CollidersLeftOut::~CollidersLeftOut() {
    for (engine::Collider* collider : _hidden) collider->SetEnabled(true);
}

} // namespace sk
