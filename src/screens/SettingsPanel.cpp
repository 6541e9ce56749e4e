/*
 * Shows and changes the vibration and audio settings. Each toggle reads the current value, stores
 * its opposite through the game manager or, without one, the preferences, and then redraws its
 * switch. Resolve must come before Awake, which connects whichever buttons were found. The sprites
 * are set from outside, and RefreshSwitches has to be called after they change.
 */
#include "screens/SettingsPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IUrlOpener.h"
#include "platform/ServicesConfig.h"
#include "screens/ScreenFeedback.h"

namespace sk {

void SettingsPanel::Resolve(const engine::UiLayoutTree& layout) {
    vibrationButton = layout.Require<engine::Button>("SettingsPanel.vibrationButton");
    vibrationButtonImage = layout.Require<engine::Image>("SettingsPanel.vibrationButtonImage");
    audioButton = layout.Require<engine::Button>("SettingsPanel.audioButton");
    audioButtonImage = layout.Require<engine::Image>("SettingsPanel.audioButtonImage");
    privacyPolicyButton = layout.Require<engine::Button>("SettingsPanel.privacyPolicyButton");
    backButton = layout.Require<engine::Button>("SettingsPanel.backButton");
    openButton = layout.Get<engine::Button>("SettingsPanel.openButton");  // optional
}

void SettingsPanel::Awake() {
    RefreshSwitches();
    if (vibrationButton) vibrationButton->onClick.Add(this, &SettingsPanel::ToggleVibration);
    if (audioButton) audioButton->onClick.Add(this, &SettingsPanel::ToggleAudio);
    if (privacyPolicyButton) privacyPolicyButton->onClick.Add(this, &SettingsPanel::OpenPrivacyPolicy);
    if (backButton) backButton->onClick.Add([this] { HidePanel(true); });
    if (openButton) openButton->onClick.Add([this] { ShowPanel(); });
    // The panel starts hidden. This comes last, after the buttons are wired, and openButton can
    // still bring the panel up through ShowPanel.
    gameObject().SetActive(false);
}

// The settings are the game manager's; the preference accessors serve before it exists.
bool SettingsPanel::Vibration() const {
    const GameManager* game = Manager<GameManager>();
    return game ? game->IsVibrationEnabled() : _context.prefs.GetIsVibrationEnabled();
}

bool SettingsPanel::Audio() const {
    const GameManager* game = Manager<GameManager>();
    return game ? game->IsAudioEnabled() : _context.prefs.GetIsAudioEnabled();
}

void SettingsPanel::RefreshSwitches() {
    ShowSwitch(vibrationButton, vibrationButtonImage, Vibration(), vibrationOnSprite, vibrationOffSprite);
    ShowSwitch(audioButton, audioButtonImage, Audio(), audioOnSprite, audioOffSprite);
}

// A switch is drawn with two images: the symbol, and the background found on the button's own
// object. Either may be missing and is then skipped. A null sprite is assigned as it is, so this
// also works before the art is bound.
void SettingsPanel::ShowSwitch(engine::Button* button, engine::Image* symbol, bool on,
                               const engine::Sprite* onSprite, const engine::Sprite* offSprite) {
    if (symbol) symbol->sprite = on ? onSprite : offSprite;
    if (button) {
        if (auto* background = button->GetComponent<engine::Image>()) background->sprite = on ? buttonActive : buttonDeactive;
    }
}

void SettingsPanel::ToggleVibration() {
    const bool enabled = !Vibration();
    if (GameManager* game = Manager<GameManager>()) {
        game->VibrationSettingChanged(enabled);
    } else {
        _context.prefs.SetIsVibrationEnabled(enabled);
    }
    ShowSwitch(vibrationButton, vibrationButtonImage, enabled, vibrationOnSprite, vibrationOffSprite);
    // Only turning vibration on gives a pulse, as a sample of the setting. It has to follow the
    // store above: without a haptic manager, ScreenFeedback checks the stored preference and would
    // drop the pulse if it still said off.
    if (enabled) ScreenFeedback::Haptic(*this, _context, platform::HapticPulse::LightImpact);
}

void SettingsPanel::ToggleAudio() {
    const bool enabled = !Audio();
    if (GameManager* game = Manager<GameManager>()) {
        game->SetIsAudioEnabled(enabled);
    } else {
        _context.prefs.SetIsAudioEnabled(enabled);
    }
    ShowSwitch(audioButton, audioButtonImage, enabled, audioOnSprite, audioOffSprite);
    // Raised after the new value is stored, because the event carries no value and listeners have
    // to read the setting themselves.
    events().Raise(events::AudioSettingChanged{});
}

void SettingsPanel::OpenPrivacyPolicy() {
    // Both services are optional; without an opener or a config the button does nothing.
    if (!_context.services.urlOpener || !_context.services.config) return;
    _context.services.urlOpener->Open(_context.services.config->privacyPolicyUrl);
}

} // namespace sk
