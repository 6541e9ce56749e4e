/*
 * Drives a sprite animator by stepping a scene with fixed time steps and reading back which sprite
 * its target shows. The target is a UI image in the fixture and a world sprite in a separate test;
 * the animations come from a shared set, whose JSON parsing and name lookup are tested last.
 * Automatic playback begins when the object is enabled, so the tests build it disabled, fill in
 * its fields and then switch it on. Completion calls and error lines are gathered to check when
 * they come and how often.
 */
#include "util/SpriteAnimator.h"

#include "engine/core/Scene.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

// An animator on a UI image with two animations of four sprites: "Walk" (looping, 10 fps,
// the default) and "Pop" (once, 20 fps). Error lines are collected.
class SpriteAnimatorFixture : public ::testing::Test {
protected:
    SpriteAnimatorFixture() {
        for (int i = 0; i < 4; ++i) sprites[i].name = "frame" + std::to_string(i);
        auto set = std::make_shared<SpriteAnimationObject>();
        const std::vector<const engine::Sprite*> frames{&sprites[0], &sprites[1], &sprites[2], &sprites[3]};
        // At 10 fps a frame lasts 0.1 s and a pass of four 0.4 s; for Pop at 20 fps it is 0.05 s
        // and 0.2 s. The step sizes in the tests follow from this.
        set->SpriteAnimations.push_back({"Walk", 10, frames, SpriteAnimationType::Looping});
        set->SpriteAnimations.push_back({"Pop", 20, frames, SpriteAnimationType::PlayOnce});
        animations = set;
    }

    SpriteAnimator& Make(bool playAutomatically = true) {
        engine::GameObject& object = scene.CreateObject("Animated");
        // Switched off while the fields are set: the animator starts its default when enabled, and
        // would otherwise do so without animations, target or error sink.
        object.SetActive(false);
        image = &object.AddComponent<engine::Image>();
        auto& a = object.AddComponent<SpriteAnimator>();
        a._playAutomatically = playAutomatically;
        a._spriteAnimationObject = animations;
        a._spriteRenderer = image;
        a.logError = [this](std::string_view line) { errors.emplace_back(line); };
        object.SetActive(true);
        return a;
    }
    // Finds the shown frame by sprite address; -1 means the image shows none of the four.
    int Shown() const {
        for (int i = 0; i < 4; ++i)
            if (image->sprite == &sprites[i]) return i;
        return -1;
    }

    engine::Scene scene;
    engine::Sprite sprites[4];
    std::shared_ptr<const SpriteAnimationObject> animations;
    engine::Image* image = nullptr;
    std::vector<std::string> errors;
};

