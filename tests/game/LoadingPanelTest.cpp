/*
 * Runs the loading panel through its two halves against simulated time. Showing it fills the bar
 * to one half and raises ReadyForFirstLevel; after LevelLoaded it fills the rest and the game
 * state becomes Menu. The fixture notes the time of both events, and the test raises LevelLoaded
 * itself, so the length of the build is under its control.
 */
#include "screens/LoadingPanel.h"

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace sk {
namespace {

// A loading screen on its own with a game manager (for the move to Menu); the level is
// "built" when the test raises LevelLoaded.
class Loading : public ::testing::Test {
protected:
    Loading() {
        engine::Scene& scene = *game.scene;
        manager = &scene.CreateObject("GameManager").AddComponent<GameManager>(*game.context);
        engine::GameObject& object = scene.CreateObject("LoadingPanel");
        // The panel is added to an inactive object and its fields are set afterwards, so it is
        // fully wired by the time ShowPanel is called.
        object.SetActive(false);
        panel = &object.AddComponent<LoadingPanel>();
        panel->slider = &scene.CreateObject("Slider").AddComponent<engine::Slider>();
        panel->loadingText = &scene.CreateObject("Percent").AddComponent<engine::Text>();
        panel->loadingInfo = &scene.CreateObject("Tip").AddComponent<engine::Text>();
        panel->loadingInfos = {"tip a", "tip b", "tip c"};
        // Each half of the bar takes this long: after 1 s it stands at 0.25, and 1 s after the
        // level is loaded at 0.75.
        panel->startWaitTime = 2.0f;
        engine::EventHub& hub = scene.events();
        connections.push_back(
            hub.Subscribe<events::ReadyForFirstLevel>([this](const events::ReadyForFirstLevel&) { readyAt.push_back(Now()); }));
        connections.push_back(hub.Subscribe<events::GameStateChanged>([this](const events::GameStateChanged& e) {
            if (e.newGameState == GameState::Menu) menuAt = Now();
        }));
    }

    double Now() const { return game.scene->time().time; }
    // std::stoi reads the leading digits and ignores what follows, such as a percent sign. It
    // throws if the text doesn't start with a number, so call this only once the panel has written
    // one.
    int Percent() const { return std::stoi(panel->loadingText->GetText()); }

    testing::GameFixture game;
    GameManager* manager = nullptr;
    LoadingPanel* panel = nullptr;
    std::vector<double> readyAt;
    // Stays at -1 until the state changes to Menu, so a test can tell "not yet" from any real
    // time.
    double menuAt = -1.0;
    // Declared after the game fixture and so destroyed before it, while the scene and its event
    // hub still exist.
    std::vector<engine::Connection> connections;
};

TEST_F(Loading, FillsHalfAsksForTheLevelHoldsUntilItIsBuiltThenFillsAndOpensTheMenu) {
    game.StepFrames(1);  // the game manager moves to Loading
    panel->ShowPanel();
    std::set<std::string> tips{panel->loadingInfo->GetText()};
    game.RunFor(1.0);
    EXPECT_NEAR(panel->slider->Value(), 0.25f, 0.02f);
    // Brings the total to 2.05 s, just past the end of the first half.
    game.RunFor(1.05);
    ASSERT_EQ(readyAt.size(), 1u);
    EXPECT_NEAR(readyAt[0], 2.0, 0.05);
    EXPECT_EQ(Percent(), 50);

    // The level takes three seconds to build: the bar holds at half.
    game.RunFor(3.0);
    EXPECT_EQ(Percent(), 50);
    EXPECT_LE(panel->slider->Value(), 0.51f);
    EXPECT_EQ(menuAt, -1.0);
    game.scene->events().Raise(events::LevelLoaded{});
    const double loadedAt = Now();
    game.RunFor(1.0);
    EXPECT_NEAR(panel->slider->Value(), 0.75f, 0.02f);
    tips.insert(panel->loadingInfo->GetText());
    game.RunFor(1.1);
    EXPECT_EQ(Percent(), 100);
    EXPECT_FLOAT_EQ(panel->slider->Value(), 1.0f);
    // The second half is timed from LevelLoaded, not from ShowPanel, so the 3 s spent waiting do
    // not shorten it.
    EXPECT_NEAR(menuAt - loadedAt, 2.0, 0.05);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(readyAt.size(), 1u) << "asked once per showing";
    // Which tip appears is not fixed, so the test only asks that each one seen comes from the
    // list.
    for (const std::string& tip : tips) EXPECT_TRUE(tip == "tip a" || tip == "tip b" || tip == "tip c") << tip;
}

TEST_F(Loading, NeverShowsMoreThanAHundredPercentEvenWithLongFrames) {
    game.StepFrames(1);
    // Raised once, before the panel is even shown. The panel must not wait for another one at the
    // halfway mark, or the menu would never open.
    game.scene->events().Raise(events::LevelLoaded{});  // built before the first half ends
    panel->ShowPanel();
    int highest = 0;
    // Sixteen steps of 0.37 s make 5.92 s, more than the two halves of 2 s. No whole number of
    // steps gives exactly 2 s (six make 2.22 s), so each half overshoots its end and the
    // percentage has to be capped.
    for (int i = 0; i < 16; ++i) {
        game.scene->Step(0.37f);
        highest = std::max(highest, Percent());
    }
    EXPECT_EQ(highest, 100);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
    EXPECT_EQ(readyAt.size(), 1u);
}

TEST_F(Loading, AnEmptyTipListLeavesTheTipEmptyAndStillOpensTheMenu) {
    panel->loadingInfos.clear();
    // The old text shows that an empty list clears the tip and doesn't just leave it alone.
    panel->loadingInfo->SetText("old");
    game.StepFrames(1);
    game.scene->events().Raise(events::LevelLoaded{});
    panel->ShowPanel();
    EXPECT_EQ(panel->loadingInfo->GetText(), "");
    game.RunFor(4.2);
    EXPECT_EQ(manager->CurrentGameState(), GameState::Menu);
}

TEST_F(Loading, HidingStopsTheRoutine) {
    game.StepFrames(1);
    panel->ShowPanel();
    game.RunFor(1.0);
    // Hidden at 1 s, halfway to the request for the level. The 2 s that follow would take a
    // routine that was still running past that point.
    panel->HidePanel(false);
    EXPECT_FALSE(panel->gameObject().ActiveSelf());
    game.RunFor(2.0);
    EXPECT_TRUE(readyAt.empty());
}

} // namespace
} // namespace sk
