/*
 * Plays the player's climb through a board of rival rows. Awake captures the slots and fills in
 * placeholder rivals; the first showing rebuilds the board from the stored rank and score.
 * StartLeaderboard sets ranks and scores, then starts MoveItems, which gains one rank per step and
 * ends in CheckRank. FinishLeaderboard runs the pending callback and hides the panel. The order of
 * leaderboardItems, the order of leaderboardItemData and playerIndex must agree, since positions,
 * ranks and scores derive from them.
 */
#include "leaderboard/LeaderboardPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeagueUpPanel.h"
#include "leaderboard/PlayerRankSystem.h"
#include "platform/IPreferenceStore.h"
#include "screens/ExtensionMethod.h"

#include <algorithm>

namespace sk {

namespace {

// The placeholder board: the bottom row's score and the score range of its identities.
constexpr std::int32_t BoardBaseScore = 125;
constexpr glm::vec2 BoardScoreRange{7.0f, 15.0f};
constexpr std::int32_t BoardBaseRank = 900;
// A standing board: the player's old score this far below, the row below one under it.
constexpr std::int32_t StandingScoreGap = 20;
// The rivals' scores reach this far past the player's (upper bound exclusive).
constexpr std::int32_t EndMarginMin = 10;
constexpr std::int32_t EndMarginMax = 15;
// The climb's schedule: its first step's share of the pace, the rise, the tail.
constexpr float StepShare = 0.25f;
constexpr float IncreaseShare = 1.5f;
constexpr std::int32_t TailSteps = 5;
constexpr float TailIncrease = 0.12f;

// A random offset in 1..step - 1; 1 when that range is empty.
std::int32_t Offset(engine::Random& random, std::int32_t step) { return random.Range(1, step); }

} // namespace

// Fills the scores bottom up in three passes, later ones overwriting earlier ones where they
// overlap. With 5 rows, length 24 and slot 1, the rising part fills entries 1 to 3 (entry 2 is
// playerStart), the continuation 4 to 21, and the falling part rewrites 18 to 22. Entries 0 and 23
// get start and end.
std::vector<std::int32_t> LeaderboardPanel::CreateRandomPointList(engine::Random& random, std::int32_t start,
                                                                  std::int32_t end, std::int32_t length,
                                                                  std::int32_t playerSlot, std::int32_t playerStart,
                                                                  std::int32_t playerEnd, std::int32_t rows) {
    const std::int32_t N = std::max(length, 1);
    const std::int32_t n = rows - 1;
    std::vector<std::int32_t> list(static_cast<std::size_t>(N), 0);
    const auto at = [&list](std::int32_t i) -> std::int32_t& { return list[static_cast<std::size_t>(i)]; };
    // Integer division drops the remainder: 90 to 150 over 8 entries gives 60 / 7 = 8. A single
    // entry has no gaps, so it skips the division by zero.
    const std::int32_t step = N == 1 ? 0 : (end - start) / (N - 1);
    std::int32_t cur = start;
    // Rising part: the starting board from the second-lowest row up, the player's score in its slot.
    if (n >= 2) {
        for (std::int32_t i = 0; i <= n - 2 && i + 1 < N; ++i) {
            if (i == playerSlot) {
                at(playerSlot + 1) = playerStart;
                cur = playerStart;
            } else {
                at(i + 1) = cur + Offset(random, step);
                cur += step;
            }
        }
    }
    // Continuation: the rivals the scroll brings in.
    if (n < N - n + 2) {
        for (std::int32_t j = n; j <= N - n + 1 && j < N; ++j) {
            at(j) = cur + Offset(random, step);
            cur += step;
        }
    }
    // Falling part: the last rivals, anchored just under the player's final score.
    if (N - 2 >= 1) {
        // Counting down from end keeps the remainder lost in step out of the top scores. From the
        // player's entry on, v restarts at playerEnd, so the rivals below stay under it.
        std::int32_t v = end;
        for (std::int32_t k = N - 2; k >= std::max(N - n - 2, 1); --k) {
            if (k == N - playerSlot - 1) {
                at(k) = playerEnd - Offset(random, step);
                v = playerEnd;
            } else {
                at(k) = v - Offset(random, step);
                v -= step;
            }
        }
    }
    at(0) = start;
    at(N - 1) = end;
    return list;
}

void LeaderboardPanel::Awake() {
    if (continueButton) {
        continueButton->onClick.Add([this] {
            if (_isFinished) FinishLeaderboard();
        });
    }
    // Remembers the authored slot, since a climb near the top lowers playerIndex and
    // StartLeaderboard restores it from here.
    _defaultPlayerIndex = playerIndex;
    if (leaderboardItemData.empty()) GetPositions();
    CreateBoard();
    if (showButton) {
        showButton->onClick.Add([this] {
            OnShowPanel();
            // After first place the rank has started over: the board stands at the new rank.
            if (playerRankSystem && player && player->rank != playerRankSystem->CurrentRank())
                CreateLeaderboard(playerRankSystem->CurrentRank(), playerRankSystem->PlayerScore());
            // OnShowPanel hides the way out and building a board clears _isFinished, so both are
            // set last to let the player leave at once.
            if (closeButton) closeButton->SetActive(true);
            _isFinished = true;
        });
        ExtensionMethod::PlayButtonClickSound(*showButton);
    }
    if (continueButton) ExtensionMethod::PlayButtonClickSound(*continueButton);
    if (customizationButton) {
        customizationButton->onClick.Add([this] {
            if (customizationPanel) customizationPanel->SetActive(true);
        });
    }
}

void LeaderboardPanel::Start() {
    if (player) player->transform().SetPosition(SlotWorldPosition(playerIndex));
    gameObject().SetActive(false);
    if (leagueUpPanel) leagueUpPanel->OnPanelHidden.Add([this] { FinishLeaderboard(); });
}

// Slot n is the n-th highest row position, whatever the list order; index keeps the row's place
// before the sort.
void LeaderboardPanel::GetPositions() {
    leaderboardItemData.clear();
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i)
        leaderboardItemData.push_back({static_cast<std::int32_t>(i), leaderboardItems[i]->transform().LocalPosition()});
    std::stable_sort(leaderboardItemData.begin(), leaderboardItemData.end(),
                     [](const LeaderboardItemData& a, const LeaderboardItemData& b) { return a.position.y > b.position.y; });
}

