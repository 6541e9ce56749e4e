#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "puzzle/ColorTypesCount.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sk::engine {
class Animator;
class Transform;
}

namespace sk {

class ChestCounterVisual;
class GameplayController;
class LevelEndStateController;
class RollerHolder;
class RollerManager;
class RollerSpawnerCountAnimation;
class SpawnLevelController;

// The sewing chest: a few charges per level; a tap spends one and plays the release
// animation, whose release moment creates a one-colour stand in the most common free,
// visible colour, switches the chain to it and sends the new spool to knit.
class RollerSpawner : public engine::Component {
public:
    // The stand template (the level builder's).
    engine::Template standTemplate;
    // The charges left in this level.
    std::int32_t count = 0;
    // The released spool's curve: start, end and control point.
    engine::Transform* startPoint = nullptr;
    engine::Transform* endPoint = nullptr;
    engine::Transform* controlPoint = nullptr;
    // The chest's animator ("spawn" plays the release) and the counter's animation.
    engine::Animator* _animator = nullptr;
    RollerSpawnerCountAnimation* _rollerSpawnerCountAnimation = nullptr;
    // The counter the look shows `count` on (may be null).
    ChestCounterVisual* _countVisual = nullptr;

    // Set by the scene builder.
    GameplayController* gameplayController = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;
    RollerManager* rollerManager = nullptr;
    LevelEndStateController* levelEndStateController = nullptr;

    // LevelLoaded: the level's charges.
    void LoadEvents();
    // The counter shows count.
    void SetCountText();
    const std::string& CountText() const { return _countText; }
    // Spends a charge and plays the release (only while play is active, stands remain and a
    // colour can be released).
    void RollerHolderAnimation();
    // The release, at the release moment of the chest's animation.
    void SpawnRollerHolder();
    // The colour tally of the free, visible stands, most common first (ties: first met).
    std::vector<ColorTypesCount> CountVisibleColors() const;
    // Whether that tally would have an entry: stops at the first free, visible stand.
    bool HasVisibleFreeStand() const;
    // The stand released last, or null.
    RollerHolder* LastReleased() const { return _lastReleased; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::string _countText;
    RollerHolder* _lastReleased = nullptr;
};

} // namespace sk
