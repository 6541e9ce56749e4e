/*
 * Plays music and ambience through one mixer source. A game state change goes through Stop, whose
 * fade-out ends by clearing the source and then calling a follower that starts the next clip.
 * PlayBGM also schedules HandOver, which uses Stop in the same way to move on to the playlist.
 * Volume fades are tweens targeted at audioSource, so killing that target cancels a running fade.
 * _isEnabled follows the sound setting and device mute, while _isActived decides whether state
 * changes are acted on.
 */
#include "audio/BGMController.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameManager.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IDeviceMute.h"

#include <utility>

namespace sk {

BGMController::BGMController(PlayerPrefKeys& prefs, platform::IDeviceMute& deviceMute, platform::AudioMixer& mixer,
                             const MusicConfig& music)
    : _prefs(prefs), _deviceMute(deviceMute), _mixer(mixer), _music(music) {
    // The source exists from the start: the feature switches may stop it before any Awake.
    audioSource = _mixer.CreateSource();
}

void BGMController::Start() {
    _BGMClipIndex = _prefs.GetBGMClipIndex();
    // Covers a Menu state entered before the listener below is connected: this call starts the
    // menu music itself when none has played.
    CheckAudioEnabled();
    Connect<events::GameStateChanged>(
        [this](const events::GameStateChanged& e) { OnGameStateChanged(e.oldGameState, e.newGameState); });
    Connect<events::AudioSettingChanged>([this](const events::AudioSettingChanged&) { CheckAudioEnabled(); });
    if (muteChanged) muteChanged->Add(this, &BGMController::CheckAudioEnabled);
}

void BGMController::OnDestroy() {
    if (muteChanged) muteChanged->Remove(this, &BGMController::CheckAudioEnabled);
    // The fades and the hand-over use the source in their callbacks, so they are killed before it
    // is destroyed.
    tweens().Kill(&audioSource);
    _BGMTween.Kill();
    _mixer.DestroySource(audioSource);
}

void BGMController::OnGameStateChanged(GameState, GameState newGameState) {
    if (!_isActived) return;
    if (_isEnabled && newGameState == GameState::Gameplay) {
        Stop(_music.stateFadeOut, [this] { PlayAmbiance(); });
    } else if (_isEnabled && newGameState == GameState::Menu) {
        Stop(_music.stateFadeOut, [this] { PlayBGM(mainBGMClip); });
    } else {
        Stop(_music.stateFadeOut);
    }
}

engine::Tween BGMController::FadeTo(float volume, float duration) {
    return tweens()
        .To<float>([this] { return _mixer.Volume(audioSource); },
                   [this](float value) { _mixer.SetVolume(audioSource, value); }, volume, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(&audioSource)
        .SetLink(&gameObject());
}

void BGMController::StartClip(const platform::AudioClipPtr& clip) {
    // The source starts at zero because the fade-in that the callers add next reads its volume
    // from the mixer.
    _mixer.SetVolume(audioSource, 0.0f);
    _mixer.SetLoop(audioSource, true);
    _mixer.Play(audioSource, clip);
    _clip = clip;
    // A fade that ends while sound is off starts its follower paused, to resume with the setting.
    if (!_isEnabled) _mixer.Pause(audioSource);
}

void BGMController::PlayBGM(platform::AudioClipPtr clip) {
    if (!clip) return;
    StartClip(clip);
    FadeTo(_music.menuVolume, _music.menuFadeIn);
    // Starts the hand-over one fade-out before the end of the clip: a 60 s clip with a 2 s
    // fade-out hands over after 58 s.
    SetFollowingBGM(static_cast<float>(clip->Length()) - _music.handOverFadeOut);
}

void BGMController::SetFollowingBGM(float delay) {
    _BGMTween.Kill();
    _BGMTween = tweens().DelayedCall(delay, [this] { HandOver(); }).SetLink(&gameObject());
    // The countdown waits while the source is paused; otherwise it would run ahead of the track's
    // position.
    if (!_isEnabled) _BGMTween.Pause();
}

void BGMController::HandOver() {
    Stop(_music.handOverFadeOut, [this] {
        // Reads the index when the fade ends, after the lines below have advanced it, so this
        // plays the next track and not the current one.
        if (!BGMClips.empty()) PlayBGM(BGMClips[static_cast<std::size_t>(_BGMClipIndex)]);
    });
    // The next position is taken (and stored) at once, not after the fade. A stored position
    // outside the playlist starts it again from the top.
    const auto count = static_cast<std::int32_t>(BGMClips.size());
    const std::int32_t next = _BGMClipIndex + 1;
    // With three tracks, position 1 moves to 2, and position 2 gives 3, which wraps to 0. An empty
    // playlist gives 0 too.
    _BGMClipIndex = next >= 0 && next < count ? next : 0;
    _prefs.SetBGMClipIndex(_BGMClipIndex);
}

void BGMController::Stop(float duration, std::function<void()> onComplete) {
    // Cancels an earlier Stop that is still fading, so that two followers don't compete for the
    // source; the latest request wins.
    tweens().Kill(&audioSource);
    _BGMTween.Kill();
    FadeTo(0.0f, duration).OnComplete([this, onComplete = std::move(onComplete)] {
        _mixer.Stop(audioSource);
        _mixer.Play(audioSource, nullptr); // clears the source's clip
        _mixer.SetLoop(audioSource, false);
        _clip = nullptr;
        // The follower comes last because it may load a new clip, which the clearing above would
        // remove again.
        if (onComplete) onComplete();
    });
}

void BGMController::PlayAmbiance() {
    // Without loops the source stays silent and empty, as Stop left it.
    if (ambianceClips.empty()) return;
    const int pick = random().Range(0, static_cast<int>(ambianceClips.size()));
    StartClip(ambianceClips[static_cast<std::size_t>(pick)]);
    FadeTo(_music.ambienceVolume, _music.ambienceFadeIn);
}

void BGMController::CheckAudioEnabled() {
    if (!_prefs.GetIsAudioEnabled() || _deviceMute.IsMuted()) {
        _mixer.Pause(audioSource);
        _BGMTween.Pause();
        _isEnabled = false;
        return;
    }
    _isEnabled = true;
    const GameManager* game = Manager<GameManager>();
    const GameState state = game ? game->CurrentGameState() : GameState::None;
    // The handle leaves its default value when PlayBGM first schedules a hand-over, so it serves
    // as the record that music has been started.
    const bool musicHasPlayed = _BGMTween != engine::Tween{};
    if (musicHasPlayed || state != GameState::Menu) {
        _mixer.Resume(audioSource);
        _BGMTween.Play();
    } else if (_isActived) {
        PlayBGM(mainBGMClip);
    }
}

void BGMController::SetActive(bool isActive) {
    _isActived = isActive;
    if (!isActive) Stop(_music.stateFadeOut);
}

} // namespace sk
