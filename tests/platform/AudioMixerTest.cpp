/*
 * Drives AudioMixer without a sound device: each test sets up sources, renders a number of frames
 * into memory and checks the samples and the state the mixer reports. Rendering is what moves
 * playback on, so a test reaches a moment by asking for that many frames, and the order of
 * setting, playing, rendering and asking matters. The helper clips carry values that can be
 * recognised afterwards: a ramp tells the position, constants add up to tell which voices sound,
 * and whole sine periods show clicks. The last test renders on a second thread while sources
 * change.
 */
#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace sk::platform {
namespace {

constexpr int Rate = 48000;
// 48000 / 200 = 240 frames. Checks on a settled level after a change look at least this far into
// the output.
constexpr int RampFrames = Rate / 200; // the mixer's 5 ms gain ramp

AudioClipPtr Sine(double frequency, double seconds, int rate = Rate, float amplitude = 0.5f) {
    // Rounded, not cut off, so a product that lands just under a whole number does not lose a
    // frame.
    std::vector<float> s(static_cast<std::size_t>(std::lround(seconds * rate)));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = amplitude * static_cast<float>(std::sin(2.0 * std::numbers::pi * frequency * static_cast<double>(i) / rate));
    return std::make_shared<AudioClip>("sine", 1, rate, std::move(s));
}

// Frame i holds 0.5 * i / frames: the value tells the position it was read from.
AudioClipPtr Ramp(int frames) {
    std::vector<float> s(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) s[static_cast<std::size_t>(i)] = 0.5f * static_cast<float>(i) / frames;
    return std::make_shared<AudioClip>("ramp", 1, Rate, std::move(s));
}

AudioClipPtr Constant(float value, int frames) {
    return std::make_shared<AudioClip>("constant", 1, Rate, std::vector<float>(static_cast<std::size_t>(frames), value));
}

// Left channel of frames rendered from the mixer.
std::vector<float> RenderLeft(AudioMixer& mixer, int frames) {
    // Render writes left and right samples in turn and counts in frames, so the buffer needs two
    // floats for each frame asked for.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    mixer.Render(out.data(), frames);
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) left[static_cast<std::size_t>(i)] = out[static_cast<std::size_t>(2 * i)];
    return left;
}

// Index of the last sample louder than 1e-6, or -1 for silence. Adding 1 gives the sounding length
// in frames, and for silence 0.
int LastAudible(const std::vector<float>& s) {
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i)
        if (std::fabs(s[static_cast<std::size_t>(i)]) > 1e-6f) return i;
    return -1;
}

// Counts sign changes between neighbours in [from, to). Zero counts as positive, so a sample of
// exactly 0 on the way down is not counted twice. A full sine period gives two crossings.
int ZeroCrossings(const std::vector<float>& s, int from, int to) {
    int n = 0;
    for (int i = from + 1; i < to; ++i)
        if ((s[static_cast<std::size_t>(i - 1)] < 0.0f) != (s[static_cast<std::size_t>(i)] < 0.0f)) ++n;
    return n;
}

// Root mean square over [from, to); to must be greater than from, or the division is by zero.
double Rms(const std::vector<float>& s, int from, int to) {
    double sum = 0.0;
    for (int i = from; i < to; ++i) sum += static_cast<double>(s[static_cast<std::size_t>(i)]) * s[static_cast<std::size_t>(i)];
    return std::sqrt(sum / (to - from));
}

struct PitchCase {
    int clipRate;
    float pitch;
};

class MixerPitchTest : public ::testing::TestWithParam<PitchCase> {};

// A 1 s, 500 Hz sine lasts 1 / pitch seconds and sounds at 500 * pitch Hz, whatever
// the clip's own rate.
TEST_P(MixerPitchTest, PitchScalesLengthAndFrequency) {
    const PitchCase c = GetParam();
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.SetPitch(s, c.pitch);
    mixer.Play(s, Sine(500.0, 1.0, c.clipRate));
    // The slowest case, pitch 0.5, lasts 2 s. Rendering 3 s leaves silence behind it, so
    // LastAudible finds the clip's end and not the buffer's.
    const std::vector<float> out = RenderLeft(mixer, 3 * Rate);

    const double seconds = (LastAudible(out) + 1) / static_cast<double>(Rate);
    EXPECT_NEAR(seconds, 1.0 / c.pitch, 0.002);
    const int end = LastAudible(out);
    // Two crossings make a period. At pitch 2 about 1000 crossings fall into 0.5 s: 1000 / 2 / 0.5
    // = 1000 Hz.
    const double hz = ZeroCrossings(out, 0, end) / 2.0 / (end / static_cast<double>(Rate));
    EXPECT_NEAR(hz, 500.0 * c.pitch, 500.0 * c.pitch * 0.01);
    EXPECT_FALSE(mixer.IsPlaying(s));
}

