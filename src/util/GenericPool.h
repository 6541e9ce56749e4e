#pragma once

#include "util/PoolBase.h"

namespace sk {

// Pool of copies that carry a component T (e.g. the stitch pool). A copy sent
// back sits inactive under poolParent at world position (0, 0, 0).
template <class T>
class GenericPool : public PoolBase<T> {
public:
    // Pops a copy (scale restored, placed at `position`, activated) or makes a new one there.
    T* GetObjectFromPool(const glm::vec3& position) {
        T* element = this->Pop();
        if (element) {
            element->transform().SetPosition(position);
            element->gameObject().SetActive(true);
        } else if ((element = this->CreateCopy())) {
            element->transform().SetPosition(position);
        }
        return element;
    }

    // Pops a copy (scale restored, activated) or makes a new one, then moves it
    // under `parent` keeping its world placement.
    T* GetObjectFromPool(engine::Transform* parent) {
        T* element = Take();
        if (element) element->transform().SetParent(parent, true);
        return element;
    }

    // Pops or makes a copy and sends it back after `resendTime` seconds of real time.
    T* GetObjectFromPool(float resendTime) {
        T* element = Take();
        this->ScheduleSend(element, resendTime, true);
        return element;
    }

    // Deactivates the copy, pushes it, re-attaches it under poolParent and moves
    // it to the world origin. `resetTransform` is accepted for callers and unused.
    void SendToPool(T* element, bool resetTransform) {
        (void)resetTransform;
        if (!element) return;
        element->gameObject().SetActive(false);
        if (!this->Push(element)) return;
        element->transform().SetParent(this->poolParent, true);
        element->transform().SetPosition(glm::vec3(0.0f));
    }

protected:
    T* ElementOf(engine::GameObject& copy) override { return copy.GetComponent<T>(); }
    void OnFilled(T& element) override { element.gameObject().SetActive(false); }
    void SendBack(T* element, bool resetTransform) override { SendToPool(element, resetTransform); }

private:
    T* Take() {
        if (T* element = this->Pop()) {
            element->gameObject().SetActive(true);
            return element;
        }
        T* element = this->CreateCopy();
        if (element) element->transform().SetLocalScale(this->scale);
        return element;
    }
};

}  // namespace sk
