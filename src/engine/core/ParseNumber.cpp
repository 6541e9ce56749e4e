/*
 * Wraps std::from_chars, which ignores the locale, in a template instantiated here for the types
 * the header declares.
 */
#include "engine/core/ParseNumber.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace sk::engine {

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // A partial read fails too: "12px" gives 12 but leaves ptr at the p, short of end.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // from_chars accepts "inf" and "nan", so finiteness needs its own test.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

template std::optional<int> ParseNumber<int>(std::string_view);
template std::optional<std::int64_t> ParseNumber<std::int64_t>(std::string_view);
template std::optional<std::uint64_t> ParseNumber<std::uint64_t>(std::string_view);
template std::optional<float> ParseNumber<float>(std::string_view);
template std::optional<double> ParseNumber<double>(std::string_view);

}  // namespace sk::engine
