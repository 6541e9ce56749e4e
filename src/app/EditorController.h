#pragma once

#include "engine/core/Component.h"

#include <functional>

namespace sk {

// Runs the editing scene's per-frame work (pointer, keys, refresh) inside the scene's frame.
class EditorController : public engine::Component {
public:
    std::function<void()> onUpdate;

    void Update() override {
        if (onUpdate) onUpdate();
    }
};

} // namespace sk
