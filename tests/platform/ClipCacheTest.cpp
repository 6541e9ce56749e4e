/*
 * Follows a rendered clip from recipe to sound: SoundBank hands out clips that are rendered on
 * first load, ClipCache keeps the renders as files, and AudioMixer triggers the load when it plays
 * one. Every test uses one short Beep, and a second program run is imitated by building a new bank
 * on the same folder. Renders made without a folder serve as the reference.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/SoundBank.h"

#include "platform/ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace sk::platform {
namespace {

// 0.1 s at 8000 Hz makes 800 frames. Only the frequency varies, so two frequencies stand for two
// versions of a recipe.
std::string BeepRecipe(int freq) {
    return R"({"sampleRate": 8000, "sounds": [{"name": "Beep", "length": 0.1, "layers": [{"freq": )" +
           std::to_string(freq) + R"(, "decay": 0.05}]}]})";
}

const std::string Music = R"({"sampleRate": 8000, "instruments": [], "tracks": [], "menu": "", "playlist": [], "ambience": []})";

// A bank holding only Beep, rendered at freq, keeping its renders in cacheDir (none when empty).
std::unique_ptr<SoundBank> BeepBank(int freq, const std::filesystem::path& cacheDir) {
    auto bank = std::make_unique<SoundBank>();
    std::string error;
    bank->LoadFromText(BeepRecipe(freq), Music, error);
    EXPECT_TRUE(bank->Has("Beep")) << error;
    // Can follow the load from text because rendering waits for a clip's first load; it has to
    // come before that load for the kept file to be used.
    bank->SetCacheDir(cacheDir);
    return bank;
}

std::vector<std::filesystem::path> Files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // A folder that does not exist counts as empty; directory_iterator would throw on it.
    if (std::filesystem::is_directory(dir))
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path());
    return out;
}

TEST(ClipCacheTest, ClipsAreMadeOnFirstLoadAsCompactSamples) {
    const auto bank = BeepBank(440, {});
    const AudioClipPtr beep = bank->Get("Beep");
    // The length is known from the recipe before any sample exists.
    EXPECT_EQ(beep->Frames(), 800);
    EXPECT_FALSE(beep->IsLoaded());
    EXPECT_EQ(beep->SampleBytes(), 0u);
    beep->Load();
    EXPECT_TRUE(beep->IsLoaded());
    EXPECT_TRUE(beep->IsCompact());
    // Compact samples take two bytes each: 800 * 2 = 1600.
    EXPECT_EQ(beep->SampleBytes(), 800u * sizeof(std::int16_t));
    float peak = 0.0f;
    for (float s : beep->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.05f);
}

TEST(ClipCacheTest, ASecondRunReadsTheKeptRenderAndAChangedRecipeRendersAgain) {
    testing::TempDir dir;
    const std::vector<float> fresh = BeepBank(440, {})->Get("Beep")->Samples();
    EXPECT_EQ(BeepBank(440, dir.Path())->Get("Beep")->Samples(), fresh);
    const auto kept = Files(dir.Path());
    ASSERT_EQ(kept.size(), 1u);

    // Mark the kept samples: a second run must hand out what the file holds.
    const auto size = std::filesystem::file_size(kept[0]);
    {
        std::fstream f(kept[0], std::ios::in | std::ios::out | std::ios::binary);
        // The last two bytes are the last sample. Overwriting them in place leaves the file's size
        // as it was.
        f.seekp(static_cast<std::streamoff>(size - 2));
        const std::int16_t mark = 16384;
        f.write(reinterpret_cast<const char*>(&mark), sizeof mark);
    }
    // 16384 / 32768 = 0.5. A new render would not end on this value, so it must come from the
    // file.
    EXPECT_FLOAT_EQ(BeepBank(440, dir.Path())->Get("Beep")->Samples().back(), 0.5f);

    // Another recipe has another key: rendered afresh and kept beside the first.
    const std::vector<float> other = BeepBank(660, dir.Path())->Get("Beep")->Samples();
    EXPECT_EQ(other, BeepBank(660, {})->Get("Beep")->Samples());
    EXPECT_EQ(Files(dir.Path()).size(), 2u);
}

TEST(ClipCacheTest, ATruncatedOrForeignFileIsNeverUsed) {
    testing::TempDir dir;
    const std::vector<float> fresh = BeepBank(440, {})->Get("Beep")->Samples();
    BeepBank(440, dir.Path())->Get("Beep")->Load();
    const auto kept = Files(dir.Path());
    ASSERT_EQ(kept.size(), 1u);
    // Cuts off one sample. The file no longer has the expected size, so the clip must be rendered
    // again and equal the reference.
    std::filesystem::resize_file(kept[0], std::filesystem::file_size(kept[0]) - 2);
    EXPECT_EQ(BeepBank(440, dir.Path())->Get("Beep")->Samples(), fresh);

    // A file of the right name and size but another key in its header.
    const ClipCache cache(dir.Path());
    // The reads below each change one argument of this write: the key, the frame count, then the
    // rate. Only the one that repeats them all gets the samples back.
    ASSERT_TRUE(cache.Write("Beep", 1, 8000, 1, std::vector<std::int16_t>(800, 7)));
    EXPECT_FALSE(cache.Read("Beep", 2, 8000, 1, 800).has_value());
    EXPECT_FALSE(cache.Read("Beep", 1, 8000, 1, 801).has_value());
    EXPECT_FALSE(cache.Read("Beep", 1, 16000, 1, 800).has_value());
    EXPECT_EQ(cache.Read("Beep", 1, 8000, 1, 800), std::vector<std::int16_t>(800, 7));
    // Names never leave the folder.
    EXPECT_EQ(cache.PathOf("../x/y", 1).parent_path(), dir.Path());
}

TEST(ClipCacheTest, TheMixerLoadsWhatItPlaysUnlessNothingIsHeard) {
    for (const bool loads : {true, false}) {
        const auto bank = BeepBank(440, {});
        const AudioClipPtr beep = bank->Get("Beep");
        AudioMixer mixer(8000);
        // With loading off, Play leaves the clip unloaded and the source renders as silence.
        mixer.SetLoadsClips(loads);
        const SourceId source = mixer.CreateSource();
        mixer.Play(source, beep);
        EXPECT_EQ(beep->IsLoaded(), loads);
        std::vector<float> out(400);
        mixer.Render(out.data(), 200);
        float peak = 0.0f;
        for (float s : out) peak = std::max(peak, std::abs(s));
        if (loads)
            EXPECT_GT(peak, 0.01f);
        else
            EXPECT_EQ(peak, 0.0f);
    }
}

} // namespace
} // namespace sk::platform
