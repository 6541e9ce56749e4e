/*
 * Checks which screen is up for each game state and how often screens get hidden. The tests step
 * the game or raise GameStateChanged on the scene's events, then compare the names of the shown
 * panels and the counts from OnPanelHidden listeners. Listeners can be added only once the panels
 * exist, so each test first builds the scene, either short of its first frame or all the way to
 * the menu.
 */
#include "screens/UIManager.h"

#include "ScreenSceneFixture.h"
#include "game_flow/GameEvents.h"
#include "screens/CasualMenuPanel.h"
#include "screens/FinishFailPanel.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/GameplayPanel.h"
#include "screens/IntroPanel.h"
#include "screens/LoadingPanel.h"
#include "screens/NoConnectionPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sk {
namespace {

class ScreenManager : public ::testing::Test {
protected:
    // Names of the shown state screens.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        // Goes through the root's own pointers and not AllPanels(), because the manager's list
        // does not hold the intro screen. The order written here is the order of the names
        // returned.
        for (UIPanel* p : std::initializer_list<UIPanel*>{root().introPanel, root().loadingPanel, root().casualMenuPanel,
                                                          root().gameplayPanel, root().finishSuccessPanel,
                                                          root().finishFailPanel, root().noConnectionPanel}) {
            if (p->IsShown()) names.push_back(p->gameObject().Name());
        }
        return names;
    }
    // Counts OnPanelHidden of every state screen from now on.
    void CountHides() {
        // The panel pointer is captured by value, since the loop variable is gone when the event
        // fires. Panels that join the list after this call are not counted.
        for (UIPanel* p : root().uiManager->AllPanels()) p->OnPanelHidden.Add([this, p] { ++hides[p->gameObject().Name()]; });
    }
    ScreenRoot& root() { return *screens.root; }

    testing::ScreenSceneFixture screens;
    std::map<std::string, int> hides;
};

TEST_F(ScreenManager, LoadingStaysUpThroughTheForcedHideAndJoinsTheListAfterIt) {
    std::map<std::string, int> early;
    screens.Build();
    // Added between Build and the first frame, because the forced hide happens inside that frame
    // and would be missed by a later listener.
    for (UIPanel* p : root().uiManager->AllPanels()) p->OnPanelHidden.Add([&, p] { ++early[p->gameObject().Name()]; });
    EXPECT_EQ(root().uiManager->AllPanels().size(), 5u) << "the loading screen joins before the first frame";
    screens.game.StepFrames(1);
    EXPECT_EQ(screens.State(), GameState::Loading);
    EXPECT_EQ(Shown(), std::vector<std::string>{"LoadingPanel"});
    // The forced hide ran every managed screen's hide step although none was shown.
    EXPECT_EQ(early, (std::map<std::string, int>{{"CasualMenuPanel", 1}, {"FinishFailPanel", 1},
                                                 {"FinishSuccessPanel", 1}, {"GameplayPanel", 1},
                                                 {"NoConnectionPanel", 1}}));
    // Five screens were in the list when the forced hide ran and the loading screen was appended
    // as the sixth. That order is what keeps it up: in the list earlier, it would have been hidden
    // with the others.
    ASSERT_EQ(root().uiManager->AllPanels().size(), 6u);
    EXPECT_EQ(root().uiManager->AllPanels().back(), root().loadingPanel);
}

TEST_F(ScreenManager, EachStateShowsItsScreenAloneAndHidesOnlyWhatWasShown) {
    screens.BuildToMenu();
    // Has to follow BuildToMenu: by then the loading screen is in the list and the forced hide is
    // over, so neither a missing screen nor an extra hide upsets the counts.
    CountHides();
    // The order of the rows matters, as each row hides the screen of the row before. The menu is
    // up at the start and again in row three, which gives its two hides; the loading screen goes
    // down on None, and the row after that finds nothing left to hide. 42 is no named state and
    // acts like None.
    const std::pair<GameState, std::vector<std::string>> table[] = {
        {GameState::Gameplay, {"GameplayPanel"}},
        {GameState::FinishSuccess, {"FinishSuccessPanel"}},
        {GameState::Menu, {"CasualMenuPanel"}},
        {GameState::FinishFail, {"FinishFailPanel"}},
        {GameState::NoConnection, {"NoConnectionPanel"}},
        {GameState::Loading, {"LoadingPanel"}},
        {GameState::None, {}},
        {static_cast<GameState>(42), {}},
    };
    for (const auto& [state, shown] : table) {
        // The old state given is Menu in each row, whatever is really up, so the expected result
        // rests on the new state and on the screens shown at that time.
        screens.game.scene->events().Raise(events::GameStateChanged{GameState::Menu, state});
        EXPECT_EQ(Shown(), shown) << ToString(state);
    }
    // A screen is hidden once each time it was up and the next came, never when it was down.
    EXPECT_EQ(hides, (std::map<std::string, int>{{"CasualMenuPanel", 2}, {"FinishFailPanel", 1},
                                                 {"FinishSuccessPanel", 1}, {"GameplayPanel", 1},
                                                 {"LoadingPanel", 1}, {"NoConnectionPanel", 1}}));
}

// The intro screen is not in the list the manager hides from, so after the change to Gameplay two
// screens are up together.
TEST_F(ScreenManager, IntroIsShownButNeverHiddenByTheManager) {
    screens.BuildToMenu();
    screens.game.scene->events().Raise(events::GameStateChanged{GameState::Menu, GameState::Intro});
    EXPECT_TRUE(root().introPanel->IsShown());
    screens.game.scene->events().Raise(events::GameStateChanged{GameState::Intro, GameState::Gameplay});
    EXPECT_TRUE(root().introPanel->IsShown());
    EXPECT_TRUE(root().gameplayPanel->IsShown());
}

TEST_F(ScreenManager, TheCurrencyBarIsHiddenBeforeTheFirstFrameAndNeverShown) {
    screens.Build();
    engine::GameObject& barObject = screens.game.scene->CreateObject("CurrencyPanel");
    // The field takes a UIPanel pointer, so a second GameplayPanel on its own object serves as the
    // bar.
    UIPanel& bar = barObject.AddComponent<GameplayPanel>();
    // Shown first so that the hide at start-up has something to change, and before the listener is
    // added so that only later hides count.
    bar.ShowPanel();
    int hidden = 0;
    bar.OnPanelHidden.Add([&] { ++hidden; });
    // Must be set before the frames run, because the manager hides the bar during start-up and not
    // on a state change.
    root().uiManager->currencyPanel = &bar;
    screens.game.BuildToMenu();
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(bar.IsShown());
    EXPECT_FALSE(barObject.ActiveSelf());
    for (GameState state : {GameState::Gameplay, GameState::FinishSuccess, GameState::Menu, GameState::Loading}) {
        screens.game.scene->events().Raise(events::GameStateChanged{GameState::Menu, state});
        EXPECT_FALSE(bar.IsShown()) << ToString(state);
    }
    // Still one: the state changes neither show the bar nor run its hide step again.
    EXPECT_EQ(hidden, 1);
}

} // namespace
} // namespace sk
