#pragma once

#include "engine/core/Routine.h"
#include "screens/UIPanel.h"

#include <string>
#include <vector>

namespace sk::engine {
class Slider;
class Text;
class UiLayoutTree;
}

namespace sk {

// The first screen of a run: fills its bar in two timed halves around the build of the
// first level (asked for with ReadyForFirstLevel), with a random tip for each half, then
// moves the game to Menu.
class LoadingPanel : public UIPanel {
public:
    engine::Slider* slider = nullptr;
    engine::Text* loadingText = nullptr;  // the percentage
    engine::Text* loadingInfo = nullptr;  // the tip
    std::vector<std::string> loadingInfos;  // translated tips to choose from
    float startWaitTime = 10.0f;            // seconds per half

    // Takes the bar and texts from the layout ("LoadingPanel.slider", ...).
    void Resolve(const engine::UiLayoutTree& layout);

    // Whether a level has been built this run (never reset).
    bool IsLevelLoaded() const { return _isLevelLoaded; }

    // Lifecycle: Awake listens to LevelLoaded for good.
    void Awake() override;

protected:
    // Base show, then the loading routine starts.
    void OnShowPanel() override;
    // Base hide; deactivating stops a running routine.
    void OnHidePanel(bool faded) override;

private:
    engine::Routine Loading();
    void ShowRandomTip();
    void ShowProgress(float progress);

    bool _isLevelLoaded = false;
};

} // namespace sk
