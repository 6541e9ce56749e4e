/*
 * Drives a ScrollRect with simulated pointer input and timed frames, and checks where the content
 * ends up. The fixture builds a view whose content is taller by 800 units, so an anchored y of 0
 * shows the top and 800 the bottom. Dragging, velocity and the normalized position all act on that
 * one value.
 */
#include "engine/ui/ScrollRect.h"

#include "support/UiFixture.h"

#include <gtest/gtest.h>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

// A 400 x 400 viewport over a 400 x 1200 content column, scrolled vertically.
class ScrollRectTest : public ::testing::Test {
protected:
    ScrollRectTest() {
        RectTransform& view = ui.Box("view", nullptr, {0, 0}, {400, 400});
        // Anchored and pivoted at the top edge, so anchored y directly measures how far the column
        // has been scrolled up.
        content = &ui.Rect("content", &view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200});
        scroll = &view.gameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
    }
    // Drags by dy screen pixels from the centre and holds there.
    void DragBy(float dy) {
        ui.Press({540, 960});
        ui.Move({540, 960 + (dy > 0 ? 20.0f : -20.0f)});  // past the threshold: the drag starts here
        // Adds dy on top of the 20 pixels spent on the threshold, so the content is dragged by dy
        // alone.
        ui.Move({540, 960 + (dy > 0 ? 20.0f : -20.0f) + dy});
    }
    void Settle(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f) ui.Frame();
    }

    UiFixture ui;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ElasticStretchesPastTheEdgeWithResistanceAndSpringsBack) {
    DragBy(-200);  // pulls the top of the content down into the view
    // Resistance: (1 - 1 / (200 * 0.55 / 400 + 1)) * 400 of the 200 units.
    EXPECT_NEAR(content->AnchoredPosition().y, -(1.0f - 1.0f / 1.275f) * 400.0f, 0.01f);
    ui.Release({540, 740});
    Settle(2.0f);
    EXPECT_NEAR(content->AnchoredPosition().y, 0.0f, 0.5f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdges) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    DragBy(-200);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0.0f);
    ui.Release({540, 740});
    // Starts from y = 0 and asks for far more than the range, so the result is the limit 1200 -
    // 400 = 800.
    DragBy(2000);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 800.0f) << "content bottom meets the view bottom";
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 0.0f);
}

TEST_F(ScrollRectTest, InertiaDecaysByTheDecelerationRate) {
    content->SetAnchoredPosition({0, 400});
    scroll->SetVelocity({0, 100});
    ui.Frame(0.5f);
    EXPECT_NEAR(scroll->Velocity().y, 100.0f * std::pow(0.135f, 0.5f), 1e-3f);
    // The velocity decays before it is applied: about 36.7 remains after half a second, which
    // moves the content by about 18.4 and not by 50.
    EXPECT_NEAR(content->AnchoredPosition().y, 400.0f + scroll->Velocity().y * 0.5f, 1e-3f);
    Settle(10.0f);
    EXPECT_EQ(scroll->Velocity(), glm::vec2(0.0f));

    scroll->inertia = false;
    scroll->SetVelocity({0, 100});
    const float y = content->AnchoredPosition().y;
    ui.Frame();
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y);
}

TEST_F(ScrollRectTest, NormalizedPositionMapsTheScrollRange) {
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().y, 1.0f) << "top shown";
    scroll->SetNormalizedPosition({0, 0.25f});
    // Normalized y counts from the bottom, so 0.25 gives (1 - 0.25) * 800 = 600.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 600.0f);
    glm::vec2 reported{-1.0f};
    scroll->onValueChanged.Add([&](glm::vec2 p) { reported = p; });
    scroll->SetNormalizedPosition({0, 0.5f});
    EXPECT_FLOAT_EQ(reported.y, 0.5f);
}

} // namespace
