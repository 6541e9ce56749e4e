#include "platform/SystemClock.h"

#include <ctime>

namespace sk::platform {

LocalDateTime SystemClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (!localtime_r(&now, &local)) {
        return LocalDateTime{1970, 1, 1, 0, 0, 0};
    }
    // A leap second (60) is folded into 59 so the value stays valid.
    LocalDateTime value{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec > 59 ? 59 : local.tm_sec};
    return (value.IsValid() ? value : LocalDateTime{1970, 1, 1, 0, 0, 0}).AddSeconds(_offset);
}

} // namespace sk::platform
