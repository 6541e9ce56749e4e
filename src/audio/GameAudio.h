#pragma once

#include "engine/events/CallbackList.h"

namespace sk::platform {
class AudioMixer;
class SoundBank;
}

namespace sk {

// What the game's audio objects need from the app besides the game context: the mixer they
// play through and the bank of loaded clips (both outlive the scene), and the screens' two
// signals the players listen to (null while no screen raises them).
struct GameAudio {
    platform::AudioMixer& mixer;
    const platform::SoundBank& bank;
    // Raised by every button given the shared click sound; plays ButtonClick.
    engine::CallbackList<>* buttonClicked = nullptr;
    // Raised by the settings screen after each change of the sound switch.
    engine::CallbackList<>* audioSettingChanged = nullptr;
};

} // namespace sk
