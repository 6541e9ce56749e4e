#pragma once

namespace sk::platform {
class AudioMixer;
class SoundBank;
}

namespace sk {

// What the game's audio objects need from the app besides the game context: the mixer they
// play through and the bank of loaded clips (both outlive the scene).
struct GameAudio {
    platform::AudioMixer& mixer;
    const platform::SoundBank& bank;
};

} // namespace sk
