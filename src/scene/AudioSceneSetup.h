#pragma once

namespace sk {

struct GameAudio;
struct GameSceneBuild;
class AudioController;
class BGMController;
class DeviceMuteWatcher;
class HapticManager;

// The audio objects one build made.
struct AudioSceneObjects {
    AudioController* audioController = nullptr;
    BGMController* bgmController = nullptr;
    HapticManager* hapticManager = nullptr;
    DeviceMuteWatcher* deviceMuteWatcher = nullptr;
};

// Adds the sound-effect controller (a source per sound kind and the two knitting loops), the
// haptics gate and the music player, set up from the context's audio tables and clips of
// audio's bank, and hands the feature-switch handler their off switches. audio must outlive
// the scene.
AudioSceneObjects AddAudioObjects(GameSceneBuild& build, GameAudio& audio);

// Adds the haptic gate unless the build has one, and makes it the way of the won and lost
// pulses; every pulse of the game goes through it, with or without sound. Returns it.
HapticManager& AddHapticObjects(GameSceneBuild& build);

} // namespace sk
