#pragma once

#include "platform/IClock.h"

#include <cstdint>

namespace sk::platform {

// A clock that stands still until a test sets or advances it.
class FakeClock : public IClock {
public:
    // Starts at 2024-01-01T12:00:00 unless given a time.
    FakeClock() = default;
    explicit FakeClock(const LocalDateTime& now) : _now(now) {}

    LocalDateTime Now() const override { return _now; }
    // Sets the current time.
    void Set(const LocalDateTime& now) { _now = now; }
    // Moves the clock by the given seconds or days (negative moves back).
    void AdvanceSeconds(std::int64_t seconds) { _now = _now.AddSeconds(seconds); }
    void AdvanceDays(std::int64_t days) { _now = _now.AddDays(days); }

private:
    LocalDateTime _now{2024, 1, 1, 12, 0, 0};
};

} // namespace sk::platform
