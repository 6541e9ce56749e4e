/*
 * Turns a success rate into a rank climb and a score gain, kept both in the preference store and
 * in two cached fields. UpdateLeaderboard works from the cached values, so Init has to load them
 * first, as Awake does. The new values are stored before the panel starts the climb, and the cache
 * follows after that call. First place puts the rank back to its start through ResetRank and
 * leaves the score alone.
 */
#include "leaderboard/PlayerRankSystem.h"

#include "engine/core/Random.h"
#include "leaderboard/LeaderboardPanel.h"
#include "platform/IPreferenceStore.h"

#include <algorithm>

namespace sk {

namespace {

constexpr float MinRandomRate = 0.2f;
constexpr float MaxRandomRate = 1.0f;
// Each gain is the rate's share of its range times a factor drawn in this range.
constexpr float GainFactorMin = 0.8f;
constexpr float GainFactorMax = 1.1f;

// With factor 1, range 5..15 and rate 0.5 the gain is 10 * 0.5 + 5 = 10; the cast drops any
// fraction. The factor scales only the part above range.x, so factor 1.1 at rate 1 gives 16, one
// more than range.y.
std::int32_t Gain(float factor, glm::ivec2 range, float successRate) {
    return static_cast<std::int32_t>(factor * (static_cast<float>(range.y - range.x) * successRate) +
                                     static_cast<float>(range.x));
}

} // namespace

void PlayerRankSystem::Awake() {
    Init();
    if (leaderboardPanel) leaderboardPanel->OnReachFirstPlace.Add([this] { ResetRank(); });
}

void PlayerRankSystem::Init() {
    _currentRank = _preferences.GetInt(LeaderboardPanel::PlayerRankKey, playerStartRank);
    _playerScore = _preferences.GetInt(LeaderboardPanel::PlayerScoreKey, LeaderboardPanel::DefaultPlayerScore);
}

void PlayerRankSystem::StartLeaderboard(std::function<void()> onFinishCallback) {
    UpdateLeaderboard(random().Range(MinRandomRate, MaxRandomRate), std::move(onFinishCallback));
}

void PlayerRankSystem::UpdateLeaderboard(float successRate, std::function<void()> onFinishCallback) {
    if (!leaderboardPanel) return;
    leaderboardPanel->ShowPanel();
    engine::Random& rng = random();
    const float rankFactor = rng.Range(GainFactorMin, GainFactorMax);
    const std::int32_t rankGain = Gain(rankFactor, rankIncrease, successRate);
    const float scoreFactor = rng.Range(GainFactorMin, GainFactorMax);
    const std::int32_t scoreGain = Gain(scoreFactor, scoreIncrease, successRate);
    // Rank 1 is the top, so a gain can't pass it: rank 4 with a gain of 10 ends at 1, not -6.
    const std::int32_t endRank = std::max(_currentRank - rankGain, 1);
    _preferences.SetInt(LeaderboardPanel::PlayerRankKey, endRank);
    _preferences.SetInt(LeaderboardPanel::PlayerScoreKey, _playerScore + scoreGain);
    // The panel needs the old rank and score as the start of the climb, so the cached fields
    // change only after this call.
    leaderboardPanel->StartLeaderboard({_currentRank, endRank, _playerScore, scoreGain}, std::move(onFinishCallback));
    _currentRank = endRank;
    _playerScore += scoreGain;
}

void PlayerRankSystem::Test(float successRate) { UpdateLeaderboard(successRate, {}); }

void PlayerRankSystem::SetRank(std::int32_t rank) { _preferences.SetInt(LeaderboardPanel::PlayerRankKey, rank); }

void PlayerRankSystem::ResetRank() {
    _currentRank = playerStartRank;
    _preferences.SetInt(LeaderboardPanel::PlayerRankKey, _currentRank);
}

} // namespace sk
