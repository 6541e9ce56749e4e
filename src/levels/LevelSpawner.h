#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace sk {

struct LevelData;
class LevelWallHolder;

// Clears the previous level's stands and walls and creates one stand per record entry.
class LevelSpawner : public engine::Component {
public:
    // The record the authoring tools work on; not used by run-time loading.
    LevelData* currentLevelData = nullptr;
    // The stand template; its root carries a LevelStand.
    engine::Template standTemplate;
    // Parent of walls placed by the authoring tools, and their template.
    LevelWallHolder* levelWallHolder = nullptr;
    engine::Template wallTemplate;

    // Destroys the current level, then creates the record's stands at the top level of the
    // scene, in list order, with each entry's position, colours and flags. Walls follow from
    // the LevelLoaded event.
    void LoadLevel(const LevelData& currentLevelData);
    // Destroys every stand and then every wall in the scene, at once, last found first.
    void DestroyLevel();
};

} // namespace sk
