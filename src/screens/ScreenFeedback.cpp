#include "screens/ScreenFeedback.h"

#include "audio/AudioController.h"
#include "audio/AudioType.h"
#include "audio/HapticManager.h"
#include "game_flow/GameContext.h"
#include "game_flow/PlayerPrefKeys.h"

namespace sk {

void ScreenFeedback::RequestAudio(ScreenSound sound) {
    SoundRequested.Raise(sound);
    if (AudioController::Instance)
        AudioController::Instance->RequestAudio(sound == ScreenSound::Success ? AudioType::Success : AudioType::Fail);
}

void ScreenFeedback::Haptic(GameContext& context, platform::HapticPulse pulse) {
    if (HapticManager::Instance) {
        HapticManager::Haptic(pulse);
        return;
    }
    if (!context.prefs.GetIsVibrationEnabled() || !context.services.haptics) return;
    context.services.haptics->Play(pulse);
}

} // namespace sk
