#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "levels/ColorTypes.h"
#include "puzzle/PuzzleConfig.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace sk::engine {
class GameObject;
class Material;
class MeshRenderer;
}

namespace sk {

class CameraController;
class Knit;
class RollerColor;
class RollerHolder;

// The spool on a stand: free or covered, tapped, refused with a shake or accepted, flown to
// the knitting spot (turned when its first colour knits first) and knitted stitch by stitch.
class Roller : public engine::Component {
public:
    Roller() = default;
    explicit Roller(const RollerTuning& tuning);

    // The spool is free: it reacts to taps, counts for the fail rule, the chest and the hand.
    bool EnableToPick() const { return enableToPick; }
    // Sets it; a change wakes the stand's cover test, which may sleep while nothing changes.
    void SetEnableToPick(bool value);
    // The turn flag kept for a spool that waits in the queue.
    bool shouldRotateStateHolder = false;
    // The spool is in its flight.
    bool isCurrentlyMoving = false;
    // The helix around the spool the thread leaves from, one point per stitch index.
    std::vector<glm::vec3> helixCoordinates;

    // Visual parts the look fills (any may be null): the sleeve and the spool body's renderer
    // with its free and covered materials.
    engine::GameObject* _sleeveObject = nullptr;
    engine::MeshRenderer* _spoolMeshRenderer = nullptr;
    std::shared_ptr<engine::Material> _enableToPickMaterial;
    std::shared_ptr<engine::Material> _disableToPickMaterial;

    // Whether the game camera sees this spool first along its ray (any spool counts).
    bool IsVisible() const;
    bool GetHasBeenSelectedState() const { return _hasBeenSelected; }
    bool GetIsWildState() const { return _isWild; }
    engine::MeshRenderer* GetSpoolMeshRenderer() const { return _spoolMeshRenderer; }
    RollerHolder* GetRollerHolder() const { return _rollerHolder; }
    // Spool body material: any, the free one; and whether the free one is on.
    void SetSpoolMeshRendererMaterial(const std::shared_ptr<engine::Material>& mat);
    void SetEnableSpoolMeshRendererMaterial();
    bool HasEnableMaterial() const { return _hasEnableMaterial; }
    // Shows or hides the sleeve.
    void SleeveObjectActiveState(bool state);
    bool SleeveShown() const { return _sleeveShown; }

    // The reaction to a tap: pos is the knitting spot, roller the tapped spool.
    void MoveTo(const glm::vec3& pos, Roller* roller);
    // End of the flight: knits now unless another spool is knitting.
    void CompleteMovemenet();
    // The landing squash at the knitting spot, `delay` seconds from now (made with the flight,
    // so landing makes nothing new), ending at the rest scale.
    void Land(float delay);
    // The refusal shake, and its settling back to rest.
    void Toggle();
    void ToggleCompleted();
    // A tap on the spool while it is covered: the sleeve wiggles, a hint that it waits.
    void WiggleCover();
    // Starts the knitting routine.
    void StartKnitting(float delay, bool hasBeenRotated);
    // The knitting routine: waits `delay`, then knits the whole budget and removes the stand.
    engine::Routine SpawnKnitObjectsWithDelay(float delay, bool hasBeenRotated);
    // Places stitch i in the panel, colours it and the thread; returns it (null without a grid).
    Knit* SpawnAndPlaceKnit(bool hasBeenRotated, int i);
    // turns x stepsPerTurn points around center, one heightPerTurn higher per completed turn.
    static std::vector<glm::vec3> CalculateHelixCoordinates(const glm::vec3& center, float radius,
                                                            float heightPerTurn, int turns, int stepsPerTurn);
    // The flight of a spool released by the chest along its curve, then knitting.
    void MoveAfterSpawned();
    // The quadratic Bezier point (1 - t)^2 p0 + 2 (1 - t) t p1 + t^2 p2.
    static glm::vec3 CalculateBezierPoint(float t, const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2);

    // Stitches this spool has placed so far, and the progress last shown on it.
    int KnitsPlaced() const { return _knitsPlaced; }
    float KnitProgress() const { return _progress; }
    // Seconds between knitting steps (the faster value once accepted into a long queue).
    float WaitIntervalAtEachSpawn() const { return _waitIntervalAtEachSpawn; }
    int KnitSpawnCount() const { return _knitSpawnCount; }
    void SetKnitSpawnCount(int count) { _knitSpawnCount = count; }

    // Finds its stand parts; Start sets the sleeve and material and remembers its rest pose.
    void Awake() override;
    void Start() override;

private:
    // The colour of stitch i of a non-rainbow spool.
    ColorTypes StitchColorType(bool hasBeenRotated, int i) const;
    // A puff of stitch i's yarn colour at the stitch.
    void PuffAt(const Knit& knit, bool hasBeenRotated, int i);

    float _moveSpeed = 30.0f;
    engine::AnimationCurve _moveAC;
    int _knitSpawnCount = 30;
    float _moveSpeedToAfterSpawnPos = 20.0f;
    float _yOffset = 1.0f;
    float _zOffset = -1.0f;
    engine::AnimationCurve _moveUpwardsAC;
    float _moveUpwardsSpeed = 8.0f;
    float _scaleMultiplier = 1.2f;
    float _scaleChangeTime = 0.2f;
    glm::vec3 _liftStretch{1.0f};
    std::vector<ScaleStep> _pickSquash;
    std::vector<ScaleStep> _landSquash;
    float _landSettleTime = 0.08f;
    float _duration = 0.4f;
    float _strength = 20.0f;
    float _coverWiggleTime = 0.35f;
    float _coverWiggleStrength = 12.0f;
    RollerMotion _motion;
    glm::vec3 _sleeveRestRotation{0.0f};
    float _waitIntervalAtEachSpawn = 0.1f;

    bool _hasBeenSelected = false;
    bool _isWild = false;
    bool _hasEnableMaterial = false;
    bool _sleeveShown = false;
    float _initialHeight = 0.0f;
    glm::vec3 _initialRotation{0.0f};
    glm::vec3 _restScale{1.0f};
    int _knitsPlaced = 0;
    float _progress = 0.0f;
    RollerColor* _rollerColor = nullptr;
    RollerHolder* _rollerHolder = nullptr;
    bool enableToPick = false;
    CameraController* _cameraController = nullptr;
    engine::Transform* _transform = nullptr;
};

} // namespace sk
