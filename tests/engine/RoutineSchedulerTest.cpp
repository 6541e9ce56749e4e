/*
 * Checks coroutine routines run by a Scene: in which frame, and where in it, a wait ends, how
 * routines nest, and what stops them and frees their coroutine frames. A Host component starts
 * them, and Scene::Step moves time on by kDt and resumes those that are due. Within a step Update
 * comes first, then routines whose wait has ended, then LateUpdate, then those waiting for
 * EndOfFrame. Routines report through counters, logs and flags in the test, and the expected frame
 * numbers follow from the fixed step.
 */
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace sk::engine;

namespace {

constexpr float kDt = 1.0f / 60.0f;

// Sets a flag when destroyed; lives inside a coroutine frame to show the frame was freed.
struct FrameGuard {
    bool* destroyed;
    // Runs when the coroutine frame holding the guard is destroyed, even if the routine is
    // suspended in an endless loop and will not reach its end.
    ~FrameGuard() { *destroyed = true; }
};

// Counts its own Updates and runs routines given to it.
class Host : public Component {
public:
    int updates = 0;
    std::vector<std::string>* log = nullptr;
    std::function<void(Host&)> onUpdate;
    // Counts, then logs, then calls the hook. The hook therefore sees updates == 1 in the first
    // frame, and routines it starts come after that frame's Update entry in the log.
    void Update() override {
        ++updates;
        if (log) log->push_back("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override {
        if (log) log->push_back("LateUpdate");
    }
};

// The count is 0 before the first Step and 1 during it, so a routine that does not wait at all
// reports 0.
std::int64_t Frame(const Component& c) { return c.time().frameCount; }

}  // namespace

// ---- timing of each awaitable at a fixed step -------------------------------------

struct WaitCase {
    const char* name;
    // Both arguments refer to objects of the running test, so the routine can still use them after
    // a wait. It writes the frame count to resumedAt once its waits are over.
    std::function<Routine(Host&, std::int64_t& resumedAt)> body;
    std::int64_t expectedFrame;  // frame in which the routine resumes, started before frame 1
};

class RoutineWaitTest : public testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    std::int64_t resumedAt = -1;
    host.StartRoutine(GetParam().body(host, resumedAt));
    // The limit of 120 frames makes a routine that does not resume fail the check below with -1
    // instead of hanging the test.
    for (int i = 0; i < 120 && resumedAt < 0; ++i) scene.Step(kDt);
    EXPECT_EQ(resumedAt, GetParam().expectedFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Awaitables, RoutineWaitTest,
    testing::Values(
        WaitCase{"NextFrame",
                 [](Host& h, std::int64_t& at) -> Routine {
                     co_await NextFrame();
                     at = Frame(h);
                 },
                 1},
        WaitCase{"TwoNextFrames",
                 [](Host& h, std::int64_t& at) -> Routine {
                     co_await NextFrame();
                     co_await NextFrame();
                     at = Frame(h);
                 },
                 2},
        WaitCase{"WaitForSecondsHalf",
                 [](Host& h, std::int64_t& at) -> Routine {
                     // 0.5 s at 1/60 s a frame is 30 frames, and the routine resumes in the 30th,
                     // not the one after.
                     co_await WaitForSeconds(0.5f);
                     at = Frame(h);
                 },
                 30},
        WaitCase{"WaitForSecondsZero",
                 [](Host& h, std::int64_t& at) -> Routine {
                     // A wait of zero still suspends: going straight on would record frame 0
                     // instead of 1.
                     co_await WaitForSeconds(0.0f);
                     at = Frame(h);
                 },
                 1},
        WaitCase{"WaitForSecondsRealtime",
                 [](Host& h, std::int64_t& at) -> Routine {
                     co_await WaitForSecondsRealtime(0.25f);
                     at = Frame(h);
                 },
                 15},
        WaitCase{"EndOfFrame",
                 [](Host& h, std::int64_t& at) -> Routine {
                     // The first wait ends at the end of frame 1. The second, begun there, must
                     // last until the end of frame 2 and not finish in the same pass.
                     co_await EndOfFrame();
                     co_await EndOfFrame();
                     at = Frame(h);
                 },
                 2},
        WaitCase{"WaitUntil",
                 [](Host& h, std::int64_t& at) -> Routine {
                     // The condition is tested after Update, so the third Update and the resume
                     // fall in the same frame; testing it before Update would give 4.
                     co_await WaitUntil([&h] { return h.updates >= 3; });
                     at = Frame(h);
                 },
                 3},
        WaitCase{"WaitWhile",
                 [](Host& h, std::int64_t& at) -> Routine {
                     co_await WaitWhile([&h] { return h.updates < 4; });
                     at = Frame(h);
                 },
                 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RoutineTest, RunsSynchronouslyUpToItsFirstWait) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int step = 0;
    auto body = [&]() -> Routine {
        step = 1;
        co_await NextFrame();
        step = 2;
    };
    const RoutineHandle handle = host.StartRoutine(body());
    EXPECT_EQ(step, 1);
    EXPECT_TRUE(scene.routines().IsRunning(handle));
    scene.Step(kDt);
    EXPECT_EQ(step, 2);
    EXPECT_FALSE(scene.routines().IsRunning(handle));
    EXPECT_EQ(scene.routines().Count(), 0);

    auto instant = []() -> Routine { co_return; };
    EXPECT_FALSE(host.StartRoutine(instant()).Valid()) << "a routine that ends at once leaves nothing running";
}

TEST(RoutineTest, FrameStepsRunInOrderAndRoutinesStartedInUpdateWaitForTheNextFrame) {
    std::vector<std::string> log;
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.log = &log;
    auto next = [&]() -> Routine {
        co_await NextFrame();
        log.push_back("next@" + std::to_string(host.time().frameCount));
    };
    auto end = [&]() -> Routine {
        co_await EndOfFrame();
        log.push_back("end@" + std::to_string(host.time().frameCount));
    };
    auto zero = [&]() -> Routine {
        co_await WaitForSeconds(0.0f);
        log.push_back("zero@" + std::to_string(host.time().frameCount));
    };
    host.onUpdate = [&](Host& h) {
        if (h.updates != 1) return;
        h.StartRoutine(next());
        h.StartRoutine(end());
        h.StartRoutine(zero());
    };
    scene.Step(kDt);
    scene.Step(kDt);
    // In frame 1 the hook starts all three routines during Update. Only the EndOfFrame one resumes
    // in that frame, after LateUpdate; the other two wait for frame 2, even the zero-second wait,
    // and then run between Update and LateUpdate in the order they were started.
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate", "end@1", "Update", "next@2", "zero@2",
                                             "LateUpdate"}));
}

