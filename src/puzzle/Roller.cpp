/*
 * Runs a spool from tap to finished knitting. MoveTo either refuses the tap with Toggle's shake or
 * builds the whole flight as one tween sequence, with a delayed landing squash beside it. Knitting
 * starts at once, with a delay that covers the flight, when the picked list is empty; otherwise
 * CompleteMovemenet starts it on landing if no other spool is knitting. The manager's
 * currentlyHasRoller flag keeps these two starts apart. MoveAfterSpawned is the second way in, for
 * spools released by the chest, and joins the same routine, which places stitches, drives the
 * thread and finally destroys the stand.
 */
#include "puzzle/Roller.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "input_camera/CameraController.h"
#include "input_camera/VirtualCamera.h"
#include "levels/LevelData.h"
#include "puzzle/BoxDebug.h"
#include "puzzle/ColorSetterManager.h"
#include "puzzle/CylinderBetweenPoints.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/KnitPlacementParent.h"
#include "puzzle/LevelEndStateController.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/RollerColor.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"
#include "puzzle/TutorialCheckManager.h"
#include "puzzle/YarnParticles.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace sk {

namespace {

// Segments of a released spool's path (its points are one more).
constexpr int PathSegments = 10;
// Reach of IsVisible's ray in world units; a spool further from the camera than this counts as not
// seen.
constexpr float VisibilityRayLength = 10000.0f;

// Moves the tutorial hand on, in levels that have a finger tutorial. Both an accepted tap and a
// chest release end here; a refused tap does not.
void TellHand(const RollerManager& manager) {
    const LevelData* level = manager.CurrentLevel();
    if (!level || !level->hasFingerTutorial) return;
    if (TutorialCheckManager* tutorial = manager.Manager<TutorialCheckManager>()) tutorial->SetHandToRandomPosition();
}

} // namespace

// Copies the tuning once, so later changes to it do not reach this spool. The wait between
// knitting steps is not part of it: that keeps its default until Start or MoveTo asks the
// placement manager.
Roller::Roller(const RollerTuning& tuning)
    : _moveSpeed(tuning.moveSpeed),
      _moveAC(tuning.moveAC),
      _knitSpawnCount(tuning.knitSpawnCount),
      _moveSpeedToAfterSpawnPos(tuning.moveSpeedToAfterSpawnPos),
      _yOffset(tuning.yOffset),
      _zOffset(tuning.zOffset),
      _moveUpwardsAC(tuning.moveUpwardsAC),
      _moveUpwardsSpeed(tuning.moveUpwardsSpeed),
      _scaleMultiplier(tuning.scaleMultiplier),
      _scaleChangeTime(tuning.scaleChangeTime),
      _liftStretch(tuning.liftStretch),
      _pickSquash(tuning.pickSquash),
      _landSquash(tuning.landSquash),
      _landSettleTime(tuning.landSettleTime),
      _duration(tuning.duration),
      _strength(tuning.strength),
      _coverWiggleTime(tuning.coverWiggleTime),
      _coverWiggleStrength(tuning.coverWiggleStrength),
      _motion(tuning.motion) {}

void Roller::Awake() {
    _transform = &transform();
    _rollerHolder = GetComponentInParent<RollerHolder>(true);
    _rollerColor = GetComponent<RollerColor>();
    // Parts assigned from outside win; the search by name is the fallback. The rest rotation is
    // read after it, so it is taken from whichever sleeve was found.
    if (!_sleeveObject) {
        if (engine::Transform* sleeve = _transform->Find("Sleeve")) _sleeveObject = &sleeve->gameObject();
    }
    if (_sleeveObject) _sleeveRestRotation = _sleeveObject->transform().LocalEulerAngles();
    // This fallback needs the holder found above, and covers a RollerColor that sits elsewhere
    // under the stand.
    if (!_rollerColor && _rollerHolder) _rollerColor = _rollerHolder->GetComponentInChildren<RollerColor>(true);
}

// Flips the flag and wakes the cover test, no more: sleeve and body material are changed by their
// own calls. Setting the same value again returns early and wakes nothing.
void Roller::SetEnableToPick(bool value) {
    if (enableToPick == value) return;
    enableToPick = value;
    if (BoxDebug* box = _rollerHolder ? _rollerHolder->GetBoxDebug() : nullptr) box->Wake();
}

