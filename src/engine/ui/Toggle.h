#pragma once

#include "engine/ui/Selectable.h"
#include "engine/events/CallbackList.h"

namespace sk::engine {

class Graphic;

// An on/off switch: a click flips isOn; the check graphic is shown while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Graphic* graphic = nullptr;  // shown while on
    CallbackList<bool> onValueChanged;

    void Awake() override;

    bool IsOn() const { return _isOn; }
    // Sets the state; raises onValueChanged when it changes and notify is set.
    void SetIsOn(bool on, bool notify = true);

    void OnPointerClick(const PointerEventData& data) override;

private:
    bool _isOn = true;
};

} // namespace sk::engine
