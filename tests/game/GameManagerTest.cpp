/*
 * Drives the game's state machine through a full game fixture and checks which transitions it
 * announces, in what order, and what it leaves alone. Tests build the scene, usually up to the
 * menu, then call GameManager directly or raise events on the scene's hub. State changes come back
 * through GameStateChanged listeners, and Record() gathers them as old and new pairs. The
 * connection tests swap the fixture's reachability service between offline and online and advance
 * time with RunFor to watch the delayed re-check.
 */
#include "game_flow/GameManager.h"

#include "game_flow/GameEvents.h"
#include "levels/LevelStand.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace sk {
namespace {

using Transition = std::pair<GameState, GameState>;

// Googletest makes a new fixture object for each test, so stored preferences, settings edits and
// recorded transitions don't carry over from one test to the next.
class GameManagerScene : public ::testing::Test {
protected:
    // Records every state change from now on.
    void Record() {
        game.Listen<events::GameStateChanged>(
            [this](const events::GameStateChanged& e) { transitions.push_back({e.oldGameState, e.newGameState}); });
    }
    int Stands() {
        std::vector<LevelStand*> stands;
        game.scene->FindObjectsOfType(stands);
        return static_cast<int>(stands.size());
    }
    // Call this before the game is built, as the tests here do. The flag and the device state are
    // separate: SetOffline(false) gives an offline device whose settings don't ask for a
    // connection.
    void SetOffline(bool checkOn = true) {
        game.data.gameSettings.checkInternetConnection = checkOn;
        game.services->reachability.SetAvailable(false);
    }

    testing::GameFixture game;
    std::vector<Transition> transitions;
};

TEST_F(GameManagerScene, FreshStartGoesNoneLoadingMenuWithLevelOneBuilt) {
    // Recording starts before Build so that the very first transition, None to Loading, is caught.
    // Build alone leaves the state at None; BuildToMenu then carries the same game on to the menu.
    Record();
    game.Build();
    EXPECT_EQ(game.State(), GameState::None);
    EXPECT_EQ(game.scene->context().Get<GameManager>(), game.objects.gameManager);
    game.BuildToMenu();
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::None, GameState::Loading},
                                                    {GameState::Loading, GameState::Menu}}));
    EXPECT_EQ(game.StoredLevel(), 1);
    ASSERT_NE(game.objects.spawnLevelController->GetCurrentLevel(), nullptr);
    EXPECT_EQ(game.objects.spawnLevelController->GetCurrentLevel(), &game.data.levels.Levels()[0]);
    EXPECT_EQ(Stands(), 3);
    EXPECT_EQ(game.context->targetFrameRate, 60);
}

TEST_F(GameManagerScene, InstanceIsClearedWithTheScene) {
    game.Build();
    ASSERT_NE(game.scene->context().Get<GameManager>(), nullptr);
    game.scene->Clear();
    EXPECT_EQ(game.scene->context().Get<GameManager>(), nullptr);
    EXPECT_EQ(game.scene->events().ListenerCount<events::GameplayFinished>(), 0u);
}

TEST_F(GameManagerScene, ReturnMenuInMenuChangesNothingAndBuildsNoLevel) {
    game.BuildToMenu();
    int loads = 0;
    game.Listen<events::LevelLoaded>([&](const events::LevelLoaded&) { ++loads; });
    // Both listeners are added once the menu is reached, so the start-up transitions and the first
    // level load don't count against the empty expectations.
    Record();
    game.objects.gameManager->ReturnMenu();
    EXPECT_TRUE(transitions.empty());
    EXPECT_EQ(loads, 0);
}

TEST_F(GameManagerScene, ReturnMenuBuildsTheLevelAfterTheMenuIsAnnounced) {
    game.BuildToMenu();
    // ReturnMenu does nothing when the state is already Menu, so the test has to leave the menu
    // first to get a real return.
    game.objects.gameManager->StartGameplay();
    std::vector<std::string> order;
    game.Listen<events::GameStateChanged>(
        [&](const events::GameStateChanged& e) { order.push_back(std::string(ToString(e.newGameState))); });
    game.Listen<events::LevelLoaded>([&](const events::LevelLoaded&) { order.push_back("LevelLoaded"); });
    game.objects.gameManager->ReturnMenu();
    EXPECT_EQ(order, (std::vector<std::string>{"Menu", "LevelLoaded"}));
}

