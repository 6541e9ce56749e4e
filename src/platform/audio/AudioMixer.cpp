/*
 * Mixes the voices of many sources into interleaved stereo floats. Calls that change a source
 * store the setting and copy it to that source's voices under one mutex, which Render also holds
 * while mixing, so changes land between buffers. Pausing and stopping only mark a voice; MixVoice
 * then fades it during later Render calls and moves it to Paused or Free. Voices live in a pool
 * sized in the constructor, and StartVoice takes over a busy one when no slot is free.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace sk::platform {

namespace {

// Gain changes are spread over this fraction of a second to avoid clicks.
constexpr int RampDivisor = 200; // 5 ms
// Soft limiter: linear up to the knee, then eased towards full scale.
constexpr float LimiterKnee = 0.8f;

float Limit(float x) {
    const float a = std::fabs(x);
    if (a <= LimiterKnee) return x;
    const float over = (a - LimiterKnee) / (1.0f - LimiterKnee);
    const float y = LimiterKnee + (1.0f - LimiterKnee) * std::tanh(over);
    return std::copysign(std::min(y, 0.999f), x);
}

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

} // namespace

// At 48000 Hz the ramp is 48000 / 200 = 240 frames. At least one voice is made, which AcquireVoice
// relies on.
AudioMixer::AudioMixer(int outputRate, int maxVoices)
    : _outputRate(outputRate > 0 ? outputRate : 48000),
      _rampFrames(std::max(1, _outputRate / RampDivisor)),
      _voices(static_cast<std::size_t>(std::max(1, maxVoices))) {}

int AudioMixer::OutputRate() const {
    std::lock_guard lock(_mutex);
    return _outputRate;
}

// The ramp length is counted in output frames, so it must change together with the rate.
void AudioMixer::SetOutputRate(int rate) {
    if (rate <= 0) return;
    std::lock_guard lock(_mutex);
    _outputRate = rate;
    _rampFrames = std::max(1, rate / RampDivisor);
}

SourceId AudioMixer::CreateSource() {
    std::lock_guard lock(_mutex);
    const SourceId id = _nextSource++;
    _sources.emplace(id, Source{});
    return id;
}

// The voices are detached and fade out by themselves; they no longer need the source entry.
void AudioMixer::DestroySource(SourceId source) {
    std::lock_guard lock(_mutex);
    if (_sources.erase(source) == 0) return;
    for (Voice& v : _voices)
        if (v.source == source && v.state != VoiceState::Free) FadeOut(v);
}

bool AudioMixer::HasSource(SourceId source) const {
    std::lock_guard lock(_mutex);
    return Find(source) != nullptr;
}

// Also updates voices already sounding, since mixing reads the voice's own copy. A non-finite
// value is ignored because clamping would not remove a NaN.
void AudioMixer::SetVolume(SourceId source, float volume) {
    if (!std::isfinite(volume)) return;
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->volume = Clamp01(volume);
    for (Voice& v : _voices)
        if (v.source == source) v.volume = s->volume;
}

float AudioMixer::Volume(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    return s ? s->volume : 0.0f;
}

void AudioMixer::SetPitch(SourceId source, float pitch) {
    if (!std::isfinite(pitch)) return;
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->pitch = std::clamp(pitch, MinPitch, MaxPitch);
    for (Voice& v : _voices)
        if (v.source == source) v.pitch = s->pitch;
}

float AudioMixer::Pitch(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    return s ? s->pitch : 1.0f;
}

// Only the main voice follows the flag; one-shots do not loop.
void AudioMixer::SetLoop(SourceId source, bool loop) {
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->loop = loop;
    if (Voice* v = MainVoice(source)) v->loop = loop;
}

bool AudioMixer::Loop(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    return s && s->loop;
}

// When off, playing a deferred clip does not make its samples. Render passes over such a voice,
// whose position stands still until the clip is loaded.
void AudioMixer::SetLoadsClips(bool loads) {
    std::lock_guard lock(_mutex);
    _loadsClips = loads;
}

bool AudioMixer::LoadsClips() const {
    std::lock_guard lock(_mutex);
    return _loadsClips;
}

void AudioMixer::Play(SourceId source, AudioClipPtr clip) {
    // A deferred clip is made here, on the game's thread, never in Render.
    if (clip && LoadsClips()) clip->Load();
    // Taken only now because LoadsClips locks the same mutex, and so that Render need not wait
    // while samples are made.
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    // The previous clip fades out while the new one starts, so the two overlap briefly.
    if (Voice* old = MainVoice(source)) FadeOut(*old);
    s->clip = clip;
    s->paused = false;
    // Playing ends a pause for the whole source, so its held one-shots continue as well.
    for (Voice& v : _voices)
        if (v.source == source && (v.state == VoiceState::Paused || v.state == VoiceState::Pausing))
            v.state = VoiceState::Playing;
    if (clip && !clip->IsEmpty()) StartVoice(source, *s, std::move(clip), 1.0f, true);
}

// Adds a voice beside whatever the source is playing and leaves its main voice and stored clip
// alone. volumeScale has no upper limit here; Limit tames the final sum.
void AudioMixer::PlayOneShot(SourceId source, AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->IsEmpty() || !std::isfinite(volumeScale)) return;
    if (LoadsClips()) clip->Load();
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    if (!s) return;
    StartVoice(source, *s, std::move(clip), std::max(0.0f, volumeScale), false);
}

void AudioMixer::Pause(SourceId source) {
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->paused = true;
    for (Voice& v : _voices)
        if (v.source == source && v.state == VoiceState::Playing) v.state = VoiceState::Pausing;
}

// A voice still fading towards its pause simply turns back, ramping up from the gain it had
// reached.
void AudioMixer::Resume(SourceId source) {
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->paused = false;
    for (Voice& v : _voices)
        if (v.source == source && (v.state == VoiceState::Paused || v.state == VoiceState::Pausing))
            v.state = VoiceState::Playing;
}

// Ends the one-shots too. Since FadeOut detaches the voices, IsPlaying is false at once, although
// the fade is still to be heard.
void AudioMixer::Stop(SourceId source) {
    std::lock_guard lock(_mutex);
    Source* s = Find(source);
    if (!s) return;
    s->paused = false;
    for (Voice& v : _voices)
        if (v.source == source && v.state != VoiceState::Free) FadeOut(v);
}

bool AudioMixer::IsPlaying(SourceId source) const {
    std::lock_guard lock(_mutex);
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source == source && v.state == VoiceState::Playing; });
}

// A paused source with no voice left to resume reports false.
bool AudioMixer::IsPaused(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    if (!s || !s->paused) return false;
    return std::any_of(_voices.begin(), _voices.end(), [&](const Voice& v) {
        return v.source == source && (v.state == VoiceState::Paused || v.state == VoiceState::Pausing);
    });
}

// Position of the main voice in seconds of the clip, whatever the pitch. Once that voice has ended
// or been stopped, the result is 0.
double AudioMixer::Time(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Voice* v = MainVoice(source);
    if (!v) return 0.0;
    return std::max(0.0, v->position) / v->clip->SampleRate();
}

AudioClipPtr AudioMixer::Clip(SourceId source) const {
    std::lock_guard lock(_mutex);
    const Source* s = Find(source);
    return s ? s->clip : nullptr;
}

void AudioMixer::SetMasterVolume(float volume) {
    if (!std::isfinite(volume)) return;
    std::lock_guard lock(_mutex);
    _masterVolume = Clamp01(volume);
}

float AudioMixer::MasterVolume() const {
    std::lock_guard lock(_mutex);
    return _masterVolume;
}

// Muted voices keep advancing silently, so unmuting continues where the sound would have been.
void AudioMixer::SetMuted(bool muted) {
    std::lock_guard lock(_mutex);
    _muted = muted;
}

bool AudioMixer::IsMuted() const {
    std::lock_guard lock(_mutex);
    return _muted;
}

// Paused and fading voices count too, as they still occupy slots.
int AudioMixer::ActiveVoices() const {
    std::lock_guard lock(_mutex);
    return static_cast<int>(
        std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.state != VoiceState::Free; }));
}

// out must have room for frames * 2 floats. It is cleared first because MixVoice adds to it.
void AudioMixer::Render(float* out, int frames) {
    if (!out || frames <= 0) return;
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard lock(_mutex);
    for (Voice& v : _voices)
        if ((v.state == VoiceState::Playing || v.state == VoiceState::Pausing || v.state == VoiceState::Stopping) &&
            v.clip->IsLoaded())
            MixVoice(v, out, frames);
    // Limiting comes after all voices are summed, so it acts on the total and not on single
    // voices.
    for (std::ptrdiff_t i = 0, n = static_cast<std::ptrdiff_t>(frames) * 2; i < n; ++i) out[i] = Limit(out[i]);
}

AudioMixer::Source* AudioMixer::Find(SourceId source) {
    auto it = _sources.find(source);
    return it == _sources.end() ? nullptr : &it->second;
}

const AudioMixer::Source* AudioMixer::Find(SourceId source) const {
    auto it = _sources.find(source);
    return it == _sources.end() ? nullptr : &it->second;
}

// Skips a voice that is fading out for good, so during a change of clip only the new one is found.
AudioMixer::Voice* AudioMixer::MainVoice(SourceId source) {
    for (Voice& v : _voices)
        if (v.source == source && v.main && v.state != VoiceState::Free && v.state != VoiceState::Stopping) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::MainVoice(SourceId source) const {
    return const_cast<AudioMixer*>(this)->MainVoice(source);
}

AudioMixer::Voice& AudioMixer::AcquireVoice() {
    // A free slot, else the oldest fading voice, else the oldest one-shot, else the oldest.
    Voice* best = nullptr;
    // Lower ranks are taken first, which keeps main voices until nothing else is left. Serials
    // grow with each start, so the lower serial is the older voice.
    auto rank = [](const Voice& v) {
        if (v.state == VoiceState::Free) return 0;
        if (v.state == VoiceState::Stopping) return 1;
        return v.main ? 3 : 2;
    };
    for (Voice& v : _voices)
        if (!best || rank(v) < rank(*best) || (rank(v) == rank(*best) && v.serial < best->serial)) best = &v;
    return *best;
}

// Copies the source's settings into the voice, so mixing needs no source lookup. The caller holds
// the mutex and passes a clip with at least one frame.
void AudioMixer::StartVoice(SourceId id, const Source& source, AudioClipPtr clip, float volumeScale, bool main) {
    // MixVoice leaves the clip on a finished voice. Dropping it here keeps the release of sample
    // memory out of Render.
    for (Voice& free : _voices)
        if (free.state == VoiceState::Free) free.clip.reset();
    Voice& v = AcquireVoice();
    const double frames = static_cast<double>(clip->Frames());
    v.clip = std::move(clip);
    v.source = id;
    v.serial = _nextSerial++;
    // A negative pitch plays backwards, so it starts on the last frame.
    v.position = source.pitch < 0.0f ? frames - 1.0 : 0.0;
    v.volume = source.volume;
    v.volumeScale = volumeScale;
    v.pitch = source.pitch;
    v.loop = main && source.loop;
    v.main = main;
    v.state = VoiceState::Playing;
    v.gain = TargetGain(v); // clips start at their own first sample; only changes are ramped
    v.rampTarget = v.gain;
    v.rampStep = 0.0f;
}

// Clearing the source detaches the voice: later calls on that source no longer reach it, while its
// fade runs on.
void AudioMixer::FadeOut(Voice& voice) {
    voice.state = VoiceState::Stopping;
    voice.source = InvalidSource;
    voice.main = false;
}

// Zero for any state but Playing is what makes pausing and stopping fade out.
float AudioMixer::TargetGain(const Voice& voice) const {
    if (_muted || voice.state != VoiceState::Playing) return 0.0f;
    return _masterVolume * voice.volume * voice.volumeScale;
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames) {
    const AudioClip& clip = *voice.clip;
    const std::int64_t length = clip.Frames();
    const double total = static_cast<double>(length);
    // Clip frames per output frame: a 24000 Hz clip at pitch 1 and 48000 Hz output advances 0.5
    // each time.
    const double step = static_cast<double>(voice.pitch) * clip.SampleRate() / _outputRate;
    const float target = TargetGain(voice);
    if (target != voice.rampTarget) { // a new target: get there over the ramp time, across buffers
        voice.rampTarget = target;
        // Starts from the gain reached so far, so a change during a ramp causes no jump.
        voice.rampStep = (target - voice.gain) / static_cast<float>(_rampFrames);
    }
    const bool stereo = clip.Channels() == 2;
    const bool fading = voice.state == VoiceState::Pausing || voice.state == VoiceState::Stopping;
    float gain = voice.gain;
    bool ended = false;
    bool silent = false;

    for (int i = 0; i < frames; ++i) {
        if (gain != target) {
            gain += voice.rampStep;
            // Float steps may not add up to the target exactly, so the gain snaps to it once
            // reached or passed.
            if (voice.rampStep == 0.0f || (voice.rampStep > 0.0f) == (gain >= target)) gain = target;
        }
        const std::int64_t index = static_cast<std::int64_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        std::int64_t next = index + 1;
        // The last frame blends into the first when looping, and otherwise into itself, so no
        // sample past the end is read.
        if (next >= length) next = voice.loop ? 0 : index;
        const float l0 = clip.At(index, 0), l1 = clip.At(next, 0);
        // Linear interpolation: position 10.25 takes three quarters of frame 10 and one quarter of
        // frame 11.
        const float left = l0 + (l1 - l0) * frac;
        float right = left;
        if (stereo) {
            const float r0 = clip.At(index, 1), r1 = clip.At(next, 1);
            right = r0 + (r1 - r0) * frac;
        }
        out[2 * i] += gain * left;
        out[2 * i + 1] += gain * right;

        voice.position += step;
        if (voice.position >= total || voice.position < 0.0) {
            if (!voice.loop) {
                ended = true;
                break;
            }
            // Wraps in both directions and keeps the overshoot: with 100 frames, 103 becomes 3 and
            // -1.5 becomes 98.5.
            voice.position = std::fmod(voice.position, total);
            if (voice.position < 0.0) voice.position += total;
            if (voice.position >= total) voice.position = 0.0; // fmod rounding at the edge
        }
        if (fading && gain == 0.0f) { // faded to silence: hold here
            silent = true;
            break;
        }
    }
    voice.gain = gain;

    // Running off the end frees the voice even in the middle of a pause fade, as nothing is left
    // to resume.
    if (ended || (silent && voice.state == VoiceState::Stopping)) {
        voice.state = VoiceState::Free;
        voice.source = InvalidSource;
        voice.main = false;
    } else if (silent) {
        voice.state = VoiceState::Paused;
    }
}

} // namespace sk::platform
