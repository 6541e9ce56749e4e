/*
 * Renders short recipes and tracks and measures the resulting samples, because the exact waveform
 * is not compared with stored data. Tone and Recipe build the input, the synth turns it into a
 * clip, and Rms and Hz reduce a range of samples to a level and a pitch. The track tests share a
 * fixture with one instrument and a tempo that makes a beat last a second, so beats convert
 * directly to sample positions.
 */
#include "platform/audio/Synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sk::platform {
namespace {

constexpr int Rate = 48000;

SynthLayer Tone(Waveform wave, float frequency) {
    SynthLayer l;
    l.wave = wave;
    l.frequency = frequency;
    // The five values are attack, decay, sustain level, hold and release, with times in seconds.
    // The 10 s hold outlasts the clips made here, so no release is heard.
    l.envelope = {0.0f, 0.0f, 1.0f, 10.0f, 0.0f}; // full level throughout
    return l;
}

SynthRecipe Recipe(std::vector<SynthLayer> layers, float length = 0.5f) {
    SynthRecipe r;
    r.name = "test";
    r.length = length;
    r.layers = std::move(layers);
    return r;
}

// The range is half open and must not be empty, since the sum is divided by its length.
double Rms(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// A periodic wave changes sign twice per period, so half the count over the seconds covered is the
// frequency. For 440 Hz, 20000 samples at 48000 last 0.417 s and hold about 367 changes. One
// change more or less moves the result by 1.2 Hz, and by more in shorter ranges, so tolerances
// must grow as ranges shrink.
double Hz(const std::vector<float>& s, std::size_t from, std::size_t to, int rate = Rate) {
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i)
        if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
    return crossings / 2.0 / (static_cast<double>(to - from) / rate);
}

TEST(SynthTest, SameRecipeGivesSameSamplesAndSeedChangesNoise) {
    SynthLayer noise = Tone(Waveform::Noise, 0.0f);
    noise.lowPass = 3000.0f;
    SynthLayer chirp = Tone(Waveform::Saw, 300.0f);
    chirp.sweep = 2.0f;
    SynthRecipe recipe = Recipe({noise, chirp});
    recipe.seed = 7;
    const Synth synth(Rate);
    const AudioClipPtr a = synth.Render(recipe);
    // Rendered by the same Synth object, so noise or phase state left over from the first call
    // would show as a difference.
    const AudioClipPtr b = synth.Render(recipe);
    EXPECT_EQ(a->Samples(), b->Samples());
    recipe.seed = 8;
    EXPECT_NE(synth.Render(recipe)->Samples(), a->Samples());
}

TEST(SynthTest, ClipHasTheRecipeLengthAndRate) {
    for (const int rate : {48000, 44100, 22050}) {
        const AudioClipPtr clip = Synth(rate).Render(Recipe({Tone(Waveform::Sine, 440.0f)}, 0.25f));
        EXPECT_EQ(clip->SampleRate(), rate);
        // At 22050 the product is 5512.5, which must round up to 5513 frames and not be cut to
        // 5512.
        EXPECT_EQ(clip->Frames(), std::lround(0.25 * rate));
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Name(), "test");
    }
}

struct WaveCase {
    Waveform wave;
    double rmsPerAmplitude; // RMS of the unit waveform
};

class SynthWaveTest : public ::testing::TestWithParam<WaveCase> {};

TEST_P(SynthWaveTest, OscillatorHasItsPitchAndShape) {
    const WaveCase c = GetParam();
    SynthLayer layer = Tone(c.wave, 440.0f);
    layer.gain = 0.5f;
    const AudioClipPtr clip = Synth(Rate).Render(Recipe({layer}, 0.5f));
    const auto& s = clip->Samples();
    // Noise has no pitch, so only its level is checked.
    if (c.wave != Waveform::Noise) {
        EXPECT_NEAR(Hz(s, 0, 20000), 440.0, 5.0);
    }
    EXPECT_NEAR(Rms(s, 0, 20000), 0.5 * c.rmsPerAmplitude, 0.01);
    // Leaves ten percent above the gain of 0.5, so a positive sample may reach 0.55 but not more.
    EXPECT_LE(*std::max_element(s.begin(), s.end()), 0.5f * 1.1f);
}

// A sine has an RMS of 0.707 of its peak. Triangle, saw and evenly distributed noise spread their
// values uniformly over -1 to 1, where the mean square is 1/3 and the RMS 0.577. A square wave
// stays at full level, which gives 1.
INSTANTIATE_TEST_SUITE_P(Waves, SynthWaveTest,
                         ::testing::Values(WaveCase{Waveform::Sine, std::sqrt(0.5)},
                                           WaveCase{Waveform::Triangle, std::sqrt(1.0 / 3.0)},
                                           WaveCase{Waveform::Square, 1.0}, WaveCase{Waveform::Saw, std::sqrt(1.0 / 3.0)},
                                           WaveCase{Waveform::Noise, std::sqrt(1.0 / 3.0)}));

