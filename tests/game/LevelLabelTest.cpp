#include "screens/LevelLabel.h"

#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// A label on a screen that was closed while the level changed shows the new number in the
// frame the screen opens, not one frame later.
TEST(LevelLabelOnScreen, OpensShowingTheCurrentLevel) {
    testing::GameFixture game;
    game.BuildToMenu();
    engine::GameObject& screen = game.scene->CreateObject("LabelScreen");
    auto& text = screen.AddComponent<engine::Text>();
    screen.AddComponent<LevelLabel>().prefix = "Level";
    game.StepFrames(1);
    EXPECT_EQ(text.GetText(), "Level 1");

    screen.SetActive(false);
    game.services->preferences.SetInt("Level", 9);
    game.scene->events().Raise(events::GameStateChanged{GameState::Menu, GameState::Menu});
    screen.SetActive(true);
    EXPECT_EQ(text.GetText(), "Level 9");
}

} // namespace
} // namespace sk
