/*
 * Lists the position for saving; the quoted name is part of its key, so changing it loses stored
 * positions.
 */
#include "game_flow/PlayerSaveData.h"

#include "game_flow/SaveFieldVisitor.h"

namespace sk {

void PlayerSaveData::VisitSavedFields(SaveFieldVisitor& visitor) { visitor.Field("playerPosition", playerPosition); }

} // namespace sk
