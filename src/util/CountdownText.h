#pragma once

#include <cstdint>
#include <string>

namespace sk {

// Countdown text of the timed features from whole seconds left: "2h 5m" from an hour on,
// otherwise "4m 7s"; no leading zeros. Negative input counts as 0 ("0m 0s").
std::string CountdownText(std::int64_t seconds);

} // namespace sk
