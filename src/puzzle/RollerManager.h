#pragma once

#include "engine/core/Component.h"
#include "levels/ColorTypes.h"
#include "puzzle/PickRule.h"

#include <memory>
#include <vector>

namespace sk::engine {
class Material;
class Transform;
}

namespace sk {

class CameraController;
class GameplayController;
class Roller;
class RollerHolder;
class RollerSpawner;
class SpawnLevelController;
struct LevelData;

// Sounds the puzzle asks for.
enum class PuzzleSound { SelectRoller, RefuseRoller, RollerDestroy, KnitLoopStart, KnitLoopStop };

// The referee of the puzzle: keeps the level's stands and the knitting queue, owns the
// chain's open colour, applies the chain rule and decides when a level is lost.
class RollerManager : public engine::Component {
public:
    // Every stand of the level that exists, in the order they added themselves.
    std::vector<RollerHolder*> rollerHolderList;
    // The knitting queue: accepted stands in order; the first knits or knits next.
    std::vector<RollerHolder*> pickedHolderList;
    // The chain's open colour.
    ColorTypes lastColorType = ColorTypes::Blue;
    // The spool that most recently began knitting was a rainbow spool.
    bool isWildColor = false;
    // The chain has no open colour yet: the next spool is accepted whatever its colours.
    bool isEmpty = false;
    // The spool most recently sent on its way; its stand's removal runs the level-end check.
    Roller* currentMovingRoller = nullptr;
    // The knitting spot every accepted spool flies to.
    engine::Transform* rollerMoveTarget = nullptr;
    // The camera rig (its game camera is the eye of the visibility tests).
    CameraController* cameraController = nullptr;
    // A spool is knitting now.
    bool currentlyHasRoller = false;

    // Set by the scene builder: the lock holder, the level list.
    GameplayController* gameplayController = nullptr;
    SpawnLevelController* spawnLevelController = nullptr;

    // A puzzle sound through the scene's audio controller, a light-impact pulse through its
    // haptic gate (the player's vibration setting applies); silent in a scene without them.
    void PlaySound(PuzzleSound sound) const;
    void LightImpact() const;

    // Stand list: appends unless present / removes and, while stands remain, lets the camera
    // check its height.
    void AddToRollerList(RollerHolder* rollerHolder);
    void RemoveFromRollerList(RollerHolder* rollerHolder);
    // Knitting queue: appends unless present / removes a finished stand and hands knitting to
    // the next spool when it has landed.
    void AddToPickedRollerHolderList(RollerHolder* rollerHolder);
    int GetPickedRollerHolderListCount() const { return static_cast<int>(pickedHolderList.size()); }
    void RemoveFromPickedRollerHolderList(RollerHolder* rollerHolder);
    // A stand's object goes: it leaves both lists without handing knitting on.
    void ForgetRollerHolder(RollerHolder* rollerHolder);

    // The pick rule (PickRule.h) for a tapped stand, its spool a rainbow one or not; when the
    // spool is taken the open colour moves on and, unless it is a rainbow spool, the chain is
    // no longer empty and play locks (SetIsEmpty). shouldRotate: the spool turns over.
    bool CanPickRoller(const RollerHolder& rollerHolderToPick, bool rainbowSpool, bool& shouldRotate);
    // The chain as the pick rule sees it, and a stand's colours for it.
    ChainState Chain() const { return {isEmpty, lastColorType, isWildColor}; }
    static StandColours ColoursOf(const RollerHolder& holder);
    // Clears isEmpty and the gameplay lock.
    void SetIsEmpty();
    void SetLastColorType(ColorTypes colorTypes);
    void SetIsWildColorState(bool state) { isWildColor = state; }
    void SetCurrentMovingRoller(Roller* roller) { currentMovingRoller = roller; }
    void SetRollerSpawner(RollerSpawner* rollerSpawner) { _rollerSpawner = rollerSpawner; }
    RollerSpawner* GetRollerSpawner() const { return _rollerSpawner; }

    // Lowest and highest world height of the stands; 0 without stands.
    float GetLowestRollerHolderPos() const;
    float GetHighestRollerHolderPos() const;
    // Whether any stand's spool body is rendered in view and seen first along the camera ray;
    // `ignore` (a stand about to go) is left out of the walk and of the rays.
    bool CanSeeAnyRollerHolder(const RollerHolder* ignore = nullptr) const;
    // The fail rule, from the success check. `removing` is the stand whose spool has just
    // finished (still in the list): a covered spool that only that stand covers counts as free.
    // With no match while the camera is gliding, or about to glide once `removing` has gone,
    // the loss waits: the rule runs again when the glide ends (or at the removal, if none
    // starts), so a match on the floor below keeps the level going.
    void CheckLevelFailState(const RollerHolder* removing = nullptr);
    // A fail check waits for the camera.
    bool IsFailCheckWaiting() const { return _failCheckWaiting; }

    // The level record in play, or null.
    LevelData* CurrentLevel() const;
    // The gameplay lock (false without a controller).
    bool IsGameplayActive() const;
    void IsActiveState(bool state) const;
    // The palette's rainbow material for stitches, made once.
    std::shared_ptr<engine::Material> RainbowStitchMaterial();

    // First level load step (the gameplay controller): the chain starts empty (the knit grid
    // then opens it with the level's colour).
    void LoadEvents();

    void Awake() override;
    // Wakes the stands' cover tests when debug lines come on (covered stands sleep without).
    void Update() override;
    void OnDestroy() override;

private:
    bool CountsAsFree(const RollerHolder& holder, const RollerHolder* removing) const;
    bool DescentDue(const RollerHolder* removing) const;
    void ResumeFailCheck();

    bool _failCheckWaiting = false;
    bool _debugLines = true;  // debug lines were written at the last Update

    RollerSpawner* _rollerSpawner = nullptr;
    std::shared_ptr<engine::Material> _rainbowStitchMaterial;
};

} // namespace sk
