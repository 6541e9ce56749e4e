#pragma once

#include "game_flow/SaveData.h"

#include <glm/vec3.hpp>

namespace sk {

// A saved player position; nothing in the game creates it.
class PlayerSaveData : public SaveData {
public:
    glm::vec3 playerPosition{0.0f};

    void VisitSavedFields(SaveFieldVisitor& visitor) override;
};

} // namespace sk
