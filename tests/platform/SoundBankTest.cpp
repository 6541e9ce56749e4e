/*
 * Loads the shipped sound and music recipes into a SoundBank and checks the clips made from them:
 * names, lengths, levels, loop seams and a round trip through WAV files. The suite loads one bank
 * up front and its tests only read it, so they can run in any order. The last two tests build
 * their own banks to see what remains after bad input.
 */
#include "platform/audio/SoundBank.h"

#include "platform/audio/AudioRecipeReader.h"
#include "platform/audio/FileBytes.h"
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numeric>

namespace sk::platform {
namespace {

// ctest runs the tests from the source folder.
const std::string DataDir = "data";

// Sound kinds the game asks for, plus the extra effects and the music the bank ships.
const char* const RequiredNames[] = {"ButtonClick", "PanelOpen",     "PanelClose", "Success",
                                     "Fail",        "SelectRoller",  "SelectWrongRoller",
                                     "Knit",        "RevealRoller",  "RollerDestroy", "RefuseRoller", "Coin", "Whoosh"};

class SoundBankTest : public ::testing::Test {
protected:
    // Runs once for the suite, so the whole bank is not built again for each test. The result is
    // kept in loaded, which each test asserts first; otherwise a failed load would lead to null
    // clips being dereferenced.
    static void SetUpTestSuite() {
        bank = new SoundBank();
        loaded = bank->Load(DataDir);
    }
    static void TearDownTestSuite() {
        delete bank;
        bank = nullptr;
    }
    static SoundBank* bank;
    static bool loaded;
};

SoundBank* SoundBankTest::bank = nullptr;
bool SoundBankTest::loaded = false;

TEST_F(SoundBankTest, ShippedDataLoadsEverySoundKindAndTrack) {
    ASSERT_TRUE(loaded);
    for (const char* name : RequiredNames) EXPECT_TRUE(bank->Has(name)) << name;
    EXPECT_TRUE(bank->Has(bank->MenuTrack()));
    EXPECT_GE(bank->Playlist().size(), 3u);
    EXPECT_GE(bank->Ambience().size(), 2u);
    // The lists hold only names, so each one must also resolve to a clip.
    for (const std::string& name : bank->Playlist()) EXPECT_TRUE(bank->Has(name)) << name;
    for (const std::string& name : bank->Ambience()) EXPECT_TRUE(bank->Has(name)) << name;
}

TEST_F(SoundBankTest, UnknownNameGivesNull) {
    ASSERT_TRUE(loaded);
    // Captures the message that Get prints for an unknown name, so the test can check that it
    // names the missing sound.
    testing::internal::CaptureStderr();
    EXPECT_EQ(bank->Get("NoSuchSound"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("NoSuchSound"), std::string::npos);
    EXPECT_NE(bank->Get("ButtonClick"), nullptr);
}

TEST_F(SoundBankTest, EveryShippedRecipeHasItsAuthoredLength) {
    ASSERT_TRUE(loaded);
    // The recipes are read again here, apart from the bank, so the clip lengths are compared with
    // the authored numbers.
    const auto synthText = ReadFileBytes(DataDir + "/audio/synth.json");
    const auto musicText = ReadFileBytes(DataDir + "/audio/music.json");
    ASSERT_TRUE(synthText && musicText);
    SynthLibrary sounds;
    MusicLibrary music;
    std::string error;
    ASSERT_TRUE(AudioRecipeReader::ReadSynth(std::string(synthText->begin(), synthText->end()), sounds, error)) << error;
    ASSERT_TRUE(AudioRecipeReader::ReadMusic(std::string(musicText->begin(), musicText->end()), music, error)) << error;
    for (const SynthRecipe& r : sounds.sounds)
        EXPECT_NEAR(bank->Get(r.name)->Length(), r.length, 1e-4) << r.name;
    // A track's length follows from its beats: 64 beats at tempo 120 would be 64 * 60 / 120 = 32
    // seconds.
    for (const MusicTrack& t : music.tracks)
        EXPECT_NEAR(bank->Get(t.name)->Length(), t.beats * 60.0 / t.tempo, 1e-4) << t.name;
    // Equal counts show that no recipe was skipped and that no name in one file hides the same
    // name in the other.
    EXPECT_EQ(bank->Names().size(), sounds.sounds.size() + music.tracks.size());
}

// Music must be long enough for its fade-in and the hand-over fade before the end.
TEST_F(SoundBankTest, MenuTracksOutlastTheirFades) {
    ASSERT_TRUE(loaded);
    EXPECT_GT(bank->Get(bank->MenuTrack())->Length(), 30.0);
    for (const std::string& name : bank->Playlist()) EXPECT_GT(bank->Get(name)->Length(), 30.0) << name;
    for (const std::string& name : bank->Ambience()) EXPECT_GT(bank->Get(name)->Length(), 10.0) << name;
}

// Levels a listener would accept: below full scale, audible, no offset; loops join
// without a jump at the seam.
TEST_F(SoundBankTest, EveryClipHasSaneLevels) {
    ASSERT_TRUE(loaded);
    for (const std::string& name : bank->Names()) {
        const AudioClipPtr clip = bank->Get(name);
        const auto& s = clip->Samples();
        // Sums are kept in double, since adding up a long clip in float would lose precision and
        // distort the mean.
        double peak = 0.0, sum = 0.0, squares = 0.0;
        for (float v : s) {
            peak = std::max(peak, static_cast<double>(std::fabs(v)));
            sum += v;
            squares += static_cast<double>(v) * v;
        }
        // An empty clip would give 0 / 0, which is NaN; comparisons with NaN are false, so the
        // checks below would fail for it.
        const double mean = sum / static_cast<double>(s.size());
        const double rms = std::sqrt(squares / static_cast<double>(s.size()));
        EXPECT_LT(peak, 0.9) << name;
        EXPECT_GT(rms, 0.005) << name;
        EXPECT_LT(rms, 0.35) << name;
        // A mean away from zero is a constant offset, which can click when a clip starts or stops.
        EXPECT_LT(std::fabs(mean), 0.01) << name;
    }
}

TEST_F(SoundBankTest, LoopsJoinWithoutAJump) {
    ASSERT_TRUE(loaded);
    // Two effects are listed by name beside the music and ambience; another looping effect has to
    // be added here to be checked.
    std::vector<std::string> loops = {"Knit", "RevealRoller", bank->MenuTrack()};
    loops.insert(loops.end(), bank->Playlist().begin(), bank->Playlist().end());
    loops.insert(loops.end(), bank->Ambience().begin(), bank->Ambience().end());
    for (const std::string& name : loops) {
        const auto& s = bank->Get(name)->Samples();
        // The step across the seam is no larger than the clip's typical steps.
        double largestStep = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, static_cast<double>(std::fabs(s[i] - s[i - 1])));
        // In a loop the last sample is followed by the first, so this difference is one more step
        // of the waveform.
        EXPECT_LE(std::fabs(s.front() - s.back()), largestStep) << name;
        // The fixed limit also catches a seam in a clip whose own largest step is big enough to
        // excuse it above.
        EXPECT_LT(std::fabs(s.front() - s.back()), 0.05) << name;
    }
}

// Writes every clip as WAV (to SK_RENDER_AUDIO_DIR when set, for listening) and
// checks each file decodes back to its clip.
TEST_F(SoundBankTest, WritesEveryClipAsWav) {
    ASSERT_TRUE(loaded);
    const char* chosen = std::getenv("SK_RENDER_AUDIO_DIR");
    const std::filesystem::path dir =
        chosen ? std::filesystem::path(chosen) : std::filesystem::temp_directory_path() / "sk_sound_bank_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(bank->WriteWavFiles(dir.string()));
    for (const std::string& name : bank->Names()) {
        // The file name is the clip's name plus .wav, so clip names have to be valid file names.
        const ClipResult back = WavDecoder::DecodeFile((dir / (name + ".wav")).string());
        ASSERT_TRUE(back.Ok()) << back.error;
        const AudioClipPtr clip = bank->Get(name);
        EXPECT_EQ(back.clip->Frames(), clip->Frames()) << name;
        EXPECT_EQ(back.clip->SampleRate(), clip->SampleRate()) << name;
        const std::size_t mid = clip->Samples().size() / 2;
        // Only the middle sample is compared. The tolerance of 1/16384 is two steps of 16-bit
        // audio, each 1/32768, which leaves room for rounding.
        EXPECT_NEAR(back.clip->Samples()[mid], clip->Samples()[mid], 1.0 / 16384) << name;
    }
    // Only the temporary folder is removed; a folder chosen through the variable keeps its files
    // for listening.
    if (!chosen) std::filesystem::remove_all(dir);
}

TEST(SoundBankLoadTest, MissingOrInvalidDataFailsWithoutClips) {
    SoundBank bank;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bank.Load("/nonexistent/data"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot read"), std::string::npos);
    EXPECT_TRUE(bank.Names().empty());

    std::string error;
    EXPECT_FALSE(bank.LoadFromText("{not json", R"({"sampleRate": 8000})", error));
    // The recipes come in as text, yet the error still names synth.json, which tells the reader
    // which of the two inputs is broken.
    EXPECT_NE(error.find("synth.json"), std::string::npos);
    EXPECT_TRUE(bank.Names().empty());
}

TEST(SoundBankLoadTest, ValidSoundsLoadWhenMusicIsInvalid) {
    SoundBank bank;
    std::string error;
    const std::string synth =
        R"({"sounds": [{"name": "Beep", "length": 0.1, "layers": [{"freq": 440, "decay": 0.05}]}]})";
    // False means that some part failed, not that the bank is empty: the valid sounds stay loaded
    // and usable.
    EXPECT_FALSE(bank.LoadFromText(synth, "[]", error));
    EXPECT_NE(error.find("music.json"), std::string::npos);
    ASSERT_TRUE(bank.Has("Beep"));
    // The recipe's 0.1 seconds become 4800 frames, so a bank given no sample rate works at 48000
    // per second.
    EXPECT_EQ(bank.Get("Beep")->Frames(), 4800);
}

} // namespace
} // namespace sk::platform
