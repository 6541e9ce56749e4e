/*
 * Keeps a wall listed with the scene's wall holder from its first frame until its destruction.
 */
#include "levels/LevelWall.h"

#include "levels/LevelWallHolder.h"

namespace sk {

void LevelWall::ResetScale() { transform().SetLocalScale(glm::vec3(1.0f)); }

void LevelWall::Start() {
    if (LevelWallHolder* holder = Manager<LevelWallHolder>()) holder->AddToLevelWallsList(this);
}

void LevelWall::OnDestroy() {
    // Without this the holder's list would keep a dangling pointer.
    if (LevelWallHolder* holder = Manager<LevelWallHolder>()) holder->RemoveFromLevelWallsList(this);
}

} // namespace sk
