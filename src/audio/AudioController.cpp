/*
 * Plays one-shots and loops through mixer sources and decides for each request whether it may
 * sound. The constructor makes three fixed sources, Awake adds one for each table entry and looks
 * up its clip, and OnDestroy gives both groups back to the mixer. Two flags gate playback:
 * _canPlay is cleared by Disable and never set again here, while _enabled is recomputed by
 * CheckAudioEnabled from the sound setting and the device's mute state. One-shots and loops that
 * pass the checks are logged by kind.
 */
#include "audio/AudioController.h"

#include "audio/AudioConfig.h"
#include "audio/BGMController.h"
#include "engine/core/Time.h"
#include "game_flow/GameEvents.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/IDeviceMute.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

namespace sk {

namespace {

platform::SourceId MakeSource(platform::AudioMixer& mixer, float volume, float pitch) {
    const platform::SourceId source = mixer.CreateSource();
    mixer.SetVolume(source, volume);
    mixer.SetPitch(source, pitch);
    return source;
}

} // namespace

// A pointer into config's sound table is kept, so config must outlive the controller just as the
// mixer and bank must. The loop volumes and pitches are handed to the mixer here and not read
// again.
AudioController::AudioController(const PlayerPrefKeys& prefs, platform::IDeviceMute& deviceMute,
                                 platform::AudioMixer& mixer, const platform::SoundBank& bank,
                                 const AudioConfig& config)
    : audioInfoData(&config.audioInfoData), _prefs(prefs), _deviceMute(deviceMute), _mixer(mixer), _bank(bank) {
    // The scene's own sources exist from the start, like authored ones.
    testAudioSource = _mixer.CreateSource();
    audioSourceLoop = MakeSource(_mixer, config.audioSourceLoop.volume, config.audioSourceLoop.pitch);
    otherAudioSourceLoop = MakeSource(_mixer, config.otherAudioSourceLoop.volume, config.otherAudioSourceLoop.pitch);
}

void AudioController::Awake() {
    sceneContext().Set(this);
    // Disable must come before this point to take full effect: the per-kind maps then stay empty,
    // so SourceOf returns 0 and no clip is found to play.
    if (!_canPlay) {
        gameObject().SetActive(false);
        return;
    }
    const double now = time().time;
    for (const auto& [type, info] : audioInfoData->audioInfos) {
        _audioSources[type] = MakeSource(_mixer, info.volume, info.pitch);
        // Windows count from set-up as if each kind had just played: with a window of 0.5, a
        // request 0.3 s after Awake is dropped and one after 0.6 s plays.
        _lastPlayedTimes[type] = now;
        // A kind whose clip the bank lacks still gets a source but no clip, and requests for it
        // are then ignored.
        if (auto clip = _bank.Get(info.audioClip)) _clips[type] = std::move(clip);
    }
    Connect<events::ButtonClicked>([this](const events::ButtonClicked&) { RequestAudio(AudioType::ButtonClick); });
}

void AudioController::Start() {
    // _enabled is false until this first read, so requests made before Start are dropped.
    CheckAudioEnabled();
    Connect<events::AudioSettingChanged>([this](const events::AudioSettingChanged&) { CheckAudioEnabled(); });
    if (muteChanged) muteChanged->Add(this, &AudioController::CheckAudioEnabled);
}

void AudioController::OnDestroy() {
    // The list was given this pointer in Start, so it has to be taken out before the object goes
    // away.
    if (muteChanged) muteChanged->Remove(this, &AudioController::CheckAudioEnabled);
    for (const auto& [type, source] : _audioSources) _mixer.DestroySource(source);
    _audioSources.clear();
    _mixer.DestroySource(testAudioSource);
    _mixer.DestroySource(audioSourceLoop);
    _mixer.DestroySource(otherAudioSourceLoop);
    sceneContext().Clear(this);
}

void AudioController::RequestAudio(AudioType audioType) {
    if (!_enabled || !_canPlay) return;
    const AudioClipInfo* info = audioInfoData->Find(audioType);
    const auto clip = _clips.find(audioType);
    if (!info || clip == _clips.end()) return;
    const double now = time().time;
    double& lastPlayed = _lastPlayedTimes[audioType];
    // The limit itself is still too soon: with a window of 0.5 and a last play at 2.0, a request
    // at 2.5 is dropped and one at 2.51 plays. A dropped request leaves the time unchanged, so
    // repeated requests do not extend the window.
    if (info->window > 0.0f && now - lastPlayed <= static_cast<double>(info->window)) return;
    lastPlayed = now;
    _mixer.PlayOneShot(_audioSources[audioType], clip->second, info->volume);
    _played.Add(audioType);
}

// The loop uses the volume and pitch of the given source, not those of the kind's table entry; the
// kind only selects the clip.
void AudioController::StartLoop(platform::SourceId source, AudioType audioType) {
    if (!_enabled) return;
    const auto clip = _clips.find(audioType);
    if (clip == _clips.end()) return;
    _mixer.SetLoop(source, true);
    _mixer.Play(source, clip->second);
    _played.Add(audioType);
}

void AudioController::PlayLoop(AudioType audioType) { StartLoop(audioSourceLoop, audioType); }

void AudioController::PlayOtherLoop(AudioType audioType) { StartLoop(otherAudioSourceLoop, audioType); }

// Stopping is not gated by the flags, so a loop begun while sound was on can still be ended after
// it is switched off.
void AudioController::StopLoop() { _mixer.Stop(audioSourceLoop); }

void AudioController::StopOtherLoop() { _mixer.Stop(otherAudioSourceLoop); }

void AudioController::FollowGameSettings() {
    // The event can only switch things off; a flag that is true leaves the current state as it is.
    Connect<events::GameSettingsApplied>([this](const events::GameSettingsApplied& e) {
        if (!e.isAudioServiceActive) Disable();
        if (!e.isBGMEnabled) DisableBGM();
    });
}

void AudioController::Disable() { _canPlay = false; }

void AudioController::DisableBGM() {
    if (bgmController) bgmController->SetActive(false);
}

void AudioController::CheckAudioEnabled() { _enabled = _prefs.GetIsAudioEnabled() && !_deviceMute.IsMuted(); }

// Ignores both flags and takes the clip straight from the bank, so it does not depend on Awake.
// The test source is shared by all kinds, so volume, pitch and looping are set again on each call.
void AudioController::AudioTest(AudioType type) {
    const AudioClipInfo* info = audioInfoData->Find(type);
    if (!info) return;
    _mixer.SetVolume(testAudioSource, info->volume);
    _mixer.SetPitch(testAudioSource, info->pitch);
    _mixer.SetLoop(testAudioSource, false);
    _mixer.Play(testAudioSource, _bank.Get(info->audioClip));
}

platform::SourceId AudioController::SourceOf(AudioType audioType) const {
    const auto found = _audioSources.find(audioType);
    return found == _audioSources.end() ? 0 : found->second;
}

std::vector<std::string> AudioController::PlayedSoundNames() const {
    std::vector<std::string> names;
    names.reserve(_played.Entries().size());
    for (const AudioType type : _played.Entries()) names.emplace_back(ToString(type));
    return names;
}

} // namespace sk
