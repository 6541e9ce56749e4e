/*
 * Keeps the stands and the knitting queue, and decides which spools may be taken and when the
 * level is lost. A tap is tested by CanPickRoller, which moves the chain on for a normal spool;
 * accepted stands queue up, and removing one lets the next knit. CheckLevelFailState looks for a
 * spool that can still be played and may put its verdict off while the camera descends. The
 * waiting flag links that check with RemoveFromRollerList, the glide callback and ResumeFailCheck,
 * so whichever comes first uses up the wait.
 */
#include "puzzle/RollerManager.h"

#include "audio/AudioController.h"
#include "audio/HapticManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "input_camera/CameraController.h"
#include "input_camera/VirtualCamera.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/CameraMover.h"
#include "puzzle/CollidersLeftOut.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/GameplayController.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerSpawner.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace sk {

namespace {

constexpr float VisibilityRayLength = 10000.0f;

// The two colours the chain rule compares: the stand's painted ones.
void ColorsOf(const RollerHolder& holder, ColorTypes& first, ColorTypes& second) {
    if (const RollerColor* color = holder.GetRollerColor()) {
        first = color->firstColorType;
        second = color->secondColorType;
    } else {
        first = holder.firstColorType;
        second = holder.secondColorType;
    }
}

} // namespace

void RollerManager::Update() {
    const bool debugLines = platform::Log::MinLevel() <= platform::LogLevel::Debug;
    // Acts only on the change from off to on. As _debugLines starts true, a game that begins with
    // debug lines wakes nothing on its first Update.
    if (debugLines && !_debugLines) {
        for (RollerHolder* holder : rollerHolderList) {
            if (BoxDebug* box = holder->GetBoxDebug()) box->Wake();
        }
    }
    _debugLines = debugLines;
}

void RollerManager::Awake() {
    sceneContext().Set(this);
}

void RollerManager::OnDestroy() {
    sceneContext().Clear(this);
}

void RollerManager::LoadEvents() {
    isEmpty = true;
    // A wait left over from the previous level would otherwise let a removal run the fail check on
    // the new one.
    _failCheckWaiting = false;
}

void RollerManager::AddToRollerList(RollerHolder* rollerHolder) {
    if (std::find(rollerHolderList.begin(), rollerHolderList.end(), rollerHolder) == rollerHolderList.end())
        rollerHolderList.push_back(rollerHolder);
}

void RollerManager::RemoveFromRollerList(RollerHolder* rollerHolder) {
    const auto it = std::find(rollerHolderList.begin(), rollerHolderList.end(), rollerHolder);
    // A stand that is not listed changes nothing, so a repeated removal neither moves the camera
    // nor resumes a check.
    if (it == rollerHolderList.end()) return;
    rollerHolderList.erase(it);
    // The camera is asked first because its check may start a glide. If it does, the waiting fail
    // check is left to the end of that glide.
    CameraMover* mover = Manager<CameraMover>();
    if (!rollerHolderList.empty() && mover) mover->CheckCameraOffset();
    // A fail check that waited for a descent that did not come runs now.
    if (_failCheckWaiting && !(mover && mover->IsGliding())) ResumeFailCheck();
}

void RollerManager::AddToPickedRollerHolderList(RollerHolder* rollerHolder) {
    if (std::find(pickedHolderList.begin(), pickedHolderList.end(), rollerHolder) == pickedHolderList.end())
        pickedHolderList.push_back(rollerHolder);
}

void RollerManager::RemoveFromPickedRollerHolderList(RollerHolder* rollerHolder) {
    const auto it = std::find(pickedHolderList.begin(), pickedHolderList.end(), rollerHolder);
    if (it != pickedHolderList.end()) pickedHolderList.erase(it);
    // Cleared before the hand-over, and also when the stand was not queued. With A, B and C
    // queued, removing A makes B the front: B starts now if it has landed, but nothing starts here
    // while it is still moving, even if C has landed.
    currentlyHasRoller = false;
    if (pickedHolderList.empty()) return;
    Roller* next = pickedHolderList.front()->GetRoller();
    if (next && !next->isCurrentlyMoving) next->StartKnitting(0.0f, next->shouldRotateStateHolder);
}

void RollerManager::ForgetRollerHolder(RollerHolder* rollerHolder) {
    const auto it = std::find(pickedHolderList.begin(), pickedHolderList.end(), rollerHolder);
    if (it != pickedHolderList.end()) {
        // Only a level rebuilt under a queued stand gets here: its knitting stops with it.
        if (it == pickedHolderList.begin()) currentlyHasRoller = false;
        pickedHolderList.erase(it);
    }
    // The spool goes with its stand, so a pointer kept here would dangle. The first test stops a
    // stand without a spool from matching a null pointer.
    if (currentMovingRoller && currentMovingRoller == rollerHolder->GetRoller()) currentMovingRoller = nullptr;
}

StandColours RollerManager::ColoursOf(const RollerHolder& holder) {
    StandColours colours;
    ColorsOf(holder, colours.first, colours.second);
    colours.holderFirst = holder.firstColorType;
    colours.holderSecond = holder.secondColorType;
    return colours;
}

