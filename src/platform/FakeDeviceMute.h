#pragma once

#include "platform/IDeviceMute.h"

namespace sk::platform {

// Mute double: SetMuted changes the state at once and runs the callback on a change.
class FakeDeviceMute : public IDeviceMute {
public:
    bool IsMuted() const override { return _muted; }
    void SetChangedCallback(ChangedCallback callback) override { _callback = std::move(callback); }
    void Poll() override {}

    // Sets the state; runs the callback when it changed.
    void SetMuted(bool muted) {
        if (muted == _muted) {
            return;
        }
        _muted = muted;
        if (_callback) {
            _callback(_muted);
        }
    }

private:
    bool _muted = false;
    ChangedCallback _callback;
};

} // namespace sk::platform
