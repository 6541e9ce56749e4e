/*
 * Exercises the static event hub: listeners are added to an event, an On... call raises it, and
 * recorded calls or changed fields show who ran and in what order. LevelLoaded is special in that
 * its listeners also name a phase, which decides the order before the order of adding does. The
 * events are shared by the whole process, so the fixture empties them after each test.
 */
#include "game_flow/EventManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

class EventHub : public ::testing::Test {
protected:
    // Listeners capture locals of the test body by reference. Without this reset they would
    // outlive those locals and be called by the next test that raises the event.
    void TearDown() override { EventManager::Reset(); }
};

// Stand-ins for the roller manager and the knit grid sharing the chain's open colour.
struct Chain {
    bool isEmpty = false;
    int openColour = -1;
};
struct KnitGridStandIn {
    Chain* chain;
    int startColour;
    void LoadEvents() {
        chain->openColour = startColour;
        chain->isEmpty = false;
    }
};
struct RollerManagerStandIn {
    Chain* chain;
    void LoadEvents() { chain->isEmpty = true; }
};

TEST_F(EventHub, KnitGridSetsTheStartColourAfterTheRollerManagerWhateverTheCreationOrder) {
    Chain chain;
    KnitGridStandIn grid{&chain, 3};
    RollerManagerStandIn rollers{&chain};
    // Created the wrong way round: the grid subscribes first.
    EventManager::LevelLoaded.Add(&grid, &KnitGridStandIn::LoadEvents, LevelLoadedOrder::KnitPlacementManager);
    // Added second but in an earlier phase, so it runs first: isEmpty becomes true, then the grid
    // sets colour 3 and clears the flag. In order of adding, the chain would end up empty.
    EventManager::LevelLoaded.Add(&rollers, &RollerManagerStandIn::LoadEvents, LevelLoadedOrder::RollerManager);
    EventManager::OnLevelLoaded();
    EXPECT_FALSE(chain.isEmpty);
    EXPECT_EQ(chain.openColour, 3);
}

TEST_F(EventHub, LevelLoadedRunsPhasesInOrderAndAddOrderWithinAPhase) {
    std::vector<std::string> calls;
    // The phases are added out of order on purpose, with the two defaults split around the others,
    // to tell phase order from add order.
    EventManager::LevelLoaded.Add([&] { calls.push_back("default 1"); }, LevelLoadedOrder::Default);
    EventManager::LevelLoaded.Add([&] { calls.push_back("manager"); }, LevelLoadedOrder::KnitPlacementManager);
    EventManager::LevelLoaded.Add([&] { calls.push_back("parent"); }, LevelLoadedOrder::KnitPlacementParent);
    EventManager::LevelLoaded.Add([&] { calls.push_back("default 2"); }, LevelLoadedOrder::Default);
    // Add returns a handle, the only way to remove a lambda later, as a lambda has no object and
    // method to name it by.
    const auto rollers =
        EventManager::LevelLoaded.Add([&] { calls.push_back("rollers"); }, LevelLoadedOrder::RollerManager);
    EventManager::OnLevelLoaded();
    EXPECT_EQ(calls, (std::vector<std::string>{"rollers", "parent", "manager", "default 1", "default 2"}));

    calls.clear();
    EXPECT_TRUE(EventManager::LevelLoaded.Remove(rollers));
    // A second removal with the same handle finds nothing and returns false instead of taking out
    // another listener.
    EXPECT_FALSE(EventManager::LevelLoaded.Remove(rollers));
    EventManager::OnLevelLoaded();
    EXPECT_EQ(calls, (std::vector<std::string>{"parent", "manager", "default 1", "default 2"}));
}

TEST_F(EventHub, RemovingAMemberListenerTakesOutOnlyThatObjectsOne) {
    Chain a, b;
    // Both objects register the same method, so removal has to match the object as well as the
    // method.
    RollerManagerStandIn first{&a}, second{&b};
    EventManager::LevelLoaded.Add(&first, &RollerManagerStandIn::LoadEvents, LevelLoadedOrder::RollerManager);
    EventManager::LevelLoaded.Add(&second, &RollerManagerStandIn::LoadEvents, LevelLoadedOrder::RollerManager);
    EXPECT_TRUE(EventManager::LevelLoaded.Remove(&first, &RollerManagerStandIn::LoadEvents));
    EXPECT_FALSE(EventManager::LevelLoaded.Remove(&first, &RollerManagerStandIn::LoadEvents));
    EventManager::OnLevelLoaded();
    EXPECT_FALSE(a.isEmpty);
    EXPECT_TRUE(b.isEmpty);
}

TEST_F(EventHub, GameplayFinishedClosesTheTutorialAfterItsListenersEvenWithNone) {
    std::vector<std::string> calls;
    EventManager::CloseTutorial.Add([&] { calls.push_back("close"); });
    // GameplayFinished has no listener yet, but CloseTutorial must still be raised.
    EventManager::OnGameplayFinished(false);
    EXPECT_EQ(calls, std::vector<std::string>{"close"});

    EventManager::GameplayFinished.Add([&](bool ok) { calls.push_back(ok ? "won" : "lost"); });
    EventManager::OnGameplayFinished(true);
    // The first "close" is left from the earlier raise. The second raise adds "won" and then
    // "close", so the tutorial closes after the listeners have run.
    EXPECT_EQ(calls, (std::vector<std::string>{"close", "won", "close"}));
}

TEST_F(EventHub, RaiseOperationsPassTheirPayloads) {
    std::vector<std::string> calls;
    EventManager::GameStateChanged.Add([&](GameState a, GameState b) {
        calls.push_back(std::string(ToString(a)) + ">" + std::string(ToString(b)));
    });
    // The cast to int keeps the text short: to_string on the float 5 would give "5.000000".
    EventManager::FreeSpinReadyWhen.Add([&](TimeUntilReady t) { calls.push_back("spin " + std::to_string(int(t.hours))); });
    EventManager::LoginRewardWhen.Add([&](TimeUntilReady t) { calls.push_back("login " + std::to_string(int(t.seconds))); });
    EventManager::SetCameraHeightAtStartEvent.Add([&](float d) { calls.push_back("height " + std::to_string(int(d))); });
    EventManager::OnGameStateChanged(GameState::Menu, GameState::Gameplay);
    // Hours come first and seconds last, so a swapped field would show up as 0 in the recorded
    // text.
    EventManager::OnFreeSpinReadyWhen({5.0f, 0.0f, 0.0f});
    EventManager::OnLoginRewardWhen({0.0f, 0.0f, 9.0f});
    EventManager::OnSetCameraHeightAtStartEvent(-15.0f);
    EventManager::OnAddedNewKnitEvent();  // no listeners: nothing happens
    EXPECT_EQ(calls, (std::vector<std::string>{"Menu>Gameplay", "spin 5", "login 9", "height -15"}));
}

TEST_F(EventHub, ResetEmptiesEveryEvent) {
    int calls = 0;
    // The sample covers a plain event, one with phases, one with a parameter and one raised by
    // another event.
    EventManager::GameplayStarted.Add([&] { ++calls; });
    EventManager::LevelLoaded.Add([&] { ++calls; }, LevelLoadedOrder::Default);
    EventManager::SelectRollerEvent.Add([&](Roller*) { ++calls; });
    EventManager::CloseTutorial.Add([&] { ++calls; });
    EventManager::Reset();
    EventManager::OnGameplayStarted();
    EventManager::OnLevelLoaded();
    EventManager::OnSelectRollerEvent(nullptr);
    // Also raises CloseTutorial, so this call checks that listener too.
    EventManager::OnGameplayFinished(true);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace sk
