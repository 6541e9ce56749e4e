#pragma once

#include "engine/ui/Selectable.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {

// A clickable control: a press and a release over it, while interactable, raises
// onClick. Other components on the button's object (a squeeze animator) receive the
// same press and release through the pointer handler interfaces.
class Button : public Selectable, public IPointerClickHandler {
public:
    CallbackList<> onClick;

    void OnPointerClick(const PointerEventData& data) override;
};

} // namespace sk::engine
