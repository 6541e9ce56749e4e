#include "puzzle/KnitPlacementParent.h"

#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameEvents.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPool.h"

#include <algorithm>

namespace sk {

void KnitPlacementParent::Awake()
{
    _transform = &transform();
    _initialPos = _transform->LocalPosition();
    Connect<events::SpawnRollerEvent>([this](const events::SpawnRollerEvent&) { SpawnRollerEvents(); });
}

void KnitPlacementParent::Update()
{
    if (!_sliding) return;
    _slideElapsed += time().deltaTime;
    const float duration = _settings.moveDownDuration;
    const float k = duration > 0.0f ? std::min(_slideElapsed / duration, 1.0f) : 1.0f;
    const float eased = k >= 1.0f ? 1.0f : engine::Evaluate(engine::Ease::OutQuad, k);
    _transform->SetLocalPosition(_slideFrom + (_slideTo - _slideFrom) * eased);
    if (k >= 1.0f) _sliding = false;
}

void KnitPlacementParent::MoveDown(float targetY)
{
    tweens().Kill(_transform);
    _sliding = true;
    _slideElapsed = 0.0f;
    // The slide runs in the holder's frame: the grid follows the camera, and a world target
    // would leave the panel behind whenever the grid moves during the slide (the camera's cut
    // to the start height at a level load, a descent's glide).
    glm::vec3 target = _transform->Position();
    target.y = targetY;
    const engine::Transform* holder = _transform->Parent();
    _slideFrom = _transform->LocalPosition();
    _slideTo = holder ? holder->InverseTransformPoint(target) : target;
}

void KnitPlacementParent::SpawnRollerEvents()
{
    // In the holder's frame too, so the drop keeps up with a moving grid.
    engine::LocalMoveY(tweens(), *_transform, _transform->LocalPosition().y - _settings.dropDistance, _settings.moveDownTime)
        .SetEase(_settings.moveDownAC)
        .OnComplete([this] { ResetPosition(); });
}

void KnitPlacementParent::ResetPosition()
{
    _sliding = false;
    KnitPool* pool = knitPlacementManager ? knitPlacementManager->knitPool : nullptr;
    for (int i = _transform->childCount() - 1; i >= 0; --i) {
        Knit* knit = _transform->GetChild(i)->gameObject().GetComponent<Knit>();
        if (knit && pool) pool->SendKnitToPool(knit);
    }
    _transform->SetLocalPosition(_initialPos);
}

void KnitPlacementParent::SpawnKnitsAtStart(Knit*& spawnedKnit)
{
    spawnedKnit = knitPlacementManager ? knitPlacementManager->PlaceKnit(false) : nullptr;
}

void KnitPlacementParent::LoadEvents() { ResetPosition(); }

} // namespace sk
