#pragma once

namespace sk::engine {

// Named easing functions over normalised time. Custom means "use the tween's
// AnimationCurve"; evaluated on its own it behaves as Linear.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    OutBack,
    OutCirc,
    OutBounce,
    Custom,
};

// Eased progress for t in [0, 1] (t is clamped). Every ease returns exactly 0 at
// t = 0 and exactly 1 at t = 1; OutBack overshoots above 1 in between.
float Evaluate(Ease ease, float t);

}  // namespace sk::engine
