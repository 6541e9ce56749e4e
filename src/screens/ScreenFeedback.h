#pragma once

#include "engine/events/CallbackList.h"
#include "platform/IHaptics.h"

namespace sk {

struct GameContext;

// The sounds the screens ask for, by kind.
enum class ScreenSound { Success, Fail };

// Where the screens' sound and haptic requests go: sounds to the sound player (and to
// SoundRequested), pulses through the haptic gate, so only while vibration is on.
class ScreenFeedback {
public:
    ScreenFeedback() = delete;

    // Raised for every sound request of a screen, played or not.
    inline static engine::CallbackList<ScreenSound> SoundRequested;

    // Asks the sound player for a one-shot sound.
    static void RequestAudio(ScreenSound sound);
    // Plays a pulse when vibration is enabled in the stored settings: through the haptic
    // manager, or straight to the device in a scene built without one.
    static void Haptic(GameContext& context, platform::HapticPulse pulse);
};

} // namespace sk
