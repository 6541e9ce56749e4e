/*
 * Taps a toggle and checks that its state, its check graphic and its change events stay in step.
 */
#include "engine/ui/Toggle.h"

#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

TEST(Toggle, ClickFlipsTheStateAndTheCheckGraphic) {
    UiFixture ui;
    RectTransform& r = ui.Box("toggle", nullptr, {0, 0}, {100, 100});
    Image& check = ui.Box("check", &r, {0, 0}, {60, 60}).gameObject().GetComponent<Image>()[0];
    // Keeps the check image, which lies over the toggle, from being the hit target.
    check.raycastTarget = false;
    Toggle& toggle = r.gameObject().AddComponent<Toggle>();
    toggle.graphic = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });

    ui.Tap({540, 960});
    // The toggle starts on, so the first tap turns it off.
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(check.Enabled());
    ui.Tap({540, 960});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    // The second argument suppresses the event, while the graphic still follows.
    toggle.SetIsOn(false, false);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

} // namespace
