#include "platform/audio/Synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace sk::platform {

namespace {

constexpr int SineTableSize = 4096;
// Non-looping sounds end with this fade so a cut tail cannot click.
constexpr double EndFadeSeconds = 0.004;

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
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

std::uint32_t NextNoise(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float NoiseSample(std::uint32_t& state) {
    return static_cast<float>(NextNoise(state) >> 8) / 8388608.0f - 1.0f;
}

std::uint32_t MixSeed(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    return h == 0 ? 0x6D2B79F5u : h;
}

double OnePoleCoefficient(float cutoff, int rate) {
    if (cutoff <= 0.0f) return 0.0;
    return 1.0 - std::exp(-2.0 * std::numbers::pi * cutoff / rate);
}

float Smooth(float x) { return x * x * (3.0f - 2.0f * x); }

// Envelope level at time t (seconds) while the hit is still held.
float HeldLevel(const Envelope& e, float t) {
    if (e.attack > 0.0f && t < e.attack) return Smooth(std::max(0.0f, t) / e.attack);
    if (e.decay > 0.0f && t < e.attack + e.decay) {
        const float x = 1.0f - (t - e.attack) / e.decay;
        return e.sustain + (1.0f - e.sustain) * x * x;
    }
    return e.sustain;
}

// Envelope level at time t of a hit held until gate, releasing from levelAtGate.
float EnvelopeAt(const Envelope& e, float t, float gate, float levelAtGate) {
    if (t < gate) return HeldLevel(e, t);
    if (e.release <= 0.0f) return 0.0f;
    const float x = std::min(1.0f, (t - gate) / e.release);
    return levelAtGate * (1.0f - x) * (1.0f - x);
}

} // namespace

Synth::Synth(int sampleRate) : _sampleRate(sampleRate > 0 ? sampleRate : 48000) {}

AudioClipPtr Synth::Render(const SynthRecipe& recipe) const {
    const auto frames = static_cast<std::size_t>(std::max(1.0, std::round(static_cast<double>(recipe.length) * _sampleRate)));
    std::vector<float> samples(frames, 0.0f);
    AddNote(recipe.layers, 0.0f, -1.0f, 0.0, 1.0f, recipe.seed, samples, recipe.loop);
    Finish(samples, recipe.gain, recipe.peak, recipe.loop);
    return std::make_shared<AudioClip>(recipe.name, 1, _sampleRate, std::move(samples));
}

AudioClipPtr Synth::RenderTrack(const MusicTrack& track, const std::vector<SynthInstrument>& instruments) const {
    const double secondsPerBeat = 60.0 / std::max(1.0f, track.tempo);
    const auto frames =
        static_cast<std::size_t>(std::max(1.0, std::round(track.beats * secondsPerBeat * _sampleRate)));
    std::vector<float> samples(frames, 0.0f);
    std::uint32_t noteIndex = 0;
    for (const MusicPart& part : track.parts) {
        auto it = std::find_if(instruments.begin(), instruments.end(),
                               [&](const SynthInstrument& i) { return i.name == part.instrument; });
        if (it == instruments.end()) continue;
        for (const MusicNote& note : part.notes) {
            const float frequency = 440.0f * std::exp2((note.pitch - 69.0f) / 12.0f);
            AddNote(it->layers, frequency, static_cast<float>(note.length * secondsPerBeat), note.start * secondsPerBeat,
                    part.gain * note.velocity, MixSeed(track.seed, ++noteIndex), samples, track.loop);
        }
    }

    const auto delay = static_cast<std::size_t>(std::round(track.echo.beats * secondsPerBeat * _sampleRate));
    if (delay > 0 && delay < frames && track.echo.mix > 0.0f) {
        // Circular feedback delay; the second pass feeds the loop's end into its start.
        const float feedback = std::clamp(track.echo.feedback, 0.0f, 0.9f);
        std::vector<float> wet(frames, 0.0f);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < frames; ++i) {
                const std::size_t from = (i + frames - delay) % frames;
                wet[i] = feedback * (samples[from] + wet[from]);
            }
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
        std::uint32_t noise = MixSeed(seed, static_cast<std::uint32_t>(li));
        const double base = layer.frequency > 0.0f ? layer.frequency : static_cast<double>(baseFrequency) * layer.ratio;
        const int hits = layer.every > 0.0f
                             ? (layer.repeats > 0 ? layer.repeats
                                                  : static_cast<int>(std::ceil((length - layer.delay) / layer.every)))
                             : 1;
        for (int h = 0; h < hits; ++h) {
            const double at = startSeconds + layer.delay + static_cast<double>(h) * layer.every;
            double frequency = base;
            if (layer.pitchJitter > 0.0f) {
                const float semis = NoiseSample(noise) * layer.pitchJitter;
                frequency *= std::exp2(semis / 12.0f);
            }
            AddHit(layer, frequency, gateSeconds, static_cast<std::int64_t>(std::llround(at * _sampleRate)),
                   gain * layer.gain, noise, buffer, wrap);
        }
    }
}

