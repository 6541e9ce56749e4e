/*
 * Drives an AccuracyWidget through real scene frames and checks its swing, its grading and the
 * slow motion it sets. The fixture wires the widget to scene objects and collects each grade it
 * raises in a list. The tests start the widget, turn the pointer by hand to a known angle and call
 * OnTouch directly, so no input goes through the scene. Stepping whole frames afterwards shows the
 * shine, the delayed close and the return of the game speed.
 */
#include "util/AccuracyWidget.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

constexpr float Frame = 1.0f / 60.0f;

// A widget with its panel, pointer, shine and a "Welldone" state that raises the banner.
class AccuracyFixture : public ::testing::Test {
protected:
    AccuracyFixture() {
        engine::GameObject& root = scene.CreateObject("AccuracyWidget");
        panel = &scene.CreateObject("Panel", &root.transform());
        pointer = &scene.CreateObject("Pointer", &panel->transform()).transform();
        shine = &scene.CreateObject("Shine", &panel->transform()).AddComponent<engine::Image>();
        engine::GameObject& banner = scene.CreateObject("Banner", &panel->transform());
        banner.transform().SetLocalScale(glm::vec3(0.0f));
        wellDone = &panel->AddComponent<engine::Animator>();
        engine::AnimationClip clip;
        clip.name = "Welldone";
        clip.length = 0.2f;
        clip.tracks.push_back({&banner.transform(), "", engine::AnimatedProperty::LocalScale,
                               {{0.0f, glm::vec3(0.0f)}, {0.2f, glm::vec3(1.0f)}}});
        wellDone->clips.push_back(clip);
        widget = &root.AddComponent<AccuracyWidget>();
        widget->parent = panel;
        widget->pivot = pointer;
        widget->shine = shine;
        widget->wellDoneAnim = wellDone;
        widget->rotationRange = {-60.0f, 60.0f};
        // A grade raised twice shows up as a second entry, which the tap tests rely on.
        widget->OnWidgetStop.Add([this](int grade) { grades.push_back(grade); });
        // This frame must come after every field is set; the first test reads the hidden panel and
        // the pointer's start angle right after it.
        scene.Step(Frame);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) scene.Step(Frame);
    }

    engine::Scene scene;
    engine::GameObject* panel = nullptr;
    engine::Transform* pointer = nullptr;
    engine::Image* shine = nullptr;
    engine::Animator* wellDone = nullptr;
    AccuracyWidget* widget = nullptr;
    std::vector<int> grades;
};

// Thirty frames at a time scale of 0.01 are only 0.005 s of game time, so the swing has to run on
// real time to get halfway. Deviation reads 60 at either end of the range and 0 upright.
TEST_F(AccuracyFixture, StartsHiddenAndSwingsOnceEachRealSecondInSlowMotion) {
    EXPECT_FALSE(panel->ActiveSelf());
    EXPECT_NEAR(widget->Deviation(), 60.0f, 1e-3f);
    widget->StartWidget();
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.01f);
    EXPECT_FLOAT_EQ(shine->color->a, 0.0f);
    Step(30);  // half a real second: halfway, upright
    EXPECT_NEAR(widget->Deviation(), 0.0f, 5.0f);
    Step(30);  // the other end, then back
    EXPECT_NEAR(widget->Deviation(), 60.0f, 5.0f);
    Step(30);
    EXPECT_NEAR(widget->Deviation(), 0.0f, 5.0f);
    EXPECT_TRUE(grades.empty());
}

TEST_F(AccuracyFixture, GradeBandsAtFifteenAndFortyDegreesEitherSide) {
    // Angles past 180 count from the other side: 350 is 10 degrees off and grades 3, 340 is 20 off
    // and grades 2. The limits 15 and 40 belong to the better grade.
    const std::pair<float, int> cases[] = {{10, 3}, {350, 3}, {15, 3}, {20, 2}, {340, 2}, {40, 2}, {41, 1}, {180, 1}};
    for (const auto& [angle, grade] : cases) {
        pointer->SetLocalEulerAngles({0.0f, 0.0f, angle});
        EXPECT_EQ(widget->GetResult(), grade) << angle << " degrees";
    }
}

TEST_F(AccuracyFixture, TapGradesOnceAndTheGameSpeedReturnsOneRealSecondLater) {
    widget->StartWidget();
    Step(3);
    // Overrides wherever three frames of swing left the pointer, so the tap is 5 degrees off and
    // grades 3.
    pointer->SetLocalEulerAngles({0.0f, 0.0f, 5.0f});
    widget->OnTouch({}, 0.0f);
    widget->OnTouch({}, 0.0f);  // closing: ignored
    EXPECT_EQ(grades, std::vector<int>{3});
    EXPECT_FALSE(widget->IsActive());
    EXPECT_EQ(wellDone->CurrentState(), "Welldone");
    const float stoppedAt = widget->Deviation();
    Step(30);
    EXPECT_FLOAT_EQ(widget->Deviation(), stoppedAt) << "the swing stopped";
    EXPECT_GT(shine->color->a, 0.6f) << "a perfect tap flashes the shine";
    EXPECT_FLOAT_EQ(scene.time().timeScale, 0.01f);
    EXPECT_TRUE(panel->ActiveSelf());
    // With the 30 frames above this makes 61 since the tap, about 1.017 s.
    Step(31);  // just past one real second since the tap
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
    EXPECT_FALSE(panel->ActiveSelf());
    // A tap after the close must add no grade either.
    widget->OnTouch({}, 0.0f);
    EXPECT_EQ(grades.size(), 1u);
}

TEST_F(AccuracyFixture, AnOffTapGradesWithoutTheShineAndAGoneWidgetRestoresTheSpeed) {
    widget->StartWidget();
    // 300 degrees is 60 off upright, outside the 40 degree band, so the grade is 1.
    pointer->SetLocalEulerAngles({0.0f, 0.0f, 300.0f});
    widget->OnTouch({}, 0.0f);
    EXPECT_EQ(grades, std::vector<int>{1});
    Step(10);
    EXPECT_FLOAT_EQ(shine->color->a, 0.0f);
    EXPECT_TRUE(wellDone->CurrentState().empty());

    // Restarts only 10 frames after the tap, before the one-second close is due.
    widget->StartWidget();
    scene.Destroy(widget->gameObject());
    // Just 11 frames have passed since the tap, so the speed of 1 comes from the widget's removal
    // and not from the delayed close. The widget pointer must not be used from here on.
    Step(1);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.0f);
}

} // namespace
} // namespace sk
