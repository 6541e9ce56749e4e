#pragma once

#include <optional>

namespace sk::platform {

// Whether the internet may be reachable.
class IReachability {
public:
    virtual ~IReachability() = default;

    // True when a network is available (or the override says so).
    virtual bool IsNetworkAvailable() const = 0;
    // Forces the answer (true or false) until cleared with an empty value; used by
    // the harness and tests.
    virtual void SetOverride(std::optional<bool> available) = 0;
};

} // namespace sk::platform