void Synth::AddHit(const SynthLayer& layer, double frequency, float gateSeconds, std::int64_t startFrame,
                   float gain, std::uint32_t& noise, std::vector<float>& buffer, bool wrap) const {
    const Envelope& e = layer.envelope;
    const auto size = static_cast<std::int64_t>(buffer.size());
    const float gate = gateSeconds >= 0.0f ? gateSeconds : e.attack + e.decay + e.hold;
    const float levelAtGate = gate > 0.0f ? HeldLevel(e, gate) : 0.0f;
    const float total = gate + std::max(0.0f, e.release);
    const auto frames = static_cast<std::int64_t>(std::ceil(total * _sampleRate));
    if (frames <= 0 || size == 0) return;

    const double rate = _sampleRate;
    const double sweepSeconds = layer.sweepTime > 0.0f ? layer.sweepTime : total;
    const auto sweepFrames = static_cast<std::int64_t>(sweepSeconds * rate);
    const double sweepStep = layer.sweep > 0.0f && layer.sweep != 1.0f
                                 ? std::pow(static_cast<double>(layer.sweep), 1.0 / std::max<std::int64_t>(1, sweepFrames))
                                 : 1.0;
    const double vibratoAmount = layer.vibratoDepth * std::numbers::ln2 / 1200.0;
    const double vibratoStep = layer.vibratoRate / rate;
    const double lowPass = OnePoleCoefficient(layer.lowPass, _sampleRate);
    const double highPass = OnePoleCoefficient(layer.highPass, _sampleRate);

    double phase = 0.0, vibratoPhase = 0.0, sweepFactor = 1.0;
    double lowState = 0.0, highState = 0.0;
    for (std::int64_t k = 0; k < frames; ++k) {
        std::int64_t index = startFrame + k;
        if (index >= size) {
            if (!wrap) break;
            index %= size;
        }
        if (index < 0) continue;

        double f = frequency * sweepFactor;
        if (k < sweepFrames) sweepFactor *= sweepStep;
        if (vibratoAmount != 0.0) {
            f *= 1.0 + vibratoAmount * FastSine(vibratoPhase);
            vibratoPhase += vibratoStep;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        const double dt = std::min(0.5, f / rate);

        double s = 0.0;
        switch (layer.wave) {
        case Waveform::Sine: s = FastSine(phase); break;
        case Waveform::Triangle: {
            double p = phase + 0.25;
            p -= std::floor(p);
            s = 1.0 - 4.0 * std::fabs(p - 0.5);
            break;
        }
        case Waveform::Square: {
            double p = phase + 0.5;
            p -= std::floor(p);
            s = (phase < 0.5 ? 1.0 : -1.0) + Blep(phase, dt) - Blep(p, dt);
            break;
        }
        case Waveform::Saw: s = 2.0 * phase - 1.0 - Blep(phase, dt); break;
        case Waveform::Noise: s = NoiseSample(noise); break;
        }
        phase += dt;
        phase -= std::floor(phase);

        if (lowPass > 0.0) {
            lowState += lowPass * (s - lowState);
            s = lowState;
        }
        if (highPass > 0.0) {
            highState += highPass * (s - highState);
            s -= highState;
        }
        const float level = EnvelopeAt(e, static_cast<float>(k / rate), gate, levelAtGate);
        buffer[static_cast<std::size_t>(index)] += static_cast<float>(s) * level * gain;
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
        const auto fade = std::min(samples.size(), static_cast<std::size_t>(EndFadeSeconds * _sampleRate));
        for (std::size_t i = 0; i < fade; ++i)
            samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    float scale = gain;
    if (peak > 0.0f) {
        float max = 0.0f;
        for (float s : samples) max = std::max(max, std::fabs(s));
        scale = max > 0.0f ? peak / max : 0.0f;
    }
    for (float& s : samples) s *= scale;
}

} // namespace sk::platform
