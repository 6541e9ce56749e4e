#pragma once

namespace sk::platform {
class IPreferenceStore;
}

namespace sk {

// The level-number accessors over the preference store (key "Level", 1-based). Level
// progression reads and writes the number only through these.
class LevelSaveData {
public:
    static constexpr const char* Level = "Level";

    explicit LevelSaveData(platform::IPreferenceStore& store);

    // The stored level number; writes and returns 1 when missing.
    int GetLevel();
    // Writes the level number unchanged.
    void SetLevel(int level);
    // Adds one and returns the new number.
    int IncreaseLevel();
    // Writes the larger of (level - 1) and 1 and returns it.
    int DecreaseLevel();

private:
    platform::IPreferenceStore& _store;
};

} // namespace sk
