/*
 * Checks the menu's once-a-second tick, which is driven by unscaled time. Enabling the menu ticks
 * at once and starts a routine; disabling it ends that routine, so turning it off and on must not
 * leave two running. The fixture records the unscaled time of each tick.
 */
#include "screens/MainMenu.h"

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class MenuTick : public ::testing::Test {
protected:
    MenuTick() {
        object = &scene.CreateObject("MainMenu");
        // The first tick comes as soon as the menu is enabled. The object stays inactive until the
        // listener below is attached, or that tick would be missed.
        object->SetActive(false);
        menu = &object->AddComponent<MainMenu>();
        menu->onMainMenuUpdatePerSecond.Add([this] { ticks.push_back(scene.time().unscaledTime); });
    }

    engine::Scene scene;
    engine::FixedStepDriver driver{scene};
    engine::GameObject* object = nullptr;
    MainMenu* menu = nullptr;
    std::vector<double> ticks;
};

TEST_F(MenuTick, TicksAtOnceThenEveryRealSecondAlsoWithTimeStopped) {
    scene.SetTimeScale(0.0f);
    driver.StepFrames(6);
    object->SetActive(true);
    ASSERT_EQ(ticks.size(), 1u);
    // Ticks fall at about 0, 1, 2 and 3 s after enabling, which makes four. The extra 0.05 s
    // leaves room for the last one to land on a frame.
    driver.RunFor(3.05);
    ASSERT_EQ(ticks.size(), 4u);
    for (std::size_t i = 1; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i] - ticks[i - 1], 1.0, 1.0 / 30.0);
    EXPECT_EQ(scene.time().time, 0.0) << "game time stood still";
}

TEST_F(MenuTick, ReEnablingWithinASecondRestartsWithOneRoutine) {
    object->SetActive(true);
    driver.RunFor(0.5);
    object->SetActive(false);
    EXPECT_FALSE(menu->IsTicking());
    driver.RunFor(2.0);
    EXPECT_EQ(ticks.size(), 1u) << "silent while disabled";
    object->SetActive(true);
    EXPECT_EQ(ticks.size(), 2u) << "the first tick comes at once";
    // Switching only the component off and on restarts the tick just as switching its object does.
    menu->SetEnabled(false);
    menu->SetEnabled(true);
    EXPECT_EQ(ticks.size(), 3u);
    // The count covers the whole scene, so a routine left over from an earlier start would show up
    // here.
    const int routines = scene.routines().Count();
    EXPECT_EQ(routines, 1);
    driver.RunFor(1.02);
    EXPECT_EQ(ticks.size(), 4u) << "one tick a second, not one per restart";
}

TEST_F(MenuTick, RunsWithoutListeners) {
    engine::GameObject& other = scene.CreateObject("Other");
    auto& silent = other.AddComponent<MainMenu>();
    driver.RunFor(2.0);
    EXPECT_TRUE(silent.IsTicking());
}

} // namespace
} // namespace sk
