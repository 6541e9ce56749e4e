#pragma once

namespace sk {

struct GameSceneBuild;

// Adds the leaderboard: the board with its rows, the rank and league systems, the league-up
// screen, the profile screen with its tabs, the menu's button that opens the board, and the
// climb after every won level (the won screen's way out). Runs after the screens' and the
// economy's stages; its layout trees join the screens' for art binding.
void AddLeaderboardObjects(GameSceneBuild& build);

} // namespace sk
