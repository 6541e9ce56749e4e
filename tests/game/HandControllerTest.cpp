/*
 * Checks the on-screen hand cursor, which follows the finger and swaps between a raised and a
 * pressed image. CursorScene builds a canvas with the cursor and both images, then touches are fed
 * into the scene's input and a frame is stepped so the controller can react. Touch positions are
 * in screen pixels, the cursor's in canvas units.
 */
#include "puzzle/HandController.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/GameSettings.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A 540 x 960 screen: the 1080-wide reference canvas at scale 0.5.
struct CursorScene {
    explicit CursorScene(bool handActive) {
        // The switch is set before the controller exists, and the frame at the end of the
        // constructor lets it take effect, so a test starts with the cursor already settled.
        settings.handActive = handActive;
        scene.input().SetScreen(540, 960, 160.0f);
        engine::RectTransform& root = engine::RectTransform::Create(scene, "Canvas");
        canvas = &root.gameObject().AddComponent<engine::Canvas>();
        cursor = &engine::RectTransform::Create(scene, "HandCursor", &root);
        cursor->Set({0, 0}, {0, 0}, {0.5f, 1.0f}, {0, 0}, {150, 150});
        auto image = [&](const char* name) -> engine::Image& {
            engine::RectTransform& rect = engine::RectTransform::Create(scene, name, cursor);
            rect.Stretch();
            return rect.gameObject().AddComponent<engine::Image>();
        };
        controller = &cursor->gameObject().AddComponent<HandController>();
        controller->normalHand = &image("FingerUp");
        controller->handDown = &image("FingerDown");
        controller->parentCanvas = canvas;
        controller->gameSettings = &settings;
        scene.Step(Frame);
    }
    bool Up() const { return controller->normalHand->Enabled(); }
    bool Down() const { return controller->handDown->Enabled(); }

    // Declared before the scene and so destroyed after it, since the controller in the scene is
    // given a pointer to it.
    GameSettings settings;
    engine::Scene scene;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* cursor = nullptr;
    HandController* controller = nullptr;
};

TEST(HandController, FollowsTheFingerAndPressesWhileItTouches) {
    CursorScene c(true);
    EXPECT_TRUE(c.controller->IsActive());
    EXPECT_TRUE(c.Up());
    EXPECT_FALSE(c.Down());

    c.scene.input().BeginTouch(0, {100.0f, 200.0f});
    c.scene.Step(Frame);
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(200.0f, 400.0f)) << "canvas units at scale 0.5";
    EXPECT_FALSE(c.Up());
    EXPECT_TRUE(c.Down());

    c.scene.input().MoveTouch(0, {300.0f, 50.0f});
    c.scene.Step(Frame);
    // Half scale doubles each number: (300, 50) pixels become (600, 100) units.
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(600.0f, 100.0f));

    c.scene.input().EndTouch(0, {300.0f, 50.0f});
    c.scene.Step(Frame);
    c.scene.Step(Frame);
    EXPECT_TRUE(c.Up());
    EXPECT_FALSE(c.Down());
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(600.0f, 100.0f)) << "stays where the finger left";
}

TEST(HandController, WithoutTheSwitchStaysHiddenWhateverTheFingerDoes) {
    CursorScene c(false);
    EXPECT_FALSE(c.controller->IsActive());
    // The position is taken before the touch, so the later comparison shows that a hidden cursor
    // isn't moved either.
    const glm::vec2 rest = c.cursor->AnchoredPosition();
    c.scene.input().BeginTouch(0, {100.0f, 200.0f});
    c.scene.Step(Frame);
    EXPECT_FALSE(c.Up());
    EXPECT_FALSE(c.Down());
    EXPECT_EQ(c.cursor->AnchoredPosition(), rest);
    c.scene.input().EndTouch(0, {100.0f, 200.0f});
    c.scene.Step(Frame);
    EXPECT_FALSE(c.Up());
    EXPECT_FALSE(c.Down());
}

} // namespace
} // namespace sk
