/*
 * Drives level start, finish, skip and jumps through the built game scene and checks the traces
 * they leave: stored preferences, analytics events, haptic pulses, game state and the level index.
 * A finish works in two parts. Stored values and analytics change inside the call, while callback,
 * event, state change and pulse follow after a delay, so several tests check once before and once
 * after letting time run. Preferences a test depends on are set before the scene is built. The
 * last tests cover the stitch pool the controller hands out from.
 */
#include "puzzle/GameplayController.h"

#include "audio/HapticManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "levels/SpawnLevelController.h"
#include "platform/IAnalytics.h"
#include "puzzle/Knit.h"
#include "puzzle/KnitPool.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

using platform::AnalyticsEvent;
using platform::AnalyticsEventType;
using platform::HapticPulse;

// The tests compare whole events, so these builders fix every field: one that an event kind leaves
// unused must be zero or false for the comparison to hold.
AnalyticsEvent Started(int level) { return {AnalyticsEventType::GameStarted, "GameStarted", level, false, 0, 0.0f}; }
AnalyticsEvent Finished(bool completed, int level) {
    return {AnalyticsEventType::GameFinished, "GameFinished", level, completed, 0, 0.0f};
}
AnalyticsEvent Design(const std::string& name, float value) {
    return {AnalyticsEventType::Design, name, 0, false, 0, value};
}

// Each test gets a fresh game. Nothing is built in the fixture itself, so a test can write
// preferences first and then choose how far to build: Build, BuildToMenu or PlayLevel.
class GameplayScene : public ::testing::Test {
protected:
    // Stored level `level`, built and started.
    void PlayLevel(int level) {
        game.services->preferences.SetInt("Level", level);
        game.BuildToMenu();
        // Drops whatever was recorded on the way to the menu, so the event lists in the tests
        // begin with the start event.
        game.services->analytics.Clear();
        game.objects.gameManager->CheckConnectionAndStartGameplay();
        ASSERT_EQ(game.State(), GameState::Gameplay);
    }
    GameplayController& controller() { return *game.objects.gameplayController; }
    const std::vector<AnalyticsEvent>& analytics() { return game.services->analytics.Events(); }

    testing::GameFixture game;
};

TEST_F(GameplayScene, WinningLevelSevenStoresTimeLevelAndDesignEvents) {
    game.services->preferences.SetFloat("TotalTime", 100.0f);
    PlayLevel(7);
    EXPECT_EQ(analytics(), std::vector<AnalyticsEvent>{Started(7)});
    // Only whole seconds count: 37.6 s is reported as 37, and the stored total goes from 100 to
    // 137.
    game.RunFor(37.6);
    controller().FinishGameplay(true, GameplayController::SuccessFinishDelay);

    EXPECT_EQ(game.StoredLevel(), 8);
    EXPECT_FLOAT_EQ(game.services->preferences.GetFloat("TotalTime", -1.0f), 137.0f);
    // The finish event carries level 7, the one played, while the design names say 8, the number
    // stored by the win.
    EXPECT_EQ(analytics(), (std::vector<AnalyticsEvent>{Started(7), Finished(true, 7), Design("Level:8:Time", 37.0f),
                                                         Design("Level:8:TotalTime", 137.0f)}));
    EXPECT_FALSE(controller().IsActive());
    // Announced 0.99 s later, with the success pulse.
    game.RunFor(0.95);
    EXPECT_EQ(game.State(), GameState::Gameplay);
    game.RunFor(0.1);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    EXPECT_EQ(game.services->haptics.Pulses(), std::vector<HapticPulse>{HapticPulse::Success});
    // Through the haptic gate, so the harness's record shows it (a scene without sound too).
    EXPECT_EQ(game.objects.hapticManager->SentPulseNames(), std::vector<std::string>{"Success"});
    // Every level has been played: the index is drawn from the seventh record on.
    EXPECT_GE(game.objects.spawnLevelController->LevelIndex(), 6);
}

