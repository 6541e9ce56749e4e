/*
 * Checks the order of the steps when a panel is shown or hidden, and the sideways slide that is
 * independent of both. A derived panel and listeners on the two events write to one shared log, so
 * the log gives the order of hooks and events. The slide tests reuse the same fixture, once per
 * direction, and let time pass through a fixed-step driver.
 */
#include "screens/UIPanel.h"

#include "engine/core/FixedStepDriver.h"
#include "engine/core/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sk {
namespace {

// Records the order of the steps as a derived panel sees them.
class RecordingPanel : public UIPanel {
public:
    // Belongs to the fixture and must be set before the first show or hide, since the hooks write
    // through it without a null check.
    std::vector<std::string>* log = nullptr;

protected:
    void OnShowPanel() override {
        // The base step runs first, so the entry logged next tells whether the panel already
        // counts as shown when a derived hook does its own work.
        UIPanel::OnShowPanel();
        log->push_back(IsShown() ? "show hook (shown)" : "show hook (hidden)");
    }
    void OnHidePanel(bool faded) override {
        UIPanel::OnHidePanel(faded);
        log->push_back(faded ? "hide hook faded" : "hide hook");
    }
};

class PanelSteps : public ::testing::Test {
protected:
    PanelSteps() {
        rect = &engine::RectTransform::Create(scene, "Panel");
        // The panel is 1080 units wide, the same distance the slides cover, so a slide moves it by
        // exactly its own width.
        rect->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {1080.0f, 1920.0f});
        // Sits on the same object as the panel, which is where the panel's CanvasGroup() is
        // expected to find it.
        group = &rect->gameObject().AddComponent<engine::CanvasGroup>();
        panel = &rect->gameObject().AddComponent<RecordingPanel>();
        panel->log = &log;
        panel->OnPanelShown.Add([this] { log.push_back("shown event"); });
        panel->OnPanelHidden.Add([this] { log.push_back("hidden event"); });
    }

    engine::Scene scene;
    engine::FixedStepDriver driver{scene};
    engine::RectTransform* rect = nullptr;
    engine::CanvasGroup* group = nullptr;
    RecordingPanel* panel = nullptr;
    std::vector<std::string> log;
};

TEST_F(PanelSteps, ShowActivatesAndUnlocksThenAnnouncesHideLocksDeactivatesThenAnnounces) {
    // Each value the show step has to change starts out the opposite way. Alpha starts at 0.3,
    // neither 0 nor 1, so that a write to it by the show step would be noticed.
    rect->gameObject().SetActive(false);
    group->interactable = group->blocksRaycasts = false;
    group->alpha = 0.3f;
    panel->ShowPanel();
    EXPECT_TRUE(panel->IsShown());
    EXPECT_TRUE(rect->gameObject().ActiveSelf());
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
    EXPECT_FLOAT_EQ(group->alpha, 0.3f) << "alpha is not the show step's";

    panel->HidePanel(true);
    EXPECT_FALSE(panel->IsShown());
    EXPECT_FALSE(rect->gameObject().ActiveSelf());
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(group->blocksRaycasts);
    // In both directions the hook runs before the event, so listeners see a panel whose own step
    // is done. The true given to HidePanel arrives in the hook as its faded argument.
    EXPECT_EQ(log, (std::vector<std::string>{"show hook (shown)", "shown event", "hide hook faded", "hidden event"}));
    EXPECT_EQ(panel->CanvasGroup(), group) << "found on the panel's own object";
}

struct SlideCase {
    // Kept as a plain int so the table can also hold 7 and -1, which name no direction; the cast
    // to the enum happens at the call.
    int direction;
    float startX;
    float endX;
};

class PanelSlide : public PanelSteps, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(PanelSlide, RunsAnchoredXOverAQuarterSecondWithYHeldAtZero) {
    const SlideCase c = GetParam();
    // y starts away from 0 to show that the slide itself sets it, as early as the first frame.
    rect->SetAnchoredPosition({0.0f, 250.0f});
    panel->MovePanel(static_cast<UIPanel::UIMoveDirection>(c.direction));
    driver.StepFrames(1);
    const glm::vec2 early = rect->AnchoredPosition();
    EXPECT_FLOAT_EQ(early.y, 0.0f);
    // The unknown directions start and end at 0, so there is no motion to observe and only the
    // final position is checked.
    if (c.startX != c.endX) {
        EXPECT_NE(early.x, c.endX);
        // The bound leaves room for easing: at an even pace a sixtieth of a second covers 1080 /
        // 0.25 / 60 = 72 units.
        EXPECT_LT(std::abs(early.x - c.startX), 200.0f) << "one frame in, still near " << c.startX;
    }
    driver.RunFor(0.22);
    if (c.startX != c.endX) {
        EXPECT_NE(rect->AnchoredPosition().x, c.endX) << "not done before 0.25 s";
    }
    // One frame plus 0.22 s was still short of the quarter second; another 0.05 s makes at least
    // 0.27 s, past its end.
    driver.RunFor(0.05);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, c.endX);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, 0.0f);
    EXPECT_FALSE(panel->IsShown()) << "a slide does not show the panel";
}

INSTANTIATE_TEST_SUITE_P(Directions, PanelSlide,
                         ::testing::Values(SlideCase{0, 1080.0f, 0.0f},    // LeftIn
                                           SlideCase{1, -1080.0f, 0.0f},   // RightIn
                                           SlideCase{2, 0.0f, 1080.0f},    // LeftOut
                                           SlideCase{3, 0.0f, -1080.0f},   // RightOut
                                           SlideCase{7, 0.0f, 0.0f},       // unknown: pinned
                                           SlideCase{-1, 0.0f, 0.0f}));

} // namespace
} // namespace sk
