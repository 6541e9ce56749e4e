#pragma once

#include "engine/events/CallbackList.h"
#include "levels/ColorTypes.h"
#include "levels/LevelCheck.h"
#include "levels/LevelData.h"

#include <glm/vec3.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {
class GameObject;
class Scene;
} // namespace sk::engine

namespace sk {

class LevelSpawner;
class LevelStand;
class LevelWall;
class LevelWallHolder;

// The level editor's model: one level record and its authoring scene (stands and walls that
// the designer selects, moves, adds and deletes), the four record actions Load, Save, Create
// and Destroy, and a status line. Files are written only by Save and Create; a record that
// would not load is never written.
class LevelEditor {
public:
    // What a record would meet on loading (errors) and in the level check (warnings).
    struct Problems {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
    };

    // The scene's level builder and wall holder (with their templates) and the level folder
    // (where Create stores new records and levels.json lives).
    LevelEditor(LevelSpawner& spawner, LevelWallHolder& wallHolder, std::filesystem::path levelsFolder,
                LevelCheckRules rules);

    // Reads the record at file and builds it (Load). A file that does not load leaves an
    // empty scene with no file to save to, and its message in the status line.
    bool Open(const std::filesystem::path& file);
    // Load: builds the record into the scene, walls included, dropping unsaved scene edits.
    void Load();
    // Save: captures the scene into the record and writes it to the open file.
    bool Save();
    // Captures the scene into the record and writes it to path (the headless capture).
    bool SaveTo(const std::filesystem::path& path);
    // Create: captures the scene into a new record (camera at height 0, other fields empty)
    // stored under the next free name of the level folder and added to its level list; the
    // editor then edits that file.
    bool Create();
    // Destroy: removes every stand and wall from the scene (the record keeps its entries
    // until the next Save).
    void Destroy();
    // The record as Save would write it now: a copy with the scene captured into it.
    LevelData Capture() const;

    // Raised after Save, SaveTo or Create has written the record's file.
    engine::CallbackList<> Saved;

    // The stands and walls, in the order a capture finds them.
    std::vector<LevelStand*> Stands() const;
    std::vector<LevelWall*> Walls() const;

    // Selection: one stand or one wall, or nothing.
    bool SelectStand(int index);
    bool SelectWall(int index);
    // Selects the stand or wall that object belongs to (a picked collider); false if none.
    bool SelectObject(engine::GameObject* object);
    void ClearSelection();
    LevelStand* SelectedStand() const { return _stand; }
    LevelWall* SelectedWall() const { return _wall; }
    // Index of the selection in Stands() or Walls(), -1 without one.
    int SelectedIndex() const;

    // Edits of the selection; each returns false (status says why) without a fitting one.
    bool MoveSelected(const glm::vec3& position);
    bool DeleteSelected();
    bool SnapSelectedOnTop();     // 3 above the nearest other stand
    bool SnapSelectedToWall();    // onto the nearest wall
    bool SetSelectedColors(std::optional<ColorTypes> first, std::optional<ColorTypes> second);
    bool ToggleSelectedWild();
    bool ToggleSelectedSleeve();  // startWithoutSleeve
    bool ScaleSelectedWall(const glm::vec3& scale);
    // The hand's first position (rollerHoldersToShowPositions) at the selected stand.
    bool PlaceHandAtSelected();
    // A new stand 3 above the highest one (at the origin in an empty scene), selected.
    LevelStand& AddStand();
    // A new wall above the others (the authoring rule), selected.
    LevelWall& AddWall();

    // Sets a record field other than the stand and wall lists from text: the numbers, flags,
    // colour (0 to 9 or a name), "cameraMoveDataList" as heights separated by commas, and the
    // tutorial sentence. False (status says why) on an unknown field or a bad value.
    bool SetField(std::string_view name, std::string_view value);
    // The record being edited (the stand and wall lists as of the last Save or Load).
    LevelData& Record() { return _record; }
    const LevelData& Record() const { return _record; }
    // Call after changing Record() directly.
    void RecordChanged();

    // What saving `level` would meet.
    Problems Check(const LevelData& level) const;

    const std::filesystem::path& File() const { return _file; }
    const std::filesystem::path& LevelsFolder() const { return _levelsFolder; }
    bool IsDirty() const { return _dirty; }
    const std::string& Status() const { return _status; }
    // Grows with every change of the scene, the selection or the record, so a view knows
    // when to refresh.
    int Revision() const { return _revision; }

private:
    void Changed(std::string status = {});
    void SetStatus(std::string status);
    bool Write(const LevelData& level, const std::filesystem::path& path);
    bool HasStand(const char* action);

    engine::Scene& _scene;
    LevelSpawner& _spawner;
    LevelWallHolder& _wallHolder;
    std::filesystem::path _levelsFolder;
    LevelCheckRules _rules;
    LevelData _record;
    std::filesystem::path _file;
    LevelStand* _stand = nullptr;
    LevelWall* _wall = nullptr;
    std::string _status;
    bool _dirty = false;
    int _revision = 0;
};

} // namespace sk
