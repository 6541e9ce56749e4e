/*
 * Runs an Animator on a small Chest/Lid/Badge hierarchy by stepping a real Scene, and checks the
 * poses, events and playing state that result. The fixture builds one clip with a moving lid, a
 * stepped Active track and three timed events, whose handlers append to a shared list so that
 * order and repeats show up. Time moves only through Scene::Step, so SetTrigger or Play merely
 * requests a clip and the next step samples it. A helper component triggers the animator from
 * inside the update loop, to pin down its place in the frame.
 */
#include "engine/anim/Animator.h"

#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk::engine {
namespace {

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = scene.CreateObject("Chest");
        GameObject& lid = scene.CreateObject("Lid", &root.transform());
        scene.CreateObject("Badge", &lid.transform());
        animator = &root.AddComponent<Animator>();
        AnimationClip open;
        open.name = "open";
        open.length = 1.0f;
        // The lid rises 2 units in 1 second, so its expected height is twice the clip time: 0.5 at
        // 0.25 s.
        open.tracks.push_back({nullptr, "Lid", AnimatedProperty::LocalPosition, {{0.0f, {0, 0, 0}}, {1.0f, {0, 2, 0}}}});
        open.tracks.push_back({nullptr, "Lid/Badge", AnimatedProperty::Active, {{0.0f, {1, 0, 0}}, {0.5f, {0, 0, 0}}}});
        open.events = {{0.0f, "begin"}, {0.4f, "release"}, {1.0f, "end"}};
        animator->clips.push_back(open);
        animator->BindTrigger("spawn", "open");
        // Capturing name by value copies a pointer to a string literal, which stays valid after
        // the loop has ended.
        for (const char* name : {"begin", "release", "end"})
            animator->SetEventHandler(name, [this, name] { fired.emplace_back(name); });
    }

    Transform& Lid() { return *scene.Find("Chest")->transform().Find("Lid"); }

    Scene scene;
    Animator* animator = nullptr;
    std::vector<std::string> fired;
};

TEST_F(AnimatorTest, ATriggerPlaysItsStateWithKeysAndEventsInOrder) {
    animator->SetTrigger("spawn");
    EXPECT_EQ(animator->TriggerCount("spawn"), 1);
    scene.Step(0.25f);
    EXPECT_NEAR(Lid().LocalPosition().y, 0.5f, 1e-5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin"}));
    // This step covers 0.25 to 0.5 s, so it passes the event at 0.4 and lands exactly on the key
    // that switches the badge off.
    scene.Step(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "release"}));
    EXPECT_FALSE(Lid().Find("Badge")->gameObject().ActiveSelf()) << "Active keys step";
    // Overshoots the clip end (0.5 + 1.0 = 1.5 s), so the end event must still fire and the pose
    // must clamp to the last key.
    scene.Step(1.0f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "release", "end"}));
    EXPECT_FLOAT_EQ(Lid().LocalPosition().y, 2.0f) << "holds its last pose";
    EXPECT_FALSE(animator->IsPlaying());
    scene.Step(1.0f);
    EXPECT_EQ(fired.size(), 3u) << "a finished clip fires nothing more";
}

TEST_F(AnimatorTest, UnknownNamesDoNothingAndReplayingRestarts) {
    animator->SetTrigger("nothing");
    animator->Play("nothing");
    scene.Step(0.5f);
    EXPECT_TRUE(fired.empty());
    EXPECT_FALSE(animator->IsPlaying());
    animator->Play("open");
    scene.Step(0.6f);
    // Restarts a clip that is still running at 0.6 s. The following 0.1 s step gives a height of
    // 0.2, and "begin" fires a second time because its key is at time 0.
    animator->Play("open");
    scene.Step(0.1f);
    EXPECT_NEAR(Lid().LocalPosition().y, 0.2f, 1e-5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin", "release", "begin"}));
}

TEST_F(AnimatorTest, PausedGameTimeHoldsTheClip) {
    animator->Play("open");
    scene.SetTimeScale(0.0f);
    scene.Step(0.5f);
    EXPECT_FLOAT_EQ(Lid().LocalPosition().y, 0.0f);
    EXPECT_TRUE(animator->IsPlaying());

    // On real time the clip runs on while the game is paused.
    animator->unscaledTime = true;
    scene.Step(0.5f);
    EXPECT_NEAR(Lid().LocalPosition().y, 1.0f, 1e-5f);
}

// Triggers the animator from its own Update; `early` ones rank before every other component.
struct Trigger : Component {
    Animator* animator = nullptr;
    bool armed = false;
    bool early = false;
    explicit Trigger(bool ranksFirst = false) : early(ranksFirst) {}
    // The two ranks put a trigger before or after the animator in one frame, which is the only
    // difference between the two halves of the test below.
    int Rank() const override { return early ? -10 : 10; }
    void Update() override {
        if (armed) animator->SetTrigger("spawn");
        // Disarming after the first update makes each arming send a single trigger, so later steps
        // do not restart the clip.
        armed = false;
    }
};

// An idle animator is passed over by the frame until a clip plays; woken during the updates
// it runs in that frame when it comes after the waking component, else from the next one,
// as an animator called every frame would.
TEST_F(AnimatorTest, AnIdleAnimatorWokenDuringTheUpdatesKeepsItsPlaceInTheFrame) {
    GameObject& other = scene.CreateObject("Triggers");
    auto& late = other.AddComponent<Trigger>();
    auto* early = &other.AddComponent<Trigger>(true);
    early->animator = late.animator = animator;
    scene.Step(0.1f);
    scene.Step(0.1f);  // idle: asleep from here
    ASSERT_FALSE(animator->IsPlaying());

    late.armed = true;
    scene.Step(0.25f);
    EXPECT_FLOAT_EQ(Lid().LocalPosition().y, 0.0f) << "woken after its turn: plays from the next frame";
    EXPECT_TRUE(fired.empty());
    // Height 0.5 matches 0.25 s of play, which proves that the waking frame's own time was not
    // counted.
    scene.Step(0.25f);
    EXPECT_NEAR(Lid().LocalPosition().y, 0.5f, 1e-5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin"}));

    scene.Step(2.0f);
    scene.Step(0.1f);  // finished and asleep again
    ASSERT_FALSE(animator->IsPlaying());
    fired.clear();
    early->armed = true;
    scene.Step(0.25f);
    EXPECT_EQ(fired, (std::vector<std::string>{"begin"}));
    EXPECT_NEAR(Lid().LocalPosition().y, 0.5f, 1e-5f) << "woken before its turn: plays in the same frame";
}

}  // namespace
}  // namespace sk::engine
