#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace sk {

// Short text of a currency balance: below a thousand in full, larger amounts scaled by a
// power of a thousand with a suffix ("1.5K", "2.5M").
class BigNumberConverter {
public:
    // Suffixes; each value is the power of ten from which its name is written. N is never written.
    enum class BigNumberPrefix : std::int32_t {
        N = 0,
        K = 3,
        M = 6,
        B = 9,
        T = 12,
        Qa = 15,
        Qi = 18,
        Sex = 21,
        Sep = 24,
        Oct = 27,
        Non = 30,
    };

    // prefix followed by the short text of number, or nothing when no suffix fits (10^33
    // and above, and values that are not finite). Numbers strictly between -1000 and 1000
    // are rounded to a whole number; larger ones keep up to two decimals. Negative numbers
    // of -1000 and below are written in full. The decimal separator is ".".
    static std::optional<std::string> ConvertBigNumber(float number, std::string_view prefix);

    // The suffix text of a value ("K"; "N" for N).
    static std::string_view ToString(BigNumberPrefix value);
};

} // namespace sk