void LeaderboardPanel::CreateBoard() {
    std::int32_t p = BoardBaseScore;
    // Runs bottom up so that scores grow with height: the last row gets 125 and each row above it
    // 7 to 14 more, replacing the score SetRandomItem drew.
    for (std::int32_t i = static_cast<std::int32_t>(leaderboardItems.size()) - 1; i >= 0; --i) {
        LeaderboardItem& row = *leaderboardItems[static_cast<std::size_t>(i)];
        if (static_cast<std::size_t>(i) < leaderboardItemData.size())
            row.transform().SetLocalPosition(leaderboardItemData[static_cast<std::size_t>(i)].position);
        row.SetRandomItem(BoardScoreRange, BoardBaseRank + i);
        row.SetScore(p);
        p += random().Range(_increase.x, _increase.y);
    }
    std::stable_sort(leaderboardItems.begin(), leaderboardItems.end(),
                     [](const LeaderboardItem* a, const LeaderboardItem* b) { return a->score > b->score; });
    PlaceRows();
}

void LeaderboardPanel::PlaceRows() {
    for (std::size_t i = 0; i < leaderboardItems.size() && i < leaderboardItemData.size(); ++i)
        leaderboardItems[i]->transform().SetLocalPosition(leaderboardItemData[i].position);
}

// The player's row is placed in world space, so the slot's local position goes through content. An
// index out of range takes the nearest slot; with no slots the result is the origin.
glm::vec3 LeaderboardPanel::SlotWorldPosition(std::int32_t index) const {
    if (leaderboardItemData.empty()) return glm::vec3(0.0f);
    const auto slot = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(leaderboardItemData.size()) - 1));
    const glm::vec3 local = leaderboardItemData[slot].position;
    if (!content) return local;
    content->Resolve();
    return content->transform().TransformPoint(local);
}

