#include "puzzle/KnitPlacementParent.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/GameManager.h"
#include "levels/solver/HeadlessLevel.h"
#include "levels/solver/LevelModel.h"
#include "levels/solver/LevelSolver.h"
#include "puzzle/CameraMover.h"
#include "puzzle/GameplayController.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPlacementManager.h"
#include "puzzle/Roller.h"
#include "puzzle/RollerHolder.h"
#include "puzzle/RollerManager.h"
#include "puzzle/RollerSpawner.h"

#include "ScreenSceneFixture.h"
#include "ShippedTuning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

// The knitted panel's place in the menu after tall levels: the full game, played through its
// screens by real taps on the shipped levels.

namespace sk {
namespace {

using testing::ShippedTuning;

// The solver's winning line of shipped level n (record indices; negative taps the chest).
// Its headless game has the scene singletons to itself: call it before any PanelGame.
std::vector<int> WinningLine(int level) {
    HeadlessLevel game(ShippedTuning(), ShippedTuning().data.levels.Levels().at(static_cast<std::size_t>(level - 1)));
    EXPECT_TRUE(game.Start()) << game.Error();
    LevelModel model(game);
    LevelSolver::Options options;
    options.playouts = 0;
    const SolverReport report = LevelSolver(model).Solve(options);
    EXPECT_FALSE(report.winningLine.empty());
    return report.winningLine;
}

// The game at 540 x 960 from stored level n, in its menu.
class PanelGame {
public:
    explicit PanelGame(int level) {
        screens.game.scene->input().SetScreen(540, 960, 160.0f);
        screens.game.services->preferences.SetInt(LevelSaveData::Level, level);
        screens.game.services->preferences.SetInt("revealSpawner", 1);
        screens.BuildToMenu();
        Run(1.0);  // the menu's panels settle
    }

    testing::GameFixture& Game() { return screens.game; }
    GameSceneObjects& Objects() { return screens.game.objects; }
    void Run(double seconds) { screens.game.RunFor(seconds); }
    // Steps until `done` (false after `seconds`).
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const int frames = static_cast<int>(seconds * 60.0);
        return screens.game.driver->RunUntil(done, frames);
    }

    // The panel holder's height above the camera rig.
    float PanelAboveCamera() {
        return Objects().knitPlacementManager->GetKnitPlacementTransform()->Position().y - Objects().cameraRig->Position().y;
    }

    // Starts play and keeps the stand list in record order for Play.
    void Start() {
        Objects().gameManager->CheckConnectionAndStartGameplay();
        Run(1.5);
        ASSERT_EQ(screens.game.State(), GameState::Gameplay);
        _stands = Objects().rollerManager->rollerHolderList;
    }

    // Plays the moves of `line` by taps, each until the puzzle is quiet again, while `more`
    // holds (checked every frame; play stops at once when it fails).
    void Play(const std::vector<int>& line, const std::function<bool()>& more = [] { return true; }) {
        for (const int move : line) {
            if (!more()) return;
            if (move < 0) {
                TapWorld(Objects().rollerSpawner->transform().Position());
            } else {
                RollerHolder* stand = Alive(_stands.at(static_cast<std::size_t>(move)));
                ASSERT_NE(stand, nullptr) << "stand " << move << " is gone";
                TapWorld(stand->GetRoller()->transform().Position());
            }
            Settle(more);
        }
    }

    // From a finish screen, through its button, to the menu of the level built next.
    void Leave(GameState finish, const char* button) {
        ASSERT_TRUE(RunUntil([&] { return screens.game.State() == finish; }, 5.0)) << ToString(screens.game.State());
        Run(2.0);  // the finish screen's buttons appear
        screens.Tap(button);
        if (finish == GameState::FinishSuccess) {
            ASSERT_TRUE(screens.game.LeaveBoard());
        }
        ASSERT_TRUE(RunUntil([&] { return screens.game.State() == GameState::Menu; }, 10.0))
            << ToString(screens.game.State());
        Run(2.0);
    }

    // Empty when the panel's top row shows between the bottom bar and the top bars.
    std::string PanelOnScreen() {
        const engine::Camera* camera = engine::Camera::Main(*screens.game.scene);
        if (!camera) return "no camera";
        float top = std::numeric_limits<float>::lowest();
        std::vector<Knit*> stitches;
        screens.game.scene->FindObjectsOfType(stitches);
        for (const Knit* knit : stitches) {
            if (!knit->gameObject().ActiveInHierarchy()) continue;
            const engine::Aabb box = knit->gameObject().GetComponent<engine::MeshRenderer>()->WorldAabb();
            for (const glm::vec3& corner : {box.min, box.max}) top = std::max(top, camera->WorldToScreenPoint(corner).y);
        }
        const float barsBottom = std::min(Rect("StatusBar").min.y, Rect("MenuPanel").min.y);
        const float bottomBarTop = Rect("BottomMenu").Max().y;
        if (top >= barsBottom) return "the panel reaches under the top bars (top " + std::to_string(top) + ")";
        if (top <= bottomBarTop) return "the panel is behind the bottom bar (top " + std::to_string(top) + ")";
        return {};
    }

private:
    RollerHolder* Alive(RollerHolder* stand) const {
        const auto& list = Objects_().rollerManager->rollerHolderList;
        return std::find(list.begin(), list.end(), stand) != list.end() ? stand : nullptr;
    }
    const GameSceneObjects& Objects_() const { return screens.game.objects; }
    void TapWorld(const glm::vec3& world) {
        const glm::vec3 p = engine::Camera::Main(*screens.game.scene)->WorldToScreenPoint(world);
        screens.game.scene->input().BeginTouch(0, {p.x, p.y});
        screens.game.StepFrames(1);
        screens.game.scene->input().EndTouch(0, {p.x, p.y});
        screens.game.StepFrames(1);
    }
    // Until nothing is picked and play is unlocked for a few frames, the level has ended or
    // `more` fails.
    void Settle(const std::function<bool()>& more) {
        int quiet = 0;
        RunUntil(
            [&] {
                if (!more()) return true;
                const bool busy = !Objects().rollerManager->pickedHolderList.empty() || !Objects().gameplayController->IsActive();
                quiet = busy ? 0 : quiet + 1;
                return quiet > 3 || screens.game.State() != GameState::Gameplay;
            },
            30.0);
    }
    engine::UiRect Rect(const char* name) {
        engine::GameObject* object = screens.root->FindElement(name);
        EXPECT_NE(object, nullptr) << name;
        return object ? object->GetComponent<engine::RectTransform>()->ScreenBounds() : engine::UiRect{};
    }

