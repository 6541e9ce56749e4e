/*
 * Hands out scene objects, reusing spare ones before copying the template, and takes them back
 * inactive. Timed copies return through PoolBase's Update, which calls SendBack and so SendToPool.
 */
#include "util/ObjectPool.h"

namespace sk {

engine::GameObject* ObjectPool::GetObjectFromPool() {
    if (engine::GameObject* object = Pop()) {
        object->SetActive(true);
        return object;
    }
    return CreateCopy();
}

engine::GameObject* ObjectPool::GetObjectFromPool(engine::Transform* parent) {
    engine::GameObject* object = Pop();
    if (object) {
        object->SetActive(true);
    } else {
        object = CreateCopy();
        // Pop() sets the scale on a reused copy; a new one gets it here, before SetParent.
        object->transform().SetLocalScale(scale);
    }
    object->transform().SetParent(parent, true);
    return object;
}

engine::GameObject* ObjectPool::GetObjectFromPool(float resendTime) {
    engine::GameObject* object = GetObjectFromPool();
    ScheduleSend(object, resendTime, false);
    return object;
}

void ObjectPool::SendToPool(engine::GameObject* object, bool resetTransform) {
    (void)resetTransform;
    if (!object) return;
    object->SetActive(false);
    // A copy already on the stack is not re-attached.
    if (!Push(object)) return;
    object->transform().SetParent(poolParent, true);
}

}  // namespace sk
