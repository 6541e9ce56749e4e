/*
 * Plays the screen cover in its different looks and checks when the closed and finished callbacks
 * arrive, where the parts stand, and whether the cover blocks touches. The fixture builds a bare
 * panel in its own scene, Play starts the animation and notes the start time, and RunFor advances
 * the scene in fixed frames. The callbacks store times relative to that start, and an empty
 * optional means one has not been called. A last test checks the cover inside the full game scene.
 */
#include "screens/FadePanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/UIManager.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace sk {
namespace {

// Callback times are compared within 1.5 frames, 0.025 seconds, because a callback can only arrive
// on a frame boundary.
constexpr float Frame = 1.0f / 60.0f;

// A cover with both doors, the full image and the grow image; times of the two callbacks.
class FadeFixture : public ::testing::Test {
protected:
    FadeFixture() {
        scene.BuildBatch([&] {
            engine::RectTransform& root = engine::RectTransform::Create(scene, "FadePanel");
            group = &root.gameObject().AddComponent<engine::CanvasGroup>();
            fade = &root.gameObject().AddComponent<FadePanel>();
            fade->left = &engine::RectTransform::Create(scene, "Left", &root);
            fade->right = &engine::RectTransform::Create(scene, "Right", &root);
            fade->fullImage = &engine::RectTransform::Create(scene, "Full", &root).gameObject().AddComponent<engine::Image>();
            // Starts inactive, so that a test can prove the fade switches it on.
            fade->fullImage->gameObject().SetActive(false);
            fade->growImage = &engine::RectTransform::Create(scene, "Grow", &root).gameObject().AddComponent<engine::Image>();
        });
    }
    void Play() {
        // Taken before the animation starts, so both callbacks measure from the same moment.
        start = scene.time().time;
        fade->PlayFadeAnimation([this] { closedAt = scene.time().time - start; },
                                [this] { finishedAt = scene.time().time - start; });
    }
    void RunFor(double seconds) {
        // Rounded and not cut off: 0.3 seconds must give 18 frames even if the division comes out
        // slightly below 18.
        const int frames = static_cast<int>(std::lround(seconds / Frame));
        for (int i = 0; i < frames; ++i) scene.Step(Frame);
    }