void Roller::Start() {
    // A stand that starts without a sleeve gets the free look even while enableToPick is false, so
    // the look alone does not tell whether the spool can be picked.
    if (_rollerHolder && _rollerHolder->startWithoutSleeve) {
        SetEnableSpoolMeshRendererMaterial();
        SleeveObjectActiveState(false);
    } else if (enableToPick) {
        SleeveObjectActiveState(false);
        SetEnableSpoolMeshRendererMaterial();
    } else {
        SleeveObjectActiveState(true);
        SetSpoolMeshRendererMaterial(_disableToPickMaterial);
    }
    // The rest pose that refusals and landings return to. The height is in world space, so the
    // stand must already be in its place when Start runs.
    _initialHeight = _transform->Position().y;
    _initialRotation = _transform->LocalEulerAngles();
    _restScale = _transform->LocalScale();
    if (_rollerHolder && _rollerHolder->isWild) _isWild = true;
    // A spool accepted before its Start ran may already hold the faster wait from MoveTo; the
    // check keeps this line from overwriting it.
    if (Manager<KnitPlacementManager>() && !_hasBeenSelected)
        _waitIntervalAtEachSpawn = Manager<KnitPlacementManager>()->GetWaitIntervalAtEachSpawn();
    if (Manager<RollerManager>()) _cameraController = Manager<RollerManager>()->cameraController;
}

bool Roller::IsVisible() const {
    // Start caches the camera rig; until then the manager's is used, so the test also works on a
    // spool that has not started.
    const CameraController* rig = _cameraController ? _cameraController
                                  : Manager<RollerManager>() ? Manager<RollerManager>()->cameraController
                                                            : nullptr;
    if (!rig || !rig->gameCamera) return false;
    const glm::vec3 eye = rig->gameCamera->Position();
    const glm::vec3 difference = _transform->Position() - eye;
    const float length = glm::length(difference);
    // A spool right at the eye has no direction; the zero vector avoids dividing by a length near
    // zero.
    const glm::vec3 direction = length < 0.00001f ? glm::vec3(0.0f) : difference / length;
    engine::RaycastHit hit;
    if (!physics().Raycast(eye, direction, VisibilityRayLength, engine::Physics::kDefaultRaycastLayers, &hit)) {
        PuzzleDebugLog("roller is not visible here ");
        return false;
    }
    const engine::GameObject& first = hit.collider->gameObject();
    PuzzleDebugLog("Collision Detected with: ", first.Name());
    // The Roller must sit on the same object as the collider that was hit. A second spool standing
    // in front of this one also gives true.
    const bool visible = first.GetComponent<Roller>() != nullptr;
    PuzzleDebugLog(visible ? "roller is visible here " : "roller is not visible here ");
    return visible;
}

void Roller::SetSpoolMeshRendererMaterial(const std::shared_ptr<engine::Material>& mat) {
    // A null material clears the flag but leaves the renderer as it is.
    _hasEnableMaterial = mat && mat == _enableToPickMaterial;
    if (_spoolMeshRenderer && mat) _spoolMeshRenderer->SetSharedMaterial(mat);
    PuzzleDebugLog("set spool material");
}

void Roller::SetEnableSpoolMeshRendererMaterial() {
    if (_spoolMeshRenderer && _enableToPickMaterial) _spoolMeshRenderer->SetSharedMaterial(_enableToPickMaterial);
    _hasEnableMaterial = true;
}

void Roller::SleeveObjectActiveState(bool state) {
    _sleeveShown = state;
    if (_sleeveObject) {
        // The scale returns to one on both showing and hiding, so a sleeve left at another size
        // comes back whole.
        _sleeveObject->transform().SetLocalScale(glm::vec3(1.0f));
        _sleeveObject->SetActive(state);
    }
}

