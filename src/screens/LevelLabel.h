#pragma once

#include "engine/core/Component.h"

#include <string>

namespace sk::engine {
class Text;
}

namespace sk {

class LevelTextSetter;

// Shows the level label of the scene's LevelTextSetter ("Level" + " 12") in a text element.
class LevelLabel : public engine::Component {
public:
    // The translated word before the number.
    std::string prefix = "Level";

    // Lifecycle: OnEnable finds the level text setter and copies its text, so a screen that
    // opens shows the current level in its first frame; LateUpdate copies it when it changed.
    void OnEnable() override;
    void LateUpdate() override;

private:
    engine::Text* _text = nullptr;
    LevelTextSetter* _setter = nullptr;
};

} // namespace sk
