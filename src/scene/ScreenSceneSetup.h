#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the screens: a canvas with an event system, every screen built from its authored
// layout, the panels resolved by element name, the motion effects and the UI manager.
// The canvas object carries a ScreenRoot for the owner's art binding and the harness.
void AddScreenObjects(GameSceneBuild& build);

} // namespace sk
