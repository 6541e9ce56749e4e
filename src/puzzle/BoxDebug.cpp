/*
 * Decides whether a stand's spool can be picked by casting a box along the stand's up axis. A hit
 * is remembered together with watches on the cover and on the stand's own collider, and Update
 * reuses it until one of them reports a change. A clear cast frees the spool through Unwrap, and a
 * following Update applies its material. Update puts itself to sleep once it has nothing left to
 * do, so later changes have to wake it.
 */
#include "puzzle/BoxDebug.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "puzzle/CollidersLeftOut.h"
#include "puzzle/PuzzleLog.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"

#include <algorithm>
#include <vector>

namespace sk {

BoxDebug::BoxDebug(const BoxDebugTuning& tuning)
    : _maxDistance(tuning.maxDistance), _scale(tuning.scale), _checkUnwrapStateTimer(tuning.checkUnwrapStateTimer) {}

void BoxDebug::Awake() {
    _coverWatch.WakeOnChange(this);
    _ownWatch.WakeOnChange(this);
    if (!_collider) _collider = GetComponent<engine::Collider>();
    if (!_roller) _roller = GetComponentInChildren<Roller>(true);
    if (!_animator) _animator = GetComponent<engine::Animator>();
}

bool BoxDebug::CastUp(engine::RaycastHit* hit, const RollerHolder* ignore) const {
    if (!_collider) return false;
    const engine::Transform& stand = transform();
    const glm::vec3 center = _collider->WorldBounds().center;
    const glm::vec3 halfExtents = stand.LocalScale() * _scale;
    // The ignored stand's colliders are off for the one query.
    const CollidersLeftOut leftOut(ignore ? &ignore->gameObject() : nullptr);
    return physics().BoxCast(center, halfExtents, stand.Up(), stand.Rotation(), _maxDistance,
                             engine::Physics::kDefaultRaycastLayers, hit);
}

void BoxDebug::SetEnableState() {
    if (!_roller) return;
    _hitDetect = CastUp(&m_Hit);
    if (_hitDetect) {
        RememberCover();
        _roller->SetEnableToPick(false);
    } else {
        Unwrap();
    }
}

void BoxDebug::Update() {
    // The tests start in the Update after the timer drops below zero: from 0.1 with frames of
    // 0.04, three Updates count down and the fourth casts.
    if (_checkUnwrapStateTimer >= 0.0f) {
        _checkUnwrapStateTimer -= time().deltaTime;
        return;
    }
    if (!_roller) return;
    if (!_roller->EnableToPick()) {
        // _hitDetect is asked first because the watches mean something only after a hit has been
        // remembered.
        if (!(_hitDetect && SameCoverAsLastFrame())) {
            _hitDetect = CastUp(&m_Hit);
            if (_hitDetect) RememberCover();
        }
        if (_hitDetect) {
            // The cover is not looked at unless the line is written; without the line there is
            // nothing to do until a watch or enableToPick wakes the test.
            if (platform::Log::MinLevel() <= platform::LogLevel::Debug)
                PuzzleDebugLog("Hit : ", m_Hit.collider->gameObject().Name());
            else
                SetUpdateAsleep(true);
        } else {
            Unwrap();
        }
    } else if (!_setEnableMaterial) {
        _roller->SetEnableSpoolMeshRendererMaterial();
        _setEnableMaterial = true;
        SetUpdateAsleep(true);
    } else {
        SetUpdateAsleep(true);
    }
}

bool BoxDebug::CoveredByOtherThan(const RollerHolder& leaving) const {
    // The watches are checked before m_Hit.collider is followed, as the cover may be gone by now.
    if (!_hitDetect || !SameCoverAsLastFrame()) return false;
    const engine::Transform* cover = &m_Hit.collider->transform();
    // Climbs the parents because the collider hit may sit on a child of the leaving stand.
    for (; cover; cover = cover->Parent()) {
        if (&cover->gameObject() == &leaving.gameObject()) return false;
    }
    return true;
}

void BoxDebug::RememberCover() {
    _coverWatch.Watch(*m_Hit.collider);
    _ownWatch.Watch(*_collider);
}

void BoxDebug::Unwrap() {
    _roller->SetEnableToPick(true);
    if (_animator) _animator->SetTrigger("unwrap");
    PuzzleDebugLog("unwap here ");
}

} // namespace sk
