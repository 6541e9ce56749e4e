/*
 * Loses a level and checks what the fail screen offers: retry rebuilds the same level, skip moves
 * on to the next. Lose builds the scene, starts play and raises the finished event; the tests then
 * press a button and compare the game state, the stored level number and the level data in use.
 * Skip stores the new number at once but returns to the menu a little later, and several tests
 * turn on that gap.
 */
#include "screens/FinishFailPanel.h"

#include "ScreenSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiQuery.h"
#include "game_flow/GameEvents.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "screens/ScreenFeedback.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class FinishFail : public ::testing::Test {
protected:
    // Plays level 1 and loses it.
    void Lose() {
        screens.BuildToMenu();
        screens.game.objects.gameManager->CheckConnectionAndStartGameplay();
        ASSERT_EQ(screens.State(), GameState::Gameplay);
        events::RaiseGameplayFinished(screens.game.scene->events(), false);
        ASSERT_EQ(screens.State(), GameState::FinishFail);
    }
    const LevelData* Current() { return screens.game.objects.spawnLevelController->GetCurrentLevel(); }
    // The index counts from 0 while the stored level number counts from 1, so stored level 1 goes
    // with Level(0). It returns the address inside the level table, so the tests compare identity,
    // not content.
    const LevelData* Level(int index) { return &screens.game.data.levels.Levels()[static_cast<std::size_t>(index)]; }

    testing::ScreenSceneFixture screens;
};

TEST_F(FinishFail, ShowsWithTheFailSoundAndRetryRebuildsTheSameLevel) {
    std::vector<ScreenSound> sounds;
    // Registered before Lose, because the sound is requested while the panel opens.
    screens.game.Listen<events::ScreenSoundRequested>([&](const events::ScreenSoundRequested& e) { sounds.push_back(e.sound); });
    Lose();
    FinishFailPanel& panel = *screens.root->finishFailPanel;
    EXPECT_TRUE(panel.IsShown());
    EXPECT_EQ(sounds, std::vector<ScreenSound>{ScreenSound::Fail});
    EXPECT_TRUE(panel.passButton->gameObject().ActiveInHierarchy());
    // It says why the level was lost.
    screens.game.RunFor(1.0);
    bool reason = false;
    for (const engine::UiTextInfo& text : engine::UiQuery::VisibleTexts(*screens.game.scene))
        reason = reason || text.text == "No free spool carries the open colour, and the chest is empty.";
    EXPECT_TRUE(reason);

    screens.Tap("FinishFailPanel.retryButton");
    EXPECT_EQ(screens.State(), GameState::Menu);
    EXPECT_FALSE(panel.IsShown());
    // Retry must leave the progress alone: same number, same level data.
    EXPECT_EQ(screens.game.StoredLevel(), 1);
    EXPECT_EQ(Current(), Level(0));
}

TEST_F(FinishFail, SkipReturnsWithTheNextLevelTwoRealFramesLaterEvenWhenTimeStands) {
    Lose();
    int skipped = 0;
    screens.game.objects.gameplayController->OnLevelSkipped.Add([&] { ++skipped; });
    // With game time stopped, a delay counted in scaled time would never end and the player would
    // be stuck on this screen.
    screens.game.scene->SetTimeScale(0.0f);
    screens.Tap("FinishFailPanel.passButton");
    EXPECT_EQ(skipped, 1);
    // The new number is stored on the click, before the menu is back.
    EXPECT_EQ(screens.game.StoredLevel(), 2);
    EXPECT_EQ(screens.State(), GameState::FinishFail) << "the return waits two frames' worth of real time";
    screens.game.StepFrames(3);
    EXPECT_EQ(screens.State(), GameState::Menu);
    EXPECT_EQ(Current(), Level(1));
}

TEST_F(FinishFail, TwoSkipClicksBeforeTheReturnSkipOneLevel) {
    Lose();
    engine::Button& skip = *screens.root->finishFailPanel->passButton;
    // Raised on the button itself with no frame in between, so both clicks fall before the return.
    // The third comes a frame later, still within the wait. Together they must move the level from
    // 1 to 2, not to 4.
    skip.onClick.Raise();
    skip.onClick.Raise();
    screens.game.StepFrames(1);
    skip.onClick.Raise();
    screens.game.StepFrames(5);
    EXPECT_EQ(screens.State(), GameState::Menu);
    EXPECT_EQ(screens.game.StoredLevel(), 2);
    EXPECT_EQ(Current(), Level(1));

    // The next lost level can be skipped again.
    screens.game.objects.gameManager->CheckConnectionAndStartGameplay();
    events::RaiseGameplayFinished(screens.game.scene->events(), false);
    // The block on repeated clicks has to end with the return; otherwise this click would do
    // nothing and the level would stay at 2.
    skip.onClick.Raise();
    screens.game.StepFrames(5);
    EXPECT_EQ(screens.game.StoredLevel(), 3);
}

TEST_F(FinishFail, WithoutTheSkipSwitchTheSkipButtonNeverShows) {
    // Changed before Lose, since Lose is what builds the scene and opens the panel.
    screens.game.data.screens.skipButtonActive = false;
    Lose();
    EXPECT_FALSE(screens.root->finishFailPanel->passButton->gameObject().ActiveInHierarchy());
    screens.Tap("FinishFailPanel.retryButton");
    screens.game.objects.gameManager->CheckConnectionAndStartGameplay();
    events::RaiseGameplayFinished(screens.game.scene->events(), false);
    // Checked after a second loss as well, because showing the panel again could switch the button
    // back on.
    EXPECT_FALSE(screens.root->finishFailPanel->passButton->gameObject().ActiveInHierarchy());
}

} // namespace
} // namespace sk
