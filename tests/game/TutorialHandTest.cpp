/*
 * Steps a scene frame by frame to check when the hand swaps between its open and its pressing
 * picture, and where its two position calls put it. A helper struct builds the object, sets a 0.25
 * s interval and starts the timer; the tests then read the hand and its sprite through it.
 */
#include "puzzle/TutorialHand.h"

#include "engine/core/Scene.h"
#include "engine/render/WorldSprite.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

constexpr float Frame = 1.0f / 60.0f;

struct HandScene {
    HandScene() {
        engine::GameObject& object = scene.CreateObject("TutorialHand");
        sprite = &object.AddComponent<engine::WorldSprite>();
        sprite->texture = 7;
        // Both pictures lie in texture 7, the open one in the left half and the pressing one in
        // the right, so uvRect alone tells which is up.
        sprite->uvRect = {0.0f, 0.0f, 0.5f, 0.5f};
        hand = &object.AddComponent<TutorialHand>();
        hand->_clickedSprite = {7, {0.5f, 0.0f, 1.0f, 0.5f}};
        hand->_spriteChangeTimerHolder = 0.25f;
        // Loads the timer from the holder value, so it has to follow the line that sets 0.25.
        hand->SetSpriteChangeTimer();
    }
    // Frames until the next swap, stepping at most `limit`.
    int FramesToSwap(int limit = 200) {
        const bool before = hand->IsPressing();
        for (int i = 1; i <= limit; ++i) {
            scene.Step(Frame);
            if (hand->IsPressing() != before) return i;
        }
        // No swap within the limit; -1 then fails the lower bounds the tests check.
        return -1;
    }

    engine::Scene scene;
    engine::WorldSprite* sprite = nullptr;
    TutorialHand* hand = nullptr;
};

TEST(TutorialHand, AlternatesOpenAndPressingEveryInterval) {
    HandScene h;
    // The timer counts down while not below 0, so a swap takes the interval plus one frame
    // (0.25 s is 15 frames at 60 per second) and the first one a frame more for Start.
    const int first = h.FramesToSwap();
    EXPECT_GE(first, 16);
    EXPECT_LE(first, 18);
    EXPECT_TRUE(h.hand->IsPressing());
    EXPECT_EQ(h.sprite->uvRect, glm::vec4(0.5f, 0.0f, 1.0f, 0.5f));
    const int second = h.FramesToSwap();
    EXPECT_GE(second, 16);
    EXPECT_LE(second, 17);
    EXPECT_FALSE(h.hand->IsPressing());
    EXPECT_EQ(h.sprite->uvRect, glm::vec4(0.0f, 0.0f, 0.5f, 0.5f)) << "the open hand it was made with";
}

TEST(TutorialHand, SetSpriteChangeTimerRestartsTheInterval) {
    HandScene h;
    // Ten frames use up about 0.17 s of the 0.25 s. Without the restart some six frames would be
    // left, so the 16 expected below prove the timer began again.
    for (int i = 0; i < 10; ++i) h.scene.Step(Frame);
    h.hand->SetSpriteChangeTimer();
    EXPECT_FLOAT_EQ(h.hand->SpriteChangeTimer(), 0.25f);
    EXPECT_GE(h.FramesToSwap(), 16);
}

TEST(TutorialHand, PlacesOverAStandWithAnAbsoluteDepthOrAtAFixedPoint) {
    HandScene h;
    h.hand->SetPosition({3.0f, -12.0f, 0.7f}, {0.5f, -1.0f, -4.0f});
    // x and y are sums, 3 + 0.5 and -12 - 1, while z is the offset's -4 alone: the stand's 0.7
    // plays no part.
    EXPECT_EQ(h.hand->transform().Position(), glm::vec3(3.5f, -13.0f, -4.0f));
    h.hand->SetPositionForSpawner({-2.43f, -0.1f, -22.99f});
    EXPECT_EQ(h.hand->transform().Position(), glm::vec3(-2.43f, -0.1f, -22.99f));
}

} // namespace
} // namespace sk
