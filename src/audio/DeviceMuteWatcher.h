#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"

namespace sk::platform {
class IDeviceMute;
}

namespace sk {

// Owns the device's one mute-change callback and passes each change on to any number of
// listeners (the sound and music players).
class DeviceMuteWatcher : public engine::Component {
public:
    explicit DeviceMuteWatcher(platform::IDeviceMute& deviceMute);

    // Raised whenever the device's mute state changes; listeners read the state themselves.
    engine::CallbackList<> MuteChanged;

    // Awake takes the device's callback; OnDestroy gives it back.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::IDeviceMute& _deviceMute;
};

} // namespace sk
