/*
 * Checks how the input handler turns touches into mouse-style queries and per-frame movement. The
 * static queries read the scene's input directly, while the deltas belong to the component and are
 * worked out when the scene steps, so a test feeds a touch, steps, and then reads.
 */
#include "puzzle/InputHandler.h"

#include "engine/core/Input.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class InputHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 320 dots per inch makes a drag of 160 pixels half an inch, a value floats hold exactly,
        // so the vectors can be compared with ==.
        scene.input().SetScreen(1080, 1920, 320.0f);
        handler = &scene.CreateObject("Input").AddComponent<InputHandler>();
    }
    void TearDown() override { scene.Clear(); }

    engine::Input& in() { return scene.input(); }

    engine::Scene scene;
    InputHandler* handler = nullptr;
};

TEST_F(InputHandlerTest, WithoutAFingerEverythingIsZero) {
    scene.Step(0.016f);
    EXPECT_FALSE(InputHandler::GetMouseButtonDown(in()));
    EXPECT_FALSE(InputHandler::GetMouseButton(in()));
    EXPECT_FALSE(InputHandler::GetMouseButtonUp(in()));
    EXPECT_EQ(InputHandler::GetMousePosition(in()), glm::vec3(0.0f));
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(0.0f));
    EXPECT_EQ(handler->DeltaMouseInchesPosition(), glm::vec2(0.0f));
}

TEST_F(InputHandlerTest, ADragGivesDeltasInPixelsAndInchesUntilTheLift) {
    EXPECT_FLOAT_EQ(handler->ScreenDPI(), 320.0f);
    in().BeginTouch(0, {100, 200});
    scene.Step(0.016f);
    EXPECT_EQ(InputHandler::GetMousePosition(in()), glm::vec3(100, 200, 0));
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(0.0f)) << "the first frame of a touch has no delta";
    in().MoveTouch(0, {260, 200});
    scene.Step(0.016f);
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(160, 0));
    EXPECT_EQ(handler->DeltaMouseInchesPosition(), glm::vec2(0.5f, 0.0f));
    in().EndTouch(0, {260, 240});
    // Asked before the step, since the lift is visible to the static query as soon as it arrives.
    EXPECT_TRUE(InputHandler::GetMouseButtonUp(in()));
    scene.Step(0.016f);
    // The finger was last seen at y 200 and lifted at 240, so the final 40 pixels still count as
    // movement.
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(0, 40)) << "taken against the lift position";
    scene.Step(0.016f);
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(0.0f));
}

TEST_F(InputHandlerTest, OnlyTheFirstTouchCounts) {
    in().BeginTouch(0, {100, 100});
    // Uses up the first finger's press; otherwise GetMouseButtonDown would still be true below
    // because of it.
    scene.Step(0.016f);
    in().BeginTouch(1, {500, 500});
    in().MoveTouch(1, {900, 900});
    scene.Step(0.016f);
    EXPECT_FALSE(InputHandler::GetMouseButtonDown(in())) << "a second finger is no new press";
    EXPECT_TRUE(InputHandler::GetMouseButton(in()));
    EXPECT_EQ(InputHandler::GetMousePosition(in()), glm::vec3(100, 100, 0));
    EXPECT_EQ(handler->DeltaMousePosition(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace sk
