/*
 * Chooses which level record is played and has it built. Awake derives the index from the stored
 * level number, IncreaseLevel and DecreaseLevel move it, and PrepareNewLevel builds the record it
 * points at. The level list must be set before Awake, or the index stays at 0.
 */
#include "levels/SpawnLevelController.h"

#include "engine/core/Random.h"
#include "game_flow/GameContext.h"
#include "game_flow/LevelSaveData.h"
#include "levels/LevelData.h"
#include "levels/LevelSpawner.h"
#include "platform/Log.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace sk {

SpawnLevelController::SpawnLevelController(GameContext& context) : _context(context) {}

void SpawnLevelController::Awake() { CalculateCurrentLevelIndex(); }

void SpawnLevelController::CalculateCurrentLevelIndex() {
    const auto count = levels ? static_cast<std::int32_t>(levels->size()) : 0;
    if (count == 0) return;
    // The stored number starts at 1; a hand-edited value below that still lands in the list.
    // In 64 bits: the smallest 32-bit number minus one does not overflow.
    const std::int64_t index = (static_cast<std::int64_t>(_context.levelSave.GetLevel()) - 1) % count;
    // The remainder keeps the sign of a negative number, so count is added back. With 10 records,
    // level 11 gives 10 % 10 = 0, and level 0 gives -1, which becomes 9.
    _levelIndex = static_cast<std::int32_t>(index < 0 ? index + count : index);
}

void SpawnLevelController::IncreaseLevel() {
    const auto count = levels ? static_cast<std::int32_t>(levels->size()) : 0;
    ++_levelIndex;
    const int level = _context.levelSave.IncreaseLevel();
    // With 10 records, moving on from level 10 stores 11 and would leave the index at 10, past the
    // end; the draw replaces it with 6 to 9.
    if (level > count) _levelIndex = random().Range(FirstRepeatedIndex, count);
    platform::Log::Debug(" level index is here " + std::to_string(_levelIndex) + " get level value " +
                         std::to_string(level));
    platform::Log::Debug(" level index is here get level " + std::to_string(_context.levelSave.GetLevel()));
}

void SpawnLevelController::PrepareNewLevel(std::function<void()> onFinishCallback) {
    // Points into the levels vector, so the vector must not be resized while this pointer is in
    // use. The index is not checked here.
    _currentLevel = &(*levels)[static_cast<std::size_t>(_levelIndex)];
    if (levelSpawner) levelSpawner->LoadLevel(*_currentLevel);
    // Runs after the stands are built. Listeners that call GetLevelSpawnData get the same record
    // only while the index has not moved.
    if (onFinishCallback) onFinishCallback();
}

void SpawnLevelController::DecreaseLevel() { _levelIndex = std::max(_levelIndex - 1, 0); }

LevelData& SpawnLevelController::GetLevelSpawnData() {
    platform::Log::Debug("level here " + std::to_string(_levelIndex));
    return (*levels)[static_cast<std::size_t>(_levelIndex)];
}

// Gives an empty string when there is no file list or the index lies outside it.
std::string SpawnLevelController::LevelFile() const {
    if (!levelFiles || _levelIndex < 0 || static_cast<std::size_t>(_levelIndex) >= levelFiles->size()) return {};
    return std::filesystem::path((*levelFiles)[static_cast<std::size_t>(_levelIndex)]).filename().string();
}

} // namespace sk
