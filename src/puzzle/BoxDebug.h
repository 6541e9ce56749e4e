#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "puzzle/PuzzleConfig.h"

namespace sk::engine {
class Animator;
}

namespace sk {

class Roller;
class RollerHolder;

// The cover test of a stand: a box cast up from the stand's collider. A spool stays in its
// sleeve while something lies above within reach and is freed (with its "unwrap") in the
// first frame the space is clear; a freed spool is never covered again. With nothing to do
// (covered by an unchanged cover while no debug lines are written, or freed and painted) its
// Update sleeps until the cover or the stand moves or goes, or enableToPick changes.
class BoxDebug : public engine::Component {
public:
    BoxDebug() = default;
    explicit BoxDebug(const BoxDebugTuning& tuning);

    // Parts of the stand; found in Awake when not set.
    engine::Collider* _collider = nullptr;
    Roller* _roller = nullptr;
    engine::Animator* _animator = nullptr;

    // One test now: enableToPick false on a hit, true (with "unwrap") otherwise.
    void SetEnableState();
    // Whether the box hits something now; `ignore` (if given) is left out of the test.
    bool CastUp(engine::RaycastHit* hit, const RollerHolder* ignore = nullptr) const;
    // Whether the last test's cover still stands unchanged and is no part of leaving: then
    // the spool stays covered once leaving has gone, without a new cast.
    bool CoveredByOtherThan(const RollerHolder& leaving) const;
    // Whether the last per-frame test hit something.
    bool HitDetect() const { return _hitDetect; }
    bool SetEnableMaterialDone() const { return _setEnableMaterial; }
    const engine::RaycastHit& LastHit() const { return m_Hit; }

    // Ends the sleep of the per-frame test: its spool's enableToPick changed, or debug lines
    // were switched on. The cover watches wake it themselves.
    void Wake() { SetUpdateAsleep(false); }

    void Awake() override;
    void Update() override;

private:
    void Unwrap();
    // Whether the last hit still stands, unmoved, in front of an unmoved box, so a new cast
    // would hit again. Asks nothing of the colliders: their watches say.
    bool SameCoverAsLastFrame() const { return !_coverWatch.Changed() && !_ownWatch.Changed(); }
    void RememberCover();

    float _maxDistance = 2.1f;
    float _scale = 0.9f;
    float _checkUnwrapStateTimer = 0.1f;
    bool _hitDetect = false;
    bool _setEnableMaterial = false;
    engine::RaycastHit m_Hit;
    // Ended when the cover or this stand's box moves, is switched off or goes.
    engine::ColliderWatch _coverWatch;
    engine::ColliderWatch _ownWatch;
};

} // namespace sk
