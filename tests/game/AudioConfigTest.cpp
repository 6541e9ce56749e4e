/*
 * Checks how the audio tables are read, refused and matched against a sound bank. Most tests start
 * from one valid JSON text and change a single spot in it, so a failure can be traced to that
 * spot. Parsing yields either a config or an error with file, field and message, and a test looks
 * at Ok before it touches either side. The clip check is a second step on a parsed config, since
 * names can be compared only once a bank is loaded. The last test applies both steps to the
 * shipped data.
 */
#include "audio/AudioConfig.h"

#include "platform/audio/SoundBank.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

// The bad-value cases search this text literally, down to spaces and line breaks, so reformatting
// it makes their search strings miss.
constexpr const char* ValidText = R"({
  "audioInfos": {
    "keyData": ["ButtonClick", "SelectRoller", "Knit"],
    "valueData": [
      {"audioClip": "Click", "volume": 0.8, "pitch": 1.0, "window": 0.05},
      {"audioClip": "Pick", "volume": 0.6, "pitch": -1.5, "window": 0.2},
      {"audioClip": "Loop", "volume": 1.0, "pitch": 3.0, "window": 0.0}
    ]
  },
  "audioSourceLoop": {"volume": 0.5, "pitch": 1.0},
  "otherAudioSourceLoop": {"volume": 0.25, "pitch": 0.8},
  "music": {"mainBGMClip": "Theme", "BGMClips": ["TrackA", "TrackB"], "ambianceClips": ["Wind"],
            "menuVolume": 0.5, "menuFadeIn": 10, "handOverFadeOut": 8,
            "ambienceVolume": 0.1, "ambienceFadeIn": 5, "stateFadeOut": 1}
})";

// Changes only the first match: "window": 0.2 first occurs in the second entry, which is why that
// case expects valueData[1]. A search text that is not found fails the test, so a case cannot pass
// on unchanged input.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(AudioConfigTest, ReadsTheTableLoopsAndMusic) {
    auto parsed = AudioConfig::Parse(ValidText, "audio.json");
    ASSERT_TRUE(parsed.Ok()) << parsed.Error().ToString();
    const AudioConfig& config = parsed.Value();
    EXPECT_EQ(config.audioInfoData.audioInfos.size(), 3u);
    const AudioClipInfo* pick = config.audioInfoData.Find(AudioType::SelectRoller);
    ASSERT_NE(pick, nullptr);
    EXPECT_EQ(*pick, (AudioClipInfo{"Pick", 0.6f, -1.5f, 0.2f}));
    // A kind the table leaves out gives a null pointer, not a default entry.
    EXPECT_EQ(config.audioInfoData.Find(AudioType::Fail), nullptr);
    EXPECT_FLOAT_EQ(config.otherAudioSourceLoop.volume, 0.25f);
    EXPECT_FLOAT_EQ(config.otherAudioSourceLoop.pitch, 0.8f);
    EXPECT_EQ(config.music.BGMClips, (std::vector<std::string>{"TrackA", "TrackB"}));
    EXPECT_FLOAT_EQ(config.music.handOverFadeOut, 8.0f);
}

// One edit of the valid text and the error it must cause. The field has to match exactly, with
// list positions counted from 0, while the message only has to contain the given words.
struct BadCase {
    const char* name;
    std::string from;
    std::string to;
    std::string field;
    std::string message;
};

TEST(AudioConfigTest, BadValuesNameTheirFieldAndRefuseToLoad) {
    const std::vector<BadCase> cases = {
        {"missing value", R"("volume": 0.8, )", "", "audioInfos.valueData[0].volume", "missing"},
        {"unknown kind", R"(["ButtonClick")", R"(["Clicky")", "audioInfos.keyData[0]", "not a sound kind"},
        {"kind twice", R"("SelectRoller", "Knit"])", R"("SelectRoller", "ButtonClick"])", "audioInfos.keyData[2]",
         "twice"},
        {"loud volume", R"("volume": 0.6)", R"("volume": 1.5)", "audioInfos.valueData[1].volume", "0 to 1"},
        {"pitch too high", R"("pitch": 3.0)", R"("pitch": 3.5)", "audioInfos.valueData[2].pitch", "-3 to 3"},
        {"negative window", R"("window": 0.2)", R"("window": -0.1)", "audioInfos.valueData[1].window", "negative"},
        {"window of a wrong type", R"("window": 0.2)", R"("window": "long")", "audioInfos.valueData[1].window",
         "expected"},
        {"entry without a kind", R"("window": 0.0}
    ])", R"("window": 0.0}, {"audioClip": "X", "volume": 1, "pitch": 1, "window": 0}
    ])", "audioInfos.valueData", "4 entries for 3 kinds"},
        {"empty clip name", R"("audioClip": "Click")", R"("audioClip": "")", "audioInfos.valueData[0].audioClip",
         "name a clip"},
        {"loop volume", R"("audioSourceLoop": {"volume": 0.5)", R"("audioSourceLoop": {"volume": -1)",
         "audioSourceLoop.volume", "0 to 1"},
        {"empty playlist", R"(["TrackA", "TrackB"])", "[]", "music.BGMClips", "at least one"},
        {"no ambience", R"("ambianceClips": ["Wind"],)", "", "music.ambianceClips", "missing"},
        {"negative fade", R"("menuFadeIn": 10)", R"("menuFadeIn": -10)", "music.menuFadeIn", "negative"},
    };
    // The trace adds the case name to a failure. The ASSERT ends the whole test, so later cases do
    // not run once one bad text is accepted.
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto parsed = AudioConfig::Parse(Replace(ValidText, c.from, c.to), "config/audio.json");
        ASSERT_FALSE(parsed.Ok());
        EXPECT_EQ(parsed.Error().file, "config/audio.json");
        EXPECT_EQ(parsed.Error().field, c.field);
        EXPECT_NE(parsed.Error().message.find(c.message), std::string::npos) << parsed.Error().ToString();
    }
}