TEST_F(GameManagerScene, GameplayFinishedPicksTheFinishStateOnce) {
    game.BuildToMenu();
    game.objects.gameManager->StartGameplay();
    Record();
    events::RaiseGameplayFinished(game.scene->events(), true);
    // The second success asks for the state the game is already in, so it adds no transition.
    events::RaiseGameplayFinished(game.scene->events(), true);
    EXPECT_EQ(transitions, (std::vector<Transition>{{GameState::Gameplay, GameState::FinishSuccess}}));
    events::RaiseGameplayFinished(game.scene->events(), false);
    // A finish state isn't final: a later raise with the other result still moves FinishSuccess to
    // FinishFail.
    EXPECT_EQ(game.State(), GameState::FinishFail);
}

TEST_F(GameManagerScene, ChangeStateCallsTheCallbackAfterEveryListenerOnlyOnAChange) {
    game.BuildToMenu();
    std::vector<std::string> order;
    game.Listen<events::GameStateChanged>([&](const events::GameStateChanged&) {
        // Logs the manager's own state, not the event's, to show that the new state is stored
        // before the listeners are told.
        order.push_back("listener sees " + std::string(ToString(game.State())));
    });
    game.objects.gameManager->ChangeCurrentGameState(GameState::Intro, [&] { order.push_back("callback"); });
    // Intro is already the current state here, so neither the listener nor this callback may run.
    // A caller can't rely on the callback for work that must happen regardless.
    game.objects.gameManager->ChangeCurrentGameState(GameState::Intro, [&] { order.push_back("second callback"); });
    EXPECT_EQ(order, (std::vector<std::string>{"listener sees Intro", "callback"}));
}

TEST_F(GameManagerScene, ConnectionCheckOnlineActsOnlyInMenuAndNoConnection) {
    const struct {
        GameState from;
        GameState expected;
    } cases[] = {
        {GameState::Loading, GameState::Loading},
        {GameState::Gameplay, GameState::Gameplay},
        {GameState::FinishSuccess, GameState::FinishSuccess},
        {GameState::FinishFail, GameState::FinishFail},
        {GameState::NoConnection, GameState::Menu},
        {GameState::Menu, GameState::Gameplay},
    };
    game.data.gameSettings.checkInternetConnection = true;
    game.BuildToMenu();
    auto& manager = *game.objects.gameManager;
    // All cases share one manager, and each sets its own starting state. From NoConnection an
    // online check goes back to Menu only; a second check, made in Menu, is what starts play.
    for (const auto& c : cases) {
        manager.ChangeCurrentGameState(c.from);
        // Cleared before each check, so an active controller afterwards can only be the work of
        // CheckConnectionAndStartGameplay. That is expected for the Menu case alone.
        game.objects.gameplayController->SetIsActive(false);
        manager.CheckConnectionAndStartGameplay();
        EXPECT_EQ(manager.CurrentGameState(), c.expected) << ToString(c.from);
        EXPECT_EQ(game.objects.gameplayController->IsActive(), c.from == GameState::Menu) << ToString(c.from);
        EXPECT_FALSE(manager.IsConnectionRecheckPending());
    }
}

TEST_F(GameManagerScene, ConnectionCheckOfflineMovesEveryStateToNoConnection) {
    SetOffline();
    game.BuildToMenu();
    auto& manager = *game.objects.gameManager;
    for (GameState from : {GameState::Loading, GameState::Menu, GameState::Gameplay, GameState::FinishSuccess,
                           GameState::FinishFail}) {
        // Each pass after the first begins in NoConnection with a re-check still pending from the
        // pass before, so this also covers a new check made while an old one waits.
        manager.ChangeCurrentGameState(from);
        manager.CheckConnectionAndStartGameplay();
        EXPECT_EQ(manager.CurrentGameState(), GameState::NoConnection) << ToString(from);
        EXPECT_TRUE(manager.IsConnectionRecheckPending());
    }
    EXPECT_FALSE(game.objects.gameplayController->IsActive());
}