bool RollerManager::CanPickRoller(const RollerHolder& rollerHolderToPick, bool rainbowSpool, bool& shouldRotate) {
    // The rule sees the chain as it was before this tap. The turn-over answer is written even when
    // the spool is refused, so callers should look at the return value first.
    const PickResult pick = Pick(Chain(), ColoursOf(rollerHolderToPick), rainbowSpool);
    shouldRotate = pick.turnOver;
    if (!pick.taken) return false;
    // A taken rainbow spool leaves the open colour, isEmpty and the gameplay lock untouched here.
    if (!rainbowSpool) {
        SetIsEmpty();
        SetLastColorType(pick.chain.lastColorType);
    }
    return true;
}

void RollerManager::SetIsEmpty() {
    isEmpty = false;
    IsActiveState(false);
}

void RollerManager::SetLastColorType(ColorTypes colorTypes) {
    lastColorType = colorTypes;
    PuzzleDebugLog("change here ", ToString(colorTypes));
}

float RollerManager::GetLowestRollerHolderPos() const {
    if (rollerHolderList.empty()) return 0.0f;
    // Starts from a real stand, not from 0: heights 5 and 8 must give 5.
    float lowest = rollerHolderList.front()->GetTransform().Position().y;
    for (const RollerHolder* holder : rollerHolderList) lowest = std::min(lowest, holder->GetTransform().Position().y);
    return lowest;
}

float RollerManager::GetHighestRollerHolderPos() const {
    if (rollerHolderList.empty()) return 0.0f;
    // For the same reason, heights -7 and -3 give -3, not 0.
    float highest = rollerHolderList.front()->GetTransform().Position().y;
    for (const RollerHolder* holder : rollerHolderList) highest = std::max(highest, holder->GetTransform().Position().y);
    return highest;
}

bool RollerManager::CanSeeAnyRollerHolder(const RollerHolder* ignore) const {
    bool answer = false;
    // Without a camera the answer is false, which DescentDue reads as nothing in view.
    if (cameraController && cameraController->gameCamera) {
        const glm::vec3 eye = cameraController->gameCamera->Position();
        // The ignored stand's colliders are off for the walk.
        const CollidersLeftOut leftOut(ignore ? &ignore->gameObject() : nullptr);
        for (const RollerHolder* holder : rollerHolderList) {
            if (holder == ignore) continue;
            const Roller* roller = holder->GetRoller();
            const engine::MeshRenderer* body = roller ? roller->GetSpoolMeshRenderer() : nullptr;
            if (!body) continue;
            const glm::vec3 position = body->transform().Position();
            // In view: asked of the game camera directly, so the answer does not wait for
            // (or differ without) a render pass.
            engine::Aabb bounds = body->WorldAabb();
            // A body with empty bounds is tested as a single point at its position.
            if (bounds.IsEmpty()) bounds.Encapsulate(position);
            if (!cameraController->IsInGameView(bounds)) continue;
            PuzzleDebugLog("true", "visible state is here ", position.x, ",", position.y, ",", position.z);
            const glm::vec3 difference = position - eye;
            const float length = glm::length(difference);
            // A body right at the eye would mean dividing by zero, so the direction becomes zero
            // instead.
            const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : difference / length;
            engine::RaycastHit hit;
            if (!physics().Raycast(eye, direction, VisibilityRayLength, engine::Physics::kDefaultRaycastLayers, &hit)) {
                PuzzleDebugLog("No collision detected");
                continue;
            }
            PuzzleDebugLog("Collision Detected with: ", hit.collider->gameObject().Name());
            // Any spool hit first counts, not just the one aimed at, so a spool hidden behind
            // another still gives true. The Roller must sit on the same object as the collider
            // that was hit.
            if (hit.collider->gameObject().GetComponent<Roller>()) {
                answer = true;
                break;
            }
        }
    }
    PuzzleDebugLog(answer ? "true" : "false", "visible state is here ");
    return answer;
}

bool RollerManager::CountsAsFree(const RollerHolder& holder, const RollerHolder* removing) const {
    const Roller* roller = holder.GetRoller();
    if (!roller) return false;
    if (roller->EnableToPick()) return true;
    // The stand whose spool has just finished goes this frame; a spool that only it covers
    // is as good as free (it is freed once the stand has gone).
    if (!removing || removing == &holder) return false;
    const BoxDebug* cover = holder.GetBoxDebug();
    // Both tests have to pass: no cover other than the departing stand, and an upward cast that
    // leaves that stand out and finds nothing. A stand without a BoxDebug cannot show this and
    // counts as covered.
    if (!cover || cover->CoveredByOtherThan(*removing)) return false;
    return !cover->CastUp(nullptr, removing);
}