TEST_F(GameplayScene, LosingKeepsLevelAndTimeAndTheMenuRebuildsTheSameLevel) {
    PlayLevel(2);
    game.RunFor(12.0);
    controller().FinishGameplay(false, GameplayController::FailFinishDelay);
    EXPECT_EQ(analytics(), (std::vector<AnalyticsEvent>{Started(2), Finished(false, 2)}));
    EXPECT_EQ(game.StoredLevel(), 2);
    EXPECT_FALSE(game.services->preferences.HasKey("TotalTime"));
    game.RunFor(1.5);
    EXPECT_EQ(game.State(), GameState::FinishFail);
    EXPECT_EQ(game.services->haptics.Pulses(), std::vector<HapticPulse>{HapticPulse::Failure});
    EXPECT_EQ(game.objects.hapticManager->SentPulseNames(), std::vector<std::string>{"Failure"});
    game.objects.gameManager->ReturnMenu();
    // Level numbers count from 1 and records from 0, so level 2 is record 1. Comparing addresses
    // proves it is the very same record, not an equal one.
    EXPECT_EQ(game.objects.spawnLevelController->GetCurrentLevel(), &game.data.levels.Levels()[1]);
}

TEST_F(GameplayScene, FinishWhileInactiveDoesNothingAtAll) {
    PlayLevel(3);
    controller().IsActiveState(false);  // an animation holds the lock
    bool called = false;
    bool announced = false;
    game.Listen<events::GameplayFinished>([&](const events::GameplayFinished&) { announced = true; });
    controller().FinishGameplay(true, 0.0f, [&] { called = true; });
    game.RunFor(2.0);
    EXPECT_EQ(analytics(), std::vector<AnalyticsEvent>{Started(3)});
    EXPECT_EQ(game.StoredLevel(), 3);
    EXPECT_FALSE(called);
    EXPECT_FALSE(announced);
    EXPECT_EQ(game.State(), GameState::Gameplay);
}

TEST_F(GameplayScene, SecondFinishOfALevelIsIgnored) {
    PlayLevel(3);
    controller().FinishGameplay(true, 0.0f);
    // The first call clears the active flag, so this loss is turned away although the win hasn't
    // been announced yet. One stored step from 3 to 4 and one pulse show that a single finish went
    // through.
    controller().FinishGameplay(false, 0.0f);
    game.StepFrames(3);
    EXPECT_EQ(game.StoredLevel(), 4);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    EXPECT_EQ(game.services->haptics.Pulses().size(), 1u);
}

TEST_F(GameplayScene, ZeroDelayStillAnnouncesLaterInOrder) {
    PlayLevel(1);
    std::vector<std::string> order;
    game.Listen<events::GameplayFinished>([&](const events::GameplayFinished&) { order.push_back("finished"); });
    game.Listen<events::CloseTutorial>([&](const events::CloseTutorial&) { order.push_back("tutorial closed"); });
    controller().FinishGameplay(true, 0.0f, [&] { order.push_back("onFinished"); });
    // Even a delay of 0 puts the announcement off to the next frame, so the caller gets control
    // back before any listener runs.
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(game.State(), GameState::Gameplay);
    game.StepFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"onFinished", "finished", "tutorial closed"}));
}

TEST_F(GameplayScene, FinishDelayFollowsGameTime) {
    PlayLevel(1);
    controller().FinishGameplay(false, GameplayController::FailFinishDelay);
    // The scale changes while the delay is already running. At half speed 2.9 s of run time is
    // 1.45 s of game time, just short of the delay, and 3.1 s is 1.55 s, just past it.
    game.scene->SetTimeScale(0.5f);
    game.RunFor(2.9);
    EXPECT_EQ(game.State(), GameState::Gameplay);
    game.RunFor(0.2);
    EXPECT_EQ(game.State(), GameState::FinishFail);
}

TEST_F(GameplayScene, VibrationOffSilencesThePulse) {
    game.services->preferences.SetInt("IsVibrationEnabled", 0);
    PlayLevel(1);
    controller().FinishGameplay(true, 0.0f);
    game.StepFrames(2);
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    EXPECT_TRUE(game.services->haptics.Pulses().empty());
}

TEST_F(GameplayScene, SkipPassesTheLevelWithoutAnalyticsOrTime) {
    PlayLevel(4);
    int skipped = 0;
    controller().OnLevelSkipped.Add([&] { ++skipped; });
    controller().SkipLevel();
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(game.StoredLevel(), 5);
    EXPECT_EQ(game.objects.spawnLevelController->LevelIndex(), 4);
    EXPECT_EQ(analytics(), std::vector<AnalyticsEvent>{Started(4)});
    EXPECT_FALSE(game.services->preferences.HasKey("TotalTime"));
}

