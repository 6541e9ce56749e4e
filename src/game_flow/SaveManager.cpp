/*
 * Moves the listed fields of save components between memory and the save file. Each call makes a
 * short-lived visitor, one kind for writing and one for reading, and passes it to the component's
 * VisitSavedFields, so a single field list serves both directions. The manager registers in the
 * scene context at Awake, and on destruction it saves the components still alive before it
 * withdraws.
 */
#include "game_flow/SaveManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/SaveData.h"
#include "game_flow/SaveFieldVisitor.h"
#include "platform/Log.h"

#include <utility>
#include <vector>

namespace sk {

namespace {

// An object "Door" with a field "open" gives "Dooropen". Two objects that share a name and a field
// name share one entry, and renaming an object leaves its old values behind.
std::string KeyOf(const sk::SaveData& data, std::string_view field) {
    return data.gameObject().Name() + std::string(field);
}

// Writes every listed field under its key.
class WriteVisitor : public SaveFieldVisitor {
public:
    WriteVisitor(const sk::SaveData& data, platform::ISaveFile& file) : _data(data), _file(file) {}

    // Integers are stored as 64 bits and floats as double, the same types ReadVisitor asks for; a
    // change to one visitor needs the same change in the other.
    void Field(std::string_view name, std::int32_t& value) override { Put(name, std::int64_t{value}); }
    void Field(std::string_view name, std::int64_t& value) override { Put(name, value); }
    void Field(std::string_view name, float& value) override { Put(name, static_cast<double>(value)); }
    void Field(std::string_view name, double& value) override { Put(name, value); }
    void Field(std::string_view name, bool& value) override { Put(name, value); }
    void Field(std::string_view name, std::string& value) override { Put(name, value); }
    void Field(std::string_view name, std::vector<std::int32_t>& value) override {
        // A vector does not convert to one of another element type, so the elements are copied and
        // widened one by one.
        Put(name, std::vector<std::int64_t>(value.begin(), value.end()));
    }
    void Field(std::string_view name, glm::vec3& value) override { Put(name, value); }

private:
    void Put(std::string_view name, platform::SaveValue value) { _file.Save(KeyOf(_data, name), value); }

    // Both are held by reference, so a visitor must not outlive the component or the file; each
    // one serves a single call.
    const sk::SaveData& _data;
    platform::ISaveFile& _file;
};

// Reads every listed field whose key exists; writes the current value of the others.
class ReadVisitor : public SaveFieldVisitor {
public:
    ReadVisitor(const sk::SaveData& data, platform::ISaveFile& file) : _data(data), _file(file) {}

    void Field(std::string_view name, std::int32_t& value) override {
        std::int64_t stored = value;
        // Only a successful read is narrowed back, so a missing key or a failed load leaves the
        // field as it was.
        if (Take(name, stored, std::int64_t{value})) value = static_cast<std::int32_t>(stored);
    }
    // The field is both target and current value here, which works because Take has finished with
    // current before it assigns out.
    void Field(std::string_view name, std::int64_t& value) override { Take(name, value, value); }
    void Field(std::string_view name, float& value) override {
        double stored = value;
        if (Take(name, stored, static_cast<double>(value))) value = static_cast<float>(stored);
    }
    void Field(std::string_view name, double& value) override { Take(name, value, value); }
    void Field(std::string_view name, bool& value) override { Take(name, value, value); }
    void Field(std::string_view name, std::string& value) override { Take(name, value, value); }
    void Field(std::string_view name, std::vector<std::int32_t>& value) override {
        std::vector<std::int64_t> stored(value.begin(), value.end());
        if (Take(name, stored, stored)) value.assign(stored.begin(), stored.end());
    }
    void Field(std::string_view name, glm::vec3& value) override { Take(name, value, value); }

private:
    // True when `out` was read from the file.
    template <class T>
    bool Take(std::string_view name, T& out, const T& current) {
        const std::string key = KeyOf(_data, name);
        if (!_file.KeyExists(key)) {
            // Loading also writes: a key the file lacks is added with the field's present value,
            // so a new field enters an old file on its first load.
            _file.Save(key, platform::SaveValue(current));
            return false;
        }
        auto result = _file.LoadAs<T>(key);
        // An entry that exists but cannot be loaded as T is logged and left in the file, and the
        // visit goes on with the next field.
        if (!result.Ok()) {
            platform::Log::Error("save file: " + result.ErrorText());
            return false;
        }
        out = result.Value();
        return true;
    }

    const sk::SaveData& _data;
    platform::ISaveFile& _file;
};

} // namespace

SaveManager::SaveManager(GameContext& context) : _context(context) {}

// Dereferenced without a check, so the context must hold a save file before anything is loaded or
// saved.
platform::ISaveFile& SaveManager::File() const { return *_context.services.saveFile; }

void SaveManager::Awake() {
    // A save component whose Awake ran before this would find no manager and keep its initial
    // values.
    sceneContext().Set(this);
}

void SaveManager::OnDestroy() {
    // Torn down with the scene, the manager may go before the components it saves: write
    // every one still alive now, so their destruction loses nothing.
    std::vector<sk::SaveData*> alive;
    scene().FindObjectsOfType(alive, true);
    for (sk::SaveData* data : alive) SaveData(data);
    // Withdrawing comes after the writes; components destroyed later find no manager, so they are
    // not written a second time.
    sceneContext().Clear(this);
}

void SaveManager::SaveData(sk::SaveData* saveData) {
    if (!saveData) return;
    WriteVisitor visitor(*saveData, File());
    saveData->VisitSavedFields(visitor);
}

// The file is a parameter, so values can come from one other than the manager's own; missing keys
// are then added to that file.
void SaveManager::LoadSaveData(sk::SaveData* saveData, platform::ISaveFile& file) {
    if (!saveData) return;
    ReadVisitor visitor(*saveData, file);
    saveData->VisitSavedFields(visitor);
}

// The name is the whole key, with no object name in front, so it must not match a component's
// joined key.
void SaveManager::SaveField(const std::string& name, const platform::SaveValue& value) { File().Save(name, value); }

} // namespace sk
