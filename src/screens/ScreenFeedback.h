#pragma once

#include "engine/events/CallbackList.h"
#include "platform/IHaptics.h"

namespace sk {

struct GameContext;

// The sounds the screens ask for, by kind.
enum class ScreenSound { Success, Fail };

// Where the screens' sound and haptic requests go. The sound player listens to
// SoundRequested and plays the kind from its table; a pulse goes to the device's haptics
// only while the player's vibration setting is on.
class ScreenFeedback {
public:
    ScreenFeedback() = delete;

    // Raised for every sound request of a screen.
    inline static engine::CallbackList<ScreenSound> SoundRequested;

    // Asks for a one-shot sound.
    static void RequestAudio(ScreenSound sound);
    // Plays a pulse when vibration is enabled in the stored settings.
    static void Haptic(GameContext& context, platform::HapticPulse pulse);
};

} // namespace sk