TEST_F(GameplayScene, PrevLevelStepsTheIndexBackAndAnnouncesAWinAtOnce) {
    PlayLevel(4);
    controller().PrevLevel();
    EXPECT_EQ(game.State(), GameState::FinishSuccess);
    // Level 4 sits at index 3, so one step back gives 2. The stored number stays at 4, and the
    // controller stays active with no finish event sent.
    EXPECT_EQ(game.objects.spawnLevelController->LevelIndex(), 2);
    EXPECT_EQ(game.StoredLevel(), 4);
    EXPECT_TRUE(controller().IsActive());
    EXPECT_EQ(analytics(), std::vector<AnalyticsEvent>{Started(4)});
    EXPECT_EQ(game.services->haptics.Pulses(), std::vector<HapticPulse>{HapticPulse::Success});
}

TEST_F(GameplayScene, GotoWhileActiveFinishesAsWonAndResumesAfterTheTarget) {
    PlayLevel(1);
    controller().GotoLevel(3);
    // The jump counts as a win of level 3, so the stored number moves on to 4 and the finish event
    // reports 3, not the level 1 that was being played.
    EXPECT_EQ(game.StoredLevel(), 4);
    EXPECT_EQ(game.objects.spawnLevelController->LevelIndex(), 3);
    EXPECT_EQ(analytics().at(1), Finished(true, 3));
    game.StepFrames(2);
    game.objects.gameManager->ReturnMenu();
    EXPECT_EQ(game.objects.spawnLevelController->GetCurrentLevel(), &game.data.levels.Levels()[3]);
}

TEST_F(GameplayScene, GotoWhileInactiveOnlyMovesNumberAndIndex) {
    game.BuildToMenu();
    controller().GotoLevel(5);
    game.StepFrames(2);
    // With no level running nothing is won, so the number stays at the target itself and the index
    // is one below it.
    EXPECT_EQ(game.StoredLevel(), 5);
    EXPECT_EQ(game.objects.spawnLevelController->LevelIndex(), 4);
    EXPECT_EQ(game.State(), GameState::Menu);
    EXPECT_TRUE(analytics().empty());
}

TEST_F(GameplayScene, TotalTimeIsLoadedWhenCreated) {
    game.services->preferences.SetFloat("TotalTime", 42.0f);
    game.Build();
    EXPECT_FLOAT_EQ(controller().TotalTime(), 42.0f);
}

TEST_F(GameplayScene, StartRaisesGameplayStartedBeforeTheStateChanges) {
    game.BuildToMenu();
    // Starting from None makes the check fail if the event is never raised.
    GameState seen = GameState::None;
    game.Listen<events::GameplayStarted>([&](const events::GameplayStarted&) { seen = game.State(); });
    game.objects.gameManager->CheckConnectionAndStartGameplay();
    EXPECT_EQ(seen, GameState::Menu);
    EXPECT_TRUE(controller().IsActive());
}

TEST_F(GameplayScene, ThePoolHandsOutPlacedStitchesAndTakesThemBackPlain) {
    game.BuildToMenu();
    KnitPool& pool = *game.objects.knitPool;
    ASSERT_EQ(controller().knitPool, &pool);
    const int spare = pool.SpareCount();

    Knit* knit = controller().GetKnitFromPool({1.0f, 2.0f, 3.0f});
    ASSERT_NE(knit, nullptr);
    EXPECT_EQ(pool.SpareCount(), spare - 1);
    EXPECT_EQ(knit->GetPosition(), glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(knit->gameObject().ActiveSelf());

    // A rainbow stitch goes back with its own material on again.
    auto rainbow = std::make_shared<engine::Material>("YarnRainbow");
    // The test keeps its own reference to the material, so its address can't be reused and the
    // pointer comparison below stays meaningful.
    knit->SetMaterial(rainbow);
    controller().SendToKnitPool(knit);
    EXPECT_EQ(pool.SpareCount(), spare);
    EXPECT_FALSE(knit->gameObject().ActiveSelf());
    EXPECT_NE(knit->Renderer()->SharedMaterial(), rainbow.get());
    EXPECT_EQ(knit->Renderer()->SharedMaterial(), &knit->OwnMaterial());
    EXPECT_EQ(controller().GetKnitFromPool(glm::vec3(0.0f)), knit) << "the returned stitch is reused first";
}

TEST_F(GameplayScene, WithoutAPoolNoStitchIsHandedOut) {
    game.BuildToMenu();
    // The pool is a plain pointer that may be null; the request then gives null instead of a
    // stitch, and callers have to expect that.
    controller().knitPool = nullptr;
    EXPECT_EQ(controller().GetKnitFromPool(glm::vec3(0.0f)), nullptr);
}

} // namespace
} // namespace sk
