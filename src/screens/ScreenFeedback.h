#pragma once

#include "platform/IHaptics.h"

namespace sk::engine {
class Component;
}

namespace sk {

struct GameContext;

// The sounds the screens ask for, by kind.
enum class ScreenSound { Success, Fail };

namespace events {
// A screen asked for a sound, played or not.
struct ScreenSoundRequested {
    ScreenSound sound;
};
}  // namespace events

// Where the screens' sound and haptic requests go: sounds to the sound player of the
// screen's scene (and raised as ScreenSoundRequested), pulses through the haptic gate, so
// only while vibration is on.
class ScreenFeedback {
public:
    ScreenFeedback() = delete;

    // Asks the sound player of `screen`'s scene for a one-shot sound.
    static void RequestAudio(engine::Component& screen, ScreenSound sound);
    // Plays a pulse when vibration is enabled in the stored settings: through the haptic
    // manager of `screen`'s scene, or straight to the device in a scene built without one.
    static void Haptic(engine::Component& screen, GameContext& context, platform::HapticPulse pulse);
};

} // namespace sk
