#pragma once

#include "levels/ColorTypes.h"

#include <glm/vec3.hpp>

namespace sk {

// One stand of a level record.
struct RollerHolderData {
    // The spool's first colour.
    ColorTypes firstColorType = ColorTypes::Blue;
    // The spool's second colour.
    ColorTypes secondColorType = ColorTypes::Blue;
    // The stand's world position, world units, y up.
    glm::vec3 position{0.0f};
    // The spool is free at level start (no sleeve, may be picked).
    bool enableToPick = false;
    // A wild (rainbow) stand that fits any chain colour.
    bool isWild = false;
    // The spool shows no sleeve from the start even when not yet free.
    bool startWithoutSleeve = false;

    bool operator==(const RollerHolderData&) const = default;
};

} // namespace sk
