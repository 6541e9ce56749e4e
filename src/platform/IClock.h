#pragma once

#include "platform/LocalDateTime.h"

namespace sk::platform {

// The device's local date and time (the wall clock, for stored dates and timers
// across runs; frame timing comes from the engine clock instead).
class IClock {
public:
    virtual ~IClock() = default;

    // The current local date and time.
    virtual LocalDateTime Now() const = 0;
};

} // namespace sk::platform
