/*
 * Drives a slider from code and through simulated touches, and records its change notifications.
 * The slider turns a value into anchors for its fill and handle, and a pointer position over the
 * area back into a value.
 */
#include "engine/ui/Slider.h"

#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        RectTransform& r = ui.Box("slider", nullptr, {0, 0}, {500, 60});
        area = &ui.Rect("area", &r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, 0});  // 400 wide
        fill = &ui.Rect("fill", area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        handle = &ui.Rect("handle", area, {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {40, 0});
        slider = &r.gameObject().AddComponent<Slider>();
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->maxValue = 10;
        slider->wholeNumbers = true;
        slider->onValueChanged.Add([this](float v) { changes.push_back(v); });
    }
    UiFixture ui;
    RectTransform *area = nullptr, *fill = nullptr, *handle = nullptr;
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValueClampsRoundsAndMovesFillAndHandle) {
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->Value(), 4.0f);
    // 4 of 10 puts the anchors at 0.4 of the area.
    EXPECT_FLOAT_EQ(fill->AnchorMax().x, 0.4f);
    EXPECT_FLOAT_EQ(handle->AnchorMin().x, 0.4f);
    slider->SetValue(12.0f);
    EXPECT_FLOAT_EQ(slider->Value(), 10.0f);
    // Setting the current value again adds no entry to changes.
    slider->SetValue(10.0f);
    EXPECT_EQ(changes, (std::vector<float>{4.0f, 10.0f}));
}

TEST_F(SliderTest, PressAndDragPickTheValueUnderThePointer) {
    // The area spans x 340..740 on screen.
    ui.Press({640, 960});
    // (640 - 340) / 400 = 0.75, and 0.75 * 10 = 7.5.
    EXPECT_FLOAT_EQ(slider->Value(), 8.0f);  // 7.5 rounds up
    ui.Move({500, 960});
    // Left of the area, so the value stops at the minimum.
    ui.Move({300, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
    ui.Release({300, 960});
    slider->interactable = false;
    // This point is the right end and would give 10 if the slider were interactable.
    ui.Tap({740, 960});
    EXPECT_FLOAT_EQ(slider->Value(), 0.0f);
}

} // namespace
