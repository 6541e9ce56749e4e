#pragma once

#include "engine/core/Routine.h"
#include "engine/events/CallbackList.h"
#include "leaderboard/LeaderboardItemData.h"
#include "leaderboard/PlayerRankData.h"
#include "screens/UIPanel.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace sk::engine {
class Button;
class GameObject;
class Random;
class RectTransform;
}

namespace sk::platform {
class IPreferenceStore;
}

namespace sk {

class LeaderboardItem;
class LeagueUpPanel;
class PlayerRankSystem;

// The simulated leaderboard: the player's row among generated rivals. A rank gain plays as
// a climb: rival rows scroll down past the player's row one rank at a time, the bottom row
// re-entering at the top as a new rival, slowing towards the end.
class LeaderboardPanel : public UIPanel {
public:
    // Stored player values, read at the first showing ("PlayerScore" defaults to this).
    static constexpr const char* PlayerRankKey = "PlayerRank";
    static constexpr const char* PlayerScoreKey = "PlayerScore";
    static constexpr std::int32_t DefaultPlayerScore = 50;

    explicit LeaderboardPanel(platform::IPreferenceStore& preferences) : _preferences(preferences) {}

    // Raised when a climb ends at rank 1.
    engine::CallbackList<> OnReachFirstPlace;

    PlayerRankSystem* playerRankSystem = nullptr;
    LeagueUpPanel* leagueUpPanel = nullptr;
    // The board's area; slot positions are local to it.
    engine::RectTransform* content = nullptr;
    // The player's row, outside the rival list.
    LeaderboardItem* player = nullptr;
    // Rival rows, top first after every complete step.
    std::vector<LeaderboardItem*> leaderboardItems;
    // One slot per rival row, top first; captured from the rows when left empty.
    std::vector<LeaderboardItemData> leaderboardItemData;
    engine::Button* continueButton = nullptr;
    // The menu's button that opens the board.
    engine::Button* showButton = nullptr;
    // Holds the way out; shown once the board may be left.
    engine::GameObject* closeButton = nullptr;
    engine::Button* customizationButton = nullptr;
    engine::GameObject* customizationPanel = nullptr;
    // The slot of the player's row.
    std::int32_t playerIndex = 1;
    // Authored pace of the climb (leaderboard/leaderboard.json "climb"), seconds and units.
    struct Climb {
        // Between two steps, of one step's moves, and before the first.
        float interval = 0.1f;
        float moveDuration = 0.2f;
        float delay = 0.95f;
        // The player's score count-up, and the wait before the league check after a climb.
        float scoreCountDuration = 0.65f;
        float checkDelay = 1.0f;
        // How far a recycled row travels out below and in above (reference units), in a
        // climb and in a made-up scroll.
        float recycleTravel = 160.0f;
        float randomRecycleTravel = 200.0f;
    };
    Climb climb;

    // Builds a board around the player's old rank and score and plays the climb to the new
    // rank; onFinishCallback (may be empty) runs when the player leaves afterwards. Returns
    // the scores of the rivals in the order they appear.
    std::vector<std::int32_t> StartLeaderboard(const PlayerRankData& data, std::function<void()> onFinishCallback);
    // A board for a player standing still at this rank and score.
    void CreateLeaderboard(std::int32_t playerRank, std::int32_t playerScore);
    // One scroll step with made-up scores over duration.
    void MoveDownItemsRandomPoint(float duration);
    // count such steps, interval seconds apart, lowering the player's rank by one each.
    void MoveDownItemsRandomPoint(std::int32_t count, float interval, float moveDuration);
    // Moves the row to list index `index` and every rival row to the slot of its index.
    void MovePlayer(std::int32_t index, LeaderboardItem& leaderboardItem);
    // Leaves the board: the climb's finish callback once, then the panel hides.
    void FinishLeaderboard();
    // Captures the slots from the rows' local positions, highest first.
    void GetPositions();

    // Scores of the rivals a climb brings in: start, end, length, player slot, the player's
    // start and end scores; `rows` is the number of rival rows.
    static std::vector<std::int32_t> CreateRandomPointList(engine::Random& random, std::int32_t start, std::int32_t end,
                                                           std::int32_t length, std::int32_t playerSlot,
                                                           std::int32_t playerStart, std::int32_t playerEnd,
                                                           std::int32_t rows);

    // One climb step's timing: the wait after it and the duration of its moves.
    struct ClimbStep {
        float wait = 0.0f;
        float move = 0.0f;
    };
    // The pace of a climb of `count` steps: a quarter of interval and moveDuration first,
    // then rising evenly, the last three steps by 0.12 s each from five steps before the end.
    static std::vector<ClimbStep> ClimbSchedule(std::int32_t count, float interval, float moveDuration);

    // Whether the board may be left with the continue button.
    bool IsFinished() const { return _isFinished; }
    // Whether the board has been built in this run.
    bool IsInit() const { return _isInit; }
    // Whether a climb is running.
    bool IsClimbing() const { return _climb.Valid() && _climbing; }

    // Wires the buttons and creates the placeholder board.
    void Awake() override;
    // Puts the player's row in place, hides the board and follows the league-up screen.
    void Start() override;

protected:
    // Base show, the way out hidden; on the first showing the board is built from the store.
    void OnShowPanel() override;
    void OnHidePanel(bool faded) override;

private:
    engine::Routine MoveItems(std::int32_t count, std::vector<std::int32_t> pointList, float interval,
                              float moveDuration, float delay, std::function<void()> completion);
    engine::Routine MoveItemsRandomPoint(std::int32_t count, float interval, float moveDuration);
    void MoveDownItems(const std::vector<std::int32_t>& pointList, std::int32_t iteration, float duration);
    // The scroll step's common part; the recycled row's score and travel are the caller's.
    void ScrollRows(float duration, float travel, std::int32_t newScore);
    void CreateBoard();
    void SetStartPoints(const std::vector<std::int32_t>& pointList);
    void SetStartRanks(std::int32_t startRank);
    void PlaceRows();
    glm::vec3 SlotWorldPosition(std::int32_t index) const;
    void CheckRank();

    platform::IPreferenceStore& _preferences;
    glm::ivec2 _increase{7, 15};
    std::int32_t _defaultPlayerIndex = 1;
    bool _isFinished = false;
    bool _isInit = false;
    bool _climbing = false;
    std::function<void()> OnComplete;
    engine::RoutineHandle _climb;
};

} // namespace sk
