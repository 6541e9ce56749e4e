#pragma once

#include <vector>

namespace sk::engine {
class Collider;
class GameObject;
} // namespace sk::engine

namespace sk {

// Switches off the enabled colliders of an object and its children for the lifetime of the
// scope, so one physics query leaves that object out; switches them back on when it ends.
class CollidersLeftOut {
public:
    // Leaves `object`'s colliders out; does nothing for a null object.
    explicit CollidersLeftOut(const engine::GameObject* object);
    ~CollidersLeftOut();

    CollidersLeftOut(const CollidersLeftOut&) = delete;
    CollidersLeftOut& operator=(const CollidersLeftOut&) = delete;

private:
    std::vector<engine::Collider*> _hidden;
};

} // namespace sk
