/*
 * Tests the pop-in of a panel's elements, stepping time in hundredths of a second. Opening sets
 * the chosen elements to scale zero and grows them one after another back to their own scale, then
 * runs the callback and raises OnAnimationFinished. The elements are either picked from the
 * panel's children or given as a list.
 */
#include "screens/PanelAnimator.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class PopIn : public ::testing::Test {
protected:
    PopIn() {
        panel = &ui.Rect("Panel", nullptr, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
        a = &ui.Box("A", panel, {0.0f, 300.0f}, {100.0f, 100.0f});
        empty = &ui.Rect("Empty", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {10.0f, 10.0f});
        b = &ui.Rect("B", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 50.0f});
        b->gameObject().AddComponent<engine::Text>();
        c = &ui.Box("C", panel, {0.0f, -300.0f}, {100.0f, 100.0f});
        // A scale other than 1 shows that the animation returns to the element's own scale and not
        // to a fixed one.
        c->transform().SetLocalScale(glm::vec3(2.0f));
        animator = &panel->gameObject().AddComponent<PanelAnimator>();
    }
    float Scale(engine::RectTransform* r) { return r->transform().LocalScale().x; }
    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest frame. Without it, a product that falls just under a
        // whole number would lose a frame when cut to int.
        for (int i = 0; i < static_cast<int>(seconds * 100.0 + 0.5); ++i) ui.scene.Step(0.01f);
    }

    test::UiFixture ui;
    engine::RectTransform *panel = nullptr, *a = nullptr, *empty = nullptr, *b = nullptr, *c = nullptr;
    PanelAnimator* animator = nullptr;
};

TEST_F(PopIn, ThreeElementsStartTwoTenthsApartTheLastTakesLongerAndTheCallbackComesAtTheEnd) {
    double completedAt = -1.0;
    int finished = 0;
    animator->OnAnimationFinished.Add([&] { ++finished; });
    animator->AnimatePanelOpen([&] { completedAt = ui.scene.time().time; });
    ASSERT_EQ(animator->animatedTransforms.size(), 3u) << "the child with neither image nor text is left out";
    EXPECT_EQ(animator->animatedTransforms[1], &b->transform());
    EXPECT_FLOAT_EQ(Scale(empty), 1.0f);
    // Elements drop to zero inside the call, before any frame runs, so they are not seen at full
    // size first.
    EXPECT_FLOAT_EQ(Scale(a), 0.0f);
    EXPECT_FLOAT_EQ(Scale(c), 0.0f);

    Frames(0.15);
    EXPECT_GT(Scale(a), 0.0f);
    EXPECT_FLOAT_EQ(Scale(b), 0.0f) << "the second starts at 0.2 s";
    Frames(0.1);
    EXPECT_GT(Scale(b), 0.0f);
    EXPECT_FLOAT_EQ(Scale(c), 0.0f) << "the third starts at 0.4 s";
    Frames(0.2);
    EXPECT_FLOAT_EQ(Scale(a), 1.0f) << "done after 0.4 s";
    Frames(0.5);  // 0.95 s: the third (0.6 s long from 0.4 s) is still growing
    // Asks only for "not yet 2", which also holds if the growth overshoots its target on the way.
    EXPECT_NE(Scale(c), 2.0f);
    EXPECT_LT(completedAt, 0.0);
    Frames(0.1);
    EXPECT_FLOAT_EQ(Scale(c), 2.0f) << "back to its own scale";
    // The third element starts at 0.4 s and takes 0.6 s, hence 1.0 s. The tolerance is one frame
    // of 0.01 s plus a little for rounding.
    EXPECT_NEAR(completedAt, 1.0, 0.011);
    EXPECT_EQ(finished, 1);
}

TEST_F(PopIn, AnAuthoredListIsKeptAndTakenOnce) {
    animator->autoSelectAnimatedObjects = false;
    // The list includes the child that automatic selection leaves out, and it is animated all the
    // same. Two elements need 0.2 + 0.6 = 0.8 s, so one second is enough.
    animator->animatedTransforms = {&c->transform(), &empty->transform()};
    animator->AnimatePanelOpen({});
    Frames(1.0);
    EXPECT_FLOAT_EQ(Scale(c), 2.0f);
    EXPECT_FLOAT_EQ(Scale(empty), 1.0f);
    EXPECT_FLOAT_EQ(Scale(a), 1.0f) << "not in the list";
    animator->AnimatePanelOpen({});
    EXPECT_FLOAT_EQ(Scale(c), 0.0f);
    Frames(1.0);
    EXPECT_FLOAT_EQ(Scale(c), 2.0f) << "the remembered scale, not the one at the second pop-in";
}

} // namespace
} // namespace sk