TEST(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    bool game = false, real = false;
    auto gameWait = [&]() -> Routine {
        co_await WaitForSeconds(0.5f);
        game = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitForSecondsRealtime(0.5f);
        real = true;
    };
    host.StartRoutine(gameWait());
    host.StartRoutine(realWait());
    scene.SetTimeScale(0.0f);
    // 120 frames are 2 s of real time, well past the 0.5 s wait, while at scale 0 no game time
    // passes, so the game wait still has its full 0.5 s to go.
    for (int i = 0; i < 120; ++i) scene.Step(kDt);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);
    scene.SetTimeScale(2.0f);
    for (int i = 0; i < 15; ++i) scene.Step(kDt);
    EXPECT_TRUE(game) << "0.5 s of game time at double speed is 15 frames";
}

TEST(RoutineTest, NestedRoutineResumesTheOuterWhenItFinishes) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    std::vector<std::string> log;
    auto inner = [&](int id) -> Routine {
        log.push_back("inner" + std::to_string(id) + " begin@" + std::to_string(host.time().frameCount));
        co_await NextFrame();
        co_await NextFrame();
        log.push_back("inner" + std::to_string(id) + " end@" + std::to_string(host.time().frameCount));
    };
    auto immediate = [&]() -> Routine {
        // Finishes without suspending, so the outer routine goes on in the same frame.
        log.push_back("immediate");
        co_return;
    };
    auto outer = [&]() -> Routine {
        co_await inner(1);
        log.push_back("outer after 1@" + std::to_string(host.time().frameCount));
        co_await immediate();
        log.push_back("outer after immediate@" + std::to_string(host.time().frameCount));
        co_await inner(2);
        log.push_back("outer done@" + std::to_string(host.time().frameCount));
    };
    host.StartRoutine(outer());
    for (int i = 0; i < 6; ++i) scene.Step(kDt);
    // inner1 begins inside StartRoutine, at frame 0, and its two waits end in frame 2. The outer
    // routine continues in that same frame, so inner2 also begins at 2 and ends at 4; nesting
    // itself costs no extra frames.
    EXPECT_EQ(log, (std::vector<std::string>{"inner1 begin@0", "inner1 end@2", "outer after 1@2", "immediate",
                                             "outer after immediate@2", "inner2 begin@2", "inner2 end@4",
                                             "outer done@4"}));
    EXPECT_EQ(scene.routines().Count(), 0);
}

// ---- stopping ------------------------------------------------------------------

namespace {
// Has no end of its own, so freed turns true only when something else destroys the frame. It adds
// one tick per frame, starting with the frame after it was started.
Routine Ticker(int& ticks, bool& freed) {
    FrameGuard guard{&freed};
    for (;;) {
        co_await NextFrame();
        ++ticks;
    }
}
// Waits on a routine that does not finish, so stopping has to free two frames; the two flags show
// that the inner one goes with the outer.
Routine Outer(int& ticks, bool& outerFreed, bool& innerFreed) {
    FrameGuard guard{&outerFreed};
    co_await Ticker(ticks, innerFreed);
}
}  // namespace

