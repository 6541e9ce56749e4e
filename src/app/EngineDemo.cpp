// The engine demo (`--demo`): a small headless scene stepped at a fixed rate,
// printing what happens.
#include "app/EngineDemo.h"

#include <cstdio>
#include <string>

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "util/GenericPool.h"

namespace sk {

namespace {

using namespace sk::engine;

std::string Num(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Prints both clocks because they drift apart: game time stands still while the time scale is 0,
// real time does not.
void Log(const Time& time, const std::string& text) {
    std::printf("[%6.2fs game | %6.2fs real | frame %4lld] %s\n", time.time, time.unscaledTime,
                static_cast<long long>(time.frameCount), text.c_str());
}

// Has no behaviour of its own; it is the component type that the pool and the stitch template are
// keyed on.
class Stitch : public Component {};

// A spool that waits until nothing covers it, lifts, then knits stitches from a pool.
class DemoSpool : public Component {
public:
    // Must be set before the routine reaches its first stitch, as Run() uses it without a null
    // check.
    sk::GenericPool<Stitch>* pool = nullptr;
    int stitches = 6;

    void Start() override {
        Log(time(), "spool '" + gameObject().Name() + "' starts");
        StartRoutine(Run());
    }

private:
    Routine Run() {
        co_await WaitUntil([this] { return !Covered(); });
        Log(time(), "nothing above the spool: it is free");
        // Awaiting the nested routine holds back the first stitch until the lift has finished.
        co_await Lift();
        // Asks for six stitches against a poolSize of 4 and hands none back, so the demo also
        // covers requests beyond that size. With 0.25 s after each, the loop takes about 1.5 s of
        // game time.
        for (int i = 0; i < stitches; ++i) {
            Stitch* s = pool->GetObjectFromPool(glm::vec3(static_cast<float>(i), 5, 0));
            Log(time(), "stitch " + std::to_string(i) + " placed at x=" + Num(s->transform().Position().x));
            co_await WaitForSeconds(0.25f);
        }
        Log(time(), "spool done; destroying it at the end of this frame");
        // Comes last because this routine belongs to the object being destroyed.
        scene().Destroy(gameObject());
    }

    Routine Lift() {
        const float start = transform().Position().y;
        // Counts frames, not seconds: 30 steps of 0.05 raise the spool by 1.5 units, and how long
        // that takes depends on the driver's step.
        for (int frame = 0; frame < 30; ++frame) {
            transform().SetPosition(transform().Position() + glm::vec3(0, 0.05f, 0));
            co_await NextFrame();
        }
        Log(time(), "lifted from y=" + Num(start) + " to y=" + Num(transform().Position().y));
    }

    // Casts a box from the spool's centre along its own up axis for 3 units, which reaches the
    // cover placed 2 units above. The spool has a collider at the starting point too, so the wait
    // in Run() can end only if the cast does not report that one.
    bool Covered() {
        return physics().BoxCast(transform().Position(), glm::vec3(0.4f), transform().Up(), transform().Rotation(),
                                 3.0f);
    }
};

// Removes the cover after a while, then pauses the game for a moment of real time.
class DemoDirector : public Component {
public:
    GameObject* cover = nullptr;

    void Start() override { StartRoutine(Run()); }

    void OnDestroy() override { Log(time(), "director destroyed with the scene"); }

private:
    Routine Run() {
        co_await WaitForSeconds(1.0f);
        Log(time(), "removing the cover above the spool");
        scene().Destroy(*cover);
        co_await WaitForSeconds(1.0f);
        scene().SetTimeScale(0.0f);
        Log(time(), "game paused (time scale 0)");
        // The pause has to be timed in real seconds: a wait in game time would not advance at time
        // scale 0, and the line that restores the scale would not be reached.
        co_await WaitForSecondsRealtime(0.5f);
        scene().SetTimeScale(1.0f);
        Log(time(), "game resumed after 0.5 s of real time");
    }
};

}  // namespace

int EngineDemo::Run() {
    Scene scene;
    // A fixed seed keeps the scene's random draws the same from run to run.
    scene.random().Seed(2024);

    Template stitch;
    stitch.name = "Stitch";
    stitch.localScale = glm::vec3(0.2f);
    stitch.With<Stitch>();

    GameObject& poolObject = scene.CreateObject("KnitPool");
    sk::GenericPool<Stitch>* pool = nullptr;
    // The pool pointer is assigned inside the lambda and read right after the call, so this relies
    // on BuildBatch running the lambda before it returns.
    scene.BuildBatch([&] {
        pool = &poolObject.AddComponent<sk::GenericPool<Stitch>>();
        pool->poolSize = 4;
        pool->poolObject = stitch;
        pool->poolParent = &poolObject.transform();
    });

    GameObject& spool = scene.CreateObject("Spool");
    spool.AddComponent<BoxCollider>();
    auto& demoSpool = spool.AddComponent<DemoSpool>();
    demoSpool.pool = pool;

    GameObject& cover = scene.CreateObject("Cover");
    cover.transform().SetPosition({0, 2, 0});
    cover.AddComponent<BoxCollider>();

    // The cover is assigned after the component is added, which is early enough because the
    // director reads it only after its first one-second wait.
    scene.CreateObject("Director").AddComponent<DemoDirector>().cover = &cover;

    Log(scene.time(), "scene built: " + std::to_string(scene.ObjectCount()) + " objects");
    // Declared after the scene it is built on, so it is destroyed before the scene at return. The
    // director's OnDestroy line therefore follows the "demo finished" line.
    FixedStepDriver driver(scene);
    driver.RunFor(6.0);
    Log(scene.time(), "demo finished: " + std::to_string(scene.ObjectCount()) + " objects, " +
                          std::to_string(pool->SpareCount()) + " spare stitches");
    return 0;
}

}  // namespace sk