// Clip rate and pitch together set how far the clip moves for each output frame: 22050 at pitch 1
// is about 0.46 clip frames, 44100 at pitch 3 about 2.76. The cases cover steps below, at and
// above one.
INSTANTIATE_TEST_SUITE_P(Rates, MixerPitchTest,
                         ::testing::Values(PitchCase{48000, 1.0f}, PitchCase{48000, 2.0f}, PitchCase{48000, 0.5f},
                                           PitchCase{22050, 1.0f}, PitchCase{44100, 3.0f}, PitchCase{96000, 1.5f}));

TEST(AudioMixerTest, NegativePitchPlaysBackwardsFromTheEnd) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    const AudioClipPtr ramp = Ramp(1000);
    mixer.SetPitch(s, -1.0f);
    mixer.Play(s, ramp);
    const std::vector<float> out = RenderLeft(mixer, 1200);
    // Exact from the first frame on, where the ramp is loudest: a newly started sound is not faded
    // in.
    for (int i = 0; i < 1000; ++i) ASSERT_FLOAT_EQ(out[static_cast<std::size_t>(i)], ramp->At(999 - i, 0)) << i;
    EXPECT_EQ(LastAudible(out), 998); // frame 0 of the ramp is silent
    EXPECT_FALSE(mixer.IsPlaying(s));
}

TEST(AudioMixerTest, PitchIsClampedAndInvalidValuesIgnored) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    // The range is -3 to 3, and both ends are tried.
    mixer.SetPitch(s, 7.0f);
    EXPECT_FLOAT_EQ(mixer.Pitch(s), 3.0f);
    mixer.SetPitch(s, -9.0f);
    EXPECT_FLOAT_EQ(mixer.Pitch(s), -3.0f);
    // NaN must leave the last valid pitch in place. That is -3 here, so a fallback to normal speed
    // would show.
    mixer.SetPitch(s, std::nanf(""));
    EXPECT_FLOAT_EQ(mixer.Pitch(s), -3.0f);
    mixer.SetVolume(s, 2.0f);
    EXPECT_FLOAT_EQ(mixer.Volume(s), 1.0f);
    mixer.SetVolume(s, std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(mixer.Volume(s), 1.0f);
}

TEST(AudioMixerTest, PauseHoldsPositionAndResumeContinuesFromIt) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    const AudioClipPtr ramp = Ramp(Rate); // 1 s; value = half the position in seconds
    mixer.Play(s, ramp);
    RenderLeft(mixer, Rate / 4);
    EXPECT_NEAR(mixer.Time(s), 0.25, 1e-6);

    mixer.Pause(s);
    // The state changes with the call, while the voice still needs up to 240 rendered frames to
    // fade out. The position may therefore run on by 5 ms, which the 0.006 below allows for.
    EXPECT_FALSE(mixer.IsPlaying(s));
    EXPECT_TRUE(mixer.IsPaused(s));
    const std::vector<float> paused = RenderLeft(mixer, Rate / 2);
    const double held = mixer.Time(s);
    EXPECT_NEAR(held, 0.25, 0.006); // at most the fade-out further
    for (int i = RampFrames; i < Rate / 2; ++i) ASSERT_EQ(paused[static_cast<std::size_t>(i)], 0.0f) << i;
    // The fade was over before held was read, so another half second must not move the position at
    // all.
    RenderLeft(mixer, Rate / 2);
    EXPECT_DOUBLE_EQ(mixer.Time(s), held);

    mixer.Resume(s);
    EXPECT_TRUE(mixer.IsPlaying(s));
    // At frame 240 the gain is full again and the clip is 5 ms past the held point. With held at
    // 0.25 the sample is 0.5 * 0.255 = 0.1275.
    const std::vector<float> resumed = RenderLeft(mixer, Rate / 4);
    // After the fade-in the clip goes on from the held point.
    EXPECT_NEAR(resumed[static_cast<std::size_t>(RampFrames)], 0.5 * (held + static_cast<double>(RampFrames) / Rate), 1e-4);
    // The position also advances during the fade-in, so the whole quarter second counts.
    EXPECT_NEAR(mixer.Time(s), held + 0.25, 1e-6);
}

