#pragma once

#include "platform/IReachability.h"

namespace sk::platform {

// Desktop reachability: available when any interface other than loopback is up
// and has an IPv4 or IPv6 address (getifaddrs), unless overridden.
class DesktopReachability : public IReachability {
public:
    bool IsNetworkAvailable() const override;
    void SetOverride(std::optional<bool> available) override { _override = available; }

private:
    std::optional<bool> _override;
};

} // namespace sk::platform
