/*
 * Fills in and animates one board row. Setters skip a widget pointer that is null, so a row may be
 * built with fewer widgets. Rank changes go through SetRank, which clamps the value and lets
 * ShowRank choose between badge and number. Score changes, counted or not, end in the immediate
 * SetScore. Random identities are picked from the lists behind leaderboardData.
 */
#include "leaderboard/LeaderboardItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "leaderboard/LeaderboardData.h"

#include <algorithm>
#include <string>

namespace sk {

namespace {

// Of 11 draws, this many pick a real-looking icon.
constexpr int IconDrawRange = 11;
// Draws 8, 9 and 10 pass the test, so 3 of the 11 values pick from playerIcons and the other 8
// from playerFakeIcons.
constexpr int RealIconAbove = 7;

const engine::Sprite* Pick(engine::Random& random, const std::vector<const engine::Sprite*>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
}

} // namespace

void LeaderboardItem::Awake() {
    if (rankImage) rankImage->preserveAspect = true;
}

void LeaderboardItem::SetRandomItem(glm::vec2 scoreRange, std::int32_t newRank) {
    SetRandomNameIcon();
    SetRank(newRank);
    SetScore(static_cast<std::int32_t>(random().Range(scoreRange.x, scoreRange.y)));
}

// An empty icon or flag list puts null in the image, while an empty name list leaves the old name.
// Without leaderboardData the row keeps its identity.
void LeaderboardItem::SetRandomNameIcon() {
    if (!leaderboardData) return;
    engine::Random& rng = random();
    const int a = rng.Range(0, IconDrawRange);
    SetIcon(Pick(rng, a > RealIconAbove ? leaderboardData->playerIcons : leaderboardData->playerFakeIcons));
    SetFlag(Pick(rng, leaderboardData->countryFlags));
    const auto& names = leaderboardData->names;
    if (!names.empty()) SetPlayerName(names[static_cast<std::size_t>(rng.Range(0, static_cast<int>(names.size())))]);
}

void LeaderboardItem::SetScore(std::int32_t newScore) {
    score = newScore;
    if (pointText) pointText->SetText(std::to_string(score));
}

// The start value is read at the call. Each update passes through the immediate SetScore, so score
// holds the rolling value until the count ends.
void LeaderboardItem::SetScore(std::int32_t newScore, float duration) {
    tweens()
        .Float(static_cast<float>(score), static_cast<float>(newScore), duration,
               [this](float value) { SetScore(static_cast<std::int32_t>(value)); })
        .SetDelay(motion.scoreCountDelay)
        .SetTarget(&score)
        .SetLink(&gameObject());
}

void LeaderboardItem::HighlightItem() {
    engine::Scale(tweens(), transform(), motion.highlightScale, motion.highlightDuration).SetEase(engine::Ease::OutBack);
}

void LeaderboardItem::StopHighlightItem(engine::Transform* content) {
    engine::Scale(tweens(), transform(), 1.0f, motion.highlightBackDuration);
    if (content)
        engine::ShakeScale(tweens(), *content, motion.shakeDuration, glm::vec3(motion.shakeStrength), motion.shakeVibrato,
                           motion.shakeRandomness, true);
}

// The lower bound keeps ShowRank's rank - 1 index valid; a step up from rank 1 stays at 1.
void LeaderboardItem::SetRank(std::int32_t newRank) {
    rank = std::clamp(newRank, 1, MaxRank);
    ShowRank();
}

void LeaderboardItem::UpdateRank(std::int32_t change) { SetRank(rank + change); }

void LeaderboardItem::UpdateScore(std::int32_t increase) { SetScore(score + increase); }

void LeaderboardItem::SetIcon(const engine::Sprite* sprite) {
    if (playerIcon) playerIcon->sprite = sprite;
}

void LeaderboardItem::SetFlag(const engine::Sprite* sprite) {
    if (countryFlag) countryFlag->sprite = sprite;
}

void LeaderboardItem::SetPlayerName(const std::string& playerName) {
    if (nameText) nameText->SetText(playerName);
}

// With three badges, rank 3 shows rankIcons[2] and rank 4 shows the number. Without
// leaderboardData the badge count is 0, so a clamped rank shows as a number and the null pointer
// isn't read below.
void LeaderboardItem::ShowRank() {
    const std::size_t badges = leaderboardData ? leaderboardData->rankIcons.size() : 0;
    const bool number = static_cast<std::size_t>(rank) > badges;
    if (rankText) {
        rankText->gameObject().SetActive(number);
        if (number) rankText->SetText(std::to_string(rank));
    }
    if (rankImage) {
        rankImage->gameObject().SetActive(!number);
        if (!number) rankImage->sprite = leaderboardData->rankIcons[static_cast<std::size_t>(rank - 1)];
    }
}

} // namespace sk