TEST_F(GameManagerScene, RepeatedOfflineTapsLeaveOneRecheckThreeRealSecondsAfterTheLast) {
    SetOffline();
    game.BuildToMenu();
    auto& manager = *game.objects.gameManager;
    int noConnectionEntries = 0;
    game.Listen<events::GameStateChanged>([&](const events::GameStateChanged& e) {
        if (e.newGameState == GameState::NoConnection) ++noConnectionEntries;
    });
    // With scaled time frozen, a re-check timed by the game clock would never come due.
    game.scene->SetTimeScale(0.0f);  // the re-check follows real time
    manager.CheckConnectionAndStartGameplay();
    game.RunFor(1.0);
    manager.CheckConnectionAndStartGameplay();
    game.RunFor(1.0);
    manager.CheckConnectionAndStartGameplay();
    // Three taps, one entry: the second and third find the state already at NoConnection, so no
    // change is announced.
    EXPECT_EQ(noConnectionEntries, 1);

    // The device comes back online: the surviving re-check returns to Menu 3 s after the last tap.
    game.services->reachability.SetAvailable(true);
    // The taps fall at 0, 1 and 2 s, so the last one's re-check is due at 5 s. This run stops at
    // 4.9 s and the next at 5.1 s. Had the first tap's re-check survived, it would have fired at 3
    // s, with the device online, and the state would already be Menu here.
    game.RunFor(2.9);
    EXPECT_EQ(manager.CurrentGameState(), GameState::NoConnection);
    game.RunFor(0.2);
    EXPECT_EQ(manager.CurrentGameState(), GameState::Menu);
    EXPECT_FALSE(manager.IsConnectionRecheckPending());
    // No stale re-check starts play later; the player taps again.
    game.RunFor(5.0);
    EXPECT_EQ(manager.CurrentGameState(), GameState::Menu);
}

TEST_F(GameManagerScene, OfflineRechecksKeepRunningUntilTheConnectionReturns) {
    SetOffline();
    game.BuildToMenu();
    auto& manager = *game.objects.gameManager;
    manager.CheckConnectionAndStartGameplay();
    // Ten seconds spans several 3 s waits, so a pending re-check at the end means that a failed
    // one schedules the next.
    game.RunFor(10.0);
    EXPECT_EQ(manager.CurrentGameState(), GameState::NoConnection);
    EXPECT_TRUE(manager.IsConnectionRecheckPending());
    game.services->reachability.SetAvailable(true);
    // Slightly longer than one full wait, so a re-check falls due however far the current wait has
    // run.
    game.RunFor(3.1);
    EXPECT_EQ(manager.CurrentGameState(), GameState::Menu);
}

TEST_F(GameManagerScene, WithTheCheckOffAnOfflineDeviceStartsLevels) {
    SetOffline(false);
    game.BuildToMenu();
    game.objects.gameManager->CheckConnectionAndStartGameplay();
    EXPECT_EQ(game.State(), GameState::Gameplay);
    EXPECT_TRUE(game.objects.gameplayController->IsActive());
}

TEST_F(GameManagerScene, SoundAndVibrationSettingsDefaultOnAndWriteOnlyChanges) {
    game.Build();
    auto& manager = *game.objects.gameManager;
    auto& store = game.services->preferences;
    EXPECT_TRUE(manager.IsVibrationEnabled());
    EXPECT_TRUE(manager.IsAudioEnabled());
    manager.SetIsVibrationEnabled(true);
    manager.SetIsAudioEnabled(true);
    // True is already the default, so setting it writes nothing and the key stays absent.
    EXPECT_FALSE(store.HasKey("IsVibrationEnabled"));
    EXPECT_FALSE(store.HasKey("IsAudioEnabled"));
    manager.VibrationSettingChanged(false);
    manager.SetIsAudioEnabled(false);
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(store.GetInt("IsVibrationEnabled", -1), 0);
    EXPECT_EQ(store.GetInt("IsAudioEnabled", -1), 0);
    EXPECT_FALSE(manager.IsVibrationEnabled());
    EXPECT_FALSE(manager.IsAudioEnabled());
}

} // namespace
} // namespace sk
