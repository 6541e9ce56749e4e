#pragma once

#include "screens/ScreenData.h"

namespace sk::engine {
class Harness;
class Scene;
class UiLayoutTree;
} // namespace sk::engine

namespace sk {

class AccuracyWidget;

// Puts the accuracy widget on its layout: the panel (a tap anywhere on it is the widget's tap),
// the needle's pivot, the glow and the well-done banner with its "Welldone" state.
AccuracyWidget& AddAccuracyWidget(engine::Scene& scene, const engine::UiLayoutTree& layout,
                                  const ScreenData::Accuracy& tuning);

// The harness command "accuracy start|tap" and the dump section "accuracy" (active, shown,
// deviation in degrees, the grades so far).
void RegisterAccuracyHarness(engine::Harness& harness, engine::Scene& scene);

} // namespace sk
