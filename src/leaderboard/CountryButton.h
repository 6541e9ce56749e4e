#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

#include <cstdint>

namespace sk::engine {
class Button;
class GameObject;
class Image;
struct Sprite;
}

namespace sk {

// One choice of the icon or flag tab: a picture, a mark while selected, its list index.
class CountryButton : public engine::Component {
public:
    // Raised by a click, with the button itself.
    engine::CallbackList<CountryButton&> onSelected;
    engine::GameObject* selected = nullptr;
    engine::Image* icon = nullptr;
    engine::Button* button = nullptr;
    std::int32_t index = 0;

    // Shows or hides the mark.
    void SetActive(bool active);
    void SetIcon(const engine::Sprite* sprite);
    void SetIndex(std::int32_t value) { index = value; }
    bool IsMarked() const;

    // Wires the click.
    void Awake() override;
};

} // namespace sk
