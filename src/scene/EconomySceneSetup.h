#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the economy: the currency hub, the menu's status bar of counters, the hidden
// currency panel, the won screen's reward multiplier, the upgrade tab (cards, result
// panel, saved levels) and the bottom bar. Runs after the screens' stage, whose canvas and
// panels it builds into; its layout trees join the screens' for art binding.
void AddEconomyObjects(GameSceneBuild& build);

} // namespace sk
