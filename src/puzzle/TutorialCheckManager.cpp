#include "puzzle/TutorialCheckManager.h"

namespace sk {

void TutorialCheckManager::Awake() { Instance = this; }

void TutorialCheckManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

} // namespace sk
