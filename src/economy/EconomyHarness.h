#pragma once

namespace sk::engine {
class Harness;
class Scene;
}

namespace sk {

// Registers the economy's harness pieces. Dump sections: `currencies` (for Gold, Gem and
// LeaderboardPoint: `stored` and `shown`), `iconsInFlight`, `multiplier` (the value under
// the arrow while the multiplier is open, else null), `selectedTab` and `upgrades` (the
// level of each upgrade). Script command: `earn TYPE AMOUNT [ICONS]`, an earning that flies
// from the screen centre, as the reward features send them.
void RegisterEconomyHarness(engine::Harness& harness, engine::Scene& scene);

} // namespace sk
