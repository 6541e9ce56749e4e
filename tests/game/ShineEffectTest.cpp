/*
 * Checks the band of light that sweeps over a UI image in its three modes: once when enabled,
 * endlessly, and on request. Each sweep runs as a tween in the scene, so the tests step frames,
 * read the effect's position from 0 to 1, and count active tweens to catch doubled or leftover
 * ones.
 */
#include "screens/ShineEffect.h"

#include "engine/render/RenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class Shine : public ::testing::Test {
protected:
    ShineEffect& Add(ShineEffect::ShineAnimationType type) {
        rect = &ui.Box("Shiny", nullptr, {0.0f, 0.0f}, {400.0f, 200.0f});
        // The object is inactive while the component is added and set up, so enabling it below
        // starts the effect with the chosen type and speed.
        rect->gameObject().SetActive(false);
        auto& shine = rect->gameObject().AddComponent<ShineEffect>();
        shine.shineAnimationType = type;
        shine.shineSpeed = 2.0f;  // half a second a sweep
        rect->gameObject().SetActive(true);
        return shine;
    }

    test::UiFixture ui;
    engine::RectTransform* rect = nullptr;
};

TEST_F(Shine, ASingleSweepCrossesTheImageOnceAndResetsWhenDisabled) {
    ShineEffect& shine = Add(ShineEffect::ShineAnimationType::OnEnableSingle);
    ui.Frame();
    auto* image = rect->gameObject().GetComponent<engine::Image>();
    EXPECT_EQ(image->effect, engine::UiEffects::Shine);
    const float startCentre = image->effectParams->x;
    // At 60 frames a second, 15 frames are 0.25 of the 0.5 seconds, half the sweep; the tolerance
    // absorbs the frame already run.
    for (int i = 0; i < 15; ++i) ui.Frame();
    EXPECT_NEAR(shine.ShineLocation(), 0.5f, 0.05f);
    EXPECT_GT(image->effectParams->x, startCentre) << "the band moves along the image";
    // Carries the total well past 30 frames, the full sweep. The position rests at 1 until
    // disabling returns it to 0.
    for (int i = 0; i < 30; ++i) ui.Frame();
    EXPECT_FLOAT_EQ(shine.ShineLocation(), 1.0f);
    EXPECT_FALSE(shine.IsSweeping());
    rect->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(shine.ShineLocation(), 0.0f);
}

TEST_F(Shine, EnablingALoopTwiceLeavesOneEndlessSweep) {
    ShineEffect& shine = Add(ShineEffect::ShineAnimationType::OnEnableLoop);
    // Counted with the first loop already running, so a second sweep started on re-enabling would
    // raise the number.
    const int base = ui.scene.tweens().ActiveCount();
    rect->gameObject().SetActive(false);
    EXPECT_TRUE(shine.IsSweeping()) << "an endless sweep runs on while disabled";
    rect->gameObject().SetActive(true);
    EXPECT_EQ(ui.scene.tweens().ActiveCount(), base);
    // At 60 frames a second this is 1.5 seconds, or three sweeps, after which a single one would
    // have ended.
    for (int i = 0; i < 90; ++i) ui.Frame();
    EXPECT_TRUE(shine.IsSweeping());
    EXPECT_EQ(ui.scene.tweens().ActiveCount(), base);
}

TEST_F(Shine, ManualSweepsOnlyWhenAskedAndDestructionStopsIt) {
    ShineEffect& shine = Add(ShineEffect::ShineAnimationType::Manual);
    for (int i = 0; i < 10; ++i) ui.Frame();
    EXPECT_FALSE(shine.IsSweeping());
    shine.PlayShine(true);
    ui.Frame();
    EXPECT_GT(shine.ShineLocation(), 0.0f);
    // The sweep is still under way here, so its tween is in the count and must be the one that
    // disappears.
    const int running = ui.scene.tweens().ActiveCount();
    ui.scene.Destroy(rect->gameObject());
    // The tween count is read one frame after Destroy is requested.
    ui.Frame();
    EXPECT_EQ(ui.scene.tweens().ActiveCount(), running - 1);
}

} // namespace
} // namespace sk