void Roller::MoveTo(const glm::vec3& pos, Roller* roller) {
    // Taps meant for another spool and repeated taps on an accepted one end here. A refusal does
    // not set _hasBeenSelected, so a refused spool can be tapped again.
    if (roller != this || _hasBeenSelected) return;
    RollerManager* manager = Manager<RollerManager>();
    if (!manager || !_rollerHolder) return;

    bool shouldRotate = false;
    if (!manager->CanPickRoller(*_rollerHolder, _isWild, shouldRotate)) {
        Toggle();
        return;
    }

    // The count is taken before this spool joins the list, so the faster wait applies from the
    // third spool on: two already picked, this one makes three.
    if (manager->GetPickedRollerHolderListCount() >= 2 && Manager<KnitPlacementManager>())
        _waitIntervalAtEachSpawn = Manager<KnitPlacementManager>()->GetUpgradedWaitIntervalAtEachSpawn();

    isCurrentlyMoving = true;
    if (Manager<LevelEndStateController>()) Manager<LevelEndStateController>()->DecreaseRollerHolderCount();
    _hasBeenSelected = true;

    const glm::vec3 start = _transform->Position();
    const glm::vec3 lifted = start + glm::vec3(0.0f, _yOffset, _zOffset);
    // Times come from distance over speed. With offsets of 1 and -1 and a speed of 8, the lift
    // covers about 1.41 units in about 0.18 s. The flight is measured from the resting place, not
    // from the lifted point: 15 units at speed 30 take 0.5 s.
    const float liftTime = glm::length(lifted - start) / _moveUpwardsSpeed;
    const float flightTime = glm::length(pos - start) / _moveSpeed;

    manager->IsActiveState(false);
    manager->PlaySound(PuzzleSound::SelectRoller);
    manager->LightImpact();

    engine::TweenManager& t = tweens();
    engine::Transform& self = *_transform;
    engine::Sequence flight = t.Sequence();
    // Squash steps play one after another before the lift. From there on, Append starts a new
    // stage and Join runs beside the last one: stretch with the lift, return to rest scale with
    // the flight.
    for (const ScaleStep& step : _pickSquash) flight.Append(engine::Scale(t, self, step.scale, step.time));
    flight.Append(engine::Move(t, self, lifted, liftTime))
        .Join(engine::Scale(t, self, _scaleMultiplier * _liftStretch, _scaleChangeTime))
        .Append(engine::Move(t, self, pos, flightTime))
        .Join(engine::Scale(t, self, _restScale, _scaleChangeTime).SetEase(_moveAC));
    if (shouldRotate) {
        // The roll goes either way at random and lasts as long as the flight it is joined to.
        const float roll = random().Value() < 0.5f ? _motion.turnRoll : -_motion.turnRoll;
        flight.Join(engine::RotateEuler(t, self, glm::vec3(0.0f, 0.0f, roll), flightTime));
    }
    flight.SetEase(_moveUpwardsAC).SetTarget(&self).SetLink(&gameObject()).OnComplete([this] { CompleteMovemenet(); });
    // Read after the last step was added, because the squash steps count towards the duration too;
    // the landing then begins as the flight ends.
    Land(flight.Duration());

    // This test has to come before the spool is added below, or the list would not be empty even
    // for the first spool. A later spool just keeps its turn flag for when its knitting starts.
    if (manager->pickedHolderList.empty()) {
        StartKnitting(flightTime + liftTime, shouldRotate);
    } else {
        shouldRotateStateHolder = shouldRotate;
    }
    manager->AddToPickedRollerHolderList(_rollerHolder);
    manager->SetCurrentMovingRoller(this);

    TellHand(*manager);
    const LevelData* level = manager->CurrentLevel();
    if (_isWild && level && level->rainbowTutorial && Manager<TutorialCheckManager>())
        Manager<TutorialCheckManager>()->CloseRainbowTutorial();
}

void Roller::CompleteMovemenet() {
    isCurrentlyMoving = false;
    // A spool that started knitting from MoveTo has already set currentlyHasRoller, so landing
    // does not start a second routine for it.
    if (Manager<RollerManager>() && !Manager<RollerManager>()->currentlyHasRoller)
        StartKnitting(0.0f, shouldRotateStateHolder);
}

void Roller::Land(float delay) {
    engine::TweenManager& t = tweens();
    engine::Transform& self = *_transform;
    engine::Sequence landing = t.Sequence().SetDelay(delay);
    for (const ScaleStep& step : _landSquash) landing.Append(engine::Scale(t, self, step.scale, step.time));
    // The settle step is added even when there are no squash steps, and the completion call writes
    // the exact rest scale.
    landing.Append(engine::Scale(t, self, _restScale, _landSettleTime))
        .SetTarget(&self)
        .SetLink(&gameObject())
        .OnComplete([this] { _transform->SetLocalScale(_restScale); });
}

