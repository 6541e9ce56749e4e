#pragma once

#include <algorithm>
#include <type_traits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Scene.h"
#include "util/PoolMember.h"
#include "util/PoolOwner.h"

namespace sk {

// What the three pools share: the authored fields, the stack of spare copies
// (last in, first out), creation of copies from the template and the timed
// send-backs, which count real time (the game's time scale does not apply) and
// fire from the pool's Update.
//
// Fields are authored: set them before Awake (in the template factory, or in a
// build batch), since Awake fills the pool.
template <class E>
class PoolBase : public engine::Component, public PoolOwner {
public:
    // Kept for authored data; both kinds fill at creation and grow on demand.
    enum class PoolType { Dynamic = 0, Static = 1 };

    PoolType poolType = PoolType::Dynamic;
    int poolSize = 0;                       // copies made at creation
    engine::Template poolObject;            // what a copy is built from
    engine::Transform* poolParent = nullptr;  // where spare copies live (null = scene root)
    glm::vec3 scale{1.0f};                  // template's local scale, captured in Awake

    // Fills the pool with poolSize copies.
    void Awake() override {
        _pool.clear();
        scale = poolObject.localScale;
        for (int i = 0; i < poolSize; ++i) {
            E* copy = CreateCopy();
            if (!copy) continue;
            OnFilled(*copy);
            _pool.push_back(copy);
        }
    }

    // Fires the timed send-backs that are due.
    void Update() override {
        const double now = time().unscaledTime;
        for (std::size_t i = 0; i < _pending.size();) {
            if (_pending[i].due <= now) {
                const Pending p = _pending[i];
                _pending.erase(_pending.begin() + static_cast<std::ptrdiff_t>(i));
                SendBack(p.element, p.reset);
            } else {
                ++i;
            }
        }
    }

    // Lets go of the copies, which outlive the pool in the scene.
    void OnDestroy() override {
        for (PoolMember* member : _members) member->owner = nullptr;
        _members.clear();
        _pool.clear();
        _pending.clear();
    }

    // Spare copies on the stack.
    int SpareCount() const { return static_cast<int>(_pool.size()); }
    // Timed send-backs not yet fired.
    int PendingCount() const { return static_cast<int>(_pending.size()); }

protected:
    // The pooled element on a new copy.
    virtual E* ElementOf(engine::GameObject& copy) = 0;
    // Puts a copy made at creation to rest (deactivate or stop).
    virtual void OnFilled(E& element) = 0;
    // The member's SendToPool, used by the timed send-backs.
    virtual void SendBack(E* element, bool resetTransform) = 0;
    static engine::GameObject& ObjectOf(E& element) {
        if constexpr (std::is_same_v<E, engine::GameObject>)
            return element;
        else
            return element.gameObject();
    }

    // Pops the copy returned last, with its local scale set to `scale`; null when empty.
    E* Pop() {
        if (_pool.empty()) return nullptr;
        E* element = _pool.back();
        _pool.pop_back();
        ObjectOf(*element).transform().SetLocalScale(scale);
        return element;
    }

    // A new copy of the template under poolParent.
    E* CreateCopy() {
        engine::GameObject& copy = scene().Instantiate(poolObject, poolParent);
        PoolMember& member = copy.AddComponent<PoolMember>();
        member.owner = this;
        _members.push_back(&member);
        return ElementOf(copy);
    }

    // Pushes a copy; a copy already on the stack is not pushed twice.
    bool Push(E* element) {
        if (!element || std::find(_pool.begin(), _pool.end(), element) != _pool.end()) return false;
        _pool.push_back(element);
        return true;
    }

    void ScheduleSend(E* element, float seconds, bool resetTransform) {
        if (element) _pending.push_back(Pending{element, time().unscaledTime + seconds, resetTransform});
    }

private:
    struct Pending {
        E* element;
        double due;
        bool reset;
    };

    void OnCopyDestroyed(engine::GameObject& copy) override {
        std::erase_if(_pool, [&](E* e) { return &ObjectOf(*e) == &copy; });
        std::erase_if(_pending, [&](const Pending& p) { return &ObjectOf(*p.element) == &copy; });
        std::erase_if(_members, [&](PoolMember* m) { return &m->gameObject() == &copy; });
    }

    std::vector<E*> _pool;
    std::vector<Pending> _pending;
    std::vector<PoolMember*> _members;
};

}  // namespace sk
