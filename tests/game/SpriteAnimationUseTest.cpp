/*
 * Runs the shipped sprite animations on the tutorial hand and the sewing chest in a bare scene,
 * stepped at a fixed 60 frames per second so that durations can be counted in frames. The fixture
 * loads the animation sets, resolves sprite names to its own rectangles and puts an animator on an
 * object, which the test then links to the hand or the chest before using it. The last test builds
 * the whole game and checks that its scene makes the same links.
 */
#include "puzzle/SewingChest.h"
#include "puzzle/TutorialHand.h"

#include "engine/core/Scene.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Sprite.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "support/GameFixture.h"
#include "util/SpriteAnimator.h"

#include <gtest/gtest.h>

#include <memory>

namespace sk {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped animations resolved against two stand-in sprites per name, so frames can be
// told apart headless.
class AnimationUse : public ::testing::Test {
protected:
    AnimationUse() {
        auto loaded = SpriteAnimationSets::Load("data/config/sprite_animations.json");
        // The fatal ASSERT macros cannot be used in a constructor, so a failed load is only
        // recorded here and `sets` stays empty.
        EXPECT_TRUE(loaded.Ok()) << loaded.Error().ToString();
        if (loaded.Ok()) sets = loaded.Value();
        // All three share one texture and size and differ only in rect, so the UV rectangle alone
        // tells them apart.
        open.texture = press.texture = puff.texture = 5;
        open.textureSize = press.textureSize = puff.textureSize = {4, 1};
        open.rect = {0, 0, 1, 1};
        press.rect = {1, 0, 1, 1};
        puff.rect = {2, 0, 1, 1};
    }
    std::shared_ptr<const SpriteAnimationObject> Resolve(const char* set) {
        // Any name other than the two hand sprites resolves to puff. The pointers lead to members
        // of the fixture, so the resolved object must not be used after it.
        return std::make_shared<const SpriteAnimationObject>(sets.Resolve(set, [this](const std::string& name) {
            return name == "tutorial/hand_open" ? &open : name == "tutorial/hand_press" ? &press : &puff;
        }));
    }
    SpriteAnimator& AddAnimator(engine::GameObject& object, const char* set) {
        auto& animator = object.AddComponent<SpriteAnimator>();
        animator._spriteAnimationObject = Resolve(set);
        // Looked up at once, so the WorldSprite has to be on the object before this is called.
        animator._worldSprite = object.GetComponent<engine::WorldSprite>();
        return animator;
    }

    SpriteAnimationSets sets;
    engine::Sprite open, press, puff;
    engine::Scene scene;
};

TEST_F(AnimationUse, TutorialHandAlternatesEveryFortyFiveHundredthsAndRestartsOpen) {
    engine::GameObject& object = scene.CreateObject("TutorialHand");
    // Inactive while it is put together, so that activation finds the pressed sprite and the
    // animator already linked.
    object.SetActive(false);
    auto& sprite = object.AddComponent<engine::WorldSprite>();
    auto& hand = object.AddComponent<TutorialHand>();
    hand._clickedSprite = {press.texture, press.Uv()};
    hand._animator = &AddAnimator(object, "TutorialHand");
    object.SetActive(true);
    EXPECT_FALSE(hand.IsPressing());
    EXPECT_EQ(sprite.uvRect, open.Uv());

    int frames = 0;
    // The limits of 100 and 200 frames end the loops if the hand never changes. 0.45 s at 60
    // frames is 27, and one frame either way allows for rounding in the summed steps.
    while (!hand.IsPressing() && frames < 100) {
        scene.Step(Frame);
        ++frames;
    }
    EXPECT_NEAR(frames, 27, 1) << "0.45 s at 60 frames per second";
    while (hand.IsPressing() && frames < 200) {
        scene.Step(Frame);
        ++frames;
    }
    EXPECT_NEAR(frames, 54, 1);
    // The hand changes near frames 27, 54, 81 and 108, so 30 steps after 54 lands at about 84, in
    // the second press. The restart must then open the hand well before 108.
    for (int i = 0; i < 30; ++i) scene.Step(Frame);
    EXPECT_TRUE(hand.IsPressing());
    hand.SetSpriteChangeTimer();
    scene.Step(Frame);
    EXPECT_FALSE(hand.IsPressing()) << "a restart shows the open hand";
}

TEST_F(AnimationUse, ChestReleasePlaysTheSparkleOnceAndHidesIt) {
    engine::GameObject& chestObject = scene.CreateObject("SewingChest");
    auto& chest = chestObject.AddComponent<SewingChest>();
    engine::GameObject& effect = scene.CreateObject("ReleaseEffect", &chestObject.transform());
    effect.SetActive(false);
    effect.AddComponent<engine::WorldSprite>();
    chest._releaseEffect = &AddAnimator(effect, "ChestRelease");

    // The second round proves that an animation which has played to its end starts again from
    // frame 0.
    for (int release = 0; release < 2; ++release) {
        SCOPED_TRACE(release);
        chest.Spawn();
        EXPECT_TRUE(effect.ActiveSelf());
        EXPECT_EQ(chest._releaseEffect->GetCurrentFrame(), 0);
        // Four frames at 12 per second: shown for a third of a second, then hidden.
        for (int i = 0; i < 19; ++i) scene.Step(Frame);
        EXPECT_TRUE(effect.ActiveSelf());
        // 4 / 12 s is 20 frames: still shown after 19 and hidden after 21. The exact frame is left
        // unchecked, as rounding may shift it.
        for (int i = 0; i < 2; ++i) scene.Step(Frame);
        EXPECT_FALSE(effect.ActiveSelf());
    }
}

TEST(AnimationUseGame, TheGameSceneGivesTheHandAndTheChestTheirAnimators) {
    testing::GameFixture game;
    game.Build();
    auto* hand = game.scene->FindObjectOfType<TutorialHand>(true);
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->_animator, nullptr);
    EXPECT_EQ(hand->_animator->DefaultAnimation()->Name, "Tap");
    auto* chest = game.scene->FindObjectOfType<SewingChest>(true);
    ASSERT_NE(chest, nullptr);
    ASSERT_NE(chest->_releaseEffect, nullptr);
    // The effect must start hidden in the built scene, since a release is what shows it.
    EXPECT_FALSE(chest->_releaseEffect->gameObject().ActiveSelf());
    EXPECT_EQ(chest->_releaseEffect->DefaultAnimation()->Type, SpriteAnimationType::PlayOnce);
}

} // namespace
} // namespace sk
