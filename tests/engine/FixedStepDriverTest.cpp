/*
 * Checks that running a scene in fixed steps is repeatable and that frames are counted rightly. A
 * spawner whose waits, places and removals come from the scene's random generator writes a log,
 * and equal seeds must give equal logs. The second test follows the frame count through a pause, a
 * met condition and a limit.
 */
#include "engine/core/FixedStepDriver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/Scene.h"

using namespace sk::engine;

namespace {

// Spawns objects at random places after random waits and logs it with game times.
class RandomSpawner : public Component {
public:
    std::ostringstream* log = nullptr;
    void Start() override { StartRoutine(Run()); }

private:
    Routine Run() {
        for (int i = 0; i < 20; ++i) {
            co_await WaitForSeconds(random().Range(0.05f, 0.5f));
            GameObject& o = scene().CreateObject("spawned");
            o.transform().SetPosition(random().InsideUnitSphere() * 10.0f);
            *log << time().frameCount << ' ' << time().time << ' ' << o.transform().Position().x << '\n';
            if (random().Value() < 0.3f) scene().Destroy(o);
        }
    }
};

std::string RunWithSeed(std::uint64_t seed) {
    std::ostringstream log;
    // Declared after log, so the spawner's pointer to it stays valid until the scene is gone.
    Scene scene;
    scene.random().Seed(seed);
    scene.CreateObject("spawner").AddComponent<RandomSpawner>().log = &log;
    FixedStepDriver driver(scene);
    driver.RunFor(30.0);
    log << scene.ObjectCount();
    return log.str();
}

}  // namespace

TEST(FixedStepDriverTest, SameSeedGivesTheSameLog) {
    const std::string first = RunWithSeed(99);
    EXPECT_EQ(first, RunWithSeed(99));
    EXPECT_NE(first, RunWithSeed(100));
    EXPECT_GT(std::count(first.begin(), first.end(), '\n'), 10);
}

TEST(FixedStepDriverTest, RunForCountsFixedFramesEvenWhenPaused) {
    Scene scene;
    FixedStepDriver driver(scene);
    scene.SetTimeScale(0.0f);
    driver.RunFor(2.0);
    // 2 seconds at 60 frames each second; a time scale of 0 stops only the scaled time.
    EXPECT_EQ(driver.FramesRun(), 120);
    EXPECT_EQ(scene.time().frameCount, 120);
    EXPECT_DOUBLE_EQ(scene.time().time, 0.0);
    EXPECT_NEAR(scene.time().unscaledTime, 2.0, 1e-5);

    scene.SetTimeScale(1.0f);
    // Half a second of scaled time takes 30 more frames, within the limit of 100; the next call
    // gives up after its 10.
    EXPECT_TRUE(driver.RunUntil([&] { return scene.time().time >= 0.5; }, 100));
    EXPECT_EQ(driver.FramesRun(), 150);
    EXPECT_FALSE(driver.RunUntil([] { return false; }, 10));
    EXPECT_EQ(driver.FramesRun(), 160);
}
