#include "levels/LevelSpawner.h"

#include "engine/core/Scene.h"
#include "levels/LevelData.h"
#include "levels/LevelStand.h"
#include "levels/LevelWall.h"

#include <vector>

namespace sk {

namespace {

// Destroys the objects of every component of type T, last found first. Inactive ones count
// too, so nothing of the previous level survives a load.
template <class T>
void DestroyAll(engine::Scene& scene) {
    std::vector<T*> found;
    scene.FindObjectsOfType<T>(found, true);
    for (auto it = found.rbegin(); it != found.rend(); ++it) scene.DestroyImmediate((*it)->gameObject());
}

} // namespace

void LevelSpawner::LoadLevel(const LevelData& level) {
    DestroyLevel();
    for (const RollerHolderData& data : level.rollerHolderDataList) {
        engine::GameObject& stand = scene().Instantiate(standTemplate);
        stand.transform().SetPosition(data.position);
        if (LevelStand* levelStand = stand.GetComponent<LevelStand>()) levelStand->ApplyRecord(data);
    }
}

void LevelSpawner::DestroyLevel() {
    DestroyAll<LevelStand>(scene());
    DestroyAll<LevelWall>(scene());
}

} // namespace sk
