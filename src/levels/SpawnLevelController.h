#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace sk {

struct GameContext;
struct LevelData;
class LevelSpawner;

// Maps the stored level number to an index in the ordered level list, moves it on a win,
// skip or step back, and has the chosen record built.
class SpawnLevelController : public engine::Component {
public:
    // Levels drawn at random after the list has been played start at this index.
    static constexpr std::int32_t FirstRepeatedIndex = 6;

    explicit SpawnLevelController(GameContext& context);

    // The level records in play order (index 0 is level 1), and the file each came from; set
    // by the scene builder from the authored catalog. More than six records.
    std::vector<LevelData>* levels = nullptr;
    const std::vector<std::string>* levelFiles = nullptr;
    // Builds the records.
    LevelSpawner* levelSpawner = nullptr;

    // Index = (stored level - 1) modulo the number of records. Runs in Awake and on a jump.
    void CalculateCurrentLevelIndex();
    // A win or skip: index + 1 and stored level + 1; past the end of the list the index is
    // drawn at random from 6 to the last record.
    void IncreaseLevel();
    // Builds the record at the index, then calls onFinishCallback (LevelLoaded, normally).
    void PrepareNewLevel(std::function<void()> onFinishCallback = {});
    // Index - 1, not below 0; the stored level stays.
    void DecreaseLevel();
    // The record at the index (the next one once a win has moved it).
    LevelData& GetLevelSpawnData();
    // The record last built, or null before the first build.
    LevelData* GetCurrentLevel() const { return _currentLevel; }

    // The index, and the file name of the record at the index ("Level3.json").
    std::int32_t LevelIndex() const { return _levelIndex; }
    std::string LevelFile() const;

    void Awake() override;

private:
    GameContext& _context;
    std::int32_t _levelIndex = 0;
    LevelData* _currentLevel = nullptr;
};

} // namespace sk
