#include "levels/LevelWall.h"

#include "levels/LevelWallHolder.h"

namespace sk {

void LevelWall::ResetScale() { transform().SetLocalScale(glm::vec3(1.0f)); }

void LevelWall::Start() {
    if (LevelWallHolder::Instance) LevelWallHolder::Instance->AddToLevelWallsList(this);
}

void LevelWall::OnDestroy() {
    if (LevelWallHolder::Instance) LevelWallHolder::Instance->RemoveFromLevelWallsList(this);
}

} // namespace sk