    engine::Scene scene;
    engine::CanvasGroup* group = nullptr;
    FadePanel* fade = nullptr;
    double start = 0.0;
    std::optional<double> closedAt, finishedAt;
};

TEST_F(FadeFixture, DoorsCloseAtAQuarterSecondAndAreGoneAtSixtyFiveHundredthsWhateverTheDuration) {
    EXPECT_FLOAT_EQ(group->alpha, 0.0f) << "starts open";
    EXPECT_FALSE(group->blocksRaycasts);
    fade->fadeType = FadePanel::FadeType::HorizontalFade;
    // Set far from the real timing to prove that the doors ignore it: they still close at 0.25 and
    // are gone at 0.65 seconds.
    fade->fadeDuration = 3.0f;
    Play();
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts) << "the cover takes touches while it runs";
    // The left door waits 780 units to the left and slides to 0 to close; the right one mirrors it
    // at +780.
    EXPECT_FLOAT_EQ(fade->left->AnchoredPosition().x, -780.0f);
    RunFor(0.3);
    ASSERT_TRUE(closedAt);
    EXPECT_NEAR(*closedAt, 0.25, 1.5 * Frame);
    EXPECT_FLOAT_EQ(fade->left->AnchoredPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(fade->right->AnchoredPosition().x, 0.0f);
    EXPECT_FALSE(finishedAt);
    RunFor(0.4);
    ASSERT_TRUE(finishedAt);
    EXPECT_NEAR(*finishedAt, 0.65, 1.5 * Frame);
    EXPECT_FLOAT_EQ(fade->right->AnchoredPosition().x, 780.0f);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST_F(FadeFixture, FadeClosesAtItsDurationAndFinishesAtTwice) {
    fade->fadeType = FadePanel::FadeType::VerticalFade;
    // The duration is left at its default, and the expected times, 0.5 to close and 1.0 to finish,
    // follow from it.
    Play();
    EXPECT_TRUE(fade->fullImage->gameObject().ActiveSelf());
    RunFor(0.25);
    // Halfway to closing the image must be partly visible, which rules out a jump straight to full
    // cover.
    EXPECT_GT(fade->fullImage->color->a, 0.2f);
    EXPECT_LT(fade->fullImage->color->a, 1.0f);
    RunFor(0.3);
    ASSERT_TRUE(closedAt);
    EXPECT_NEAR(*closedAt, 0.5, 1.5 * Frame);
    RunFor(0.5);
    ASSERT_TRUE(finishedAt);
    EXPECT_NEAR(*finishedAt, 1.0, 1.5 * Frame);
    EXPECT_FLOAT_EQ(fade->fullImage->color->a, 0.0f);
    EXPECT_TRUE(fade->fullImage->gameObject().ActiveSelf()) << "stays active at alpha 0";
}

TEST_F(FadeFixture, GrowReachesFiftyTimesAtHalfTheDurationThenShrinksAFrameLater) {
    fade->fadeType = FadePanel::FadeType::Grow;
    Play();
    EXPECT_EQ(fade->growImage->transform().LocalScale(), glm::vec3(0.0f));
    RunFor(0.25);
    ASSERT_TRUE(closedAt);
    EXPECT_NEAR(*closedAt, 0.25, 1.5 * Frame);
    EXPECT_FLOAT_EQ(fade->growImage->transform().LocalScale().x, 50.0f);
    RunFor(0.3);
    ASSERT_TRUE(finishedAt);
    // Growing takes 0.25 seconds, one frame passes, and shrinking takes another 0.25, about 0.517
    // in all.
    EXPECT_NEAR(*finishedAt, 0.25 + Frame + 0.25, 1.5 * Frame);
    EXPECT_FLOAT_EQ(fade->growImage->transform().LocalScale().x, 0.0f);
}

TEST_F(FadeFixture, EmptyCallbacksAreSkippedAndAnUnknownLookStaysCovering) {
    fade->fadeType = FadePanel::FadeType::HorizontalFade;
    // Empty functions must not be called. The 0.7 seconds below outlast the full 0.65, so both
    // callback points are passed.
    fade->PlayFadeAnimation({}, {});
    RunFor(0.7);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);

    // A value outside the named looks. The cover goes up and blocks touches, but nothing animates
    // it away and the closed callback never comes.
    fade->fadeType = static_cast<FadePanel::FadeType>(7);
    Play();
    RunFor(1.0);
    EXPECT_FALSE(closedAt);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(FadeFixture, OpeningAloneStartsCoveredAndOpens) {
    fade->fadeType = FadePanel::FadeType::HorizontalFade;
    bool done = false;
    // Plays only the second half: the doors start shut and need 0.4 seconds, the gap between 0.25
    // and 0.65, so 0.45 is enough.
    fade->PlayOpening([&] { done = true; });
    EXPECT_FLOAT_EQ(fade->left->AnchoredPosition().x, 0.0f);
    EXPECT_TRUE(group->blocksRaycasts);
    RunFor(0.45);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(fade->left->AnchoredPosition().x, -780.0f);
    EXPECT_FALSE(group->blocksRaycasts);
}

TEST(FadePanelGame, TheScreensHoldOneCoverOverEverythingThatStartsOpen) {
    testing::GameFixture game;
    game.Build();
    auto* manager = game.scene->FindObjectOfType<UIManager>(true);
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(manager->fadePanel, nullptr);
    FadePanel& fade = *manager->fadePanel;
    EXPECT_EQ(fade.fadeType, FadePanel::FadeType::HorizontalFade);
    ASSERT_NE(fade.left, nullptr);
    ASSERT_NE(fade.growImage, nullptr);
    engine::Transform& cover = fade.transform();
    // Later siblings are drawn on top, so the cover must be the last child to hide every other
    // screen.
    EXPECT_EQ(cover.GetSiblingIndex(), cover.Parent()->childCount() - 1) << "drawn last";
    game.StepFrames(1);
    EXPECT_FLOAT_EQ(fade.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
}

} // namespace
} // namespace sk
