/*
 * Exercises the settings screen inside the full game scene: its two switches, the menu button that
 * opens it, and the privacy link. A switch has several visible effects, so the tests compare the
 * icon, the button background and the stored preference, plus haptic pulses or change events where
 * they apply. Open must run before the panel is used, except where a test builds the screens
 * itself, because root is null until then.
 */
#include "screens/SettingsPanel.h"

#include "ScreenSceneFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "screens/MenuPanel.h"

#include "game_flow/GameEvents.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

class Settings : public ::testing::Test {
protected:
    // Distinct sprites for every state, so each image shows which one it holds.
    void Open() {
        root = &screens.BuildToMenu();
        SettingsPanel& p = *root->settingsPanel;
        p.vibrationOnSprite = &vibrationOn;
        p.vibrationOffSprite = &vibrationOff;
        p.audioOnSprite = &audioOn;
        p.audioOffSprite = &audioOff;
        p.buttonActive = &active;
        p.buttonDeactive = &inactive;
        // Has to follow the assignments above: it puts the sprites that match the current settings
        // on the images.
        p.RefreshSwitches();
        screens.Tap("MenuPanel.settingsButton");
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(p.IsShown());
    }
    SettingsPanel& panel() { return *root->settingsPanel; }
    const engine::Sprite* Background(engine::Button* b) { return b->GetComponent<engine::Image>()->sprite; }
    // The fallback of -1 separates a setting that was never stored from one stored as 0.
    int Stored(const char* key) { return screens.game.services->preferences.GetInt(key, -1); }
    const std::vector<platform::HapticPulse>& Pulses() { return screens.game.services->haptics.Pulses(); }

    testing::ScreenSceneFixture screens;
    ScreenRoot* root = nullptr;
    engine::Sprite vibrationOn, vibrationOff, audioOn, audioOff, active, inactive;
};

TEST_F(Settings, FreshInstallShowsBothSwitchesOn) {
    // No preference has been set beforehand, so this shows the defaults.
    Open();
    EXPECT_EQ(panel().vibrationButtonImage->sprite, &vibrationOn);
    EXPECT_EQ(panel().audioButtonImage->sprite, &audioOn);
    EXPECT_EQ(Background(panel().vibrationButton), &active);
    EXPECT_EQ(Background(panel().audioButton), &active);
}

TEST_F(Settings, VibrationOffPlaysNoPulseAndOnAgainPlaysOneLightPulse) {
    Open();
    // Drops pulses recorded while the screen was being opened, so that only those from the switch
    // are counted.
    screens.game.services->haptics.Clear();
    // Raising onClick calls the button's listeners directly, without a pointer tap or a frame
    // step.
    panel().vibrationButton->onClick.Raise();
    EXPECT_EQ(Stored("IsVibrationEnabled"), 0);
    EXPECT_EQ(panel().vibrationButtonImage->sprite, &vibrationOff);
    EXPECT_EQ(Background(panel().vibrationButton), &inactive);
    EXPECT_TRUE(Pulses().empty());
    panel().vibrationButton->onClick.Raise();
    EXPECT_EQ(Stored("IsVibrationEnabled"), 1);
    EXPECT_EQ(panel().vibrationButtonImage->sprite, &vibrationOn);
    // The list covers both clicks, so it also confirms that switching off added nothing.
    EXPECT_EQ(Pulses(), std::vector<platform::HapticPulse>{platform::HapticPulse::LightImpact});
}

TEST_F(Settings, SoundToggleStoresTheSettingAndAnnouncesEachChange) {
    Open();
    int changes = 0;
    // Registered after Open, so the count starts at the first toggle. One event is expected per
    // change, in either direction.
    screens.game.Listen<events::AudioSettingChanged>([&](const events::AudioSettingChanged&) { ++changes; });
    screens.Tap("SettingsPanel.audioButton");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Stored("IsAudioEnabled"), 0);
    EXPECT_EQ(panel().audioButtonImage->sprite, &audioOff);
    EXPECT_EQ(Background(panel().audioButton), &inactive);
    screens.Tap("SettingsPanel.audioButton");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(Stored("IsAudioEnabled"), 1);
    EXPECT_EQ(panel().audioButtonImage->sprite, &audioOn);
}

TEST_F(Settings, StoredSettingsShowWhenTheScreenIsBuilt) {
    // Stored before the scene exists, as a setting left by an earlier run would be.
    screens.game.services->preferences.SetInt("IsAudioEnabled", 0);
    root = &screens.Build();
    panel().audioOnSprite = &audioOn;
    panel().audioOffSprite = &audioOff;
    // Only the two audio sprites were replaced, which is enough to tell the on icon from the off
    // icon.
    panel().RefreshSwitches();
    EXPECT_EQ(panel().audioButtonImage->sprite, &audioOff);
    EXPECT_FALSE(panel().gameObject().ActiveSelf()) << "starts closed";
    EXPECT_FALSE(panel().IsShown());
}

TEST_F(Settings, TheMenuButtonTogglesItAndBackClosesIt) {
    Open();
    // While open, the screen's backdrop takes the taps; the button's toggle still closes it.
    engine::Button& menuButton = *root->menuPanel->settingsButton;
    menuButton.onClick.Raise();
    EXPECT_FALSE(panel().IsShown());
    EXPECT_FALSE(panel().gameObject().ActiveSelf());
    menuButton.onClick.Raise();
    EXPECT_TRUE(panel().IsShown());
    screens.Tap("SettingsPanel.backButton");
    EXPECT_FALSE(panel().IsShown());
    // A real tap, which an open settings screen would have caught with its backdrop; reaching
    // Gameplay shows the closed one no longer does.
    screens.Tap("TapToStart");
    EXPECT_EQ(screens.State(), GameState::Gameplay) << "a closed settings screen blocks nothing";
}

TEST_F(Settings, PrivacyPolicyOpensTheConfiguredPage) {
    Open();
    // Set after the screen is built and open, so the address has to be looked up at the tap and
    // not kept from the build.
    screens.game.services->config.privacyPolicyUrl = "https://spoolknit.example/privacy";
    screens.Tap("SettingsPanel.privacyPolicyButton");
    EXPECT_EQ(screens.game.services->urlOpener.Opened(), std::vector<std::string>{"https://spoolknit.example/privacy"});
}

} // namespace
} // namespace sk
