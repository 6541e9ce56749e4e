#pragma once

#include "levels/ColorTypes.h"

#include <cstdint>

namespace sk {

// A colour and a tally; the sewing chest counts the colours of the visible stands with it.
struct ColorTypesCount {
    ColorTypes colorTypes = ColorTypes::Blue;
    std::int32_t count = 0;

    bool operator==(const ColorTypesCount&) const = default;
};

} // namespace sk
