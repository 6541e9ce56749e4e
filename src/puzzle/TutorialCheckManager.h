#pragma once

#include "engine/core/Component.h"

namespace sk {

// Tutorial guidance. For now only the calls the puzzle makes, and they do nothing: the hand,
// the text and the two introductions come with the guidance itself.
class TutorialCheckManager : public engine::Component {
public:
    // The one tutorial manager: set in Awake, cleared in OnDestroy.
    inline static TutorialCheckManager* Instance = nullptr;

    // After a pick or a chest release in a level with the pointing hand: moves the hand on.
    void SetHandToRandomPosition() {}
    // A wild spool was picked in a level that introduces it.
    void CloseRainbowTutorial() {}
    // A stand went and nothing free matches the chain, in a level that introduces the chest.
    void RevealSpawner() {}
    // A stand went and nothing free but wild matches, in a level that introduces the rainbow.
    void RevealRainbowTutorial() {}
    // The chest was tapped in a level that introduces it.
    void CloseSpawnerTutorial() {}

    void Awake() override;
    void OnDestroy() override;
};

} // namespace sk