TEST(AudioConfigTest, MissingOrBrokenFileIsAnError) {
    auto missing = AudioConfig::Load("no/such/audio.json");
    ASSERT_FALSE(missing.Ok());
    EXPECT_NE(missing.Error().ToString().find("no/such/audio.json"), std::string::npos);
    // The text stops after a colon, so this is a JSON syntax error and not a missing field.
    EXPECT_FALSE(AudioConfig::Parse("{\"audioInfos\": ", "audio.json").Ok());
}

TEST(AudioConfigTest, CheckClipsNamesTheFirstClipTheBankLacks) {
    // The synth text has no TrackB, which makes the second playlist entry the only name of the
    // valid config that this bank lacks.
    platform::SoundBank bank;
    std::string error;
    const std::string synth = R"({"sampleRate": 8000, "sounds": [
        {"name": "Click", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]},
        {"name": "Pick", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]},
        {"name": "Loop", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]},
        {"name": "Theme", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]},
        {"name": "TrackA", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]},
        {"name": "Wind", "length": 0.05, "layers": [{"freq": 440, "decay": 0.02}]}]})";
    bank.LoadFromText(synth, "{}", error); // the music file is not needed here
    // Wind is the last sound in the list, and the checks below depend on the bank having been
    // filled.
    ASSERT_TRUE(bank.Has("Wind"));

    // With TrackB turned into TrackA the playlist holds the same clip twice, which is allowed, and
    // every name is found.
    auto complete = AudioConfig::Parse(Replace(ValidText, R"("TrackB")", R"("TrackA")"), "audio.json");
    ASSERT_TRUE(complete.Ok());
    EXPECT_FALSE(complete.Value().CheckClips(bank).has_value());

    auto lacking = AudioConfig::Parse(ValidText, "audio.json");
    ASSERT_TRUE(lacking.Ok());
    const auto missing = lacking.Value().CheckClips(bank);
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->file, "audio.json");
    EXPECT_EQ(missing->field, "music.BGMClips[1]");
    EXPECT_NE(missing->message.find("TrackB"), std::string::npos);

    // This config lacks two clips, Lop and the untouched TrackB. The table entry is the one
    // reported, so the table is searched before the music.
    auto lackingEntry = AudioConfig::Parse(Replace(ValidText, R"("audioClip": "Loop")", R"("audioClip": "Lop")"),
                                           "audio.json");
    ASSERT_TRUE(lackingEntry.Ok());
    EXPECT_EQ(lackingEntry.Value().CheckClips(bank)->field, "audioInfos.valueData[2].audioClip");
}

TEST(AudioConfigTest, ShippedTablesCoverEveryKindWithClipsOfTheShippedBank) {
    // The path is relative, so the tests must run from the folder that contains data.
    auto loaded = AudioConfig::Load("data/config/audio.json");
    ASSERT_TRUE(loaded.Ok()) << loaded.Error().ToString();
    const AudioConfig& config = loaded.Value();
    // Walks the enum by number, which needs the kinds to run from 0 to AudioTypeCount - 1 without
    // gaps.
    for (std::int32_t i = 0; i < AudioTypeCount; ++i) {
        const auto type = static_cast<AudioType>(i);
        EXPECT_NE(config.audioInfoData.Find(type), nullptr) << ToString(type);
    }
    // Kinds that come in bursts (taps, chained stands) must not stack copies of themselves.
    for (AudioType type : {AudioType::ButtonClick, AudioType::SelectRoller, AudioType::SelectWrongRoller,
                           AudioType::RefuseRoller, AudioType::RollerDestroy, AudioType::Success, AudioType::Fail})
        EXPECT_GT(config.audioInfoData.Find(type)->window, 0.0f) << ToString(type);
    EXPECT_GE(config.music.BGMClips.size(), 3u);
    EXPECT_GE(config.music.ambianceClips.size(), 2u);

    platform::SoundBank bank;
    ASSERT_TRUE(bank.Load("data"));
    const auto missing = config.CheckClips(bank);
    // The streamed text is evaluated only when the expectation fails, so the empty optional is not
    // dereferenced on success.
    EXPECT_FALSE(missing.has_value()) << missing->ToString();
    // Every menu track is long enough for its fade-in and the hand-over fade before its end.
    std::vector<std::string> menuTracks = config.music.BGMClips;
    // The main menu clip has the same two fades as the playlist. With a fade-in of 10 s and a
    // hand-over of 8 s, for example, a track must be longer than 18 s.
    menuTracks.push_back(config.music.mainBGMClip);
    for (const std::string& name : menuTracks)
        EXPECT_GT(bank.Get(name)->Length(), config.music.menuFadeIn + config.music.handOverFadeOut) << name;
}

} // namespace
} // namespace sk