TEST_F(SpriteAnimatorFixture, LoopingDefaultPlaysWhenEnabledAndCompletesOnceAfterOnePass) {
    SpriteAnimator& animator = Make();
    ASSERT_NE(animator.CurrentAnimation(), nullptr);
    EXPECT_EQ(animator.CurrentAnimation()->Name, "Walk");
    int completions = 0;
    animator.OnComplete([&] { ++completions; });
    std::vector<int> shown;
    for (int frame = 0; frame < 9; ++frame) {
        scene.Step(0.1f);
        shown.push_back(Shown());
        if (frame == 3) {
            EXPECT_EQ(completions, 1) << "after 0.4 s";
        }
    }
    // Frame 0 is on screen from the enable, so the first step already shows 1. The fourth step
    // wraps to 0 and completes the pass; the second wrap must not call back again.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_F(SpriteAnimatorFixture, PlayOnceCompletesAfterItsLastFrameAndHoldsIt) {
    SpriteAnimator& animator = Make(false);
    int completions = 0;
    ASSERT_NE(animator.Play("Pop"), nullptr);
    animator.OnComplete([&] { ++completions; });  // Play clears, OnComplete then sets
    // Three steps reach the last sprite at 0.15 s. Completion waits until that sprite has had its
    // own 0.05 s, at the fourth step.
    for (int frame = 0; frame < 3; ++frame) scene.Step(0.05f);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(completions, 0);
    scene.Step(0.05f);
    EXPECT_EQ(completions, 1);
    for (int frame = 0; frame < 5; ++frame) scene.Step(0.05f);
    EXPECT_EQ(Shown(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpriteAnimatorFixture, MisuseWritesItsLineAndLeavesTheAnimatorAsItWas) {
    SpriteAnimator& animator = Make();
    // Moves to frame 1, so a failed call that restarted the animation would show.
    scene.Step(0.1f);
    EXPECT_EQ(animator.Play(nullptr), nullptr);
    EXPECT_EQ(animator.Play("Run"), nullptr);
    EXPECT_EQ(animator.GetAnimationByName("Run"), nullptr);
    EXPECT_EQ(animator.CurrentAnimation()->Name, "Walk");
    EXPECT_EQ(animator.GetCurrentFrame(), 1);
    // Refused and not clamped: the frame stays 1 and does not become 0.
    animator.SetCurrentFrame(-1);
    EXPECT_EQ(animator.GetCurrentFrame(), 1);
    // A start frame out of range starts at frame 0.
    ASSERT_NE(animator.Play("Pop", 4), nullptr);
    EXPECT_EQ(animator.GetCurrentFrame(), 0);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "An null or invalid SpriteAnimation object was passed.",
                          "Animation with name 'Run' not found",
                          "Can't find animation named Run",
                          "Invalid frame index -1 for animation 'Walk' with 4 frames",
                          "Invalid frame index 4 for animation 'Pop' with 4 frames",
                      }));

    errors.clear();
    auto empty = std::make_shared<SpriteAnimationObject>();
    engine::GameObject& other = scene.CreateObject("Empty");
    other.SetActive(false);
    // _playAutomatically is not set on this one, so the expected line also shows that it is on by
    // default.
    auto& bare = other.AddComponent<SpriteAnimator>();
    bare._spriteAnimationObject = empty;
    bare.logError = [this](std::string_view line) { errors.emplace_back(line); };
    other.SetActive(true);
    EXPECT_EQ(bare.CurrentAnimation(), nullptr);
    EXPECT_EQ(errors, std::vector<std::string>{"PlayAutomatically is set to TRUE but no default animations were found."});
}

TEST_F(SpriteAnimatorFixture, PlayIfNotPlayingKeepsTheCurrentPlayAndItsCallback) {
    SpriteAnimator& animator = Make();
    int completions = 0;
    animator.OnComplete([&] { ++completions; });
    scene.Step(0.2f);
    // Asked by name, the call returns the animator even though Walk is already playing; asked with
    // the animation itself, it returns null. Neither restarts the pass.
    EXPECT_EQ(animator.PlayIfNotPlaying("Walk"), &animator) << "the name exists";
    EXPECT_EQ(animator.PlayIfNotPlaying(animator.GetAnimationByName("Walk")), nullptr);
    EXPECT_EQ(animator.GetCurrentFrame(), 2);
    // 0.4 s in total ends the pass. A restart at 0.2 s would leave it unfinished, and a cleared
    // callback would leave the count at 0.
    scene.Step(0.2f);
    EXPECT_EQ(completions, 1);
    EXPECT_NE(animator.PlayIfNotPlaying("Pop"), nullptr);
    EXPECT_EQ(animator.CurrentAnimation()->Name, "Pop");
}

TEST_F(SpriteAnimatorFixture, PausedOrFrozenTimeHoldsTheFrameAndEnablingRestartsTheDefault) {
    SpriteAnimator& animator = Make();
    scene.Step(0.1f);
    animator.Pause();
    scene.Step(0.1f);
    EXPECT_EQ(Shown(), 1);
    animator.Resume();
    scene.SetTimeScale(0.0f);
    scene.Step(0.1f);
    EXPECT_EQ(Shown(), 1);
    scene.SetTimeScale(1.0f);
    // Goes from 1 to 2 and no further, as the time spent paused and frozen is not made up.
    scene.Step(0.1f);
    EXPECT_EQ(Shown(), 2);

    int completions = 0;
    animator.OnComplete([&] { ++completions; });
    animator.gameObject().SetActive(false);
    animator.gameObject().SetActive(true);
    EXPECT_EQ(animator.GetCurrentFrame(), 0);
    EXPECT_EQ(Shown(), 0);
    // 0.5 s is more than a whole pass, so a callback that had survived would have run.
    for (int frame = 0; frame < 5; ++frame) scene.Step(0.1f);
    EXPECT_EQ(completions, 0) << "enabling again clears the callback";
}

