/*
 * Plays the platform's part for an Input: it feeds in touches, keys and text, calls EndFrame
 * between frames, and reads back what polling code would see. One touch also drives mouse button 0
 * and the mouse position. Down and up answers last only until the next EndFrame, so where a check
 * stands relative to that call matters.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

using namespace sk::engine;

TEST(InputTest, TouchPhasesAgeFromFrameToFrame) {
    Input input;
    input.BeginTouch(0, {10, 20});
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));
    EXPECT_FALSE(input.GetMouseButtonDown(1));

    // Ageing turns Began into Stationary when nothing moved, which ends the down edge but leaves
    // the button held.
    input.EndFrame();
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButton(0));

    input.MoveTouch(0, {15, 18});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
    // New minus old position: (15, 18) - (10, 20) = (5, -2).
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(5, -2));
    EXPECT_EQ(input.MousePosition(), glm::vec2(15, 18));

    input.EndFrame();
    EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 0));
    input.EndTouch(0, {16, 18});
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_FALSE(input.GetMouseButton(0));

    // The lifted touch stays listed as Ended until this call, so its last phase and the up edge
    // can still be read.
    input.EndFrame();
    EXPECT_EQ(input.TouchCount(), 0);
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.MousePosition(), glm::vec2(16, 18)) << "the pointer stays where it was lifted";
}

TEST(InputTest, TapWithinOneFrameReportsDownAndUp) {
    Input input;
    input.BeginTouch(3, {1, 1});
    input.MoveTouch(3, {2, 2});
    // GetTouch takes an index into the current touches, not a finger id, so finger 3 is found at
    // 0.
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began) << "a touch that began this frame stays Began";
    input.EndTouch(3, {2, 2});
    // Both edges must show in the same frame, or code that polls once per frame would miss a quick
    // tap.
    EXPECT_TRUE(input.GetMouseButtonDown(0));
    EXPECT_TRUE(input.GetMouseButtonUp(0));
}

TEST(InputTest, SecondFingerDoesNotDriveThePointer) {
    Input input;
    input.BeginTouch(0, {1, 1});
    input.EndFrame();
    input.BeginTouch(1, {50, 50});
    EXPECT_FALSE(input.GetMouseButtonDown(0));
    EXPECT_EQ(input.TouchCount(), 2);
    input.EndTouch(1, {50, 50});
    EXPECT_FALSE(input.GetMouseButtonUp(0));
    // Cancelling the finger that drives the pointer also counts as a release of button 0.
    input.CancelTouch(0);
    EXPECT_TRUE(input.GetMouseButtonUp(0));
    EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
}

TEST(InputTest, KeysAndText) {
    Input input;
    input.PressKey(Key::Back);
    input.AddText("ab");
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_EQ(input.TextInput(), "ab");
    input.EndFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKey(Key::Back));
    EXPECT_TRUE(input.TextInput().empty());
    input.PressKey(Key::Back);  // auto-repeat while held is not a new press
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    input.ReleaseKey(Key::Back);
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
}

TEST(InputTest, TypedKeepsTheFramesTextAndKeyPressesInOrder) {
    Input input;
    input.AddText("a");
    input.AddText("b");  // runs of text join
    input.PressKey(Key::Backspace);
    // This release ends the hold, so the next press is a fresh one and only the press after that,
    // typed[3], is a repeat.
    input.ReleaseKey(Key::Backspace);
    input.PressKey(Key::Backspace);
    input.PressKey(Key::Backspace);  // a held key's repeat types again
    input.AddText("c");
    const auto& typed = input.Typed();
    ASSERT_EQ(typed.size(), 5u);
    EXPECT_EQ(typed[0].text, "ab");
    for (std::size_t i = 1; i < 4; ++i) {
        EXPECT_TRUE(typed[i].text.empty());
        EXPECT_EQ(typed[i].key, Key::Backspace);
        EXPECT_EQ(typed[i].repeat, i == 3) << "only the press of a key already held repeats";
    }
    EXPECT_EQ(typed[4].text, "c");
    EXPECT_EQ(input.TextInput(), "abc");
    input.EndFrame();
    EXPECT_TRUE(input.Typed().empty());
    input.AddText("d");
    input.Reset();
    EXPECT_TRUE(input.Typed().empty());
}
