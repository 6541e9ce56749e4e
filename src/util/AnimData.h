#pragma once

#include "engine/tween/AnimationCurve.h"

#include <cstdint>

namespace sk {

// Axis switches of an animation setting: which axes an animation drives (each with its own
// curve) or whether one curve drives them all.
struct AnimData {
    // A set of flags; All overrides the single axes.
    enum SomeBitmaskEnum : std::int32_t { X = 2, Y = 4, Z = 8, All = 16 };

    bool local = false;
    std::int32_t animVector = 0;  // SomeBitmaskEnum flags
    engine::AnimationCurve allAnim;
    engine::AnimationCurve x;
    engine::AnimationCurve y;
    engine::AnimationCurve z;
    // Filled by Init().
    bool enabledX = false;
    bool enabledY = false;
    bool enabledZ = false;

    // The axis is set and All is not.
    bool EnabledX() const { return Has(X) && !Has(All); }
    bool EnabledY() const { return Has(Y) && !Has(All); }
    bool EnabledZ() const { return Has(Z) && !Has(All); }
    // All is set.
    bool EnabledAll() const { return Has(All); }
    // Copies the three axis tests into enabledX, enabledY and enabledZ.
    void Init() {
        enabledX = EnabledX();
        enabledY = EnabledY();
        enabledZ = EnabledZ();
    }

private:
    bool Has(SomeBitmaskEnum flag) const { return (animVector & flag) != 0; }
};

} // namespace sk