TEST(AudioMixerTest, StopEndsEveryVoiceOfTheSource) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    // A looping sound never ends by itself, and the one-shot has 23000 frames left after the
    // render below, so only Stop can explain the silence.
    mixer.SetLoop(s, true);
    mixer.Play(s, Sine(440.0, 0.5));
    mixer.PlayOneShot(s, Sine(660.0, 0.5));
    RenderLeft(mixer, 1000);
    mixer.Stop(s);
    // Playing state and time are reset by the call itself; the voices go only once the following
    // render has faded them out.
    EXPECT_FALSE(mixer.IsPlaying(s));
    EXPECT_EQ(mixer.Time(s), 0.0);
    const std::vector<float> out = RenderLeft(mixer, 2000);
    EXPECT_LT(LastAudible(out), RampFrames);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_FALSE(mixer.IsPaused(s));
}

TEST(AudioMixerTest, PlayRestartsTheMainSound) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    const AudioClipPtr ramp = Ramp(Rate);
    mixer.Play(s, ramp);
    RenderLeft(mixer, Rate / 2);
    mixer.Play(s, ramp);
    // Time follows the new voice at once, although the old one is still to fade out.
    EXPECT_EQ(mixer.Time(s), 0.0);
    EXPECT_EQ(mixer.Clip(s), ramp);
    // 480 frames are twice the fade, so the old voice is gone and the new one stands at 480 /
    // 48000 = 0.01 s.
    RenderLeft(mixer, RampFrames * 2); // the old sound fades out
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_NEAR(mixer.Time(s), 2.0 * RampFrames / Rate, 1e-9);
}

TEST(AudioMixerTest, LoopWrapsWithoutAGap) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.SetLoop(s, true);
    const AudioClipPtr clip = Sine(480.0, 0.1); // whole periods: the wrap is continuous
    mixer.Play(s, clip);
    const int n = static_cast<int>(clip->Frames());
    // Two and a half passes of 4800 frames. Each sample must match the one a pass earlier, and the
    // time ends half a clip in, at 0.05 s.
    const std::vector<float> out = RenderLeft(mixer, n * 5 / 2);
    for (int i = 0; i + n < static_cast<int>(out.size()); ++i)
        ASSERT_NEAR(out[static_cast<std::size_t>(i + n)], out[static_cast<std::size_t>(i)], 1e-6) << i;
    // The steepest step of a sine is amplitude * 2 * pi * frequency / rate, here about 0.031, with
    // 1 % to spare. A click at the wrap would exceed it.
    const float maxStep = 0.5f * static_cast<float>(2.0 * std::numbers::pi * 480.0 / Rate) * 1.01f;
    for (std::size_t i = 1; i < out.size(); ++i) ASSERT_LE(std::fabs(out[i] - out[i - 1]), maxStep) << i;
    EXPECT_TRUE(mixer.IsPlaying(s));
    EXPECT_NEAR(mixer.Time(s), 0.05, 1e-6);
}

TEST(AudioMixerTest, LoopingBackwardsWrapsToTheEnd) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.SetLoop(s, true);
    mixer.SetPitch(s, -1.0f);
    const AudioClipPtr ramp = Ramp(100);
    mixer.Play(s, ramp);
    // Output 100 opens the second pass at clip frame 99. Output 249 is 49 frames into the third
    // pass: 99 - 49 = 50.
    const std::vector<float> out = RenderLeft(mixer, 250);
    EXPECT_FLOAT_EQ(out[100], ramp->At(99, 0));
    EXPECT_FLOAT_EQ(out[249], ramp->At(50, 0));
    EXPECT_TRUE(mixer.IsPlaying(s));
}

TEST(AudioMixerTest, OneShotsOverlapAndSum) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.PlayOneShot(s, Constant(0.1f, 1000));
    // The last argument scales this one-shot alone: 0.1 + 0.1 * 0.5 = 0.15 while both sound, 0.1
    // once the shorter one ends at frame 500, and silence after frame 1000.
    mixer.PlayOneShot(s, Constant(0.1f, 500), 0.5f);
    std::vector<float> out = RenderLeft(mixer, 1200);
    EXPECT_NEAR(out[10], 0.15f, 1e-6);
    EXPECT_NEAR(out[700], 0.1f, 1e-6);
    EXPECT_EQ(out[1100], 0.0f);

    // Play starts the main sound beside running one-shots and leaves them sounding.
    mixer.PlayOneShot(s, Constant(0.1f, 1000));
    mixer.Play(s, Constant(0.2f, 1000));
    out = RenderLeft(mixer, 10);
    EXPECT_NEAR(out[5], 0.3f, 1e-6);
}

