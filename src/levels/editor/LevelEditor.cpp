/*
 * Edits one level through live scene objects and a record kept beside them. Open and Load turn the
 * record into stands and walls; edits change the selected object or a record field and end in
 * Changed; a save captures the scene into a copy of the record, checks and writes it, and only
 * then makes it the record. Between captures the scene, not the record's two lists, holds the
 * current stands and walls. The selection is a raw pointer into the scene, so it is dropped before
 * objects are destroyed. Changed marks the level dirty, so paths that end clean reset the flag
 * after it.
 */
#include "levels/editor/LevelEditor.h"

#include "engine/core/ParseNumber.h"
#include "engine/core/Scene.h"
#include "levels/LevelDataJson.h"
#include "levels/LevelSpawner.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"
#include "levels/LevelWallHolder.h"
#include "levels/editor/LevelAssetStore.h"
#include "levels/editor/LevelCapture.h"
#include "levels/editor/StandPlacement.h"
#include "levels/editor/WallPlacement.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace sk {

namespace {

// Strips spaces and tabs only. The result is a view into the caller's text and lives no longer
// than that text.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// A field's number: the trimmed text is the number and nothing else.
template <class T>
bool ParseField(std::string_view text, T& out) {
    // out is written only on success, so a caller's default survives a refused text.
    const std::optional<T> value = engine::ParseNumber<T>(Trim(text));
    if (value) out = *value;
    return value.has_value();
}

bool ParseInt(std::string_view text, std::int32_t& out) { return ParseField(text, out); }

bool ParseFloat(std::string_view text, float& out) { return ParseField(text, out); }

// The words are matched exactly, so "True" or "yes" is refused and out stays as it was.
bool ParseBool(std::string_view text, bool& out) {
    text = Trim(text);
    if (text == "true" || text == "1" || text == "on") out = true;
    else if (text == "false" || text == "0" || text == "off") out = false;
    else return false;
    return true;
}

bool ParseColor(std::string_view text, ColorTypes& out) {
    text = Trim(text);
    std::int32_t number = 0;
    // A number is tried before a name, and one outside 0 to ColorTypesSize - 1 is refused at once,
    // without a try as a name.
    if (ParseInt(text, number)) {
        if (number < 0 || number >= ColorTypesSize) return false;
        out = static_cast<ColorTypes>(number);
        return true;
    }
    const std::optional<ColorTypes> named = ColorTypesFromString(text);
    if (named) out = *named;
    return named.has_value();
}

// Reads one height per comma-separated piece: "0, 4.5, 9" gives three entries in that order. The
// list is built aside and moved to out at the end, so one bad piece refuses the whole text and
// leaves out alone.
bool ParseHeights(std::string_view text, std::vector<CameraMoveData>& out) {
    std::vector<CameraMoveData> heights;
    while (true) {
        const std::size_t comma = text.find(',');
        CameraMoveData entry;
        // Without a comma the count is npos, which takes the rest of the text as the last piece.
        if (!ParseFloat(text.substr(0, comma), entry.cameraPosY)) return false;
        heights.push_back(entry);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    out = std::move(heights);
    return true;
}

// Builds text such as "(0, 3, 1.5)" for the status line.
std::string Describe(const glm::vec3& p) {
    auto number = [](float v) {
        char buffer[32];
        // to_chars writes the shortest digits that read back as the same float and adds no
        // terminating zero, so the string is cut at the returned end.
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, v).ptr;
        return std::string(buffer, end);
    };
    std::string out = "(";
    out += number(p.x);
    out += ", ";
    out += number(p.y);
    out += ", ";
    out += number(p.z);
    out += ")";
    return out;
}

} // namespace

// The spawner, its scene and the wall holder are held by reference and must outlive the editor.
LevelEditor::LevelEditor(LevelSpawner& spawner, LevelWallHolder& wallHolder, std::filesystem::path levelsFolder,
                         LevelCheckRules rules)
    : _scene(spawner.scene()),
      _spawner(spawner),
      _wallHolder(wallHolder),
      _levelsFolder(std::move(levelsFolder)),
      _rules(rules) {
    // A record needs a camera height to load, so even one that has not been opened from a file
    // starts with one.
    _record.cameraMoveDataList = {CameraMoveData{0.0f}};
}

