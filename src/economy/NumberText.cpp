/*
 * Turns a float into its shortest round-trip text, for labels that write a multiplier or an
 * upgrade value.
 */
#include "economy/NumberText.h"

#include <charconv>

namespace sk {

std::string FormatNumber(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

} // namespace sk
