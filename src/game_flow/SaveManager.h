#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "platform/ISaveFile.h"

#include <string>

namespace sk {

struct GameContext;
class SaveData;

// Loads every SaveData component from the save file when it is created and writes it when
// it is destroyed or saves. Keys are the component's scene-object name followed directly by
// the field's name. Runs first of all components (rank -1000), so it sees every SaveData.
class SaveManager : public engine::Component {
public:
    int Rank() const override { return -1000; }

    explicit SaveManager(GameContext& context);

    // Writes every saved field of the component under its key.
    void SaveData(sk::SaveData* saveData);
    // For every saved field: reads it when the file has its key, else writes the field's
    // current value. A stored value of another kind is left in the file and the field keeps
    // its value (the error is logged).
    static void LoadSaveData(sk::SaveData* saveData, platform::ISaveFile& file);
    void LoadSaveData(sk::SaveData* saveData) { LoadSaveData(saveData, File()); }

    // Writes one value under a key; reads one into reference when the key holds that kind.
    void SaveField(const std::string& name, const platform::SaveValue& value);
    template <class T>
    bool LoadField(const std::string& name, T& reference) const {
        auto result = File().LoadAs<T>(name);
        if (!result.Ok()) return false;
        reference = result.Value();
        return true;
    }

    // Lifecycle: Awake joins the scene's context, where every SaveData of the scene finds the
    // manager; OnDestroy writes every SaveData still alive and leaves.
    void Awake() override;
    void OnDestroy() override;

private:
    platform::ISaveFile& File() const;

    GameContext& _context;
};

} // namespace sk
