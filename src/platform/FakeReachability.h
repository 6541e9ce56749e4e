#pragma once

#include "platform/IReachability.h"

namespace sk::platform {

// Reachability double: available unless set otherwise (the override wins).
class FakeReachability : public IReachability {
public:
    bool IsNetworkAvailable() const override { return _override.value_or(_available); }
    void SetOverride(std::optional<bool> available) override { _override = available; }
    // Sets the answer given while no override is set.
    void SetAvailable(bool available) { _available = available; }

private:
    bool _available = true;
    std::optional<bool> _override;
};

} // namespace sk::platform