TEST(AudioMixerTest, VoiceCapTakesOverTheOldestOneShot) {
    // The second argument is the voice cap.
    AudioMixer mixer(Rate, 2);
    const SourceId s = mixer.CreateSource();
    mixer.PlayOneShot(s, Constant(0.1f, 1000));
    mixer.PlayOneShot(s, Constant(0.2f, 1000));
    mixer.PlayOneShot(s, Constant(0.4f, 1000));
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    const std::vector<float> out = RenderLeft(mixer, 10);
    // 0.2 + 0.4: the first one-shot made room for the third. It goes without a fade, since nothing
    // of its 0.1 may remain at frame 5.
    EXPECT_NEAR(out[5], 0.6f, 1e-6);
}

TEST(AudioMixerTest, VolumeFadesMoveTheLevelMonotonically) {
    for (const bool fadeIn : {false, true}) {
        AudioMixer mixer(Rate);
        const SourceId s = mixer.CreateSource();
        mixer.SetLoop(s, true);
        mixer.SetVolume(s, fadeIn ? 0.0f : 1.0f);
        mixer.Play(s, Sine(500.0, 0.1));
        // Whole periods make the RMS of a block independent of phase, so levels of different
        // blocks can be compared.
        const int block = Rate / 100; // 5 whole periods // one game frame of 10 ms
        std::vector<double> levels;
        // Kept across blocks, so the seam between two Render calls is measured like any other
        // step.
        float previous = 0.0f;
        float largestStep = 0.0f;
        for (int frame = 1; frame <= 50; ++frame) {
            const float t = frame / 50.0f;
            mixer.SetVolume(s, fadeIn ? t : 1.0f - t);
            const std::vector<float> out = RenderLeft(mixer, block);
            levels.push_back(Rms(out, 0, block));
            for (float v : out) {
                largestStep = std::max(largestStep, std::fabs(v - previous));
                previous = v;
            }
        }
        for (std::size_t i = 1; i < levels.size(); ++i) {
            if (fadeIn) EXPECT_GT(levels[i], levels[i - 1]) << i;
            else EXPECT_LT(levels[i], levels[i - 1]) << i;
        }
        // A sine of amplitude 0.5 has an RMS of 0.5 / sqrt(2), about 0.354. The tolerance is there
        // because the last block still ramps from the volume before it.
        EXPECT_NEAR(levels.back(), fadeIn ? 0.5 / std::sqrt(2.0) : 0.0, 0.01);
        // Ramped: no step larger than the sine's own.
        EXPECT_LT(largestStep, 0.5f * 2.0f * std::numbers::pi_v<float> * 500.0f / Rate * 1.1f);
    }
}

TEST(AudioMixerTest, MasterVolumeAndMuteApplyToEverySource) {
    AudioMixer mixer(Rate);
    const SourceId a = mixer.CreateSource();
    const SourceId b = mixer.CreateSource();
    mixer.SetLoop(a, true);
    mixer.SetLoop(b, true);
    mixer.Play(a, Constant(0.1f, 1000));
    mixer.Play(b, Constant(0.2f, 1000));
    EXPECT_NEAR(RenderLeft(mixer, 100)[50], 0.3f, 1e-6);

    mixer.SetMasterVolume(0.5f);
    // The master volume is ramped as well, so the level is read 5 frames after the ramp: 0.3 * 0.5
    // = 0.15.
    EXPECT_NEAR(RenderLeft(mixer, RampFrames + 10)[RampFrames + 5], 0.15f, 1e-6);

    mixer.SetMuted(true);
    // Takes up the fade to silence, so the next block must be silent from its first frame.
    RenderLeft(mixer, RampFrames);
    const std::vector<float> muted = RenderLeft(mixer, 500);
    EXPECT_EQ(LastAudible(muted), -1);
    // Muting silences the output but does not stop or pause the sources.
    EXPECT_TRUE(mixer.IsPlaying(a));

    mixer.SetMuted(false);
    // Unmuting returns to the master volume set before, 0.5, and not to full level.
    EXPECT_NEAR(RenderLeft(mixer, RampFrames + 10)[RampFrames + 5], 0.15f, 1e-6);
}

