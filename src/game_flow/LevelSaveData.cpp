#include "game_flow/LevelSaveData.h"

#include "platform/IPreferenceStore.h"

#include <limits>

namespace sk {

LevelSaveData::LevelSaveData(platform::IPreferenceStore& store) : _store(store) {}

int LevelSaveData::GetLevel() {
    if (!_store.HasKey(Level)) _store.SetInt(Level, 1);
    return _store.GetInt(Level, 1);
}

void LevelSaveData::SetLevel(int level) { _store.SetInt(Level, level); }

int LevelSaveData::IncreaseLevel() {
    // A hand-edited file can hold any 32-bit number; the count stops at the largest.
    const int stored = GetLevel();
    const int level = stored < std::numeric_limits<int>::max() ? stored + 1 : stored;
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    const int stored = GetLevel();
    const int level = stored > 1 ? stored - 1 : 1;
    SetLevel(level);
    return level;
}

} // namespace sk
