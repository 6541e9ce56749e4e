#pragma once

#include "engine/events/CallbackList.h"
#include "screens/UIPanel.h"

namespace sk::engine {
class Button;
class Image;
class UiLayoutTree;
struct Sprite;
}

namespace sk {

struct GameContext;

// The settings screen: sound and vibration switches, the privacy-policy page and a back
// button. Opened and closed by its own buttons and the menu's settings button only.
class SettingsPanel : public UIPanel {
public:
    explicit SettingsPanel(GameContext& context) : _context(context) {}

    engine::Button* openButton = nullptr;
    engine::Button* vibrationButton = nullptr;
    engine::Image* vibrationButtonImage = nullptr;
    const engine::Sprite* vibrationOnSprite = nullptr;
    const engine::Sprite* vibrationOffSprite = nullptr;
    engine::Button* audioButton = nullptr;
    engine::Image* audioButtonImage = nullptr;
    const engine::Sprite* audioOnSprite = nullptr;
    const engine::Sprite* audioOffSprite = nullptr;
    engine::Button* privacyPolicyButton = nullptr;
    engine::Button* backButton = nullptr;
    const engine::Sprite* buttonActive = nullptr;
    const engine::Sprite* buttonDeactive = nullptr;

    // Takes the buttons and symbols from the layout ("SettingsPanel.audioButton", ...).
    void Resolve(const engine::UiLayoutTree& layout);

    // Shows each switch's stored state (symbol and background).
    void RefreshSwitches();

    // Refreshes the switches, wires the buttons and starts closed.
    void Awake() override;

private:
    void ToggleVibration();
    void ToggleAudio();
    void OpenPrivacyPolicy();
    bool Vibration() const;
    bool Audio() const;
    void ShowSwitch(engine::Button* button, engine::Image* symbol, bool on, const engine::Sprite* onSprite,
                    const engine::Sprite* offSprite);

    GameContext& _context;
};

} // namespace sk
