#pragma once

#include "audio/AudioType.h"
#include "audio/RecentLog.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "platform/audio/AudioMixer.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace sk::platform {
class IDeviceMute;
class SoundBank;
}

namespace sk {

struct AudioConfig;
struct AudioInfoData;
class BGMController;
class PlayerPrefKeys;

// Plays the game's sound effects by kind: each kind of the sound table has its own mixer
// source, and a request too soon after the kind last played (within its window) is dropped.
// Two looping sources carry the knitting sounds. The sound setting and the device's mute
// switch silence it. One in the game scene.
class AudioController : public engine::Component {
public:
    // Sounds kept for the harness.
    static constexpr std::size_t PlayedLogCapacity = 200;

    // The mixer and bank must outlive the controller; config is the authored audio tables.
    AudioController(const PlayerPrefKeys& prefs, platform::IDeviceMute& deviceMute, platform::AudioMixer& mixer,
                    const platform::SoundBank& bank, const AudioConfig& config);

    // Source of the authoring action AudioTest.
    platform::SourceId testAudioSource = 0;
    // The music player, for DisableBGM; set by the scene builder.
    BGMController* bgmController = nullptr;
    // The sound table.
    const AudioInfoData* audioInfoData = nullptr;
    // The two knitting loop sources, with their own volume and pitch.
    platform::SourceId audioSourceLoop = 0;
    platform::SourceId otherAudioSourceLoop = 0;
    // The device's mute change (set before Start; may be null). ButtonClicked (plays
    // ButtonClick) and AudioSettingChanged come through the scene's hub.
    engine::CallbackList<>* muteChanged = nullptr;

    // Plays a one-shot of a kind on its source, unless sound is off, the kind has no entry
    // or it played within its window.
    void RequestAudio(AudioType audioType);
    // Starts the kind's clip looping on audioSourceLoop (otherAudioSourceLoop) while sound is
    // on; the knitting routine calls both when a spool begins to knit.
    void PlayLoop(AudioType audioType);
    void PlayOtherLoop(AudioType audioType);
    // Stops the respective loop; the knitting routine calls both when knitting ends.
    void StopLoop();
    void StopOtherLoop();
    // Connects GameSettingsApplied (Disable, then DisableBGM, for the switches that are off).
    // The feature switches apply before any ordinary Awake, so the builder calls this first.
    void FollowGameSettings();
    // Switches sound effects off for the build (the feature switches, before Awake).
    void Disable();
    // Switches the music off for the build: the music player goes inactive and fades out.
    void DisableBGM();
    // Re-reads whether sound may play: the sound setting on and the device not muted.
    void CheckAudioEnabled();
    // Authoring action: plays the kind's clip once on the test source with its volume and pitch.
    void AudioTest(AudioType type);

    // Whether sound may play now.
    bool IsEnabled() const { return _enabled; }
    // Whether sound effects are on for the build.
    bool CanPlay() const { return _canPlay; }
    // The source of a kind, or 0 when the table has none (or set-up has not run).
    platform::SourceId SourceOf(AudioType audioType) const;
    // The kinds played so far, one-shots and loops, oldest first (the last PlayedLogCapacity).
    const RecentLog<AudioType, PlayedLogCapacity>& PlayedSounds() const { return _played; }
    // The same by name, for the harness's dump.
    std::vector<std::string> PlayedSoundNames() const;

    // Awake joins the scene's context, builds a source per table entry (or deactivates the
    // object when sound is off for the build) and connects ButtonClicked; Start reads the
    // setting and connects its changes; OnDestroy releases the sources.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartLoop(platform::SourceId source, AudioType audioType);

    const PlayerPrefKeys& _prefs;
    platform::IDeviceMute& _deviceMute;
    platform::AudioMixer& _mixer;
    const platform::SoundBank& _bank;
    bool _enabled = false;
    bool _canPlay = true;
    std::unordered_map<AudioType, platform::SourceId> _audioSources;
    std::unordered_map<AudioType, double> _lastPlayedTimes;
    std::unordered_map<AudioType, platform::AudioClipPtr> _clips;
    RecentLog<AudioType, PlayedLogCapacity> _played;
};

} // namespace sk
