#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace sk::engine {

// Reads a number that is the whole text: no blanks, no leading '+', nothing after it.
// Floating-point results are finite. Empty when the text is anything else or out of
// the type's range. Defined for int, std::int64_t, std::uint64_t, float and double.
template <class T>
std::optional<T> ParseNumber(std::string_view text);

extern template std::optional<int> ParseNumber<int>(std::string_view);
extern template std::optional<std::int64_t> ParseNumber<std::int64_t>(std::string_view);
extern template std::optional<std::uint64_t> ParseNumber<std::uint64_t>(std::string_view);
extern template std::optional<float> ParseNumber<float>(std::string_view);
extern template std::optional<double> ParseNumber<double>(std::string_view);

}  // namespace sk::engine
