#pragma once

#include "platform/IClock.h"

#include <cstdint>

namespace sk::platform {

// The system's local wall clock (time zone and daylight saving as the OS applies them).
class SystemClock : public IClock {
public:
    LocalDateTime Now() const override;

    // Moves the game's view of the clock by seconds (negative moves back), as a changed
    // device clock would; for scripted runs.
    void Shift(std::int64_t seconds) { _offset += seconds; }

private:
    std::int64_t _offset = 0;
};

} // namespace sk::platform