bool LevelEditor::Open(const std::filesystem::path& file) {
    // Opened within its types only: a record beyond the level limits is opened to be mended.
    DataResult<LevelData> loaded = LevelDataJson::Load(file);
    if (!loaded.Ok()) {
        // Nothing to build and nowhere to save: a broken file is never written over.
        Destroy();
        _file.clear();
        // Destroy ends in Changed, which has just set the flag; with no file open there is nothing
        // to save.
        _dirty = false;
        SetStatus("Cannot open: " + loaded.Error().ToString());
        return false;
    }
    _record = std::move(loaded.Value());
    _file = file;
    Load();
    // Set after Load, whose own message would otherwise replace this one.
    SetStatus("Opened " + file.filename().string() + ": " + std::to_string(_record.rollerHolderDataList.size()) +
              " stands, " + std::to_string(_record.levelWallDataList.size()) + " walls");
    return true;
}

void LevelEditor::Load() {
    // The spawner is about to remove the old stands, so the selection must not point at one of
    // them any more.
    ClearSelection();
    // The stands as the run-time load makes them (it clears the scene first), then the walls.
    _spawner.LoadLevel(_record);
    for (const LevelWallData& data : _record.levelWallDataList) {
        engine::GameObject& wall = _scene.Instantiate(_spawner.wallTemplate, &_wallHolder.transform());
        wall.transform().SetPosition(data.position);
        wall.transform().SetLocalScale(data.scale);
    }
    LevelCapture::RunCoverTests(_scene);
    _dirty = false;
    Changed("Loaded the record into the scene");
    // Changed marks the level dirty, but the scene now matches the record, so the flag is taken
    // back.
    _dirty = false;
}

bool LevelEditor::Save() {
    if (_file.empty()) {
        SetStatus("Not saved: no level file is open (Create stores a new one)");
        return false;
    }
    return SaveTo(_file);
}

bool LevelEditor::SaveTo(const std::filesystem::path& path) {
    // The capture goes into a copy, so a refused or failed write leaves the record as it was and
    // the level still dirty. The copy also carries over the fields that the scene does not hold.
    LevelData captured = _record;
    LevelCapture::OverrideLevel(_scene, captured);
    if (!Write(captured, path)) return false;
    _record = std::move(captured);
    _dirty = false;
    // Passes the message that Write has just set, warnings included, so that it stays in the
    // status line while the cover tests and the revision are brought up to date.
    Changed(_status);
    _dirty = false;
    // Raised last, so a listener finds the new record in place and the level clean. _file is not
    // touched by SaveTo, so a later Save still goes to the open file.
    Saved.Raise();
    return true;
}

LevelData LevelEditor::Capture() const {
    LevelData captured = _record;
    LevelCapture::OverrideLevel(_scene, captured);
    return captured;
}

bool LevelEditor::Create() {
    LevelData created = LevelCapture::CreateLevel(_scene);
    // A level without a camera height does not load, and levels.json would then stop the
    // game from starting: the new record starts at height 0.
    created.cameraMoveDataList = {CameraMoveData{0.0f}};
    // Checked before the store is called, so a refused level takes no file name and does not enter
    // the list.
    const Problems problems = Check(created);
    if (!problems.errors.empty()) {
        // Check adds at most one error, so the first is the whole answer.
        SetStatus("Not created: " + problems.errors.front());
        return false;
    }
    DataResult<std::string> stored = LevelAssetStore::SaveAsset(created, _levelsFolder);
    if (!stored.Ok()) {
        SetStatus("Not created: " + stored.Error().ToString());
        return false;
    }
    _record = std::move(created);
    // From here on Save writes to the new file instead of the one that was open before.
    _file = _levelsFolder / stored.Value();
    _dirty = false;
    Changed("Created " + stored.Value() + " and added it to levels.json");
    _dirty = false;
    Saved.Raise();
    return true;
}

void LevelEditor::Destroy() {
    // Must come before DestroyLevel, which would leave the selection pointing at a removed object.
    ClearSelection();
    _spawner.DestroyLevel();
    Changed("Removed every stand and wall from the scene");
}

bool LevelEditor::Write(const LevelData& level, const std::filesystem::path& path) {
    // The check comes before the file is opened, so a record with errors leaves the file on disk
    // as it was. Warnings do not stop the write; they are added to the success message.
    const Problems problems = Check(level);
    if (!problems.errors.empty()) {
        std::string message = "Not saved: ";
        for (std::size_t i = 0; i < problems.errors.size(); ++i) {
            if (i) message += "; ";
            message += problems.errors[i];
        }
        SetStatus(std::move(message));
        return false;
    }
    if (auto error = LevelDataJson::Save(level, path)) {
        SetStatus("Not saved: " + error->ToString());
        return false;
    }
    std::string message = "Saved " + path.filename().string();
    for (const std::string& warning : problems.warnings) message += "; warning: " + warning;
    SetStatus(std::move(message));
    return true;
}