TEST(AudioMixerTest, LimiterKeepsLoudMixesBelowFullScale) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.PlayOneShot(s, Constant(0.25f, 100));
    EXPECT_FLOAT_EQ(RenderLeft(mixer, 10)[5], 0.25f); // quiet signals pass untouched
    // These eight ask for 4.0 together, while the first one-shot still has 90 frames to go. The
    // limiter must bring the sum close to full scale without reaching it.
    for (int i = 0; i < 8; ++i) mixer.PlayOneShot(s, Constant(0.5f, 100));
    const float loud = RenderLeft(mixer, 10)[5];
    EXPECT_LT(loud, 1.0f);
    EXPECT_GT(loud, 0.95f);
}

TEST(AudioMixerTest, StereoClipsKeepTheirChannels) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    // Two frames of left and right in turn. In the output, index 4 is the left sample of the third
    // frame, just past the clip's end.
    mixer.Play(s, std::make_shared<AudioClip>("lr", 2, Rate, std::vector<float>{0.1f, -0.2f, 0.1f, -0.2f}));
    std::vector<float> out(8);
    mixer.Render(out.data(), 4);
    EXPECT_FLOAT_EQ(out[0], 0.1f);
    EXPECT_FLOAT_EQ(out[1], -0.2f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
}

TEST(AudioMixerTest, DestroyedAndUnknownSourcesAreIgnored) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    mixer.SetLoop(s, true);
    mixer.Play(s, Constant(0.1f, 100));
    mixer.DestroySource(s);
    EXPECT_FALSE(mixer.HasSource(s));
    // An id stays dead after DestroySource: playing on it must not bring the source back.
    mixer.Play(s, Constant(0.1f, 100));
    mixer.PlayOneShot(InvalidSource, Constant(0.1f, 100));
    mixer.PlayOneShot(mixer.CreateSource(), nullptr);
    EXPECT_FALSE(mixer.IsPlaying(s));
    // The destroyed source's looping voice gets its fade-out first; after that nothing may sound,
    // and none of the ignored calls may have started a voice.
    RenderLeft(mixer, RampFrames);
    EXPECT_EQ(LastAudible(RenderLeft(mixer, 100)), -1);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioMixerTest, VoiceKeepsItsClipAliveAfterTheCallerDropsIt) {
    AudioMixer mixer(Rate);
    const SourceId s = mixer.CreateSource();
    {
        // Both voices share this clip, and the test's own handle ends with the block.
        AudioClipPtr clip = Constant(0.3f, 1000);
        mixer.Play(s, clip);
        mixer.PlayOneShot(s, clip);
    }
    mixer.Play(s, nullptr); // the main sound's clip is now held by its fading voice only
    const std::vector<float> out = RenderLeft(mixer, 2 * RampFrames);
    // Frame 0 still has both voices, 0.3 + 0.3, with the tolerance for the fade that has begun.
    // Ten frames after the ramp only the one-shot is left.
    EXPECT_NEAR(out[0], 0.6f, 0.01f);
    EXPECT_NEAR(out[RampFrames + 10], 0.3f, 1e-6); // the one-shot goes on
}

// The device thread renders while the game thread changes sources.
TEST(AudioMixerTest, RenderRunsSafelyBesideSourceChanges) {
    AudioMixer mixer(Rate, 8);
    const AudioClipPtr clip = Sine(300.0, 0.05);
    std::atomic<bool> done{false};
    // The device thread only clears this flag; the expectation is checked on the test thread after
    // the join.
    std::atomic<bool> finite{true};
    std::thread device([&] {
        std::vector<float> out(512);
        while (!done) {
            mixer.Render(out.data(), 256);
            for (float v : out)
                if (!std::isfinite(v) || std::fabs(v) >= 1.0f) finite = false;
        }
    });
    for (int i = 0; i < 2000; ++i) {
        const SourceId s = mixer.CreateSource();
        // Runs through -3 to 3, including 0, where a voice does not advance.
        mixer.SetPitch(s, static_cast<float>(i % 7) - 3.0f);
        mixer.Play(s, clip);
        mixer.PlayOneShot(s, clip, 0.5f);
        mixer.SetVolume(s, static_cast<float>(i % 10) / 10.0f);
        if (i % 3 == 0) mixer.Pause(s);
        if (i % 5 == 0) mixer.Resume(s);
        if (i % 2 == 0) mixer.DestroySource(s);
        else mixer.Stop(s);
    }
    done = true;
    // Joined before the result is read and before the mixer and the clip, which the thread uses by
    // reference, go out of scope.
    device.join();
    EXPECT_TRUE(finite);
    EXPECT_LE(mixer.ActiveVoices(), 8);
}

} // namespace
} // namespace sk::platform
