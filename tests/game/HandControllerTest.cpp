#include "puzzle/HandController.h"

#include "PuzzleFixture.h"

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

    GameSettings settings;
    engine::Scene scene;
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* cursor = nullptr;
    HandController* controller = nullptr;
};

TEST(HandController, FollowsTheFingerPressesWhileItTouchesAndHidesOnceItLifts) {
    CursorScene c(true);
    EXPECT_TRUE(c.controller->IsActive());
    EXPECT_FALSE(c.Up()) << "no finger on the screen yet";
    EXPECT_FALSE(c.Down());

    c.scene.input().BeginTouch(0, {100.0f, 200.0f});
    c.scene.Step(Frame);
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(200.0f, 400.0f)) << "canvas units at scale 0.5";
    EXPECT_FALSE(c.Up());
    EXPECT_TRUE(c.Down());

    c.scene.input().MoveTouch(0, {300.0f, 50.0f});
    c.scene.Step(Frame);
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(600.0f, 100.0f));

    c.scene.input().EndTouch(0, {300.0f, 50.0f});
    c.scene.Step(Frame);
    EXPECT_TRUE(c.Up()) << "the lift, where the finger left";
    EXPECT_FALSE(c.Down());
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(600.0f, 100.0f));
    c.scene.Step(Frame);
    EXPECT_FALSE(c.Up()) << "no hand left behind once the finger is off the screen";
    EXPECT_FALSE(c.Down());

    c.scene.input().BeginTouch(0, {10.0f, 20.0f});
    c.scene.Step(Frame);
    EXPECT_TRUE(c.Down());
    EXPECT_EQ(c.cursor->AnchoredPosition(), glm::vec2(20.0f, 40.0f));
}

TEST(HandController, LeavesNoHandOverATappedStandOnceItHasGone) {
    testing::PuzzleFixture f;
    f.game.data.gameSettings.handActive = true;
    using C = ColorTypes;
    // The chest level's opening: after (Yellow, Blue) nothing free carries Yellow.
    LevelData level = testing::Level(
        {testing::Stand(C::Yellow, C::Blue, {-3, 0, 0}), testing::Stand(C::Red, C::Green, {3, 0, 0})}, C::Blue, 2);
    level.revealSpawner = true;
    f.Play(level, false);
    HandController& cursor = *f.game.scene->FindObjectOfType<HandController>();
    ASSERT_TRUE(cursor.IsActive());

    RollerHolder& tapped = f.StandAt(0);
    f.game.scene->input().BeginTouch(0, f.ScreenPoint(tapped.GetRoller()->transform().Position()));
    f.StepFrames(1);
    EXPECT_TRUE(cursor.handDown->Enabled()) << "pressing while the finger is down";
    f.game.scene->input().EndTouch(0, f.ScreenPoint(tapped.GetRoller()->transform().Position()));
    ASSERT_TRUE(f.game.driver->RunUntil([&] { return f.Stands().size() == 1; }, 600)) << "the spool was knitted";
    f.StepFrames(2);
    EXPECT_FALSE(cursor.normalHand->Enabled());
    EXPECT_FALSE(cursor.handDown->Enabled());
}

TEST(HandController, WithoutTheSwitchStaysHiddenWhateverTheFingerDoes) {
    CursorScene c(false);
    EXPECT_FALSE(c.controller->IsActive());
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