TEST(SynthTest, SweepGlidesTheFrequency) {
    SynthLayer layer = Tone(Waveform::Sine, 400.0f);
    layer.sweep = 2.0f;
    layer.sweepTime = 0.5f;
    const std::vector<float> s = Synth(Rate).Render(Recipe({layer}, 1.0f))->Samples();
    // In 50 ms a single sign change counts for 10 Hz, hence the wide tolerance.
    EXPECT_NEAR(Hz(s, 0, 2400), 400.0 * std::pow(2.0, 0.025), 12.0);   // first 50 ms
    // The sweep is a ratio: 400 Hz times 2 is 800 Hz. The range starts at 0.75 s, after the 0.5 s
    // glide.
    EXPECT_NEAR(Hz(s, 36000, 48000), 800.0, 8.0);                      // held after the glide
}

TEST(SynthTest, EnvelopeShapesTheLevel) {
    SynthLayer layer = Tone(Waveform::Sine, 1000.0f);
    // Attack ends at 0.1 s, decay reaches half level at 0.2 s, the hold lasts until 0.4 s and the
    // release until 0.5 s. The times checked below follow from these sums.
    layer.envelope = {0.1f, 0.1f, 0.5f, 0.2f, 0.1f};
    const std::vector<float> s = Synth(Rate).Render(Recipe({layer}, 0.6f))->Samples();
    const auto window = [&](double t) {
        const auto at = static_cast<std::size_t>(t * Rate);
        // The factor turns the RMS of a sine into its amplitude, so the results compare directly
        // with envelope levels.
        return Rms(s, at, at + 480) * std::sqrt(2.0); // 10 ms of 1 kHz: whole periods
    };
    EXPECT_LT(window(0.0), 0.1);          // attack starts from silence
    EXPECT_NEAR(window(0.095), 1.0, 0.05); // peak at the end of the attack
    EXPECT_NEAR(window(0.3), 0.5, 0.02);   // sustain during the hold
    EXPECT_NEAR(window(0.39), 0.5, 0.02);  // hold ends at 0.4 s
    const double releasing = window(0.44);
    EXPECT_LT(releasing, 0.3);
    EXPECT_GT(releasing, 0.05);
    EXPECT_LT(window(0.52), 1e-6);         // done
}

TEST(SynthTest, FiltersCutTheirStopBand) {
    const auto level = [](float frequency, float lowPass, float highPass) {
        SynthLayer layer = Tone(Waveform::Sine, frequency);
        layer.lowPass = lowPass;
        layer.highPass = highPass;
        const std::vector<float> s = Synth(Rate).Render(Recipe({layer}, 0.5f))->Samples();
        // Measuring starts at 0.1 s, when the filter has settled, and 1 stands for an unfiltered
        // sine. The cases that pass a zero cutoff expect that filter to have no effect.
        return Rms(s, 4800, 19200) / std::sqrt(0.5);
    };
    EXPECT_LT(level(5000.0f, 200.0f, 0.0f), 0.06);
    EXPECT_GT(level(100.0f, 5000.0f, 0.0f), 0.99);
    EXPECT_LT(level(100.0f, 0.0f, 2000.0f), 0.06);
    EXPECT_GT(level(5000.0f, 0.0f, 100.0f), 0.99);
}

TEST(SynthTest, RepeatedHitsStrikeOnSchedule) {
    SynthLayer hit = Tone(Waveform::Sine, 2000.0f);
    // Each hit is silent again after 21 ms, so the 5 ms ranges at 0.05 s fall into the gap between
    // two strikes.
    hit.envelope = {0.001f, 0.02f, 0.0f, 0.0f, 0.0f};
    hit.every = 0.1f;
    hit.repeats = 3;
    const std::vector<float> three = Synth(Rate).Render(Recipe({hit}, 0.5f))->Samples();
    const auto sounding = [](const std::vector<float>& s, double t) {
        const auto at = static_cast<std::size_t>(t * Rate);
        return Rms(s, at, at + 240) > 0.05;
    };
    for (const double t : {0.0, 0.1, 0.2}) EXPECT_TRUE(sounding(three, t)) << t;
    for (const double t : {0.05, 0.3, 0.4}) EXPECT_FALSE(sounding(three, t)) << t;

    hit.repeats = 0; // fill the whole sound
    const std::vector<float> all = Synth(Rate).Render(Recipe({hit}, 0.5f))->Samples();
    for (const double t : {0.3, 0.4}) EXPECT_TRUE(sounding(all, t)) << t;
}

