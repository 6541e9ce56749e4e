/*
 * Forwards mute changes without the new state. The callback captures this, so OnDestroy replaces
 * it with an empty one.
 */
#include "audio/DeviceMuteWatcher.h"

#include "platform/IDeviceMute.h"

namespace sk {

DeviceMuteWatcher::DeviceMuteWatcher(platform::IDeviceMute& deviceMute) : _deviceMute(deviceMute) {}

void DeviceMuteWatcher::Awake() {
    _deviceMute.SetChangedCallback([this](bool) { MuteChanged.Raise(); });
}

void DeviceMuteWatcher::OnDestroy() { _deviceMute.SetChangedCallback({}); }

} // namespace sk
