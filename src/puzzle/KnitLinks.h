#pragma once

#include "levels/ColorTypes.h"

#include <glm/vec3.hpp>

#include <functional>

namespace sk {

class Knit;
class Palette;
struct LevelData;

// What the knit grid asks of the rest of the game. The scene builder wires each entry in its
// resolve step: the pool through the gameplay controller, the chain through the roller
// manager, the record through the level controller, the colours through the palette.
struct KnitLinks {
    // GetKnitFromPool of the gameplay controller: a stitch placed at a world position.
    std::function<Knit*(const glm::vec3&)> getKnitFromPool;
    // SendToKnitPool of the gameplay controller: default material back, then into the pool.
    std::function<void(Knit*)> sendToKnitPool;
    // The level record in play (GetLevelSpawnData).
    std::function<LevelData*()> levelData;
    // SetLastColorType of the roller manager, and clearing its isEmpty flag.
    std::function<void(ColorTypes)> setLastColorType;
    std::function<void()> clearIsEmpty;
    // The palette's main and shadow colours.
    const Palette* palette = nullptr;
    // Whether stitches show their colour's pattern (the colour-blind yarn setting).
    std::function<bool()> showPatterns;
};

} // namespace sk