    testing::ScreenSceneFixture screens;
    std::vector<RollerHolder*> _stands;
};

// The panel's height above the camera in the menu of a fresh start at level n.
float FreshMenuPanel(int level) {
    PanelGame fresh(level);
    EXPECT_EQ(fresh.PanelOnScreen(), "") << "a fresh start at level " << level;
    return fresh.PanelAboveCamera();
}

class TallLevelWon : public ::testing::TestWithParam<int> {};

TEST_P(TallLevelWon, TheNextMenuShowsThePanelWhereAFreshStartDoes) {
    const int level = GetParam();
    const std::vector<int> line = WinningLine(level);
    const float expected = FreshMenuPanel(level + 1);

    PanelGame game(level);
    game.Start();
    const float startHeight = game.Objects().cameraRig->Position().y;
    float lowest = startHeight;
    game.Play(line, [&] {
        lowest = std::min(lowest, game.Objects().cameraRig->Position().y);
        return true;
    });
    EXPECT_LT(lowest, startHeight - 1.0f) << "the winning line passes a floor";
    game.Leave(GameState::FinishSuccess, "RewardMultiplier.claimButton");
    ASSERT_EQ(game.Game().StoredLevel(), level + 1);

    EXPECT_NEAR(game.PanelAboveCamera(), expected, 1e-3f);
    EXPECT_EQ(game.PanelOnScreen(), "");
}

// Two floors and three floors.
INSTANTIATE_TEST_SUITE_P(PanelMenu, TallLevelWon, ::testing::Values(5, 20));

// Plays a winning line until the camera has come down a floor.
void PlayToFirstDescent(PanelGame& game, const std::vector<int>& line, bool stopWhileGliding) {
    game.Start();
    const float startHeight = game.Objects().cameraRig->Position().y;
    game.Play(line, [&] {
        const CameraMover* mover = game.Objects().cameraMover;
        return mover->currentHeight == startHeight;
    });
    ASSERT_TRUE(game.Objects().cameraMover->IsGliding());
    if (stopWhileGliding) {
        game.Run(0.3);
        ASSERT_TRUE(game.Objects().cameraMover->IsGliding());
    } else {
        ASSERT_TRUE(game.RunUntil([&] { return !game.Objects().cameraMover->IsGliding(); }, 10.0));
        ASSERT_LT(game.Objects().cameraRig->Position().y, startHeight - 1.0f);
    }
}

TEST(PanelMenu, RetryAfterALossBelowTheFirstFloorPutsThePanelBack) {
    const std::vector<int> line = WinningLine(5);
    const float expected = FreshMenuPanel(5);
    PanelGame game(5);
    PlayToFirstDescent(game, line, false);
    // Lost as the fail rule declares it.
    game.Objects().gameplayController->FinishGameplay(false, GameplayController::FailFinishDelay);
    game.Leave(GameState::FinishFail, "FinishFailPanel.retryButton");
    ASSERT_EQ(game.Game().StoredLevel(), 5);

    EXPECT_NEAR(game.PanelAboveCamera(), expected, 1e-3f);
    EXPECT_EQ(game.PanelOnScreen(), "");
}

TEST(PanelMenu, ARestartDuringADescentPutsCameraAndPanelBack) {
    const std::vector<int> line = WinningLine(5);
    const float expected = FreshMenuPanel(5);
    PanelGame game(5);
    const float startHeight = ShippedTuning().data.levels.Levels().at(4).cameraMoveDataList.at(0).cameraPosY;
    PlayToFirstDescent(game, line, true);
    game.Objects().gameplayController->RestartLevel();
    game.Run(3.0);  // longer than the glide would have lasted

    EXPECT_NEAR(game.Objects().cameraRig->Position().y, startHeight, 1e-3f);
    EXPECT_NEAR(game.PanelAboveCamera(), expected, 1e-3f);
    // The panel of the rebuilt level is the full start panel.
    const engine::Transform& panel = *game.Objects().knitPlacementManager->GetKnitPlacementTransform();
    int stitches = 0;
    for (int i = 0; i < panel.childCount(); ++i)
        if (panel.GetChild(i)->gameObject().GetComponent<Knit>()) ++stitches;
    EXPECT_EQ(stitches, game.Objects().knitPlacementManager->GetSettings().startKnitCount);
}

} // namespace
} // namespace sk
