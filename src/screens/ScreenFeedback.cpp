#include "screens/ScreenFeedback.h"

#include "game_flow/GameContext.h"
#include "game_flow/PlayerPrefKeys.h"

namespace sk {

void ScreenFeedback::RequestAudio(ScreenSound sound) { SoundRequested.Raise(sound); }

void ScreenFeedback::Haptic(GameContext& context, platform::HapticPulse pulse) {
    if (!context.prefs.GetIsVibrationEnabled() || !context.services.haptics) return;
    context.services.haptics->Play(pulse);
}

} // namespace sk