// Tests the record by writing it to text in memory and parsing that text again, so what the parser
// would refuse is found before a file is touched.
LevelEditor::Problems LevelEditor::Check(const LevelData& level) const {
    Problems problems;
    const std::string name = _file.empty() ? std::string("new level") : _file.filename().string();
    // The record as the game would read it back.
    const DataResult<LevelData> reread = LevelDataJson::Parse(LevelDataJson::Write(level), name);
    // The limits are judged only on a record that reads back, so a parse problem and a limit
    // problem are not reported together.
    if (!reread.Ok()) {
        problems.errors.push_back(reread.Error().ToString());
    } else if (const std::optional<DataError> beyond = CheckLevelLimits(reread.Value(), name, _rules.limits)) {
        problems.errors.push_back(beyond->ToString());
    }
    // Runs on the record as given, also when there is already an error, so the caller gets both
    // lists from one call.
    for (const DataError& warning : CheckLevel(level, name, _rules)) problems.warnings.push_back(warning.ToString());
    return problems;
}

std::vector<LevelStand*> LevelEditor::Stands() const { return LevelCapture::FindStands(_scene); }

std::vector<LevelWall*> LevelEditor::Walls() const { return LevelCapture::FindWalls(_scene); }

// The index counts in the scene's present find order, so it holds only until stands are added or
// removed. A bad index leaves the old selection in place.
bool LevelEditor::SelectStand(int index) {
    const std::vector<LevelStand*> stands = Stands();
    if (index < 0 || static_cast<std::size_t>(index) >= stands.size()) {
        SetStatus("No stand " + std::to_string(index) + " (there are " + std::to_string(stands.size()) + ")");
        return false;
    }
    _stand = stands[static_cast<std::size_t>(index)];
    // Stand and wall are never selected together; SelectWall does the same the other way round.
    _wall = nullptr;
    SetStatus("Stand " + std::to_string(index) + " at " + Describe(_stand->transform().Position()));
    return true;
}

bool LevelEditor::SelectWall(int index) {
    const std::vector<LevelWall*> walls = Walls();
    if (index < 0 || static_cast<std::size_t>(index) >= walls.size()) {
        SetStatus("No wall " + std::to_string(index) + " (there are " + std::to_string(walls.size()) + ")");
        return false;
    }
    _wall = walls[static_cast<std::size_t>(index)];
    _stand = nullptr;
    SetStatus("Wall " + std::to_string(index) + " at " + Describe(_wall->transform().Position()));
    return true;
}

// Looks from the picked object up through its parents, for a stand first and then for a wall. A
// hit must also be in the current find list, because selection goes by index there; otherwise the
// search goes on and finally clears the selection.
bool LevelEditor::SelectObject(engine::GameObject* object) {
    if (!object) {
        ClearSelection();
        return false;
    }
    if (auto* stand = object->GetComponentInParent<LevelStand>(true)) {
        const std::vector<LevelStand*> stands = Stands();
        const auto at = std::find(stands.begin(), stands.end(), stand);
        if (at != stands.end()) return SelectStand(static_cast<int>(at - stands.begin()));
    }
    if (auto* wall = object->GetComponentInParent<LevelWall>(true)) {
        const std::vector<LevelWall*> walls = Walls();
        const auto at = std::find(walls.begin(), walls.end(), wall);
        if (at != walls.end()) return SelectWall(static_cast<int>(at - walls.begin()));
    }
    ClearSelection();
    return false;
}

void LevelEditor::ClearSelection() {
    // With nothing selected the revision stays put, so clearing again does not make a view
    // refresh.
    if (!_stand && !_wall) return;
    _stand = nullptr;
    _wall = nullptr;
    ++_revision;
}

// Looked up from the pointer on each call rather than stored, since adding or deleting objects can
// shift the positions in the list.
int LevelEditor::SelectedIndex() const {
    if (_stand) {
        const std::vector<LevelStand*> stands = Stands();
        return static_cast<int>(std::find(stands.begin(), stands.end(), _stand) - stands.begin());
    }
    if (_wall) {
        const std::vector<LevelWall*> walls = Walls();
        return static_cast<int>(std::find(walls.begin(), walls.end(), _wall) - walls.begin());
    }
    return -1;
}

// The guard of the stand-only edits; action opens the message, as in "Wild: select a stand first".
bool LevelEditor::HasStand(const char* action) {
    if (_stand) return true;
    SetStatus(std::string(action) + ": select a stand first");
    return false;
}

