#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace sk::platform {

// Handle of a mixer source; 0 is never a valid source.
using SourceId = std::uint32_t;
constexpr SourceId InvalidSource = 0;

// Software mixer: sources play clips as voices, resampled (linear interpolation) from
// the clip's rate to the output rate and scaled by pitch, mixed into interleaved stereo
// floats. The game drives sources from its thread; the audio device pulls Render from
// its own. Every call takes one short lock; Render never allocates.
class AudioMixer {
public:
    static constexpr float MinPitch = -3.0f;
    static constexpr float MaxPitch = 3.0f;

    // A mixer producing outputRate frames per second with at most maxVoices sounding.
    explicit AudioMixer(int outputRate = 48000, int maxVoices = 32);

    // Frames per second Render produces.
    int OutputRate() const;
    // Changes the output rate (the device may grant another than asked); rate > 0.
    void SetOutputRate(int rate);
    // The voice cap; when all are in use the oldest voice is taken over.
    int MaxVoices() const { return static_cast<int>(_voices.size()); }

    // Makes a new source: volume 1, pitch 1, not looping, silent.
    SourceId CreateSource();
    // Stops the source's voices (with a short fade) and forgets it; unknown ids are ignored.
    void DestroySource(SourceId source);
    // Whether the id names a live source.
    bool HasSource(SourceId source) const;

    // Source volume, clamped to 0..1; applies at once to its sounding voices (ramped).
    void SetVolume(SourceId source, float volume);
    float Volume(SourceId source) const;
    // Playback rate factor, clamped to -3..3; negative plays backwards, 0 holds still.
    void SetPitch(SourceId source, float pitch);
    float Pitch(SourceId source) const;
    // Whether the source's main clip wraps around at its end (one-shots never loop).
    void SetLoop(SourceId source, bool loop);
    bool Loop(SourceId source) const;

    // Starts clip as the source's main sound from its start (from its end when the
    // pitch is negative), replacing what the main sound was playing; clears a pause.
    void Play(SourceId source, AudioClipPtr clip);
    // Plays clip once on its own voice at the source's volume times volumeScale; one-shots
    // of a source overlap and follow the source's volume, pitch, pause and stop.
    void PlayOneShot(SourceId source, AudioClipPtr clip, float volumeScale = 1.0f);
    // Holds every voice of the source where it is.
    void Pause(SourceId source);
    // Continues the source's paused voices from where they were held.
    void Resume(SourceId source);
    // Ends every voice of the source (main sound and one-shots).
    void Stop(SourceId source);
    // Whether any voice of the source is sounding (not paused, not stopped or ended).
    bool IsPlaying(SourceId source) const;
    // Whether the source was paused and still holds a voice to resume.
    bool IsPaused(SourceId source) const;
    // Position of the main sound in seconds of its clip; 0 when it has none.
    double Time(SourceId source) const;
    // The clip last given to Play, or null.
    AudioClipPtr Clip(SourceId source) const;

    // Overall gain, clamped to 0..1.
    void SetMasterVolume(float volume);
    float MasterVolume() const;
    // Silences the whole output while on; voices keep running.
    void SetMuted(bool muted);
    bool IsMuted() const;
    // Voices currently in use (sounding, paused or fading out).
    int ActiveVoices() const;

    // Whether Play loads a deferred clip (on by default). Off where nothing will ever be
    // heard (headless), so no clip is rendered; voices of unloaded clips stay silent.
    void SetLoadsClips(bool loads);
    bool LoadsClips() const;

    // Mixes frames of interleaved stereo into out (2 * frames floats, overwritten),
    // soft-limited below full scale. Called from the audio thread or by tests.
    void Render(float* out, int frames);

private:
    enum class VoiceState { Free, Playing, Pausing, Paused, Stopping };

    struct Voice {
        AudioClipPtr clip; // released on the game's thread, never in Render
        SourceId source = InvalidSource;
        std::uint64_t serial = 0;
        double position = 0.0;
        float gain = 0.0f;       // applied now
        float rampTarget = 0.0f; // gain the ramp is heading for
        float rampStep = 0.0f;   // gain change per frame while ramping
        float volume = 1.0f;
        float volumeScale = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool main = false;
        VoiceState state = VoiceState::Free;
    };

    struct Source {
        float volume = 1.0f;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        AudioClipPtr clip;
    };

    Source* Find(SourceId source);
    const Source* Find(SourceId source) const;
    Voice* MainVoice(SourceId source);
    const Voice* MainVoice(SourceId source) const;
    Voice& AcquireVoice();
    void StartVoice(SourceId id, const Source& source, AudioClipPtr clip, float volumeScale, bool main);
    void FadeOut(Voice& voice);
    float TargetGain(const Voice& voice) const;
    void MixVoice(Voice& voice, float* out, int frames);

    mutable std::mutex _mutex;
    int _outputRate;
    int _rampFrames;
    float _masterVolume = 1.0f;
    bool _muted = false;
    bool _loadsClips = true;
    SourceId _nextSource = 1;
    std::uint64_t _nextSerial = 1;
    std::unordered_map<SourceId, Source> _sources;
    std::vector<Voice> _voices;
};

} // namespace sk::platform
