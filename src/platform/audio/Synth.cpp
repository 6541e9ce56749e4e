/*
 * Renders sound recipes and music tracks into mono float clips. Render passes a recipe's layers
 * through AddNote once, while RenderTrack does so once per distinct note and mixes the result in
 * wherever that note sounds. AddNote settles the pitch and time of each strike, AddHit converts it
 * to a HitPlan in frames, and RenderHit runs oscillator, filters, envelope and mixing. Finish then
 * treats the clip's end or offset and sets its level. Noise and pitch jitter come from seeds
 * alone, so the same input repeats the same sound.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>

namespace sk::platform {

namespace {

constexpr int SineTableSize = 4096;
// Non-looping sounds end with this fade so a cut tail cannot click.
constexpr double EndFadeSeconds = 0.004;

// Built once, on the first call. The extra last entry closes the cycle, so interpolation from
// entry 4095 can read its neighbour without wrapping.
const std::array<float, SineTableSize + 1>& SineTable() {
    static const auto table = [] {
        std::array<float, SineTableSize + 1> t{};
        for (int i = 0; i <= SineTableSize; ++i)
            t[static_cast<std::size_t>(i)] =
                static_cast<float>(std::sin(2.0 * std::numbers::pi * i / SineTableSize));
        return t;
    }();
    return table;
}

float FastSine(double phase) { // phase in [0, 1)
    const auto& table = SineTable();
    const double x = phase * SineTableSize;
    const int i = static_cast<int>(x);
    const float frac = static_cast<float>(x - i);
    const float a = table[static_cast<std::size_t>(i)];
    return a + (table[static_cast<std::size_t>(i + 1)] - a) * frac;
}

// Band-limiting correction at a waveform step (polyBLEP).
double Blep(double t, double dt) {
    // The sample just after the step: the correction goes from -1 at the step to 0 one sample
    // later. With dt 0.1 and t 0.05 it is -0.25.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    // The sample just before the step, rising from 0 to 1: with dt 0.1 and t 0.95 it is 0.25.
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Xorshift generator; a state of zero would stay zero forever, which is why MixSeed never returns
// it.
std::uint32_t NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// The top 24 bits fit a float exactly; dividing by 2^23 and subtracting 1 gives -1 up to just
// below 1.
float NoiseSample(std::uint32_t& state) {
    return static_cast<float>(NextNoise(state) >> 8) / 8388608.0f - 1.0f;
}

// Derives separate noise streams from one seed, by layer index or by note. A zero hash is swapped
// for a fixed value to keep NextNoise running.
std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h == 0 ? 0x6D2B79F5u : h;
}

// The share of the gap to its input that a filter closes per sample: 1000 Hz at 48000 gives about
// 0.123. Zero means the filter is off, and RenderTone skips it.
double OnePoleCoefficient(float cutoff, int rate) {
    if (cutoff <= 0.0f) return 0.0;
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
}

// S-curve from 0 to 1 that is flat at both ends; 0.25 gives about 0.156.
float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

// Envelope level at time t (seconds) while the hit is still held.
float HeldLevel(const Envelope& e, float t) {
    if (e.attack > 0.0f && t < e.attack) return Smooth(std::max(0.0f, t) / e.attack);
    // The decay falls along a square: with sustain 0.5, halfway through the level is 0.625.
    // ApplyEnvelope uses the same curve, so the two must change together.
    if (e.decay > 0.0f && t < e.attack + e.decay) {
        const float x = 1.0f - (t - e.attack) / e.decay;
        return e.sustain + (1.0f - e.sustain) * x * x;
    }
    return e.sustain;
}

// Everything one strike of a layer needs, in frames.
struct HitPlan {
    std::int64_t start = 0, frames = 0;
    // The first three of these positions count from the strike's start; decayEnd includes the
    // attack.
    std::int64_t attackFrames = 0, decayEnd = 0, gateFrames = 0, sweepFrames = 0;
    // An inverse of 0 marks an attack, decay or release without frames.
    float invAttack = 0, invDecay = 0, invRelease = 0, sustain = 0, levelAtGate = 0, gain = 1;
    // step and vibratoStep are cycles per frame, sweepStep is a factor applied per frame, and the
    // two filter values are one-pole coefficients.
    double step = 0, sweepStep = 1, vibratoAmount = 0, vibratoStep = 0, lowPass = 0, highPass = 0;
    bool wrap = false;
};

double Wrap01(double x) { return x >= 1.0 ? x - std::floor(x) : x; }

// Applies the envelope to a rendered strike, one segment at a time.
void ApplyEnvelope(const HitPlan& p, float* tone, std::int64_t frames) {
    // k runs on through all four loops, so a segment without frames is simply passed over.
    std::int64_t k = 0;
    for (const std::int64_t end = std::min(frames, p.attackFrames); k < end; ++k)
        tone[k] *= Smooth(static_cast<float>(k) * p.invAttack);
    for (const std::int64_t end = std::min(frames, p.decayEnd); k < end; ++k) {
        const float x = 1.0f - static_cast<float>(k - p.attackFrames) * p.invDecay;
        tone[k] *= p.sustain + (1.0f - p.sustain) * x * x;
    }
    for (const std::int64_t end = std::min(frames, p.gateFrames); k < end; ++k) tone[k] *= p.sustain;
    // The release falls as a square, to a quarter of levelAtGate at its midpoint. When the gate
    // lies past the decay, levelAtGate equals sustain and the level carries on without a jump.
    // Without release frames the rest is silenced.
    for (; k < frames; ++k) {
        const float x = std::min(1.0f, static_cast<float>(k - p.gateFrames) * p.invRelease);
        tone[k] *= p.invRelease > 0.0f ? p.levelAtGate * (1.0f - x) * (1.0f - x) : 0.0f;
    }
}

// One instance per waveform, so the choice is made at compile time and not for each sample. Writes
// p.frames samples to tone, which must have room for them.
template <Waveform W>
void RenderTone(const HitPlan& p, std::uint32_t& noise, float* tone) {
    double phase = 0.0, vibratoPhase = 0.0, sweepFactor = 1.0;
    double lowState = 0.0, highState = 0.0;
    for (std::int64_t k = 0; k < p.frames; ++k) {
        double dt = p.step * sweepFactor;
        // Stops after sweepFrames, so the pitch then stays at the swept ratio. The first sample
        // still has the unswept pitch because dt is taken beforehand.
        if (k < p.sweepFrames) sweepFactor *= p.sweepStep;
        if (p.vibratoAmount != 0.0) {
            dt *= 1.0 + p.vibratoAmount * FastSine(vibratoPhase);
            vibratoPhase = Wrap01(vibratoPhase + p.vibratoStep);
        }
        // Half a cycle per sample is the highest frequency the rate can carry.
        dt = std::min(dt, 0.5);

        double s;
        if constexpr (W == Waveform::Sine) {
            s = FastSine(phase);
        } else if constexpr (W == Waveform::Triangle) {
            // The quarter-cycle shift makes the triangle start at 0 and rise, so a strike does not
            // begin with a jump.
            const double q = Wrap01(phase + 0.25);
            s = 1.0 - 4.0 * std::fabs(q - 0.5);
        } else if constexpr (W == Waveform::Square) {
            const double q = Wrap01(phase + 0.5);
            // The square steps up at phase 0 and down at 0.5. q moves the second step to 0, so the
            // same correction serves both with opposite signs.
            s = (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(q, dt);
        } else if constexpr (W == Waveform::Saw) {
            // The saw drops from 1 to -1 at the wrap, hence the subtraction; at phase 0 the result
            // is 0, the middle of the drop.
            s = 2.0 * phase - 1.0 - Blep(phase, dt);
        } else {
            // Draws from the caller's state, so the next strike of the layer continues the stream
            // instead of repeating it.
            s = NoiseSample(noise);
        }
        phase = Wrap01(phase + dt);

        if (p.lowPass > 0.0) {
            lowState += p.lowPass * (s - lowState);
            s = lowState;
        }
        // Subtracting the smoothed signal leaves the high part. It works on the low-passed s, so
        // both filters together pass a band.
        if (p.highPass > 0.0) {
            highState += p.highPass * (s - highState);
            s -= highState;
        }
        tone[k] = static_cast<float>(s);
    }
}

// Adds tone into buffer from start on, wrapping past the end when asked.
void AddInto(std::vector<float>& buffer, std::int64_t start, const float* tone, std::int64_t frames, float gain,
             bool wrap) {
    const auto size = static_cast<std::int64_t>(buffer.size());
    // Frames before the buffer's start are dropped, even when wrapping.
    std::int64_t k = start < 0 ? -start : 0;
    while (k < frames) {
        std::int64_t index = start + k;
        if (index >= size) {
            if (!wrap) return;
            index %= size;
        }
        // Works in runs up to the buffer's end. With size 100, start 90 and 25 wrapped frames, 10
        // go to index 90 and 15 to index 0. A wrapping buffer must not be empty, as the index is
        // taken modulo its size.
        const std::int64_t run = std::min(frames - k, size - index);
        float* out = buffer.data() + index;
        const float* in = tone + k;
        for (std::int64_t j = 0; j < run; ++j) out[j] += gain * in[j];
        k += run;
    }
}

template <Waveform W>
void RenderHit(const HitPlan& p, std::uint32_t& noise, std::vector<float>& buffer) {
    // Scratch space kept per thread and only ever grown, to spare an allocation per strike. Old
    // samples remain in it, so only the first p.frames, which RenderTone overwrites, may be used.
    thread_local std::vector<float> tone;
    if (tone.size() < static_cast<std::size_t>(p.frames)) tone.resize(static_cast<std::size_t>(p.frames));
    RenderTone<W>(p, noise, tone.data());
    ApplyEnvelope(p, tone.data(), p.frames);
    AddInto(buffer, p.start, tone.data(), p.frames, p.gain, p.wrap);
}

} // namespace

Synth::Synth(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 48000) {}

// At least one frame. SoundBank announces this length before rendering, and Render sizes its
// buffer by the same call.
std::int64_t Synth::Frames(const SynthRecipe& recipe) const {
    return static_cast<std::int64_t>(std::max(1.0, std::round(static_cast<double>(recipe.length) * _sampleRate)));
}

// 16 beats at tempo 90 and rate 48000 give 512000 frames. RenderTrack needs the same lower limit
// on tempo, or notes would drift from this length.
std::int64_t Synth::TrackFrames(const MusicTrack& track) const {
    const double secondsPerBeat = 60.0 / std::max(1.0f, track.tempo);
    return static_cast<std::int64_t>(std::max(1.0, std::round(track.beats * secondsPerBeat * _sampleRate)));
}

AudioClipPtr Synth::Render(const SynthRecipe& recipe) const {
    const auto frames = static_cast<std::size_t>(Frames(recipe));
    std::vector<float> samples(frames, 0.0f);
    // The gate of -1 lets each envelope use its own attack, decay and hold. The base frequency is
    // 0, so a tonal layer needs a frequency of its own.
    AddNote(recipe.layers, 0.0f, -1.0f, 0.0, 1.0f, recipe.seed, samples, recipe.loop);
    Finish(samples, recipe.gain, recipe.peak, recipe.loop);
    return std::make_shared<AudioClip>(recipe.name, 1, _sampleRate, std::move(samples));
}

AudioClipPtr Synth::RenderTrack(const MusicTrack& track, const std::vector<SynthInstrument>& instruments) const {
    const double secondsPerBeat = 60.0 / std::max(1.0f, track.tempo);
    const auto frames = static_cast<std::size_t>(TrackFrames(track));
    std::vector<float> samples(frames, 0.0f);
    // Music repeats itself: each distinct note of a part (pitch and length) is rendered
    // once and added wherever it sounds.
    for (const MusicPart& part : track.parts) {
        auto it = std::find_if(instruments.begin(), instruments.end(),
                               [&](const SynthInstrument& i) { return i.name == part.instrument; });
        if (it == instruments.end()) continue;
        std::map<std::pair<long, std::int64_t>, std::vector<float>> rendered;
        for (const MusicNote& note : part.notes) {
            const std::int64_t gateFrames = std::llround(note.length * secondsPerBeat * _sampleRate);
            // Pitch in hundredths of a semitone, and length in frames. Start, velocity and part
            // gain stay out because they are applied when mixing.
            const std::pair<long, std::int64_t> key{std::lround(note.pitch * 100.0f), gateFrames};
            std::vector<float>& sound = rendered[key];
            if (sound.empty()) {
                const double gate = static_cast<double>(gateFrames) / _sampleRate;
                // Covers the release tail too, so a note can ring past its gate. At least one
                // frame, so a rendered entry is never taken for a new one.
                sound.assign(static_cast<std::size_t>(std::max<std::int64_t>(1, NoteFrames(it->layers, gate))), 0.0f);
                // Note 69 is 440 Hz and 12 semitones double it; note 60 gives about 261.6 Hz.
                const float frequency = 440.0f * std::exp2((note.pitch - 69.0f) / 12.0f);
                // The seed comes from the track and the note's key, not from its position, so
                // reordering notes leaves their noise alone. Wrapping is left to the mix below.
                AddNote(it->layers, frequency, static_cast<float>(gate), 0.0, 1.0f,
                        MixSeed(track.seed, static_cast<std::uint32_t>(key.first * 7919 + gateFrames)), sound, false);
            }
            const std::int64_t start = std::llround(note.start * secondsPerBeat * _sampleRate);
            // In a looping track a tail that passes the end is added at the start, where the next
            // round would hear it.
            AddInto(samples, start, sound.data(), static_cast<std::int64_t>(sound.size()), part.gain * note.velocity,
                    track.loop);
        }
    }

    const auto delay = static_cast<std::size_t>(std::round(track.echo.beats * secondsPerBeat * _sampleRate));
    if (delay > 0 && delay < frames && track.echo.mix > 0.0f) {
        // Circular feedback delay; the second pass feeds the loop's end into its start.
        const float feedback = std::clamp(track.echo.feedback, 0.0f, 0.9f);
        std::vector<float> wet(frames, 0.0f);
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t i = 0; i < delay; ++i)
                wet[i] = feedback * (samples[i + frames - delay] + wet[i + frames - delay]);
            // Each echo is the previous one times feedback: at 0.5 a single click returns as 0.5,
            // 0.25, 0.125.
            for (std::size_t i = delay; i < frames; ++i) wet[i] = feedback * (samples[i - delay] + wet[i - delay]);
        }
        // Mixed in only after both passes, since they read samples as the dry signal.
        for (std::size_t i = 0; i < frames; ++i) samples[i] += track.echo.mix * wet[i];
    }

    Finish(samples, track.gain, track.peak, track.loop);
    return std::make_shared<AudioClip>(track.name, 1, _sampleRate, std::move(samples));
}

void Synth::AddNote(const std::vector<SynthLayer>& layers, float baseFrequency, float gateSeconds,
                    double startSeconds, float gain, std::uint32_t seed, std::vector<float>& buffer,
                    bool wrap) const {
    const double length = static_cast<double>(buffer.size()) / _sampleRate;
    for (std::size_t li = 0; li < layers.size(); ++li) {
        const SynthLayer& layer = layers[li];
        // One stream per layer, carried through its strikes, so repeats differ from each other yet
        // the render stays reproducible.
        std::uint32_t noise = MixSeed(seed, static_cast<std::uint32_t>(li));
        const double base = layer.frequency > 0.0f ? layer.frequency : static_cast<double>(baseFrequency) * layer.ratio;
        // No interval means one strike, and a set count is used as it is. Otherwise strikes fill
        // the buffer: 2 s long, delay 0.5 and every 0.4 give 4, and a delay past the end gives
        // none.
        const int hits = layer.every > 0.0f
                             ? (layer.repeats > 0 ? layer.repeats
                                                  : static_cast<int>(std::ceil((length - layer.delay) / layer.every)))
                             : 1;
        for (int h = 0; h < hits; ++h) {
            const double at = startSeconds + layer.delay + static_cast<double>(h) * layer.every;
            double frequency = base;
            if (layer.pitchJitter > 0.0f) {
                // Shifts the pitch by up to pitchJitter semitones either way. The draw advances
                // the layer's noise stream.
                const float semis = NoiseSample(noise) * layer.pitchJitter;
                frequency *= std::exp2(semis / 12.0f);
            }
            AddHit(layer, frequency, gateSeconds, static_cast<std::int64_t>(std::llround(at * _sampleRate)),
                   gain * layer.gain, noise, buffer, wrap);
        }
    }
}

std::int64_t Synth::HitFrames(const SynthLayer& layer, double gateSeconds) const {
    const Envelope& e = layer.envelope;
    const double rate = _sampleRate;
    const double gate = gateSeconds >= 0.0 ? gateSeconds : static_cast<double>(e.attack + e.decay + e.hold);
    // Attack and decay are truncated separately, as in AddHit, so both arrive at the same
    // decayEnd.
    const auto decayEnd = static_cast<std::int64_t>(e.attack * rate) + static_cast<std::int64_t>(e.decay * rate);
    const auto gateFrames = static_cast<std::int64_t>(gate * rate);
    // With no sustain the hit is silent once its decay is over.
    if (e.sustain <= 0.0f && gateFrames >= decayEnd) return decayEnd;
    return gateFrames + static_cast<std::int64_t>(std::max(0.0f, e.release) * rate);
}

// The longest layer decides: its last strike's start plus that strike's length. A layer with an
// interval but no count is taken as one strike, since there is no buffer length to fill yet.
std::int64_t Synth::NoteFrames(const std::vector<SynthLayer>& layers, double gateSeconds) const {
    std::int64_t frames = 0;
    for (const SynthLayer& layer : layers) {
        const int hits = layer.every > 0.0f ? std::max(1, layer.repeats) : 1;
        const double last = layer.delay + static_cast<double>(hits - 1) * layer.every;
        frames = std::max<std::int64_t>(frames, std::llround(last * _sampleRate) + HitFrames(layer, gateSeconds));
    }
    return frames;
}

void Synth::AddHit(const SynthLayer& layer, double frequency, float gateSeconds, std::int64_t startFrame,
                   float gain, std::uint32_t& noise, std::vector<float>& buffer, bool wrap) const {
    const Envelope& e = layer.envelope;
    const double rate = _sampleRate;
    HitPlan plan;
    const float gate = gateSeconds >= 0.0f ? gateSeconds : e.attack + e.decay + e.hold;
    plan.attackFrames = static_cast<std::int64_t>(e.attack * rate);
    plan.decayEnd = plan.attackFrames + static_cast<std::int64_t>(e.decay * rate);
    plan.gateFrames = static_cast<std::int64_t>(gate * rate);
    const auto releaseFrames = static_cast<std::int64_t>(std::max(0.0f, e.release) * rate);
    plan.invAttack = plan.attackFrames > 0 ? 1.0f / static_cast<float>(plan.attackFrames) : 0.0f;
    plan.invDecay = plan.decayEnd > plan.attackFrames ? 1.0f / static_cast<float>(plan.decayEnd - plan.attackFrames) : 0.0f;
    plan.invRelease = releaseFrames > 0 ? 1.0f / static_cast<float>(releaseFrames) : 0.0f;
    plan.sustain = e.sustain;
    plan.levelAtGate = gate > 0.0f ? HeldLevel(e, gate) : 0.0f;
    plan.frames = HitFrames(layer, gateSeconds);
    // Nothing to render or nowhere to put it; the noise state stays untouched.
    if (plan.frames <= 0 || buffer.empty()) return;

    // Without a sweep time the sweep lasts for the whole strike.
    const double sweepSeconds = layer.sweepTime > 0.0f ? layer.sweepTime : static_cast<double>(plan.frames) / rate;
    plan.sweepFrames = static_cast<std::int64_t>(sweepSeconds * rate);
    // The n-th root of the ratio, so that n multiplications reach it: a sweep of 0.5 ends an
    // octave lower.
    plan.sweepStep = layer.sweep > 0.0f && layer.sweep != 1.0f
                         ? std::pow(static_cast<double>(layer.sweep), 1.0 / std::max<std::int64_t>(1, plan.sweepFrames))
                         : 1.0;
    // Converts cents to a relative pitch change by a linear approximation: 50 cents give about
    // 0.029.
    plan.vibratoAmount = layer.vibratoDepth * std::numbers::ln2 / 1200.0;
    plan.vibratoStep = layer.vibratoRate / rate;
    plan.lowPass = OnePoleCoefficient(layer.lowPass, _sampleRate);
    plan.highPass = OnePoleCoefficient(layer.highPass, _sampleRate);
    plan.step = frequency / rate;
    plan.gain = gain;
    plan.start = startFrame;
    plan.wrap = wrap;

    // A new waveform needs a case here and a branch in RenderTone, whose last branch is the noise.
    switch (layer.wave) {
    case Waveform::Sine: RenderHit<Waveform::Sine>(plan, noise, buffer); break;
    case Waveform::Triangle: RenderHit<Waveform::Triangle>(plan, noise, buffer); break;
    case Waveform::Square: RenderHit<Waveform::Square>(plan, noise, buffer); break;
    case Waveform::Saw: RenderHit<Waveform::Saw>(plan, noise, buffer); break;
    case Waveform::Noise: RenderHit<Waveform::Noise>(plan, noise, buffer); break;
    }
}

void Synth::Finish(std::vector<float>& samples, float gain, float peak, bool loop) const {
    if (samples.empty()) return;
    if (loop) { // a loop has no natural rest level: take out any offset
        double mean = 0.0;
        for (float s : samples) mean += s;
        mean /= static_cast<double>(samples.size());
        for (float& s : samples) s -= static_cast<float>(mean);
    } else {
        // About 192 frames at 48000, or the whole sound if it is shorter. The last sample is
        // multiplied by 0 and earlier ones by rising factors.
        const auto fade = std::min(samples.size(), static_cast<std::size_t>(EndFadeSeconds * _sampleRate));
        for (std::size_t i = 0; i < fade; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float scale = gain;
    // A positive peak replaces gain: a maximum of 0.4 with peak 0.8 scales by 2. It is measured
    // after the steps above because they change the maximum, and a silent clip gets 0 instead of a
    // division by zero.
    if (peak > 0.0f) {
        float max = 0.0f;
        for (float s : samples) max = std::max(max, std::fabs(s));
        scale = max > 0.0f ? peak / max : 0.0f;
    }
    for (float& s : samples) s *= scale;
}

} // namespace sk::platform