void Roller::Toggle() {
    engine::TweenManager& t = tweens();
    engine::Transform& self = *_transform;
    // Stops an earlier shake or settle without finishing it, so two tweens do not pull on the
    // spool at once. The height is not reset, so a quick second tap lifts from wherever the spool
    // is; ToggleCompleted brings it back down.
    t.Kill(&self, false);
    // Each shake starts from rest, so a tap during a shake still ends at rest.
    self.SetLocalEulerAngles(_initialRotation);
    engine::ShakeRotation(t, self, _duration, glm::vec3(_strength), _motion.shakeVibrato, _motion.shakeRandomness, true);
    const float lift = random().Range(_motion.refuseLiftMin, _motion.refuseLiftMax);
    engine::MoveY(t, self, self.Position().y + lift, _duration * _motion.refuseLiftShare).OnComplete([this] {
        ToggleCompleted();
    });
    if (RollerManager* manager = Manager<RollerManager>()) {
        manager->PlaySound(PuzzleSound::RefuseRoller);
        manager->LightImpact();
    }
}

void Roller::WiggleCover() {
    if (!_sleeveObject || !_sleeveShown) return;
    engine::TweenManager& t = tweens();
    engine::Transform& sleeve = _sleeveObject->transform();
    // These tweens act on the sleeve's transform, not the spool's, so a wiggle leaves the spool's
    // own motion alone. Killing leaves the sleeve tilted, hence the reset to its rest rotation
    // before the new shake.
    t.Kill(&sleeve, false);
    sleeve.SetLocalEulerAngles(_sleeveRestRotation);
    engine::ShakeRotation(t, sleeve, _coverWiggleTime, glm::vec3(0.0f, 0.0f, _coverWiggleStrength),
                          _motion.coverWiggleVibrato, _motion.coverWiggleRandomness, true)
        .OnComplete([this] { _sleeveObject->transform().SetLocalEulerAngles(_sleeveRestRotation); });
}

// Goes to the absolute pose stored by Start instead of undoing the last lift, so repeated refusals
// do not add up: a spool resting at 2 and raised to 2.3 or 2.6 settles at 2 either way.
void Roller::ToggleCompleted() {
    engine::TweenManager& t = tweens();
    engine::MoveY(t, *_transform, _initialHeight, _motion.refuseSettleTime);
    engine::LocalRotateEuler(t, *_transform, _initialRotation, _motion.refuseSettleTime);
}

void Roller::StartKnitting(float delay, bool hasBeenRotated) {
    StartRoutine(SpawnKnitObjectsWithDelay(delay, hasBeenRotated));
}

