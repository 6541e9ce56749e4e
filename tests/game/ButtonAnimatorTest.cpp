/*
 * Presses a 400 by 200 button through a UI fixture and checks that it shrinks, that its touch area
 * makes up for the shrink, and that a haptic pulse is sent. The button lives in the UI fixture's
 * scene, while the animator takes its context from a separate game fixture, which also holds the
 * vibration preference and the recorded pulses. Stepping ui.scene is therefore what moves the
 * animation.
 */
#include "screens/ButtonAnimator.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "support/GameFixture.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class Squeeze : public ::testing::Test {
protected:
    Squeeze() {
        rect = &ui.Box("Button", nullptr, {0.0f, 0.0f}, {400.0f, 200.0f});
        button = &rect->gameObject().AddComponent<engine::Button>();
        animator = &rect->gameObject().AddComponent<ButtonAnimator>(*game.context);
    }
    const std::vector<platform::HapticPulse>& Pulses() { return game.services->haptics.Pulses(); }

    testing::GameFixture game;
    test::UiFixture ui;
    engine::RectTransform* rect = nullptr;
    engine::Button* button = nullptr;
    ButtonAnimator* animator = nullptr;
};

TEST_F(Squeeze, PressShrinksWithAPulseWhileTheTouchAreaKeepsItsScreenSize) {
    ASSERT_NE(animator->clickableAreaPlaceholder, nullptr);
    EXPECT_EQ(animator->clickableAreaPlaceholder->gameObject().Name(), "ClickableArea");
    EXPECT_EQ(animator->clickableAreaPlaceholder->color, glm::vec4(0.0f));
    const engine::UiRect before = animator->clickableAreaPlaceholder->Rect().ScreenBounds();

    ui.Press(test::UiFixture::Center(*rect));
    ui.scene.Step(0.5f);
    EXPECT_NEAR(rect->transform().LocalScale().x, 0.8f, 1e-4f);
    // At scale 0.8 the area must grow to 400 / 0.8 = 500 by 200 / 0.8 = 250, so that its scaled
    // size is still 400 by 200.
    EXPECT_NEAR(animator->clickableAreaPlaceholder->Rect().SizeDelta().x, 500.0f, 0.5f);
    EXPECT_NEAR(animator->clickableAreaPlaceholder->Rect().SizeDelta().y, 250.0f, 0.5f);
    const engine::UiRect pressed = animator->clickableAreaPlaceholder->Rect().ScreenBounds();
    EXPECT_NEAR(pressed.size.x, before.size.x, 1.0f);
    EXPECT_NEAR(pressed.size.y, before.size.y, 1.0f);
    EXPECT_EQ(Pulses(), std::vector<platform::HapticPulse>{platform::HapticPulse::LightImpact});

    ui.Release(test::UiFixture::Center(*rect));
    ui.scene.Step(0.5f);
    EXPECT_NEAR(rect->transform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(animator->clickableAreaPlaceholder->Rect().SizeDelta().x, 400.0f, 0.5f);
}

TEST_F(Squeeze, ANonInteractableButtonNeitherShrinksNorPulses) {
    button->interactable = false;
    ui.Press(test::UiFixture::Center(*rect));
    ui.scene.Step(0.5f);
    EXPECT_FLOAT_EQ(rect->transform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Pulses().empty());
}

TEST_F(Squeeze, WithVibrationOffThereIsNoPulse) {
    game.prefs->SetIsVibrationEnabled(false);
    ui.Press(test::UiFixture::Center(*rect));
    // The pulse list is read before a step has run, yet the shrink below must still happen: the
    // preference turns off only the haptics.
    EXPECT_TRUE(Pulses().empty());
    ui.scene.Step(0.5f);
    EXPECT_NEAR(rect->transform().LocalScale().x, 0.8f, 1e-4f);
}

} // namespace
} // namespace sk
