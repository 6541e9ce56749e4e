/*
 * Writes a number as short text. ConvertBigNumber finds the suffix whose range holds the number's
 * decimal exponent, divides by that power of ten, and leaves rounding and trimming to Format.
 */
#include "economy/BigNumberConverter.h"

#include <array>
#include <cmath>
#include <cstdio>

namespace sk {

namespace {

using Prefix = BigNumberConverter::BigNumberPrefix;

// Each entry covers three exponents from its own value up, so K takes 3 to 5. Together they cover
// 0 to 32 without a gap.
constexpr std::array<Prefix, 11> Prefixes = {
    Prefix::N,  Prefix::K,  Prefix::M,   Prefix::B,   Prefix::T,   Prefix::Qa,
    Prefix::Qi, Prefix::Sex, Prefix::Sep, Prefix::Oct, Prefix::Non,
};

// value rounded half away from zero to the given decimals, trailing zeros and a trailing
// decimal point dropped; never "-0".
std::string Format(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    // Negative zero compares equal to 0.0, so this drops its sign: -0.4 with no decimals would
    // otherwise print as "-0".
    if (rounded == 0.0) rounded = 0.0;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, rounded);
    std::string text = buffer;
    // Without this check a whole number would lose its own zeros: "100" would become "1".
    if (decimals > 0) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

} // namespace

std::string_view BigNumberConverter::ToString(BigNumberPrefix value) {
    switch (value) {
    case Prefix::N: return "N";
    case Prefix::K: return "K";
    case Prefix::M: return "M";
    case Prefix::B: return "B";
    case Prefix::T: return "T";
    case Prefix::Qa: return "Qa";
    case Prefix::Qi: return "Qi";
    case Prefix::Sex: return "Sex";
    case Prefix::Sep: return "Sep";
    case Prefix::Oct: return "Oct";
    case Prefix::Non: return "Non";
    }
    return "";
}

std::optional<std::string> BigNumberConverter::ConvertBigNumber(float number, std::string_view prefix) {
    if (!std::isfinite(number)) return std::nullopt;
    if (number < 1000.0f && number > -1000.0f) return std::string(prefix) + Format(number, 0);

    // The logarithm of a negative number is not a number; its exponent counts as 0.
    const float logarithm = std::log10(number);
    // The cast drops the fraction: 1500 has a logarithm of about 3.18, so its exponent is 3 and K
    // fits. For -1500 the exponent is 0, which selects N and a division by 1.
    const int exponent = std::isnan(logarithm) ? 0 : static_cast<int>(logarithm);
    for (const Prefix candidate : Prefixes) {
        const int power = static_cast<int>(candidate);
        if (power <= exponent && exponent < power + 3) {
            const float quotient = number / std::pow(10.0f, static_cast<float>(power));
            std::string text = std::string(prefix) + Format(quotient, 2);
            if (candidate != Prefix::N) text += ToString(candidate);
            return text;
        }
    }
    return std::nullopt;
}

} // namespace sk
