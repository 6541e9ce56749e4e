/*
 * Routes a screen's sound and haptic requests to the managers found through that screen, with a
 * direct path to the device for haptics.
 */
#include "screens/ScreenFeedback.h"

#include "audio/AudioController.h"
#include "audio/AudioType.h"
#include "audio/HapticManager.h"
#include "engine/core/Component.h"
#include "game_flow/GameContext.h"
#include "game_flow/PlayerPrefKeys.h"

namespace sk {

void ScreenFeedback::RequestAudio(engine::Component& screen, ScreenSound sound) {
    // Raised before the player is looked up, so listeners hear of the request even without one.
    screen.events().Raise(events::ScreenSoundRequested{sound});
    if (AudioController* audio = screen.Manager<AudioController>())
        audio->RequestAudio(sound == ScreenSound::Success ? AudioType::Success : AudioType::Fail);
}

void ScreenFeedback::Haptic(engine::Component& screen, GameContext& context, platform::HapticPulse pulse) {
    if (HapticManager* haptics = screen.Manager<HapticManager>()) {
        haptics->Send(pulse);
        // Returning here keeps the pulse from being played twice.
        return;
    }
    if (!context.prefs.GetIsVibrationEnabled() || !context.services.haptics) return;
    context.services.haptics->Play(pulse);
}

} // namespace sk
