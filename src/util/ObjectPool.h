#pragma once

#include "util/PoolBase.h"

namespace sk {

// Pool of plain scene objects (e.g. flying reward icons). A copy sent back
// keeps its last position.
class ObjectPool : public PoolBase<engine::GameObject> {
public:
    // Pops a copy (scale restored, activated) or makes a new one under poolParent.
    engine::GameObject* GetObjectFromPool();
    // The same, then moved under `parent` keeping its world placement.
    engine::GameObject* GetObjectFromPool(engine::Transform* parent);
    // The same as GetObjectFromPool(), sent back after `resendTime` seconds of real time.
    engine::GameObject* GetObjectFromPool(float resendTime);
    // Deactivates the copy, pushes it and re-attaches it under poolParent.
    // `resetTransform` is accepted for callers and unused.
    void SendToPool(engine::GameObject* object, bool resetTransform = false);

protected:
    engine::GameObject* ElementOf(engine::GameObject& copy) override { return &copy; }
    void OnFilled(engine::GameObject& object) override { object.SetActive(false); }
    void SendBack(engine::GameObject* object, bool resetTransform) override { SendToPool(object, resetTransform); }
};

}  // namespace sk