void RollerManager::CheckLevelFailState(const RollerHolder* removing) {
    // While the spawner's count is not zero the level is not lost, whatever the stands show.
    if (_rollerSpawner && _rollerSpawner->count != 0) return;
    for (const RollerHolder* holder : rollerHolderList) {
        const Roller* roller = holder->GetRoller();
        if (!roller) continue;
        const bool free = CountsAsFree(*holder, removing);
        // A free rainbow stand settles the matter without a colour match or a visibility test.
        if (holder->isWild && free) return;
        // A covered spool cannot be tapped and a selected one is already used, so neither can
        // continue the chain.
        if (!free || roller->GetHasBeenSelectedState()) continue;
        ColorTypes first;
        ColorTypes second;
        ColorsOf(*holder, first, second);
        // The colour first: the visibility ray is asked only of matching spools.
        if ((lastColorType == first || lastColorType == second) && roller->IsVisible()) {
            const glm::vec3 p = holder->GetTransform().Position();
            PuzzleDebugLog("check fail state fail here ", ToString(lastColorType), " ", p.x, ",", p.y, ",", p.z);
            return;
        }
    }
    // DescentDue returns true only when a CameraMover exists, so the pointer is used below without
    // a test. The flag is set before the callback is registered, because ResumeFailCheck ignores
    // calls while it is false.
    if (DescentDue(removing)) {
        // Nothing of the next floor is in view yet: decide once the camera is down.
        _failCheckWaiting = true;
        // The scene's manager at the end of the glide (none if this one has gone meanwhile).
        Manager<CameraMover>()->AfterGlide([&scene = scene()] {
            if (RollerManager* manager = scene.context().Get<RollerManager>()) manager->ResumeFailCheck();
        });
        PuzzleDebugLog("check fail state waits for the camera here ");
        return;
    }
    if (gameplayController) gameplayController->FinishGameplay(false, GameplayController::FailFinishDelay);
}

bool RollerManager::DescentDue(const RollerHolder* removing) const {
    const CameraMover* mover = Manager<CameraMover>();
    if (!mover) return false;
    if (mover->IsGliding()) return true;
    // Without a departing stand only a glide already under way can delay the verdict, so a resumed
    // check does not wait for a descent that has not begun.
    if (!removing || !mover->HasFurtherDescent()) return false;
    // The removal asks the camera only while other stands remain, and it descends only when
    // none of them can be seen.
    const bool othersRemain = std::any_of(rollerHolderList.begin(), rollerHolderList.end(),
                                          [removing](const RollerHolder* h) { return h != removing; });
    // The departing stand is left out of the view test, since its colliders could otherwise block
    // the rays to the stands behind it.
    return othersRemain && !CanSeeAnyRollerHolder(removing);
}

void RollerManager::ResumeFailCheck() {
    if (!_failCheckWaiting) return;
    // Cleared before the check runs, as that check may set it again if the camera is still
    // gliding. It also makes the later of the two triggers, glide end or removal, do nothing.
    _failCheckWaiting = false;
    // A spool taken meanwhile brings its own check.
    if (!pickedHolderList.empty()) return;
    // The success check goes first when the scene has one; otherwise only the fail rule runs.
    if (Manager<LevelEndStateController>()) Manager<LevelEndStateController>()->LevelSuccessCheck();
    else CheckLevelFailState();
}

LevelData* RollerManager::CurrentLevel() const {
    return spawnLevelController ? spawnLevelController->GetCurrentLevel() : nullptr;
}

bool RollerManager::IsGameplayActive() const { return gameplayController && gameplayController->IsActive(); }

void RollerManager::IsActiveState(bool state) const {
    if (gameplayController) gameplayController->IsActiveState(state);
}

std::shared_ptr<engine::Material> RollerManager::RainbowStitchMaterial() {
    // All callers share this one instance, so a property changed through one pointer shows for
    // each of them. If no palette exists at the first call, the plain material made then is kept.
    if (!_rainbowStitchMaterial) {
        _rainbowStitchMaterial = Manager<ColorSetterManager>()
                                     ? std::make_shared<engine::Material>(Manager<ColorSetterManager>()->GetRainbowMaterial())
                                     : std::make_shared<engine::Material>();
    }
    return _rainbowStitchMaterial;
}

void RollerManager::PlaySound(PuzzleSound sound) const {
    AudioController* audio = Manager<AudioController>();
    if (!audio) return;
    switch (sound) {
    case PuzzleSound::SelectRoller: audio->RequestAudio(AudioType::SelectRoller); break;
    case PuzzleSound::RefuseRoller: audio->RequestAudio(AudioType::RefuseRoller); break;
    case PuzzleSound::RollerDestroy: audio->RequestAudio(AudioType::RollerDestroy); break;
    // Knitting plays two loops at once, so the stop request has to end both.
    case PuzzleSound::KnitLoopStart:
        audio->PlayLoop(AudioType::Knit);
        audio->PlayOtherLoop(AudioType::RevealRoller);
        break;
    case PuzzleSound::KnitLoopStop:
        audio->StopLoop();
        audio->StopOtherLoop();
        break;
    }
}

void RollerManager::LightImpact() const {
    if (HapticManager* haptics = Manager<HapticManager>()) haptics->Send(platform::HapticPulse::LightImpact);
}

} // namespace sk
