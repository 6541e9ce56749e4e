/*
 * Runs a stand from its first frame to its removal. Awake looks up the parts; Start relies on
 * those pointers to join the manager's list, paint the spool and add the sleeve clip. A tap
 * arrives as a SelectRollerEvent and is passed to the stand's own spool. DestroyObject runs the
 * level and tutorial checks while the stand is still listed, then destroys the object, and
 * OnDestroy takes it out of the manager's lists.
 */
#include "puzzle/RollerHolder.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game_flow/GameEvents.h"
#include "levels/LevelData.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/ParticleColor.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerManager.h"
#include "puzzle/TutorialCheckManager.h"
#include "puzzle/YarnParticles.h"

#include <vector>

namespace sk {

namespace {

bool HasColor(const RollerHolder& holder, ColorTypes color) {
    return holder.firstColorType == color || holder.secondColorType == color;
}

// A free spool not yet taken.
bool Available(const RollerHolder& holder) {
    const Roller* roller = holder.GetRoller();
    return roller && roller->EnableToPick() && !roller->GetHasBeenSelectedState();
}

} // namespace

void RollerHolder::Awake() {
    _transform = &transform();
    _roller = GetComponentInChildren<Roller>(true);
    _rollerColor = GetComponentInChildren<RollerColor>(true);
    _boxDebug = GetComponent<BoxDebug>();
    std::vector<ParticleColor*> particles;
    GetComponentsInChildren<ParticleColor>(particles, true);
    // The order found decides the colour: the first gets the stand's first colour, the second its
    // second.
    if (!particles.empty()) _firstParticleColor = particles[0];
    if (particles.size() > 1) _secondParticleColor = particles[1];
    // Either flag is enough: a true stored before the spool was known is applied now, while a
    // stored false does not switch off a spool that is already free.
    if (_roller) _roller->SetEnableToPick(_pendingEnableToPick || _roller->EnableToPick());
}

void RollerHolder::Start() {
    Connect<events::SelectRollerEvent>([this](const events::SelectRollerEvent& e) { SelectedRollerEvents(e.roller); });
    if (Manager<RollerManager>()) Manager<RollerManager>()->AddToRollerList(this);
    if (_rollerColor) {
        // On the rainbow path the stand's colours are not copied to the RollerColor, so the
        // painted colours the manager reads stay as they were. A wild stand without a rainbow
        // material is painted like a normal one.
        if (isWild && rainbowMaterial) {
            _rollerColor->SetIsWildMaterial(*rainbowMaterial);
        } else {
            _rollerColor->firstColorType = firstColorType;
            _rollerColor->secondColorType = secondColorType;
            _rollerColor->SetColors();
        }
    }
    if (_firstParticleColor) _firstParticleColor->SetColorByColorType(firstColorType);
    if (_secondParticleColor) _secondParticleColor->SetColorByColorType(secondColorType);
    AddUnwrapClip();
}

void RollerHolder::AddUnwrapClip() {
    auto* animator = GetComponent<engine::Animator>();
    if (!animator || !_roller) return;
    // An animator that already has an "unwrap" clip is left alone, including its trigger and event
    // handler.
    for (const engine::AnimationClip& clip : animator->clips)
        if (clip.name == "unwrap") return;
    // The sleeve shrinks away, then the spool shows without it.
    engine::AnimationClip clip;
    clip.name = "unwrap";
    // The length is read once here, so a later change to unwrapTime does not alter the clip.
    clip.length = unwrapTime;
    if (_roller->_sleeveObject) {
        engine::AnimationTrack shrink;
        shrink.target = &_roller->_sleeveObject->transform();
        shrink.property = engine::AnimatedProperty::LocalScale;
        shrink.keys = {{0.0f, glm::vec3(1.0f)}, {unwrapTime, glm::vec3(1.15f, 0.0f, 1.15f)}};
        clip.tracks.push_back(shrink);
    }
    clip.events.push_back({unwrapTime, "Unwrapped"});
    animator->clips.push_back(std::move(clip));
    animator->BindTrigger("unwrap", "unwrap");
    animator->SetEventHandler("Unwrapped", [this] {
        if (_roller) _roller->SleeveObjectActiveState(false);
    });
}

void RollerHolder::OnDestroy() {
    if (Manager<RollerManager>()) {
        // The queue must be left first: RemoveFromRollerList may resume a waiting fail check, and
        // that check gives up while the queue still holds a stand.
        Manager<RollerManager>()->ForgetRollerHolder(this);
        Manager<RollerManager>()->RemoveFromRollerList(this);
    }
}

void RollerHolder::SelectedRollerEvents(Roller* roller) {
    if (!_roller || !Manager<RollerManager>()) return;
    const engine::Transform* target = Manager<RollerManager>()->rollerMoveTarget;
    // The tapped spool may belong to another stand, so it is passed along with the destination.
    // Without a target the destination is the world origin.
    _roller->MoveTo(target ? target->Position() : glm::vec3(0.0f), roller);
}

void RollerHolder::DestroyObject() {
    RollerManager* manager = Manager<RollerManager>();
    if (!manager) return;
    // Undoes the lock that SetIsEmpty set when a normal spool was accepted.
    manager->IsActiveState(true);
    // Only the spool sent last runs the check. If A and then B were sent, A's removal skips it and
    // B's runs it.
    if (_roller && manager->currentMovingRoller == _roller && Manager<LevelEndStateController>())
        Manager<LevelEndStateController>()->LevelSuccessCheck(this);

    const LevelData* level = manager->CurrentLevel();
    if (level && level->revealSpawner) {
        bool match = false;
        for (const RollerHolder* holder : manager->rollerHolderList)
            if (Available(*holder) && HasColor(*holder, manager->lastColorType)) match = true;
        // An empty list, or one with only covered, taken or differently coloured spools, counts as
        // no match.
        if (!match && Manager<TutorialCheckManager>()) Manager<TutorialCheckManager>()->RevealSpawner();
    }
    if (level && level->rainbowTutorial) {
        bool match = false;
        for (const RollerHolder* holder : manager->rollerHolderList) {
            // Available has already proved that the spool exists, so the second test can use the
            // pointer. Rainbow spools do not count as a match here, unlike in the check above.
            if (!Available(*holder) || holder->GetRoller()->GetIsWildState()) continue;
            PuzzleDebugLog("rainbow tutorial here ");
            if (HasColor(*holder, manager->lastColorType)) {
                PuzzleDebugLog("rainbow tutorial here ", ToString(manager->lastColorType), " ",
                               ToString(holder->firstColorType), " ", ToString(holder->secondColorType));
                match = true;
                break;
            }
        }
        if (!match && Manager<TutorialCheckManager>()) Manager<TutorialCheckManager>()->RevealRainbowTutorial();
    }
    manager->PlaySound(PuzzleSound::RollerDestroy);
    if (YarnParticles* particles = Manager<YarnParticles>()) {
        const glm::vec4 white(1.0f);
        particles->StandBurst(_transform->Position(), _firstParticleColor ? _firstParticleColor->startColor : white,
                              _secondParticleColor ? _secondParticleColor->startColor : white);
    }
    scene().Destroy(gameObject());
}

void RollerHolder::SetEnableState() {
    if (_boxDebug) _boxDebug->SetEnableState();
}

void RollerHolder::SetEnableToPick(bool enableToPick) {
    _pendingEnableToPick = enableToPick;
    if (_roller) _roller->SetEnableToPick(enableToPick);
}

// Before Awake has found the spool, the stored flag answers.
bool RollerHolder::EnableToPick() const { return _roller ? _roller->EnableToPick() : _pendingEnableToPick; }

bool RollerHolder::HasSleeve() const { return _roller ? _roller->SleeveShown() : LevelStand::HasSleeve(); }

} // namespace sk