bool LevelEditor::MoveSelected(const glm::vec3& position) {
    engine::GameObject* object = _stand ? &_stand->gameObject() : _wall ? &_wall->gameObject() : nullptr;
    if (!object) {
        SetStatus("Move: select a stand or a wall first");
        return false;
    }
    object->transform().SetPosition(position);
    // Changed runs the cover tests of the whole scene, because moving one stand can cover or free
    // others.
    Changed(std::string(_stand ? "Stand" : "Wall") + " moved to " + Describe(position));
    return true;
}

bool LevelEditor::DeleteSelected() {
    engine::GameObject* object = _stand ? &_stand->gameObject() : _wall ? &_wall->gameObject() : nullptr;
    if (!object) {
        SetStatus("Delete: select a stand or a wall first");
        return false;
    }
    // The word is taken before the pointers are cleared, since afterwards nothing tells which kind
    // was selected.
    const std::string what = _stand ? "stand" : "wall";
    _stand = nullptr;
    _wall = nullptr;
    // Comes before Changed, so the cover tests there run on the scene without this object.
    _scene.DestroyImmediate(*object);
    Changed("Deleted the " + what);
    return true;
}

bool LevelEditor::SnapSelectedOnTop() {
    if (!HasStand("Snap on top")) return false;
    std::vector<glm::vec3> others;
    // The selected stand is left out, or it would be its own nearest neighbour at distance 0.
    for (const LevelStand* stand : Stands())
        if (stand != _stand) others.push_back(stand->transform().Position());
    const std::optional<glm::vec3> to =
        StandPlacement::SnapTopOfTheNearestRoller(_stand->transform().Position(), others);
    if (!to) {
        SetStatus("Snap on top: there is no other stand");
        return false;
    }
    // The move itself goes through MoveSelected, so a snap gets the same cover tests, dirty flag
    // and message as a move by hand.
    return MoveSelected(*to);
}

bool LevelEditor::SnapSelectedToWall() {
    if (!HasStand("Snap to wall")) return false;
    // The walls in the scene, also those made since the last frame (they join the holder's
    // list only on their first frame).
    std::vector<glm::vec3> walls;
    for (const LevelWall* wall : Walls()) walls.push_back(wall->transform().Position());
    const std::optional<glm::vec3> to = StandPlacement::SetNearestHeight(_stand->transform().Position(), walls);
    if (!to) {
        SetStatus("Snap to wall: there is no wall");
        return false;
    }
    return MoveSelected(*to);
}

// An absent colour keeps its present value, so either one can be set alone.
bool LevelEditor::SetSelectedColors(std::optional<ColorTypes> first, std::optional<ColorTypes> second) {
    if (!HasStand("Colour")) return false;
    if (first) _stand->firstColorType = *first;
    if (second) _stand->secondColorType = *second;
    Changed("Colours " + std::string(ToString(_stand->firstColorType)) + " / " +
            std::string(ToString(_stand->secondColorType)));
    return true;
}

bool LevelEditor::ToggleSelectedWild() {
    if (!HasStand("Wild")) return false;
    _stand->isWild = !_stand->isWild;
    Changed(_stand->isWild ? "Wild (rainbow) stand" : "Plain stand");
    return true;
}

bool LevelEditor::ToggleSelectedSleeve() {
    if (!HasStand("Sleeve")) return false;
    _stand->startWithoutSleeve = !_stand->startWithoutSleeve;
    Changed(_stand->startWithoutSleeve ? "Starts without its sleeve" : "Starts in its sleeve when covered");
    return true;
}

bool LevelEditor::ScaleSelectedWall(const glm::vec3& scale) {
    if (!_wall) {
        SetStatus("Scale: select a wall first");
        return false;
    }
    // Written as a negated "greater than" so that NaN, for which the comparison is false, is
    // refused along with 0 and negative sides.
    if (!(scale.x > 0.0f && scale.y > 0.0f && scale.z > 0.0f)) {
        SetStatus("Scale: every side must be greater than 0");
        return false;
    }
    _wall->transform().SetLocalScale(scale);
    Changed("Wall scale " + Describe(scale));
    return true;
}

