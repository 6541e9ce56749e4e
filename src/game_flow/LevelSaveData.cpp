#include "game_flow/LevelSaveData.h"

#include "platform/IPreferenceStore.h"

#include <algorithm>

namespace sk {

LevelSaveData::LevelSaveData(platform::IPreferenceStore& store) : _store(store) {}

int LevelSaveData::GetLevel() {
    if (!_store.HasKey(Level)) _store.SetInt(Level, 1);
    return _store.GetInt(Level, 1);
}

void LevelSaveData::SetLevel(int level) { _store.SetInt(Level, level); }

int LevelSaveData::IncreaseLevel() {
    const int level = GetLevel() + 1;
    SetLevel(level);
    return level;
}

int LevelSaveData::DecreaseLevel() {
    const int level = std::max(GetLevel() - 1, 1);
    SetLevel(level);
    return level;
}

} // namespace sk
