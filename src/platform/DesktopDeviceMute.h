#pragma once

#include "platform/IDeviceMute.h"

#include <filesystem>

namespace sk::platform {

// Desktop mute switch: muted while forced (SPOOLKNIT_MUTED=1 at start) or while
// the toggle file ("muted" in the user directory) exists; Poll notices the file
// appearing or going away.
class DesktopDeviceMute : public IDeviceMute {
public:
    DesktopDeviceMute(bool forcedMuted, std::filesystem::path toggleFile);

    bool IsMuted() const override { return _muted; }
    void SetChangedCallback(ChangedCallback callback) override { _callback = std::move(callback); }
    void Poll() override;

    // Whether SPOOLKNIT_MUTED is set to 1 in the environment.
    static bool MutedByEnvironment();

private:
    bool ReadState() const;

    bool _forced;
    std::filesystem::path _toggleFile;
    bool _muted;
    ChangedCallback _callback;
};

} // namespace sk::platform