std::vector<std::int32_t> LeaderboardPanel::StartLeaderboard(const PlayerRankData& data,
                                                             std::function<void()> onFinishCallback) {
    const auto rows = static_cast<std::int32_t>(leaderboardItems.size());
    const std::int32_t best = data.startPoint + data.scoreIncrease;
    _isFinished = false;
    // A new climb replaces one still running, so only one rank check follows.
    if (_climb.Valid()) StopRoutine(_climb);
    _climb = {};
    _climbing = false;
    // MoveItems chooses each step from player->rank, so the rank must be set before the climb
    // starts.
    if (player) player->SetRank(data.startRank);

    // Near the top the default slot would leave places above rank 1. With default slot 3, rank 2
    // takes slot 1 and rank 4 keeps slot 3, so rank - playerIndex starts at 1 or more.
    if (data.startRank < _defaultPlayerIndex + 1)
        playerIndex = std::clamp(data.startRank - 1, 0, std::max(rows - 1, 0));
    else
        playerIndex = _defaultPlayerIndex;
    if (player) {
        player->transform().SetPosition(SlotWorldPosition(playerIndex));
        player->SetScore(data.startPoint);
        if (data.startRank != data.endRank) {
            player->HighlightItem();
            player->SetScore(best, climb.scoreCountDuration);
        }
    }

    engine::Random& rng = random();
    const std::int32_t a = rng.Range(EndMarginMin, EndMarginMax);
    const std::int32_t b = rng.Range(EndMarginMin, EndMarginMax);
    const std::int32_t c = data.startRank - data.endRank;
    // Of the c + rows - 1 entries, the first rows - 1 score the starting board and the other c
    // stand for one climb step each. The bottom score is held at 0 or above.
    std::vector<std::int32_t> pointList = CreateRandomPointList(rng, std::max(0, data.startPoint - a), best + b,
                                                                c + rows - 1, playerIndex, data.startPoint, best, rows);
    SetStartPoints(pointList);
    SetStartRanks(data.startRank);

    std::function<void()> completion;
    if (onFinishCallback) completion = std::move(onFinishCallback);
    _climbing = true;
    // MoveItems takes the list by value, so the routine has its own copy to read across its waits
    // after this function has returned.
    _climb = StartRoutine(MoveItems(c, pointList, climb.interval, climb.moveDuration, climb.delay, std::move(completion)));
    return pointList;
}

// Equal ranks make a climb of no steps, but MoveItems still waits and calls CheckRank, so a board
// standing at rank 1 raises OnReachFirstPlace too.
void LeaderboardPanel::CreateLeaderboard(std::int32_t playerRank, std::int32_t playerScore) {
    StartLeaderboard({playerRank, playerRank, playerScore - StandingScoreGap, StandingScoreGap}, {});
    const auto below = static_cast<std::size_t>(playerIndex + 1);
    if (below < leaderboardItems.size()) leaderboardItems[below]->SetScore(playerScore - 1);
    if (player) player->SetScore(playerScore);
}

// Entry i goes to row rows - 2 - i: with 5 rows, entry 0 lands on row 3 and entry 3 on row 0. The
// bottom row keeps the score it had.
void LeaderboardPanel::SetStartPoints(const std::vector<std::int32_t>& pointList) {
    const auto rows = static_cast<std::int32_t>(leaderboardItems.size());
    for (std::int32_t i = 0; i <= rows - 2 && i < static_cast<std::int32_t>(pointList.size()); ++i)
        leaderboardItems[static_cast<std::size_t>(rows - 2 - i)]->SetScore(pointList[static_cast<std::size_t>(i)]);
}

// The row at playerIndex gets the player's own rank: with rank 50 and slot 1 the rows read 49, 50,
// 51 and so on.
void LeaderboardPanel::SetStartRanks(std::int32_t startRank) {
    for (std::size_t i = 0; i < leaderboardItems.size(); ++i)
        leaderboardItems[i]->SetRank(startRank + static_cast<std::int32_t>(i) - playerIndex);
}

