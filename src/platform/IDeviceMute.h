#pragma once

#include <functional>

namespace sk::platform {

// The device's mute (silent) switch.
class IDeviceMute {
public:
    using ChangedCallback = std::function<void(bool muted)>;

    virtual ~IDeviceMute() = default;

    // Whether the device is muted now.
    virtual bool IsMuted() const = 0;
    // Sets the callback run with the new state whenever it changes (one callback;
    // an empty one removes it).
    virtual void SetChangedCallback(ChangedCallback callback) = 0;
    // Re-reads the state and runs the callback on a change; called once per frame.
    virtual void Poll() = 0;
};

} // namespace sk::platform
