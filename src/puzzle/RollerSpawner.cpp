/*
 * Turns a tap on the chest into a new one-colour stand, in two phases. Update casts a ray from the
 * tap and calls RollerHolderAnimation on the chest it hits, which spends a charge, pauses play and
 * fires the "spawn" trigger. SpawnRollerHolder, called at the release moment of that animation,
 * builds the stand. The colours are tallied afresh at that point, since the stands may have
 * changed since the tap, and an empty tally refunds the charge. Each change to `count` here is
 * followed by SetCountText, so the counter stays in step.
 */
#include "puzzle/RollerSpawner.h"

#include "audio/HapticManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/ChestCounterVisual.h"
#include "puzzle/GameplayController.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawnerCountAnimation.h"
#include "puzzle/TutorialCheckManager.h"

#include <algorithm>

namespace sk {

namespace {

// Taps pass while fewer stands than this are queued, or while play is active.
constexpr int InputGateQueueLength = 10;

// New colours are appended, so entries stay in the order they were first met, which
// CountVisibleColors relies on to settle ties. Tallying A, B, A gives A 2, B 1.
void Tally(std::vector<ColorTypesCount>& tally, ColorTypes color) {
    for (ColorTypesCount& entry : tally) {
        if (entry.colorTypes == color) {
            ++entry.count;
            return;
        }
    }
    tally.push_back({color, 1});
}

// Counts for the chest's tally: a free spool that the game camera sees.
bool FreeAndVisible(const RollerHolder& holder) {
    const Roller* roller = holder.GetRoller();
    return roller && roller->EnableToPick() && roller->IsVisible();
}

} // namespace

void RollerSpawner::Awake() {
    Connect<events::LevelLoaded>([this](const events::LevelLoaded&) { LoadEvents(); });
}

void RollerSpawner::Start() { SetCountText(); }

void RollerSpawner::LoadEvents() {
    // The level's charges replace whatever was left over from the last level; they are not added
    // to it. Without a level controller the current count stays.
    if (spawnLevelController) count = spawnLevelController->GetLevelSpawnData().spawnNewRollerCount;
    SetCountText();
}

void RollerSpawner::SetCountText() {
    _countText = std::to_string(count);
    if (_countVisual) _countVisual->SetCount(count);
}

void RollerSpawner::Update() {
    if (!input().GetMouseButtonDown(0) || !rollerManager) return;
    const bool active = gameplayController && gameplayController->IsActive();
    // With 10 stands queued and play inactive the tap is dropped here; with 9 it goes on to the
    // ray cast.
    if (!(rollerManager->GetPickedRollerHolderListCount() < InputGateQueueLength || active)) return;
    const engine::Camera* camera = engine::Camera::Main(scene());
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(input().MousePosition());
    engine::RaycastHit hit;
    if (!physics().Raycast(ray.origin, ray.direction, engine::Physics::kInfinity,
                           engine::Physics::kDefaultRaycastLayers, &hit))
        return;
    RollerSpawner* chest = hit.collider->gameObject().GetComponent<RollerSpawner>();
    // The chest that was hit need not be this component, so the release is called on the hit one.
    // It also needs an empty pickedHolderList, whatever the gate above let through.
    if (!chest || !rollerManager->pickedHolderList.empty()) return;
    chest->RollerHolderAnimation();
}

void RollerSpawner::RollerHolderAnimation() {
    // A release turns play off, so a second tap during the animation stops here and cannot spend
    // another charge.
    if (!gameplayController || !gameplayController->IsActive() || !rollerManager) return;
    if (rollerManager->rollerHolderList.empty()) return;
    if (count <= 0) return;
    // Nothing free and visible to take a colour from: the charge is kept and play goes on.
    if (!HasVisibleFreeStand()) return;
    // The charge is paid at the tap, not at the release; SpawnRollerHolder gives it back if no
    // stand can be made.
    --count;
    SetCountText();
    // SpawnRollerHolder turns play back on itself only when it refunds the charge; after a
    // successful release it leaves that state alone.
    gameplayController->IsActiveState(false);
    if (_animator) _animator->SetTrigger("spawn");
    if (_rollerSpawnerCountAnimation) _rollerSpawnerCountAnimation->StartAnimation();
    if (HapticManager* haptics = Manager<HapticManager>()) haptics->Send(platform::HapticPulse::LightImpact);
    const LevelData* level = spawnLevelController ? spawnLevelController->GetCurrentLevel() : nullptr;
    if (level && level->revealSpawner && Manager<TutorialCheckManager>())
        Manager<TutorialCheckManager>()->CloseSpawnerTutorial();
}

bool RollerSpawner::HasVisibleFreeStand() const {
    if (!rollerManager) return false;
    const auto& stands = rollerManager->rollerHolderList;
    return std::any_of(stands.begin(), stands.end(), [](const RollerHolder* holder) { return FreeAndVisible(*holder); });
}

std::vector<ColorTypesCount> RollerSpawner::CountVisibleColors() const {
    std::vector<ColorTypesCount> tally;
    if (!rollerManager) return tally;
    for (const RollerHolder* holder : rollerManager->rollerHolderList) {
        if (!FreeAndVisible(*holder)) continue;
        // A stand adds one count for each of its two colours, so a one-colour stand adds 2 to its
        // colour. Stands A/B, B/B and C/A give B 3, A 2, C 1, and B is released.
        Tally(tally, holder->firstColorType);
        Tally(tally, holder->secondColorType);
    }
    // The sort must be stable: std::sort may reorder equal counts, and the released colour would
    // then depend on the library.
    std::stable_sort(tally.begin(), tally.end(),
                     [](const ColorTypesCount& a, const ColorTypesCount& b) { return a.count > b.count; });
    return tally;
}

void RollerSpawner::SpawnRollerHolder() {
    if (!rollerManager) return;
    const std::vector<ColorTypesCount> tally = CountVisibleColors();
    if (tally.empty()) {
        // Nothing to release after all: give the charge back and let play go on.
        ++count;
        SetCountText();
        if (gameplayController) gameplayController->IsActiveState(true);
        return;
    }
    const ColorTypes color = tally.front().colorTypes;

    const glm::vec3 at = startPoint ? startPoint->Position() : transform().Position();
    // glm::quat takes w first, so this is the identity rotation.
    engine::GameObject& object = scene().Instantiate(standTemplate, at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    RollerHolder* holder = object.GetComponent<RollerHolder>();
    // A template without a holder or a spool cannot be released, so the object is removed at once
    // and the tap is undone just as for an empty tally.
    if (!holder || !holder->GetRoller()) {
        scene().DestroyImmediate(object);
        ++count;
        SetCountText();
        if (gameplayController) gameplayController->IsActiveState(true);
        return;
    }
    _lastReleased = holder;
    // Joining the picked list also keeps Update from accepting another chest tap until that list
    // is empty again.
    rollerManager->AddToPickedRollerHolderList(holder);
    holder->startWithoutSleeve = true;
    Roller* roller = holder->GetRoller();
    roller->SleeveObjectActiveState(false);
    // The released spool is on its way, never free to pick: its cover test stays off.
    if (BoxDebug* cover = holder->GetBoxDebug()) cover->SetEnabled(false);
    if (levelEndStateController) levelEndStateController->IncreaseRollerHolderCount();
    holder->firstColorType = color;
    holder->secondColorType = color;
    // RollerColor holds its own pair of colours, so both must be copied before SetColors applies
    // them.
    if (RollerColor* paint = holder->GetRollerColor()) {
        paint->firstColorType = color;
        paint->secondColorType = color;
        paint->SetColors();
    }
    roller->MoveAfterSpawned();
    rollerManager->SetLastColorType(color);
    for (const ColorTypesCount& entry : tally)
        PuzzleDebugLog(ToString(entry.colorTypes), " ", entry.count, " count colortype here ");
    rollerManager->isEmpty = false;
    // Raised after the colours, the queue and the chain's colour are set, so listeners meet a
    // finished stand.
    events().Raise(events::SpawnRollerEvent{});
    if (Manager<KnitPlacementManager>()) Manager<KnitPlacementManager>()->SpawnRollerEvents();
}

} // namespace sk
