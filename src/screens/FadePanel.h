#pragma once

#include "engine/core/Component.h"

#include <cstdint>
#include <functional>

namespace sk::engine {
class CanvasGroup;
class Image;
class RectTransform;
class UiLayoutTree;
} // namespace sk::engine

namespace sk {

// A full-screen cover that hides a screen change: it closes over the screen, reports that
// the screen is covered (the moment to swap what is underneath), opens again and reports that
// it is done. Three looks: two doors sliding together from the sides, a full-screen image
// fading in and out, an image growing from the centre and shrinking again. While a transition
// runs the cover takes every touch. Not a UIPanel; no state change of the game runs it.
class FadePanel : public engine::Component {
public:
    enum class FadeType : std::int32_t { VerticalFade = 0, HorizontalFade = 1, Grow = 2 };

    engine::RectTransform* left = nullptr;   // the doors
    engine::RectTransform* right = nullptr;
    engine::Image* fullImage = nullptr;      // the fading look
    engine::Image* growImage = nullptr;      // the growing look
    FadeType fadeType = FadeType::HorizontalFade;
    float fadeDuration = 0.5f;
    // Authored door and grow looks (config/screens.json "fade").
    struct Motion {
        // The doors' open place for the reference width (off screen at -x and +x, meeting at
        // 0), seconds of each slide, and seconds they stay closed.
        float doorOpenX = 780.0f;
        float doorMoveTime = 0.25f;
        float doorHoldTime = 0.15f;
        // Scale the growing image reaches.
        float growScale = 50.0f;
    };
    Motion motion;

    // Plays the chosen look; onClosedCallback once when the screen is covered, onFinishCallBack
    // once when the cover has opened again (either may be empty). The doors slide shut over
    // doorMoveTime, hold for doorHoldTime and slide open again, whatever fadeDuration is; the
    // fade closes at fadeDuration and opens over as long again; the grow closes at half of it
    // and opens over the other half.
    void PlayFadeAnimation(std::function<void()> onClosedCallback, std::function<void()> onFinishCallBack);
    // The second half alone, from the covered look: for a change that replaced the scene
    // under the cover (a new scene's cover opens as the old one closed).
    void PlayOpening(std::function<void()> onFinishCallBack);
    // true: visible and blocking touches; false: invisible and letting them through.
    void SetCanvas(bool open);

    // Takes the names of the fade layout ("FadePanel.left", "FadePanel.right",
    // "FadePanel.fullImage", "FadePanel.growImage").
    void Resolve(const engine::UiLayoutTree& layout);

    // Puts the cover on a built fade layout's root with the authored look (type 0 fade, 1
    // doors, 2 grow), time and motion.
    static FadePanel& AddTo(const engine::UiLayoutTree& layout, int fadeType, float fadeDuration, const Motion& motion);

    // Finds the canvas group on its object and starts closed.
    void Awake() override;

private:
    void OpenDoors(std::function<void()> onFinish);
    void FadeOut(std::function<void()> onFinish);
    void Shrink(float delay, std::function<void()> onFinish);
    void Finish(const std::function<void()>& onFinish);

    engine::CanvasGroup* _canvasGroup = nullptr;
};

} // namespace sk
