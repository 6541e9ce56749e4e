#pragma once

#include "engine/ui/UiLayout.h"
#include "screens/FadePanel.h"
#include "util/DataError.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace sk {

// Authored tuning of the screens (config/screens.json) and their layouts (ui/*.json).
struct ScreenData {
    struct Layouts {
        engine::UiLayout intro, loading, menu, gameplay, finishSuccess, finishFail, noConnection, settings;
        engine::UiLayout fade, accuracy;  // the screen-change cover, the accuracy widget
    };
    // The screen-change cover: its look (0 fading image, 1 doors, 2 growing image) and time.
    struct Fade {
        int fadeType = 1;
        float fadeDuration = 0.5f;
        FadePanel::Motion motion;
    };
    // The accuracy widget's swing and its banner.
    struct Accuracy {
        float duration = 1.0f;
        glm::vec2 rotationRange{-60.0f, 60.0f};
        bool isPerfectShineActive = true;
        float widgetTimeScale = 0.01f;
        // The "well done" banner's pop after a perfect tap: from nothing to bannerPeakScale
        // at bannerPeakTime, back to its size at bannerPopLength (real seconds).
        float bannerPeakTime = 0.25f;
        float bannerPeakScale = 1.2f;
        float bannerPopLength = 0.4f;
    };
    struct Confetti {
        int count = 40;
        float lifetime = 2.4f;
        glm::vec2 speed{900.0f, 1500.0f};
        glm::vec2 angle{60.0f, 85.0f};
        float gravity = 1600.0f;
        float spin = 540.0f;
        glm::vec2 pieceSize{28.0f, 16.0f};
        std::vector<glm::vec4> colors;
        std::string sprite;
    };
    struct Shine {
        std::vector<std::string> elements;
        float shineWidth = 0.1f;
        float shinePower = 0.5f;
        float shineSpeed = 1.0f;
        bool loop = true;
    };
    struct SettingsSprites {
        std::string vibrationOn, vibrationOff, audioOn, audioOff, buttonActive, buttonDeactive;
    };

    Layouts layouts;
    float moveDuration = 0.25f;   // panel slide, seconds
    float tickInterval = 1.0f;    // main menu tick, real seconds
    float startWaitTime = 10.0f;  // each half of the loading bar, seconds
    std::vector<std::string> loadingTips;  // phrase names
    bool rewardPanelActive = false;
    float individualAnimationDuration = 0.4f;
    float delayBetweenAnimations = 0.2f;
    std::vector<std::string> popInElements;  // the won screen's pop-in order
    bool skipButtonActive = true;
    Confetti confetti;
    Shine shine;
    float buttonScaleOnPointerDown = 0.8f;
    float pressDuration = 0.2f;   // the squeeze and the spring back, seconds
    float introLoadingDelay = 1.0f;  // the intro screen to Loading, game seconds
    std::vector<std::string> pressAnimatedButtons;
    SettingsSprites settingsSprites;
    Fade fade;
    Accuracy accuracy;

    // Reads config/screens.json and every layout under ui/ of dataFolder.
    static DataResult<ScreenData> Load(const std::filesystem::path& dataFolder);
    // The screens config alone from its text (the layouts stay empty); file names errors.
    static DataResult<ScreenData> Parse(std::string_view text, const std::string& file);
};

} // namespace sk
