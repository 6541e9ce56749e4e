#pragma once

#include <vector>

namespace sk::engine {
class Scene;
}

namespace sk {

struct LevelData;
class LevelStand;
class LevelWall;

// How an authoring scene becomes a level record: the stands found in the scene, each with
// its cover test run once, and the walls found in the scene. The record's other fields
// (chest charges, camera heights, start colour, tutorial fields) are the designer's.
class LevelCapture {
public:
    LevelCapture() = delete;

    // The stands and walls of the scene in the engine's find order (active ones).
    static std::vector<LevelStand*> FindStands(const engine::Scene& scene);
    static std::vector<LevelWall*> FindWalls(const engine::Scene& scene);

    // Runs every stand's cover test once, so its spool is free exactly when nothing lies
    // above it.
    static void RunCoverTests(const engine::Scene& scene);
    // Save: replaces the stand list with the scene's stands (position, colours, the cover
    // test's enableToPick, isWild, startWithoutSleeve), sets levelStartingHeight (the highest
    // stand, not below 0) and rollerHolderCount, and replaces the wall list. Leaves every
    // other field as it was.
    static void OverrideLevel(const engine::Scene& scene, LevelData& levelData);
    // Create: a new record with zero or empty fields, filled from the scene as by Save.
    static LevelData CreateLevel(const engine::Scene& scene);
    // Gives levelData a new wall list: each wall's world position and local scale.
    static void FindAndSaveLevelWalls(const engine::Scene& scene, LevelData& levelData);
};

} // namespace sk