TEST(SynthTest, LoopsWrapTailsToTheStartAndOneShotsEndSilent) {
    SynthLayer late = Tone(Waveform::Sine, 1000.0f);
    late.delay = 0.45f;
    // The tone runs from 0.45 s to 0.66 s in a 0.5 s clip. When looping, the last 0.16 s must be
    // mixed into the start.
    late.envelope = {0.01f, 0.2f, 0.0f, 0.0f, 0.0f};
    SynthRecipe recipe = Recipe({late}, 0.5f);
    recipe.loop = true;
    const std::vector<float> loop = Synth(Rate).Render(recipe)->Samples();
    EXPECT_GT(Rms(loop, 0, 4800), 0.1);
    // Seamless: the jump across the seam is like any other step of a 1 kHz tone.
    const float step = std::fabs(loop.front() - loop.back());
    // A 1 kHz sine of amplitude 1 moves at most 2 pi * 1000 / 48000 = 0.131 per sample; with the
    // margin the limit is 0.157.
    EXPECT_LT(step, 2.0f * 3.1416f * 1000.0f / Rate * 1.2f);

    recipe.loop = false;
    const std::vector<float> once = Synth(Rate).Render(recipe)->Samples();
    EXPECT_LT(Rms(once, 0, 4800), 1e-6);
    // The tone is cut while still sounding, so an exact zero shows that the end is brought down to
    // silence.
    EXPECT_EQ(once.back(), 0.0f);
}

TEST(SynthTest, PeakNormalisesTheClip) {
    // Two layers at full level add up to well over 0.4, so the mix has to be scaled down as a
    // whole.
    SynthRecipe recipe = Recipe({Tone(Waveform::Square, 220.0f), Tone(Waveform::Sine, 330.0f)});
    recipe.peak = 0.4f;
    const std::vector<float> s = Synth(Rate).Render(recipe)->Samples();
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.4f, 1e-6);
}

class SynthTrackTest : public ::testing::Test {
protected:
    SynthTrackTest() {
        // The layer has no frequency of its own; the pitch comes from the notes.
        SynthLayer layer = Tone(Waveform::Sine, 0.0f);
        layer.envelope = {0.005f, 0.0f, 1.0f, 0.0f, 0.05f};
        instruments.push_back({"Flute", {layer}});
        track.name = "track";
        // At 60 beats per minute a beat is 48000 samples, and the four beats make a clip of
        // 192000.
        track.tempo = 60.0f;
        track.beats = 4.0f;
        track.loop = false;
    }
    std::vector<SynthInstrument> instruments;
    MusicTrack track;
};

TEST_F(SynthTrackTest, NotesSoundAtTheirPitchTimeAndLength) {
    // A note starts with its number, start beat and length in beats. Number 69 is 440 Hz, and 81,
    // twelve semitones higher, is 880 Hz. The ranges below skip the attack and the 50 ms release.
    track.parts.push_back({"Flute", 1.0f, {{69.0f, 1.0f, 1.0f, 0.5f}, {81.0f, 3.0f, 0.5f, 0.5f}}});
    const AudioClipPtr clip = Synth(Rate).RenderTrack(track, instruments);
    const auto& s = clip->Samples();
    EXPECT_EQ(clip->Frames(), 4 * Rate);
    EXPECT_LT(Rms(s, 0, Rate - 10), 1e-6);                  // silent before beat 1
    EXPECT_NEAR(Hz(s, Rate + 2400, 2 * Rate - 2400), 440.0, 3.0);
    EXPECT_LT(Rms(s, 2 * Rate + 4800, 3 * Rate), 1e-6);     // released after its beat
    EXPECT_NEAR(Hz(s, 3 * Rate + 1200, 3 * Rate + 21600), 880.0, 6.0);
}

TEST_F(SynthTrackTest, RepeatedNotesRenderIdentically) {
    track.parts.push_back({"Flute", 0.8f, {{64.0f, 0.0f, 1.0f, 1.0f}, {64.0f, 2.0f, 1.0f, 1.0f}}});
    const std::vector<float> s = Synth(Rate).RenderTrack(track, instruments)->Samples();
    // The notes are two beats apart, so the second half of the clip must equal the first bit for
    // bit. This holds only if each note starts with the same phase.
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(Rate); ++i) ASSERT_EQ(s[i], s[i + 2 * Rate]) << i;
}

TEST_F(SynthTrackTest, LoopingTrackWrapsNoteTailsAndEchoes) {
    track.loop = true;
    track.parts.push_back({"Flute", 1.0f, {{69.0f, 3.5f, 1.0f, 1.0f}}}); // runs half a beat past the end
    const std::vector<float> dry = Synth(Rate).RenderTrack(track, instruments)->Samples();
    EXPECT_GT(Rms(dry, 0, Rate / 4), 0.1);
    EXPECT_LT(Rms(dry, Rate, 3 * Rate), 0.02);

    track.echo = {1.0f, 0.5f, 0.5f};
    const std::vector<float> echoed = Synth(Rate).RenderTrack(track, instruments)->Samples();
    // The note sounds from beat 3.5 to 4.5, so its echo lies at 4.5 to 5.5, which wraps to 0.5 to
    // 1.5.
    EXPECT_GT(Rms(echoed, Rate / 2, Rate + Rate / 4), 0.05); // the echo one beat later
}

TEST_F(SynthTrackTest, PartsWithUnknownInstrumentsAreSkipped) {
    track.parts.push_back({"Tuba", 1.0f, {{60.0f, 0.0f, 2.0f, 1.0f}}});
    const std::vector<float> s = Synth(Rate).RenderTrack(track, instruments)->Samples();
    EXPECT_LT(Rms(s, 0, s.size()), 1e-6);
}

} // namespace
} // namespace sk::platform
