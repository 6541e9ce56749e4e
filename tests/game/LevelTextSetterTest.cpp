/*
 * Checks that the level label takes its number from the stored level at the start and again on
 * each announced state change.
 */
#include "levels/LevelTextSetter.h"

#include "game_flow/GameEvents.h"
#include "puzzle/GameplayController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class LevelLabel : public ::testing::Test {
protected:
    // Looked up on every call and dereferenced without a check, so the game has to be built first.
    LevelTextSetter& label() { return *game.scene->FindObjectOfType<LevelTextSetter>(); }
    testing::GameFixture game;
};

TEST_F(LevelLabel, FreshStartShowsLevelOne) {
    game.BuildToMenu();
    EXPECT_EQ(label().text, " 1");
}

TEST_F(LevelLabel, RewritesOnEveryStateChangeEvenBackToTheSameScreen) {
    game.services->preferences.SetInt("Level", 11);
    game.BuildToMenu();
    EXPECT_EQ(label().text, " 11");
    game.objects.gameManager->StartGameplay();
    game.objects.gameplayController->FinishGameplay(true, 0.0f);
    // Winning has raised the stored level, but the label waits for the state change in the next
    // frame.
    EXPECT_EQ(label().text, " 11");  // not yet announced
    game.StepFrames(1);
    EXPECT_EQ(label().text, " 12");
    game.services->preferences.SetInt("Level", 40);
    game.scene->events().Raise(events::GameStateChanged{GameState::Menu, GameState::Menu});
    EXPECT_EQ(label().text, " 40");
}

} // namespace
} // namespace sk