// Stores where the stand is now, not a link to it: moving the stand later does not move the hand
// until this is called again.
bool LevelEditor::PlaceHandAtSelected() {
    if (!HasStand("Hand")) return false;
    LevelStand* stand = _stand;
    _record.rollerHoldersToShow = {[stand] { return stand->transform().Position(); }};
    _record.SetRollerHoldersToShowPosition();
    // The getter holds a raw stand pointer, which would dangle once the stand is deleted, so it is
    // dropped as soon as the position has been taken.
    _record.rollerHoldersToShow.clear();
    Changed("Hand starts at " + Describe(_record.rollerHoldersToShowPositions.front()));
    return true;
}

LevelStand& LevelEditor::AddStand() {
    const std::vector<LevelStand*> stands = Stands();
    glm::vec3 position{0.0f};
    if (!stands.empty()) {
        // Starts from a real stand and not from 0, so a stack wholly below the origin is continued
        // too: with its top at -6 and a step of 3 the new stand goes to -3.
        float highest = stands.front()->transform().Position().y;
        for (const LevelStand* stand : stands) highest = std::max(highest, stand->transform().Position().y);
        position.y = highest + StandPlacement::StackStep;
    }
    engine::GameObject& object = _scene.Instantiate(_spawner.standTemplate);
    object.transform().SetPosition(position);
    RollerHolderData data;
    data.secondColorType = ColorTypes::Yellow;
    // The record carries the same position as the transform, so applying it agrees with where the
    // object was just placed.
    data.position = position;
    LevelStand* stand = object.GetComponent<LevelStand>();
    if (stand) stand->ApplyRecord(data);
    _stand = stand;
    _wall = nullptr;
    Changed("Added a stand at " + Describe(position));
    return *stand;
}

LevelWall& LevelEditor::AddWall() {
    engine::GameObject& object = WallPlacement::SpawnLevelWall(_wallHolder);
    _wall = object.GetComponent<LevelWall>();
    _stand = nullptr;
    Changed("Added a wall at " + Describe(object.transform().Position()));
    return *_wall;
}

// Each branch parses into the copy and reports through ok; the copy becomes the record only if ok
// holds. A count is range-checked after parsing, so "-1" is written to the copy and then thrown
// away with it.
bool LevelEditor::SetField(std::string_view name, std::string_view value) {
    // Parsed into a copy, so a refused value leaves the record as it was.
    LevelData r = _record;
    bool ok = false;
    if (name == "spawnNewRollerCount") ok = ParseInt(value, r.spawnNewRollerCount) && r.spawnNewRollerCount >= 0;
    else if (name == "hasMultiplerFloors") ok = ParseBool(value, r.hasMultiplerFloors);
    else if (name == "cameraMoveDataList") ok = ParseHeights(value, r.cameraMoveDataList);
    else if (name == "levelStartingColorType") ok = ParseColor(value, r.levelStartingColorType);
    else if (name == "hasFingerTutorial") ok = ParseBool(value, r.hasFingerTutorial);
    else if (name == "showReversedRollers") ok = ParseBool(value, r.showReversedRollers);
    else if (name == "hasTextTutorial") ok = ParseBool(value, r.hasTextTutorial);
    else if (name == "fingerShowAmount") ok = ParseInt(value, r.fingerShowAmount) && r.fingerShowAmount >= 0;
    else if (name == "levelTutorialText") {
        // The sentence is taken as it stands, with its outer spaces, and an empty one is accepted.
        r.levelTutorialText = std::string(value);
        ok = true;
    } else if (name == "revealSpawner") ok = ParseBool(value, r.revealSpawner);
    else if (name == "rainbowTutorial") ok = ParseBool(value, r.rainbowTutorial);
    else {
        SetStatus("Unknown field '" + std::string(name) + "'");
        return false;
    }
    if (!ok) {
        SetStatus("Bad value for " + std::string(name) + ": '" + std::string(value) + "'");
        return false;
    }
    _record = std::move(r);
    Changed(std::string(name) + " = " + std::string(value));
    return true;
}

// Passes no message, so the status line keeps its text while the level becomes dirty and the view
// refreshes.
void LevelEditor::RecordChanged() { Changed(); }

// The common end of an edit, called once the scene and the selection are in their new state. It
// always sets the dirty flag, so Load, SaveTo and Create clear it after the call, not before.
void LevelEditor::Changed(std::string status) {
    // The cover test shows on the stands as it will be saved.
    LevelCapture::RunCoverTests(_scene);
    _dirty = true;
    ++_revision;
    if (!status.empty()) SetStatus(std::move(status));
}

void LevelEditor::SetStatus(std::string status) {
    _status = std::move(status);
    // Counted here too, so that a message alone, such as a refused edit, reaches the view.
    ++_revision;
}

} // namespace sk
