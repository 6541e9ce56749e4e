#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>

namespace sk::platform {
class IPreferenceStore;
}

namespace sk {

class LeaderboardPanel;

// The player's simulated rank and score: turns a level result into a rank change and hands
// it to the leaderboard as a climb. Reaching rank 1 puts the rank back to its start value.
class PlayerRankSystem : public engine::Component {
public:
    explicit PlayerRankSystem(platform::IPreferenceStore& preferences) : _preferences(preferences) {}

    LeaderboardPanel* leaderboardPanel = nullptr;
    // The rank of a new player and after every promotion.
    std::int32_t playerStartRank = 50;
    // Ranges the score and rank gains are drawn from.
    glm::ivec2 scoreIncrease{20, 60};
    glm::ivec2 rankIncrease{5, 15};

    // Applies a result with a success rate drawn uniformly in [0.2, 1].
    void StartLeaderboard(std::function<void()> onFinishCallback);
    // Applies one result (rate 0..1): shows the board, stores the new rank and score before
    // anything animates, and plays the climb; onFinishCallback runs when the board is left.
    void UpdateLeaderboard(float successRate, std::function<void()> onFinishCallback);
    // UpdateLeaderboard without a callback.
    void Test(float successRate);
    // Stores the rank (the value in use stays).
    void SetRank(std::int32_t rank);
    // Re-reads the rank and score from the store.
    void Init();
    // Back to playerStartRank, stored; the leaderboard's first-place listener.
    void ResetRank();

    std::int32_t CurrentRank() const { return _currentRank; }
    std::int32_t PlayerScore() const { return _playerScore; }

    // Reads the stored values and follows the leaderboard's first place.
    void Awake() override;

private:
    platform::IPreferenceStore& _preferences;
    std::int32_t _currentRank = 0;
    std::int32_t _playerScore = 0;
};

} // namespace sk