engine::Routine LeaderboardPanel::MoveItems(std::int32_t count, std::vector<std::int32_t> pointList, float interval,
                                            float moveDuration, float delay, std::function<void()> completion) {
    // Replaces a callback still pending. It runs from FinishLeaderboard, not when the steps end.
    OnComplete = std::move(completion);
    if (count != 0 && player) player->HighlightItem();
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    const std::vector<ClimbStep> schedule = ClimbSchedule(count, interval, moveDuration);
    for (std::int32_t i = 0; i < count; ++i) {
        const ClimbStep& step = schedule[static_cast<std::size_t>(i)];
        // Scrolling needs a rank above the top row. Climbing from rank 5 in slot 1, ranks 5, 4 and
        // 3 scroll (differences 4, 3, 2); at rank 2 the top row is already rank 1, so the player's
        // row moves up to slot 0.
        if (player && player->rank - playerIndex >= 2) {
            MoveDownItems(pointList, i, step.move);
        } else if (player) {
            --playerIndex;
            engine::Move(tweens(), player->transform(), SlotWorldPosition(playerIndex), step.move);
        }
        co_await engine::WaitForSeconds(step.wait);
        if (player) player->UpdateRank(-1);
    }
    if (player) player->StopHighlightItem(nullptr);
    co_await engine::WaitForSeconds(climb.checkDelay);
    // Cleared before CheckRank, so listeners of OnReachFirstPlace already see IsClimbing as false.
    _climbing = false;
    CheckRank();
}

// With count 10, interval 0.1 and moveDuration 0.2, the waits start at 0.025 and grow by 0.015 to
// 0.115 at index 6, then by 0.12 to 0.235, 0.355 and 0.475. The moves start at 0.05 and grow by
// 0.03 before the same tail.
std::vector<LeaderboardPanel::ClimbStep> LeaderboardPanel::ClimbSchedule(std::int32_t count, float interval,
                                                                        float moveDuration) {
    std::vector<ClimbStep> steps;
    if (count <= 0) return steps;
    float wait = interval * StepShare;
    float waitMove = moveDuration * StepShare;
    float intervalIncrease = interval * IncreaseShare / static_cast<float>(count);
    float increaseMove = moveDuration * IncreaseShare / static_cast<float>(count);
    for (std::int32_t i = 0; i < count; ++i) {
        steps.push_back({wait, waitMove});
        wait += intervalIncrease;
        waitMove += increaseMove;
        // Switched after this step's growth has been added, so the larger rise first shows two
        // steps later. Counts below 5 never match and keep the even rise.
        if (i + TailSteps == count) intervalIncrease = increaseMove = TailIncrease;
    }
    return steps;
}

void LeaderboardPanel::CheckRank() {
    if (player && player->rank == 1) {
        OnReachFirstPlace.Raise();
        return;
    }
    if (closeButton) closeButton->SetActive(true);
    _isFinished = true;
}

// Every row but the last moves one slot down; the last leaves below, jumps above the top at half
// time and slides into slot 0. Does nothing with fewer than two rows or too few slots.
void LeaderboardPanel::ScrollRows(float duration, float travel, std::int32_t newScore) {
    if (leaderboardItems.size() < 2 || leaderboardItemData.size() < leaderboardItems.size()) return;
    const std::size_t rows = leaderboardItems.size();
    for (std::size_t i = 0; i + 1 < rows; ++i)
        engine::LocalMove(tweens(), leaderboardItems[i]->transform(), leaderboardItemData[i + 1].position, duration);
    LeaderboardItem* last = leaderboardItems.back();
    last->SetScore(newScore);
    // With 5 rows ranked 50 to 54, the bottom row goes from 54 to 49, one place above the former
    // top row.
    last->UpdateRank(-static_cast<std::int32_t>(rows));
    engine::Transform& row = last->transform();
    const glm::vec3 top = leaderboardItemData.front().position;
    const glm::vec3 down = row.LocalPosition() - glm::vec3(0.0f, travel, 0.0f);
    tweens()
        .Sequence()
        .Append(engine::LocalMove(tweens(), row, down, duration * 0.5f))
        .AppendCallback([last, top, travel] {
            last->transform().SetLocalPosition(top + glm::vec3(0.0f, travel, 0.0f));
            last->SetRandomNameIcon();
        })
        .Append(engine::LocalMove(tweens(), row, top, duration * 0.5f));
    // The list is reordered at once, before the tweens end, so it already matches the slots the
    // rows are heading for when the next step reads it.
    leaderboardItems.pop_back();
    leaderboardItems.insert(leaderboardItems.begin(), last);
}

