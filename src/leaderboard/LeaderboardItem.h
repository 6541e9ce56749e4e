#pragma once

#include "engine/core/Component.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>

namespace sk::engine {
class Image;
class RectTransform;
class Text;
class Transform;
struct Sprite;
}

namespace sk {

struct LeaderboardData;

// One row of the board: rank (badge or number), avatar, flag, name and score.
class LeaderboardItem : public engine::Component {
public:
    // Shown ranks are held to this range.
    static constexpr std::int32_t MaxRank = 999999;

    // Authored motion of a row (leaderboard/leaderboard.json "rowMotion").
    struct Motion {
        // Seconds before a score count-up starts.
        float scoreCountDelay = 0.25f;
        // The highlight: its scale, its seconds (OutBack) and the seconds back to 1.
        float highlightScale = 1.175f;
        float highlightDuration = 0.25f;
        float highlightBackDuration = 0.4f;
        // The content's scale shake after a highlight: seconds, strength, vibrato, randomness.
        float shakeDuration = 0.3f;
        float shakeStrength = 0.05f;
        std::int32_t shakeVibrato = 30;
        float shakeRandomness = 90.0f;
    };

    const LeaderboardData* leaderboardData = nullptr;
    engine::Text* rankText = nullptr;
    engine::Text* pointText = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* playerIcon = nullptr;
    engine::Image* countryFlag = nullptr;
    engine::Image* rankImage = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    Motion motion;

    // The score and rank shown.
    std::int32_t score = 0;
    std::int32_t rank = 0;

    // Makes the rank badge keep its aspect ratio.
    void Awake() override;

    // A random identity, the rank, and a score drawn uniformly in scoreRange (truncated).
    void SetRandomItem(glm::vec2 scoreRange, std::int32_t newRank);
    // Draws a in 0..10 (above 7: a real-looking icon, else an avatar), then icon, flag, name.
    void SetRandomNameIcon();
    // Writes the score at once.
    void SetScore(std::int32_t newScore);
    // Counts the shown score to newScore over duration seconds after motion.scoreCountDelay.
    void SetScore(std::int32_t newScore, float duration);
    // Grows the row to motion.highlightScale (OutBack).
    void HighlightItem();
    // Scales the row back to 1; shakes content's scale when given.
    void StopHighlightItem(engine::Transform* content = nullptr);
    // Rank setters; the rank is held to 1..MaxRank and redisplayed.
    void SetRank(std::int32_t newRank);
    void UpdateRank(std::int32_t change);
    void UpdateScore(std::int32_t increase);
    void SetIcon(const engine::Sprite* sprite);
    void SetFlag(const engine::Sprite* sprite);
    void SetPlayerName(const std::string& playerName);

private:
    void ShowRank();
};

} // namespace sk
