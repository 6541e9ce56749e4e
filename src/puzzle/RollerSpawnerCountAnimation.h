#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace sk::engine {
class Animator;
}

namespace sk {

// The pop of the chest's charge counter.
class RollerSpawnerCountAnimation : public engine::Component {
public:
    // Its animator ("spawn" plays the pop); found on its object when not set.
    engine::Animator* _animator = nullptr;

    // Plays the pop.
    void StartAnimation();
    const glm::vec3& InitialScale() const { return _initialScale; }

    void Awake() override;

private:
    glm::vec3 _initialScale{1.0f};
};

} // namespace sk
