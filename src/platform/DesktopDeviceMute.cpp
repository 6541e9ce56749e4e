/*
 * Works out the mute state from a fixed flag and a file's existence, and reports a change only
 * when polled.
 */
#include "platform/DesktopDeviceMute.h"

#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace sk::platform {

// ReadState uses the two fields before _muted, so _muted must stay declared after them.
DesktopDeviceMute::DesktopDeviceMute(bool forcedMuted, std::filesystem::path toggleFile)
    : _forced(forcedMuted), _toggleFile(std::move(toggleFile)), _muted(ReadState()) {}

bool DesktopDeviceMute::MutedByEnvironment() {
    const char* value = std::getenv("SPOOLKNIT_MUTED");
    return value && std::strcmp(value, "1") == 0;
}

bool DesktopDeviceMute::ReadState() const {
    struct stat info {};
    return _forced || (!_toggleFile.empty() && ::stat(_toggleFile.c_str(), &info) == 0);
}

void DesktopDeviceMute::Poll() {
    const bool muted = ReadState();
    if (muted == _muted) {
        return;
    }
    // Stored before the callback runs, so IsMuted already gives the new state inside it.
    _muted = muted;
    if (_callback) {
        _callback(_muted);
    }
}

} // namespace sk::platform