TEST(RoutineStopTest, DeactivatingTheObjectOrAParentStopsAndFreesRoutines) {
    Scene scene;
    GameObject& parent = scene.CreateObject("parent");
    Host& host = scene.CreateObject("child", &parent.transform()).AddComponent<Host>();
    int ticks = 0;
    bool outerFreed = false, innerFreed = false;
    host.StartRoutine(Outer(ticks, outerFreed, innerFreed));
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ(ticks, 2);
    parent.SetActive(false);
    // Checked without another Step: the frames are freed within SetActive itself.
    EXPECT_TRUE(outerFreed);
    EXPECT_TRUE(innerFreed);
    parent.SetActive(true);
    scene.Step(kDt);
    EXPECT_EQ(ticks, 2) << "reactivation does not bring routines back";
    EXPECT_EQ(scene.routines().Count(), 0);
}

TEST(RoutineStopTest, DisablingTheComponentAloneKeepsRoutinesRunning) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int ticks = 0;
    bool freed = false;
    host.StartRoutine(Ticker(ticks, freed));
    host.SetEnabled(false);
    scene.Step(kDt);
    scene.Step(kDt);
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(freed);
}

TEST(RoutineStopTest, DestroyingStopsRoutinesDeferredOrImmediate) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "immediate" : "deferred");
        Scene scene;
        GameObject& object = scene.CreateObject("host");
        Host& host = object.AddComponent<Host>();
        int ticks = 0;
        bool freed = false;
        host.StartRoutine(Ticker(ticks, freed));
        scene.Step(kDt);
        if (immediate) {
            scene.DestroyImmediate(object);
            EXPECT_TRUE(freed);
        } else {
            // Destroy only queues the object. The next Step still resumes the routine, taking
            // ticks from 1 to 2, and removes the object at its end, which frees the frame.
            scene.Destroy(object);
            scene.Step(kDt);
            EXPECT_EQ(ticks, 2) << "runs through the frame it was destroyed in";
        }
        EXPECT_TRUE(freed);
        const int before = ticks;
        scene.Step(kDt);
        EXPECT_EQ(ticks, before);
    }
}

TEST(RoutineStopTest, StopRoutineAndStopAllRoutines) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int a = 0, b = 0, c = 0;
    bool aFreed = false, bFreed = false, cFreed = false;
    const RoutineHandle ha = host.StartRoutine(Ticker(a, aFreed));
    host.StartRoutine(Ticker(b, bFreed));
    Host& other = scene.CreateObject("other").AddComponent<Host>();
    other.StartRoutine(Ticker(c, cFreed));
    scene.Step(kDt);
    host.StopRoutine(ha);
    host.StopRoutine(ha);  // harmless
    EXPECT_TRUE(aFreed);
    scene.Step(kDt);
    // Routine a was stopped after one step, so it stays at 1 while b goes on to 2. Later b stops
    // at 2 and c, on another component, reaches 3 after three steps.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    host.StopAllRoutines();
    EXPECT_TRUE(bFreed);
    EXPECT_FALSE(cFreed) << "only the component's own routines stop";
    scene.Step(kDt);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

TEST(RoutineStopTest, RoutineThatStopsItselfIsNeverResumedAgain) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    int resumes = 0;
    bool freed = false;
    auto selfStopping = [&]() -> Routine {
        FrameGuard guard{&freed};
        for (;;) {
            co_await NextFrame();
            ++resumes;
            // Stops the routine from inside its own body. A coroutine may be destroyed only while
            // suspended, so the frame has to survive this call until the loop reaches co_await
            // again, and is then freed without another resume.
            if (resumes == 2) host.gameObject().SetActive(false);
        }
    };
    host.StartRoutine(selfStopping());
    for (int i = 0; i < 5; ++i) scene.Step(kDt);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(freed);
}

TEST(RoutineStopTest, StartingOnAnInactiveObjectDoesNothing) {
    Scene scene;
    Host& host = scene.CreateObject("host").AddComponent<Host>();
    host.gameObject().SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() only creates the coroutine; its code first runs inside StartRoutine. On an
    // inactive object that run does not happen, so ran stays false and the handle is invalid.
    EXPECT_FALSE(host.StartRoutine(body()).Valid());
    EXPECT_FALSE(ran);
}

TEST(RoutineStopTest, ClearingTheSceneFreesEveryRoutine) {
    int ticks = 0;
    bool freed = false;
    {
        // The scene lives in an inner block, while the counter and the flag outside it can still
        // be read after its destructor has run.
        Scene scene;
        scene.CreateObject("host").AddComponent<Host>().StartRoutine(Ticker(ticks, freed));
        scene.Step(kDt);
    }
    EXPECT_TRUE(freed);
}
