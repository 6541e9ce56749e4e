#pragma once

namespace sk::engine {
class GameObject;
}

namespace sk {

// Told by a pooled copy when the scene destroys it, so the pool drops it.
class PoolOwner {
public:
    virtual ~PoolOwner() = default;
    // Called from the copy's OnDestroy.
    virtual void OnCopyDestroyed(engine::GameObject& copy) = 0;
};

}  // namespace sk
