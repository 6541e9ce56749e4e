/*
 * Hands the component to its scene's save manager, which goes through the listed fields, on
 * creation, on request and on destruction.
 */
#include "game_flow/SaveData.h"

#include "game_flow/SaveManager.h"

namespace sk {

void SaveData::Save() {
    if (SaveManager* manager = Manager<SaveManager>()) manager->SaveData(this);
}

void SaveData::Awake() {
    if (SaveManager* manager = Manager<SaveManager>()) manager->LoadSaveData(this);
}

// If the manager was destroyed first, its own OnDestroy has already written this component and
// this call does nothing.
void SaveData::OnDestroy() { Save(); }

} // namespace sk
