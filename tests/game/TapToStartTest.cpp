/*
 * Taps the menu's start area and checks the game state and the visible panel that follow. Online
 * the tap leads straight into play; offline, with the connection check switched on, it leads to a
 * screen whose retry button works only once the network is back.
 */
#include "screens/TapToStart.h"

#include "ScreenSceneFixture.h"
#include "screens/GameplayPanel.h"
#include "screens/NoConnectionPanel.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

TEST(TapToStartArea, StartsPlayFromTheMenuAndDoesNothingDuringPlay) {
    testing::ScreenSceneFixture screens;
    ScreenRoot& root = screens.BuildToMenu();
    screens.Tap("TapToStart");
    EXPECT_EQ(screens.State(), GameState::Gameplay);
    EXPECT_TRUE(root.gameplayPanel->IsShown());
    EXPECT_FALSE(root.FindElement("TapToStart")->ActiveInHierarchy()) << "the start area left with the menu";
}

TEST(TapToStartArea, OfflineShowsTheNoConnectionScreenWhoseRetryReturnsToTheMenu) {
    testing::ScreenSceneFixture screens;
    screens.game.data.gameSettings.checkInternetConnection = true;
    ScreenRoot& root = screens.BuildToMenu();
    // The network goes away only after the menu is up, so it is the tap that discovers it.
    screens.game.services->reachability.SetAvailable(false);
    screens.Tap("TapToStart.callout");
    EXPECT_EQ(screens.State(), GameState::NoConnection);
    EXPECT_TRUE(root.noConnectionPanel->IsShown());

    screens.Tap("NoConnectionPanel.retryConnectionButton");
    EXPECT_EQ(screens.State(), GameState::NoConnection) << "still offline";
    screens.game.services->reachability.SetAvailable(true);
    screens.Tap("NoConnectionPanel.retryConnectionButton");
    EXPECT_EQ(screens.State(), GameState::Menu);
    // Retry leads back to the menu and not into play, so a second tap has to start the level.
    screens.Tap("TapToStart");
    EXPECT_EQ(screens.State(), GameState::Gameplay);
}

} // namespace
} // namespace sk
