#pragma once

#include "platform/IClock.h"

namespace sk::platform {

// The system's local wall clock (time zone and daylight saving as the OS applies them).
class SystemClock : public IClock {
public:
    LocalDateTime Now() const override;
};

} // namespace sk::platform
