/*
 * Maps a running index to places on the panel and lays pooled stitches there. PlaceKnit asks
 * GetKnitPositionByIndex for the place, which may start the parent's slide, then parents the
 * stitch and moves the index on. LoadEvents lays the start stitches through the parent, which
 * calls back into PlaceKnit. The index and previousRow belong together and are reset as a pair.
 */
#include "puzzle/KnitPlacementManager.h"

#include "levels/LevelData.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/Palette.h"

#include <algorithm>

namespace sk {

// Placement reads the public copies, so changing column or a spacing later does not alter
// GetSettings.
KnitPlacementManager::KnitPlacementManager(Settings settings)
    : column(settings.column), distanceBetweenKnitsHorizontal(settings.distanceBetweenKnitsHorizontal),
      distanceBetweenKnitsVertical(settings.distanceBetweenKnitsVertical), _settings(settings)
{
}

void KnitPlacementManager::Awake()
{
    sceneContext().Set(this);
    _transform = &transform();
}

void KnitPlacementManager::OnDestroy()
{
    sceneContext().Clear(this);
}

glm::vec3 KnitPlacementManager::GetKnitPositionByIndex()
{
    const int columns = std::max(column, 1);
    // With 10 columns, index 23 is row 2, place 3.
    const int row = _currentIndex / columns;
    const int place = _currentIndex % columns;
    const float v = distanceBetweenKnitsVertical;
    const float managerY = _transform->Position().y;
    if (row != previousRow) {
        // Uses previousRow before it is updated: going from row 2 to row 3 with spacing 0.38 sends
        // the parent to managerY - 0.76.
        if (knitPlacementParent) knitPlacementParent->MoveDown(managerY - static_cast<float>(previousRow) * v);
        previousRow = row;
    }
    const glm::vec3 origin = _offsetTransform ? _offsetTransform->Position() : _transform->Position();
    // MoveDown only starts the slide, so this is still the height before it; the stitch then rides
    // down as the parent's child.
    const float parentY = knitPlacementParent ? knitPlacementParent->GetTransform().Position().y : managerY;
    return {origin.x + distanceBetweenKnitsHorizontal * static_cast<float>(place),
            parentY + v * static_cast<float>(row) - managerY + origin.y, origin.z};
}

Knit* KnitPlacementManager::PlaceKnit(bool threadFollows)
{
    if (!links.getKnitFromPool) return nullptr;
    const glm::vec3 place = GetKnitPositionByIndex();
    Knit* knit = links.getKnitFromPool(place);
    if (!knit) return nullptr;
    knit->SetParent(GetKnitPlacementTransform());
    knit->SetPosition(place);
    knit->StartAnimation();
    // Reached only once a stitch was obtained, so after an empty pool the next call tries the same
    // place.
    ++_currentIndex;
    if (threadFollows) {
        if (CylinderBetweenPoints* thread = Manager<CylinderBetweenPoints>()) thread->endPoint = &knit->transform();
    }
    return knit;
}

float KnitPlacementManager::GetLastSpawnedKnitObjectYPos() const
{
    const float y = _lastSpawnedKnitObject ? _lastSpawnedKnitObject->GetPosition().y : 0.0f;
    return y + _settings.offsetYBetweenKnitObjects;
}

engine::Transform* KnitPlacementManager::GetKnitPlacementTransform() const
{
    return knitPlacementParent ? &knitPlacementParent->GetTransform() : nullptr;
}

void KnitPlacementManager::SpawnRollerEvents()
{
    _currentIndex = 0;
    // Left at an old row, it would make the first stitch of the new panel trigger a slide.
    previousRow = 0;
}

void KnitPlacementManager::LoadEvents()
{
    _currentIndex = 0;
    previousRow = 0;
    const LevelData* level = links.levelData ? links.levelData() : nullptr;
    if (!level) return;
    const ColorTypes start = level->levelStartingColorType;
    if (links.setLastColorType) links.setLastColorType(start);
    if (links.clearIsEmpty) links.clearIsEmpty();
    if (!knitPlacementParent) return;
    const glm::vec4 color = links.palette ? links.palette->GetColorByColorType(start) : glm::vec4(1.0f);
    const glm::vec4 shadow = links.palette ? links.palette->GetColorShadowByColorType(start) : glm::vec4(1.0f);
    // No Update runs between these stitches, so each new row merely replaces the slide target. 85
    // stitches in 10 columns end in row 8, leaving one slide towards managerY - 7 rows.
    for (int i = 0; i < _settings.startKnitCount; ++i) {
        Knit* knit = nullptr;
        knitPlacementParent->SpawnKnitsAtStart(knit);
        if (knit) {
            knit->SetMaterialColor(color, shadow, ColorSetterManager::PatternOf(start),
                                   links.showPatterns && links.showPatterns());
        }
    }
}

} // namespace sk