engine::Routine Roller::SpawnKnitObjectsWithDelay(float delay, bool hasBeenRotated) {
    PuzzleDebugLog("spawn knits here ");
    RollerManager* manager = Manager<RollerManager>();
    if (manager) {
        // Set ahead of the first wait, so the knitting spot counts as taken while this spool is
        // still in the air, and one that lands meanwhile does not start.
        manager->currentlyHasRoller = true;
        manager->SetIsWildColorState(_isWild);
    }
    _progress = 0.0f;
    const float budget = static_cast<float>(_knitSpawnCount);
    co_await engine::WaitForSeconds(delay + _motion.knitStartPause);

    if (manager) {
        manager->PlaySound(PuzzleSound::KnitLoopStart);
    }
    CylinderBetweenPoints* thread = Manager<CylinderBetweenPoints>();
    if (thread) {
        if (thread->meshRenderer) thread->meshRenderer->SetEnabled(true);
        thread->updateContinuously = true;
        // Worked out after the wait, when the spool has reached the spot; taken earlier, the helix
        // would be centred on a point of the flight.
        helixCoordinates = CalculateHelixCoordinates(_transform->Position() + thread->ropeOffset,
                                                     thread->radiusForHelixObject, thread->heightPerTurn,
                                                     thread->turns, thread->stepsPerTurn);
    }

    // Steps of three: a count of 30 gives i = 0, 3, ... 27, ten steps. A count below 3 skips the
    // loop, which also avoids dividing by a zero budget, and goes straight to the clean-up.
    for (int i = 0; i <= _knitSpawnCount - 3; i += 3) {
        const float previous = _progress;
        const float target = static_cast<float>(i + 1) / budget;
        _progress = target;
        const float erase = _rollerColor ? _rollerColor->colorEraseElapsedTime : 1.0f;
        // The share of this step's progress that is shown, clamped so a long frame cannot pass the
        // target. At i = 3 with a count of 30, progress goes from 1/30 to 4/30; a share of 0.5
        // shows about 0.083.
        const float f = std::clamp(erase * time().deltaTime, 0.0f, 1.0f);
        // From i = 6 on, a step also places the two indices before it. Stitch i comes last, so the
        // thread ends the step at its helix point, and that stitch gets the puff and is reported
        // as the last one.
        if (i >= 4) {
            SpawnAndPlaceKnit(hasBeenRotated, i - 1);
            SpawnAndPlaceKnit(hasBeenRotated, i - 2);
        }
        Knit* knit = SpawnAndPlaceKnit(hasBeenRotated, i);
        if (knit) PuffAt(*knit, hasBeenRotated, i);
        if (_rollerColor) _rollerColor->ColorEraseValue(previous + (target - previous) * f, hasBeenRotated);
        if (Manager<KnitPlacementManager>()) Manager<KnitPlacementManager>()->SetLastSpawnedKnitObject(knit);
        co_await engine::WaitForSeconds(_waitIntervalAtEachSpawn);
    }

    // Taken off the list while the holder still exists; it is destroyed at the end of this
    // routine.
    if (manager) manager->RemoveFromPickedRollerHolderList(_rollerHolder);
    // The waits above span many frames, so the pointer from the start is used only if the manager
    // lookup still returns the same thread.
    if (thread && Manager<CylinderBetweenPoints>() == thread) {
        thread->updateContinuously = false;
        thread->ClearMesh();
    }
    if (manager) manager->PlaySound(PuzzleSound::KnitLoopStop);
    // This spool belongs to the stand, so nothing that touches its members may follow this call.
    if (_rollerHolder) _rollerHolder->DestroyObject();
}

Knit* Roller::SpawnAndPlaceKnit(bool hasBeenRotated, int i) {
    KnitPlacementManager* grid = Manager<KnitPlacementManager>();
    Knit* knit = grid ? grid->PlaceKnit(true) : nullptr;
    // With no grid, or no stitch from it, the counter, thread and colours stay untouched.
    if (!knit) return nullptr;
    ++_knitsPlaced;

    CylinderBetweenPoints* thread = Manager<CylinderBetweenPoints>();
    if (thread && !helixCoordinates.empty()) {
        // The helix may have fewer points than there are stitches: with 24 points, stitch 27 uses
        // the last one, index 23.
        const auto index = static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(helixCoordinates.size()) - 1));
        thread->startPoint = helixCoordinates[index];
    }

    if (_isWild) {
        // A rainbow spool swaps the stitch's material and leaves the thread's colour as it was.
        if (Manager<RollerManager>()) knit->SetMaterial(Manager<RollerManager>()->RainbowStitchMaterial());
    } else if (_rollerHolder) {
        const ColorTypes color = StitchColorType(hasBeenRotated, i);
        const ColorSetterManager* palette = Manager<ColorSetterManager>();
        // Without a palette, both yarn and shadow colours fall back to white.
        const glm::vec4 main = palette ? palette->GetColorByColorType(color) : glm::vec4(1.0f);
        const glm::vec4 shadow = palette ? palette->GetColorShadowByColorType(color) : glm::vec4(1.0f);
        if (palette) knit->SetMaterialColor(main, shadow, ColorSetterManager::PatternOf(color), palette->ColorBlindYarn());
        else knit->SetMaterialColor(main, shadow);
        if (thread) thread->SetColor(main, shadow);
    }
    return knit;
}

ColorTypes Roller::StitchColorType(bool hasBeenRotated, int i) const {
    // With a count of 30, an unturned spool knits its second colour for stitches 0 to 14 and its
    // first from 15 on; a turned one the other way round. An odd count puts the extra index in the
    // later half: 31 splits at 15. The holder must not be null, which both callers check.
    const int half = _knitSpawnCount / 2;
    const bool first = (hasBeenRotated && i < half) || (!hasBeenRotated && i >= half);
    return first ? _rollerHolder->firstColorType : _rollerHolder->secondColorType;
}

