/*
 * Assembles the accuracy widget from a built layout and exposes it to the debug harness. A tap on
 * the panel and the harness's tap command both end in the widget's OnTouch; when the widget stops,
 * its grade is appended to a list kept on the same object, which the dump prints. The banner's pop
 * is a clip on the panel's animator, and a small reset component shrinks the banner to nothing
 * when the panel is enabled.
 */
#include "screens/AccuracyWidgetSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/debug/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "util/AccuracyWidget.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <vector>

namespace sk {

namespace {

// The banner's pop: from nothing past its size and back.
engine::AnimationClip WellDoneClip(engine::Transform& banner, const ScreenData::Accuracy& tuning) {
    // Three scale keys: zero at the start, the peak, then exactly 1 at the end. With a peak scale
    // of 1.2 the banner grows from 0 to 1.2 and settles at 1. The peak time has to lie between 0
    // and the pop length to keep the keys in order.
    engine::AnimationClip clip;
    clip.name = "Welldone";
    clip.length = tuning.bannerPopLength;
    clip.tracks.push_back({&banner, "", engine::AnimatedProperty::LocalScale,
                           {{0.0f, glm::vec3(0.0f)},
                            {tuning.bannerPeakTime, glm::vec3(tuning.bannerPeakScale)},
                            {tuning.bannerPopLength, glm::vec3(1.0f)}}});
    return clip;
}

// Hides the banner whenever the panel opens, so only this round's perfect tap shows it.
class BannerReset : public engine::Component {
public:
    engine::Transform* banner = nullptr;
    void OnEnable() override {
        // Hidden by scale and not by deactivating, so the clip can bring the banner back by
        // animating its scale alone.
        if (banner) banner->SetLocalScale(glm::vec3(0.0f));
    }
};

// Grades the harness saw, kept beside the widget.
class AccuracyGrades : public engine::Component {
public:
    std::vector<int> grades;
};

} // namespace

AccuracyWidget& AddAccuracyWidget(engine::Scene& scene, const engine::UiLayoutTree& layout,
                                  const ScreenData::Accuracy& tuning) {
    engine::GameObject& root = layout.Root()->gameObject();
    auto& widget = root.AddComponent<AccuracyWidget>();
    widget.parent = layout.Find("AccuracyWidget.panel");
    if (engine::GameObject* pivot = layout.Find("AccuracyWidget.pivot")) widget.pivot = &pivot->transform();
    widget.shine = layout.Get<engine::Image>("AccuracyWidget.shine");
    widget.duration = tuning.duration;
    widget.rotationRange = tuning.rotationRange;
    widget.isPerfectShineActive = tuning.isPerfectShineActive;
    widget.widgetTimeScale = tuning.widgetTimeScale;
    // Without the panel element there is no banner, no animator and no tap handler, but the widget
    // is still returned.
    if (widget.parent) {
        if (engine::GameObject* banner = layout.Find("AccuracyWidget.wellDone")) {
            auto& animator = widget.parent->AddComponent<engine::Animator>();
            animator.clips.push_back(WellDoneClip(banner->transform(), tuning));
            animator.unscaledTime = true;  // pops while the game still runs slowed
            widget.wellDoneAnim = &animator;
            widget.parent->AddComponent<BannerReset>().banner = &banner->transform();
        }
        if (auto* button = widget.parent->GetComponent<engine::Button>())
            button->onClick.Add([&widget, &scene] {
                // Passes unscaled time, as the harness's tap does, so the widget gets the same
                // clock from both while the game is slowed.
                widget.OnTouch({}, static_cast<float>(scene.time().unscaledTime));
            });
    }
    auto& grades = root.AddComponent<AccuracyGrades>();
    // The handler refers to the grade list by reference; both components sit on the same object.
    widget.OnWidgetStop.Add([&grades](int grade) { grades.grades.push_back(grade); });
    return widget;
}

void RegisterAccuracyHarness(engine::Harness& harness, engine::Scene& scene) {
    // The widget is looked up when a command runs, so registration may come before it exists. An
    // empty result means success, any other text is the error. The scene is held by reference and
    // must outlive the harness's use of these commands.
    harness.AddCommand("accuracy start", {}, [&scene](const engine::ParsedArgs&) -> std::string {
        auto* widget = scene.FindObjectOfType<AccuracyWidget>(true);
        if (!widget) return "there is no accuracy widget";
        widget->StartWidget();
        return {};
    });
    harness.AddCommand("accuracy tap", {}, [&scene](const engine::ParsedArgs&) -> std::string {
        auto* widget = scene.FindObjectOfType<AccuracyWidget>(true);
        if (!widget) return "there is no accuracy widget";
        widget->OnTouch({}, static_cast<float>(scene.time().unscaledTime));
        return {};
    });
    harness.AddDumpSection("accuracy", [&scene](nlohmann::json& out) {
        auto* widget = scene.FindObjectOfType<AccuracyWidget>(true);
        // With no widget the section stays empty, unlike the commands, which report an error.
        if (!widget) return;
        out["active"] = widget->IsActive();
        out["shown"] = widget->parent && widget->parent->ActiveInHierarchy();
        out["deviation"] = widget->Deviation();
        const auto* grades = widget->GetComponent<AccuracyGrades>();
        out["grades"] = grades ? grades->grades : std::vector<int>{};
    });
}

} // namespace sk
