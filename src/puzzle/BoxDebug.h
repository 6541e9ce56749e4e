#pragma once

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "puzzle/PuzzleConfig.h"

#include <cstdint>

namespace sk::engine {
class Animator;
class Collider;
}

namespace sk {

class Roller;
class RollerHolder;

// The cover test of a stand: a box cast up from the stand's collider. A spool stays in its
// sleeve while something lies above within reach and is freed (with its "unwrap") in the
// first frame the space is clear; a freed spool is never covered again.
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

    void Awake() override;
    void Update() override;

private:
    void Unwrap();
    // Whether the last hit still stands, unmoved, in front of an unmoved box, so a new cast
    // would hit again.
    bool SameCoverAsLastFrame() const;
    void RememberCover();

    float _maxDistance = 2.1f;
    float _scale = 0.9f;
    float _checkUnwrapStateTimer = 0.1f;
    bool _hitDetect = false;
    bool _setEnableMaterial = false;
    engine::RaycastHit m_Hit;
    std::uint64_t _coverVersion = 0;  // PoseVersion of the cover and of this stand's box
    std::uint64_t _ownVersion = 0;
    // Physics::ChangeCount when the cover last checked as unchanged: while the count stays,
    // it still is (no checks of the two colliders, most frames).
    static constexpr std::uint64_t kNotChecked = ~std::uint64_t{0};
    mutable std::uint64_t _sameCoverAt = kNotChecked;
};

} // namespace sk