void LeaderboardPanel::MoveDownItems(const std::vector<std::int32_t>& pointList, std::int32_t iteration, float duration) {
    // The starting board used entries 0 to rows - 2, so step 0 takes entry rows - 1. Past the end
    // of the list the recycled row keeps its score.
    const auto index = static_cast<std::size_t>(iteration) + leaderboardItems.size() - 1;
    ScrollRows(duration, climb.recycleTravel, index < pointList.size() ? pointList[index] : leaderboardItems.back()->score);
}

void LeaderboardPanel::MoveDownItemsRandomPoint(float duration) {
    if (leaderboardItems.size() < 2) return;
    // The former top row moves to list position 1 by the step.
    const std::int32_t score = leaderboardItems.front()->score + random().Range(_increase.x, _increase.y);
    ScrollRows(duration, climb.randomRecycleTravel, score);
}

// Runs apart from _climb, so IsClimbing doesn't report it, and no CheckRank follows.
void LeaderboardPanel::MoveDownItemsRandomPoint(std::int32_t count, float interval, float moveDuration) {
    StartRoutine(MoveItemsRandomPoint(count, interval, moveDuration));
}

engine::Routine LeaderboardPanel::MoveItemsRandomPoint(std::int32_t count, float interval, float moveDuration) {
    if (player) player->HighlightItem();
    for (std::int32_t i = 0; i < count; ++i) {
        MoveDownItemsRandomPoint(moveDuration);
        co_await engine::WaitForSeconds(interval);
        if (player) player->UpdateRank(-1);
    }
    if (player) player->StopHighlightItem(nullptr);
}

// index counts places after the row has been taken out: in a list of 5, index 4 puts it last. A
// row not in the list is added.
void LeaderboardPanel::MovePlayer(std::int32_t index, LeaderboardItem& leaderboardItem) {
    const auto found = std::find(leaderboardItems.begin(), leaderboardItems.end(), &leaderboardItem);
    if (found != leaderboardItems.end()) leaderboardItems.erase(found);
    const auto at = static_cast<std::size_t>(std::clamp<std::int32_t>(index, 0, static_cast<std::int32_t>(leaderboardItems.size())));
    leaderboardItems.insert(leaderboardItems.begin() + static_cast<std::ptrdiff_t>(at), &leaderboardItem);
    PlaceRows();
}

void LeaderboardPanel::FinishLeaderboard() {
    _isFinished = false;
    if (OnComplete) {
        // Moved out before the call, so a second finish, even from inside the callback, finds
        // OnComplete empty. The reset is needed because a moved-from std::function is left in an
        // unspecified state.
        std::function<void()> complete = std::move(OnComplete);
        OnComplete = {};
        complete();
    }
    _climbing = false;
    if (IsShown())
        HidePanel(false);
    else
        gameObject().SetActive(false);
}

void LeaderboardPanel::OnShowPanel() {
    UIPanel::OnShowPanel();
    if (closeButton) closeButton->SetActive(false);
    if (_isInit) return;
    // Init runs before playerStartRank is read, which then serves as the rank when the store holds
    // none.
    if (playerRankSystem) playerRankSystem->Init();
    const std::int32_t startRank = playerRankSystem ? playerRankSystem->playerStartRank : 1;
    const std::int32_t rank = _preferences.GetInt(PlayerRankKey, startRank);
    const std::int32_t score = _preferences.GetInt(PlayerScoreKey, DefaultPlayerScore);
    _isInit = true;
    CreateLeaderboard(rank, score);
}

void LeaderboardPanel::OnHidePanel(bool faded) { UIPanel::OnHidePanel(faded); }

} // namespace sk
