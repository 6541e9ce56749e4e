#pragma once

#include "audio/AudioConfig.h"
#include "engine/core/Component.h"
#include "engine/events/CallbackList.h"
#include "engine/tween/Tween.h"
#include "game_flow/GameState.h"
#include "platform/audio/AudioMixer.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace sk::platform {
class IDeviceMute;
}

namespace sk {

class PlayerPrefKeys;

// The background music on one mixer source, following the game state: the menu track and then
// a rotating playlist in Menu, a quiet ambience loop in Gameplay, silence elsewhere; every
// change fades. The playlist position is stored ("BGMClipIndex"). The sound setting and the
// device's mute switch pause it where it is. Runs after the ordinary components (rank 100).
class BGMController : public engine::Component {
public:
    // The mixer must outlive the controller; music holds the fade levels and times.
    BGMController(PlayerPrefKeys& prefs, platform::IDeviceMute& deviceMute, platform::AudioMixer& mixer,
                  const MusicConfig& music);

    int Rank() const override { return 100; }

    // The source that plays music and ambience (made with the controller).
    platform::SourceId audioSource = 0;
    // The track that starts the menu music, the playlist and the ambience loops; set by the
    // scene builder.
    platform::AudioClipPtr mainBGMClip;
    std::vector<platform::AudioClipPtr> BGMClips;
    std::vector<platform::AudioClipPtr> ambianceClips;
    // The device's mute change (set before Start; may be null). AudioSettingChanged comes
    // through the scene's hub.
    engine::CallbackList<>* muteChanged = nullptr;

    // GameStateChanged listener: ambience in Gameplay, menu music in Menu, else silence.
    void OnGameStateChanged(GameState oldGameState, GameState newGameState);
    // Starts clip looping from silence, fades it in and schedules the hand-over to the next
    // playlist track before its end.
    void PlayBGM(platform::AudioClipPtr clip);
    // Replaces the pending hand-over with one delay seconds of game time from now.
    void SetFollowingBGM(float delay);
    // Cancels fades and the hand-over, fades to silence over duration, then stops the source
    // and calls onComplete (if any).
    void Stop(float duration, std::function<void()> onComplete = {});
    // Starts a random ambience loop from silence and fades it in.
    void PlayAmbiance();
    // Re-reads whether music may sound: pauses it (and the hand-over) when sound is off or the
    // device muted, else resumes it, or starts the menu music when none has played yet.
    void CheckAudioEnabled();
    // Switches the music on or off for the build; off also fades it out.
    void SetActive(bool isActive);

    // Whether music may sound now (sound setting on, device not muted).
    bool IsEnabled() const { return _isEnabled; }
    // Whether music is on for the build.
    bool IsActived() const { return _isActived; }
    // The playlist position.
    std::int32_t BGMClipIndex() const { return _BGMClipIndex; }
    // The clip the source holds now, or null.
    const platform::AudioClipPtr& CurrentClip() const { return _clip; }
    // Whether a hand-over to the next playlist track is scheduled.
    bool IsHandOverPending() const { return _BGMTween.IsActive(); }

    // Start loads the playlist position, reads the setting and connects the game state and
    // the setting's changes; OnDestroy releases the source.
    void Start() override;
    void OnDestroy() override;

private:
    engine::Tween FadeTo(float volume, float duration);
    void HandOver();
    void StartClip(const platform::AudioClipPtr& clip);

    PlayerPrefKeys& _prefs;
    platform::IDeviceMute& _deviceMute;
    platform::AudioMixer& _mixer;
    MusicConfig _music;
    platform::AudioClipPtr _clip;
    bool _isEnabled = false;
    std::int32_t _BGMClipIndex = 0;
    engine::Tween _BGMTween;
    bool _isActived = true;
};

} // namespace sk
