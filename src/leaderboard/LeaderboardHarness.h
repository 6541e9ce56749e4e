#pragma once

namespace sk::engine {
class Harness;
class Scene;
}

namespace sk {

class PlayerPrefKeys;

// Registers the leaderboard's dump sections: `playerRank`, `playerScore` and `league` (the
// values in use), `leaderboardRows` (the rows top first: rank, name, score, `player` marking
// the player's row), `leaderboard` (whether the board, the league-up and the profile screens
// are up, whether a climb runs and whether the board may be left) and `profile` (stored
// name, icon index, country index).
void RegisterLeaderboardHarness(engine::Harness& harness, engine::Scene& scene, const PlayerPrefKeys& prefs);

} // namespace sk
