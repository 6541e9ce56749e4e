#pragma once

#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "puzzle/KnitLinks.h"

#include <glm/vec3.hpp>

namespace sk {

class Knit;
class KnitPlacementParent;

// The knit grid: every stitch takes the next place of one panel, filled left to right, row
// after row. Asking for the first place of a new row slides the moving parent down one row,
// so knitting always happens at the same height. At level load it lays the start stitches.
class KnitPlacementManager : public engine::Component {
public:
    // Authored values (data/config/knit.json, "grid").
    struct Settings {
        int column = 10;                              // places per row, at least 1
        float distanceBetweenKnitsHorizontal = 0.42f;
        float distanceBetweenKnitsVertical = 0.38f;
        float waitIntervalAtEachSpawn = 0.1f;         // seconds between knitting steps
        float waitIntervalAtEachSpawnUpgrade = 0.05f; // the same for a spool in a long queue
        float offsetYBetweenKnitObjects = 0.0f;
        int startKnitCount = 85;                      // stitches laid at level load
    };

    KnitPlacementManager() = default;
    explicit KnitPlacementManager(Settings settings);

    // Places per row and the two spacings (authored; see Settings).
    int column = 10;
    float distanceBetweenKnitsHorizontal = 0.42f;
    float distanceBetweenKnitsVertical = 0.38f;
    // The row for which the panel last slid.
    int previousRow = 0;
    // The moving parent; set by the scene builder.
    KnitPlacementParent* knitPlacementParent = nullptr;
    // The rest of the game; wired by the scene builder.
    KnitLinks links;

    // Joins the scene's context and caches the transform.
    void Awake() override;
    void OnDestroy() override;

    // The grid's origin (its world x, y and z are read for every place); set by the scene
    // builder, usually a child of this object.
    void SetOffsetTransform(engine::Transform* offset) { _offsetTransform = offset; }

    // The world place for the current index; slides the parent when a new row begins.
    glm::vec3 GetKnitPositionByIndex();
    void IncreaseCurrentIndex() { ++_currentIndex; }
    // Lays one stitch at the next place, the one way stitches join the panel (the knitting,
    // the start stitches, the look tool): a stitch from the pool at that place, made a child
    // of the moving parent, its pop started, the index moved on and, with threadFollows, the
    // scene's yarn thread ending on it. Null, with nothing changed, without a pool or a spare.
    Knit* PlaceKnit(bool threadFollows);
    int CurrentIndex() const { return _currentIndex; }
    void SetCurrentIndex(int index) { _currentIndex = index; }
    // The last stitch placed by a knitting step, and its height plus the authored offset.
    void SetLastSpawnedKnitObject(Knit* knit) { _lastSpawnedKnitObject = knit; }
    Knit* GetLastSpawnedKnitObject() const { return _lastSpawnedKnitObject; }
    float GetLastSpawnedKnitObjectYPos() const;
    // The moving parent and its transform.
    engine::Transform* GetKnitPlacementTransform() const;
    KnitPlacementParent* GetKnitPlacementParent() const { return knitPlacementParent; }
    // A new panel: current index and previousRow back to 0 (the chest's release).
    void SpawnRollerEvents();
    float GetWaitIntervalAtEachSpawn() const { return _settings.waitIntervalAtEachSpawn; }
    float GetUpgradedWaitIntervalAtEachSpawn() const { return _settings.waitIntervalAtEachSpawnUpgrade; }
    // Level load step (the gameplay controller, after the chain and the parent reset): index
    // 0, the chain opens with the level's starting colour, and the start stitches are laid in
    // that colour.
    void LoadEvents();

    const Settings& GetSettings() const { return _settings; }

private:
    Settings _settings;
    engine::Transform* _transform = nullptr;
    engine::Transform* _offsetTransform = nullptr;
    int _currentIndex = 0;
    Knit* _lastSpawnedKnitObject = nullptr;
};

} // namespace sk