void Roller::PuffAt(const Knit& knit, bool hasBeenRotated, int i) {
    YarnParticles* particles = Manager<YarnParticles>();
    const ColorSetterManager* palette = Manager<ColorSetterManager>();
    if (!particles || !palette || !_rollerHolder) return;
    // A rainbow spool's puffs run through the palette, one colour per knitting step.
    const ColorTypes color = _isWild ? static_cast<ColorTypes>((i / 3) % ColorTypesSize) : StitchColorType(hasBeenRotated, i);
    particles->KnitPuff(knit.transform().Position(), palette->GetColorByColorType(color));
}

std::vector<glm::vec3> Roller::CalculateHelixCoordinates(const glm::vec3& center, float radius, float heightPerTurn,
                                                         int turns, int stepsPerTurn) {
    std::vector<glm::vec3> points;
    // An empty result tells SpawnAndPlaceKnit to leave the thread's start alone, and the check
    // keeps the modulo and division below from a zero divisor.
    if (turns <= 0 || stepsPerTurn <= 0) return points;
    const int count = turns * stepsPerTurn;
    points.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        // The angle restarts each turn, while the whole-number division below raises the height
        // only between turns, so each turn is a flat ring. With 4 steps per turn, k = 5 lies at 90
        // degrees, one heightPerTurn up.
        const float a = static_cast<float>(k % stepsPerTurn) / static_cast<float>(stepsPerTurn) * glm::two_pi<float>();
        points.emplace_back(center.x + std::cos(a) * radius,
                            center.y + static_cast<float>(k / stepsPerTurn) * heightPerTurn,
                            center.z + std::sin(a) * radius);
    }
    return points;
}

void Roller::MoveAfterSpawned() {
    RollerManager* manager = Manager<RollerManager>();
    const RollerSpawner* chest = manager ? manager->GetRollerSpawner() : nullptr;
    // If one of the chest's three markers is missing, the spool neither flies nor knits.
    if (!manager || !chest || !chest->startPoint || !chest->endPoint || !chest->controlPoint) return;
    const glm::vec3 start = chest->startPoint->Position();
    const glm::vec3 end = chest->endPoint->Position();
    const glm::vec3 control = chest->controlPoint->Position();
    _transform->SetPosition(start);

    std::vector<glm::vec3> path;
    path.reserve(PathSegments + 1);
    for (int k = 0; k <= PathSegments; ++k) {
        // The curve is pulled towards endPoint and finishes at controlPoint, since these are
        // passed as the middle and last Bezier points.
        path.push_back(CalculateBezierPoint(static_cast<float>(k) / PathSegments, start, end, control));
        const glm::vec3& p = path.back();
        PuzzleDebugLog(start.x, ",", start.y, ",", start.z, " is start pos ", control.x, ",", control.y, ",", control.z,
                       " is target pos ", p.x, ",", p.y, ",", p.z, " is point here ");
    }
    // Uses the straight line between the curve's ends, taken before the last point moves to
    // rollerMoveTarget: 10 units at speed 20 take 0.5 s, whatever the bend.
    float flightTime = glm::length(path.back() - path.front()) / _moveSpeedToAfterSpawnPos;
    if (manager->rollerMoveTarget) path.back() = manager->rollerMoveTarget->Position();
    const KnitPlacementManager* grid = Manager<KnitPlacementManager>();
    const KnitPlacementParent* parent = grid ? grid->GetKnitPlacementParent() : nullptr;
    // When the panel's move down outlasts the flight, a fixed pad is added, not the difference
    // between the two times.
    if (parent && parent->GetMoveDownTime() > flightTime) flightTime += _motion.releasedFlightPad;

    engine::Path(tweens(), *_transform, std::move(path), flightTime);
    Land(flightTime);
    PuzzleDebugLog("move time after spawn here ", flightTime);
    // Knits unturned and without asking CanPickRoller or joining the picked list here; the flight
    // time is the delay, so stitches begin after landing.
    StartKnitting(flightTime, false);
    if (Manager<LevelEndStateController>()) Manager<LevelEndStateController>()->DecreaseRollerHolderCount();
    manager->SetCurrentMovingRoller(this);
    TellHand(*manager);
}

glm::vec3 Roller::CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2) {
    const float u = 1.0f - t;
    // The weights add up to one, so t = 0 gives p0 and t = 1 gives p2. The curve leans towards p1
    // without reaching it: heights 0, 4, 0 give 2 at t = 0.5.
    return u * u * p0 + 2.0f * u * t * p1 + t * t * p2;
}

} // namespace sk