TEST(SpriteAnimatorWorld, DrivesAWorldSpriteTextureAndRect) {
    engine::Scene scene;
    engine::Sprite frames[2];
    frames[0].texture = 3;
    frames[1].texture = 3;
    frames[1].textureSize = {4, 4};
    // x, y, width and height in pixels. Over the 4 by 4 texture that gives u from 2/4 = 0.5 to (2
    // + 2)/4 = 1 and v from 0 to 1, the two corners expected in uvRect.
    frames[1].rect = {2, 0, 2, 4};
    auto set = std::make_shared<SpriteAnimationObject>();
    set->SpriteAnimations.push_back({"Tap", 2, {&frames[0], &frames[1]}, SpriteAnimationType::Looping});
    engine::GameObject& object = scene.CreateObject("Hand");
    object.SetActive(false);
    auto& sprite = object.AddComponent<engine::WorldSprite>();
    auto& animator = object.AddComponent<SpriteAnimator>();
    animator._spriteAnimationObject = set;
    animator._worldSprite = &sprite;
    object.SetActive(true);
    // At 2 fps, half a second moves on to the second frame.
    scene.Step(0.5f);
    EXPECT_EQ(sprite.texture, 3u);
    EXPECT_EQ(sprite.uvRect, glm::vec4(0.5f, 0.0f, 1.0f, 1.0f));
}

TEST(SpriteAnimationSets, ResolvesFramesByNameAndRefusesBrokenSets) {
    const auto parsed = SpriteAnimationSets::Parse(
        R"({"sets": {"Hand": [{"name": "Tap", "fps": 2, "type": "Looping", "frames": ["a", "b", "a"]}]}})", "anim.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
    engine::Sprite a;
    const SpriteAnimationObject object =
        parsed.Value().Resolve("Hand", [&](const std::string& name) { return name == "a" ? &a : nullptr; });
    ASSERT_EQ(object.SpriteAnimations.size(), 1u);
    // A name the lookup does not know leaves a null in its place, so the number of frames and
    // their timing hold.
    EXPECT_EQ(object.SpriteAnimations[0].Frames, (std::vector<const engine::Sprite*>{&a, nullptr, &a}));
    // An unknown set gives an empty object, not null. The cast selects the atlas overload.
    EXPECT_TRUE(parsed.Value().Resolve("Chest", static_cast<const engine::SpriteAtlas*>(nullptr))->SpriteAnimations.empty());

    // Each text has one fault, paired with a piece of the message it must produce; the rest of the
    // wording is free to change.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"sets": {"H": [{"name": "T", "fps": 0, "type": "Looping", "frames": ["a"]}]}})", "frame rate"},
        {R"({"sets": {"H": [{"name": "T", "fps": 5, "type": "Bounce", "frames": ["a"]}]}})", "Looping or PlayOnce"},
        {R"({"sets": {"H": [{"name": "T", "fps": 5, "type": "Looping", "frames": []}]}})", "needs a frame"},
        {R"({"sets": {"H": [{"name": "T", "fps": 5, "type": "Looping", "frames": ["a"]},
                            {"name": "T", "fps": 5, "type": "Looping", "frames": ["a"]}]}})", "not used before"},
        {R"({"sets": []})", "object of animation sets"},
    };
    for (const auto& [text, message] : cases) {
        const auto bad = SpriteAnimationSets::Parse(text, "anim.json");
        ASSERT_FALSE(bad.Ok()) << text;
        EXPECT_NE(bad.Error().ToString().find(message), std::string::npos) << bad.Error().ToString();
    }
}

} // namespace
} // namespace sk
