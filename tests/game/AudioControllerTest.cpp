/*
 * Drives the sound-effect controller against a real mixer and a small synthesised bank. A request
 * passes the sound setting, the device mute and the time window of its kind before it starts a
 * voice, so the tests compare three traces of it: the voice count, the played log and the rendered
 * samples. Game time moves only through scene steps and sound only through rendering, so a test
 * can make many requests at one instant. Preference and mute changes are announced by an event or
 * callback after the value is set. Tests that need a fresh controller per case build their own
 * scene and mixer.
 */
#include "audio/AudioController.h"

#include "audio/AudioConfig.h"
#include "audio/BGMController.h"
#include "engine/core/Scene.h"
#include "game_flow/GameSettings.h"
#include "game_flow/GameSettingsHandler.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "platform/audio/SoundBank.h"

#include "game_flow/GameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

// Equals the sample rate in both bank texts, so a frame count divided by Rate is a time in
// seconds: Rate / 10 is 800 frames, or 0.1 s.
constexpr int Rate = 8000;

// Every clip lasts a second, so no one-shot ends during a test and the mixer's voice count is
// the number of one-shots started.
constexpr const char* SynthText = R"({"sampleRate": 8000, "sounds": [
  {"name": "Click", "length": 1.0, "layers": [{"freq": 600, "decay": 0.9}]},
  {"name": "Pick", "length": 1.0, "layers": [{"freq": 500, "decay": 0.9}]},
  {"name": "Wrong", "length": 1.0, "layers": [{"freq": 300, "decay": 0.9}]},
  {"name": "Knit", "length": 1.0, "loop": true, "layers": [{"freq": 400, "decay": 0.9}]},
  {"name": "Reveal", "length": 1.0, "loop": true, "layers": [{"freq": 700, "decay": 0.9}]}
]})";

// Serves as the music half of LoadFromText. ConfigText names only sounds of SynthText and does not
// refer to Hum.
constexpr const char* MusicText = R"({"sampleRate": 8000,
  "instruments": [{"name": "Tone", "layers": [{"wave": "sine", "decay": 0.5}]}],
  "tracks": [{"name": "Hum", "tempo": 60, "beats": 1,
              "parts": [{"instrument": "Tone", "notes": [["C4", 0, 1, 0.5]]}]}],
  "menu": "Hum", "playlist": [], "ambience": []})";

// No entry for PanelOpen and the other kinds; SelectRoller has the 0.2 s window.
constexpr const char* ConfigText = R"({
  "audioInfos": {
    "keyData": ["ButtonClick", "SelectRoller", "SelectWrongRoller", "Knit", "RevealRoller"],
    "valueData": [
      {"audioClip": "Click", "volume": 0.8, "pitch": 1.0, "window": 0.0},
      {"audioClip": "Pick", "volume": 0.6, "pitch": 1.5, "window": 0.2},
      {"audioClip": "Wrong", "volume": 1.0, "pitch": 1.0, "window": 0.0},
      {"audioClip": "Knit", "volume": 0.9, "pitch": 1.0, "window": 0.0},
      {"audioClip": "Reveal", "volume": 0.9, "pitch": 1.0, "window": 0.0}
    ]
  },
  "audioSourceLoop": {"volume": 0.5, "pitch": 1.0},
  "otherAudioSourceLoop": {"volume": 0.25, "pitch": 0.8},
  "music": {"mainBGMClip": "Click", "BGMClips": ["Click"], "ambianceClips": ["Click"],
            "menuVolume": 0.5, "menuFadeIn": 10, "handOverFadeOut": 10,
            "ambienceVolume": 0.1, "ambienceFadeIn": 5, "stateFadeOut": 1}
})";

// Owns what a controller needs for its whole life. The constructor fills the bank and the config,
// and a test then calls Build or makes its own scene from the same parts.
class AudioControllerTest : public ::testing::Test {
protected:
    AudioControllerTest()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization),
          mixer(Rate) {
        std::string error;
        EXPECT_TRUE(bank.LoadFromText(SynthText, MusicText, error)) << error;
        auto parsed = AudioConfig::Parse(ConfigText, "audio.json");
        // A constructor cannot use ASSERT, so a failed parse is recorded with ADD_FAILURE and
        // config keeps its defaults.
        if (parsed.Ok()) config = parsed.Value();
        else ADD_FAILURE() << parsed.Error().ToString();
    }

    // Adds the controller at game time 0; Start runs with the first frame.
    AudioController& Build() {
        scene.BuildBatch([&] {
            controller = &scene.CreateObject("AudioController")
                              .AddComponent<AudioController>(prefs, services->deviceMute, mixer, bank, config);
            // Set inside the batch, so that the controller already has the hook when Start runs in
            // the first frame.
            controller->muteChanged = &muteChanged;
        });
        // A step of zero runs the first frame without moving the clock, so At(1.0) later advances
        // exactly one second.
        scene.Step(0.0f);
        return *controller;
    }

    // Steps the scene clock to game time t.
    void At(double t) { scene.Step(static_cast<float>(t - scene.time().time)); }

    // Root mean square of the next frames the mixer renders.
    double RenderRms(int frames = Rate / 10) {
        // The mixer writes two samples per frame, left and right: the default 800 frames need 1600
        // floats. The mean below is taken over both channels.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Render(out.data(), frames);
        double sum = 0.0;
        for (float s : out) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(out.size()));
    }

    // The event carries no value, so the preference has to be written first for a listener that
    // reads it to see the new state.
    void SetSound(bool on) {
        prefs.SetIsAudioEnabled(on);
        scene.events().Raise(events::AudioSettingChanged{});
    }

    // Members are initialised in the order they are declared, and prefs is built from services, so
    // services must stay above it.
    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    platform::AudioMixer mixer;
    platform::SoundBank bank;
    AudioConfig config;
    // The callback through which the controller hears of a mute change. Nothing in this fixture
    // raises it, so a test does so itself after SetMuted.
    engine::CallbackList<> muteChanged;
    // Declared last: the scene goes first, while everything it uses is still there.
    engine::Scene scene;
    AudioController* controller = nullptr;
};

// The requests are absolute game times in rising order; played is how many of them must start a
// voice.
struct WindowCase {
    const char* name;
    AudioType type;
    std::vector<double> requests;
    int played;
};

// The window is measured from the last request that played. For 1.0, 1.15 and 1.25 with a window
// of 0.2 s, the second is dropped after 0.15 s and the third plays, being 0.25 s after the first.
// Were the window to restart at the dropped request, the third would be only 0.10 s away and the
// count would be 1. A gap equal to the window still counts as inside it, but a window of 0 drops
// nothing, even within one frame.
TEST_F(AudioControllerTest, RequestsWithinTheWindowOfTheLastPlayAreDropped) {
    const std::vector<WindowCase> cases = {
        {"0.1 s apart", AudioType::SelectRoller, {1.0, 1.1}, 1},
        {"0.3 s apart", AudioType::SelectRoller, {1.0, 1.3}, 2},
        {"exactly the window apart", AudioType::SelectRoller, {1.0, 1.2}, 1},
        {"dropped requests do not move the window", AudioType::SelectRoller, {1.0, 1.15, 1.25}, 2},
        {"within the window after set-up", AudioType::SelectRoller, {0.1, 0.2, 0.25}, 1},
        {"no window: same-frame requests overlap", AudioType::ButtonClick, {1.0, 1.0, 1.0}, 3},
    };
    for (const WindowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh mixer and scene for each case, so voices and last-play times do not carry over.
        // The mixer is declared first, so that it outlives the scene whose controller uses it.
        platform::AudioMixer caseMixer(Rate);
        engine::Scene caseScene;
        AudioController* caseController = nullptr;
        caseScene.BuildBatch([&] {
            caseController = &caseScene.CreateObject("AudioController")
                                  .AddComponent<AudioController>(prefs, services->deviceMute, caseMixer, bank, config);
        });
        caseScene.Step(0.0f);
        for (double t : c.requests) {
            // Turns the absolute time into a step. Equal times give a step of 0, so those requests
            // fall at the same instant.
            caseScene.Step(static_cast<float>(t - caseScene.time().time));
            caseController->RequestAudio(c.type);
        }
        EXPECT_EQ(caseMixer.ActiveVoices(), c.played);
        // Dropped requests stay out of the log too, so it lists what played and not what was asked
        // for.
        EXPECT_EQ(caseController->PlayedSounds().Entries().size(), static_cast<std::size_t>(c.played));
    }
}

TEST_F(AudioControllerTest, EachKindPlaysItsClipOnItsOwnSourceWithTheTableVolumeAndPitch) {
    Build();
    const platform::SourceId pick = controller->SourceOf(AudioType::SelectRoller);
    const platform::SourceId wrong = controller->SourceOf(AudioType::SelectWrongRoller);
    // An id of 0 stands for no source, which is what SourceOf gives for a kind without an entry.
    ASSERT_NE(pick, 0u);
    ASSERT_NE(pick, wrong);
    // The source has its table values before the first request is made.
    EXPECT_FLOAT_EQ(mixer.Volume(pick), 0.6f);
    EXPECT_FLOAT_EQ(mixer.Pitch(pick), 1.5f);

    At(1.0);
    controller->RequestAudio(AudioType::SelectRoller);
    EXPECT_TRUE(mixer.IsPlaying(pick));
    EXPECT_FALSE(mixer.IsPlaying(wrong));
    EXPECT_GT(RenderRms(), 0.01);
    EXPECT_EQ(controller->PlayedSoundNames(), (std::vector<std::string>{"SelectRoller"}));
}

// Neither PanelOpen nor RollerDestroy is in ConfigText. The request and the loop are both ignored
// without a voice, a source or a log entry.
TEST_F(AudioControllerTest, KindWithoutEntryDoesNothing) {
    Build();
    At(1.0);
    controller->RequestAudio(AudioType::PanelOpen);
    controller->PlayLoop(AudioType::RollerDestroy);
    EXPECT_EQ(controller->SourceOf(AudioType::PanelOpen), 0u);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    EXPECT_TRUE(controller->PlayedSounds().Entries().empty());
}

TEST_F(AudioControllerTest, SoundOffOrDeviceMutedSilencesOneShotsAndLoops) {
    for (const bool settingOff : {true, false}) {
        SCOPED_TRACE(settingOff ? "sound setting off" : "device muted");
        platform::AudioMixer caseMixer(Rate);
        engine::Scene caseScene;
        // Only one cause is active per pass: first the setting is off with the device unmuted,
        // then the setting is on with the device muted. Both are set before the controller exists,
        // so it must find them itself without an event.
        prefs.SetIsAudioEnabled(!settingOff);
        services->deviceMute.SetMuted(!settingOff);
        AudioController* caseController = nullptr;
        caseScene.BuildBatch([&] {
            caseController = &caseScene.CreateObject("AudioController")
                                  .AddComponent<AudioController>(prefs, services->deviceMute, caseMixer, bank, config);
        });
        caseScene.Step(1.0f);
        caseController->RequestAudio(AudioType::ButtonClick);
        caseController->PlayLoop(AudioType::Knit);
        caseController->PlayOtherLoop(AudioType::RevealRoller);
        EXPECT_FALSE(caseController->IsEnabled());
        EXPECT_EQ(caseMixer.ActiveVoices(), 0);
        std::vector<float> out(2 * Rate / 10);
        caseMixer.Render(out.data(), Rate / 10);
        // With no voice started the output must be exactly zero, so no tolerance is needed.
        EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    }
}

// ButtonClick has no window, so a missing voice here can only come from the switches. The count
// only grows, 1, 1, 2, 2, 3, because a switch blocks new sounds and leaves the running ones alone.
TEST_F(AudioControllerTest, SoundSwitchAndMuteTakeEffectAtOnceWithoutCuttingPlayingSounds) {
    Build();
    At(1.0);
    controller->RequestAudio(AudioType::ButtonClick);
    SetSound(false);
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    EXPECT_GT(RenderRms(), 0.01) << "the sound already playing goes on";

    SetSound(true);
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(mixer.ActiveVoices(), 2);

    services->deviceMute.SetMuted(true);
    // SetMuted only changes the device state; this call is what tells the controller about it.
    muteChanged.Raise();
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    services->deviceMute.SetMuted(false);
    muteChanged.Raise();
    controller->RequestAudio(AudioType::ButtonClick);
    EXPECT_EQ(mixer.ActiveVoices(), 3);
}

TEST_F(AudioControllerTest, ButtonClickHookPlaysTheClickUntilTheControllerIsGone) {
    Build();
    At(1.0);
    scene.events().Raise(events::ButtonClicked{});
    EXPECT_TRUE(mixer.IsPlaying(controller->SourceOf(AudioType::ButtonClick)));
    EXPECT_EQ(controller->PlayedSoundNames(), (std::vector<std::string>{"ButtonClick"}));

    // The controller goes away with the scene, so the checks after this ask the scene, the
    // callback list and the mixer instead of the controller pointer.
    scene.Clear();
    EXPECT_EQ(scene.events().ListenerCount<events::ButtonClicked>(), 0u);
    EXPECT_EQ(scene.events().ListenerCount<events::AudioSettingChanged>(), 0u);
    EXPECT_EQ(muteChanged.Count(), 0u);
    EXPECT_EQ(scene.context().Get<AudioController>(), nullptr);
    EXPECT_EQ(mixer.ActiveVoices(), 1) << "the click fades out with its source";
    // The 0.1 s rendered here lasts longer than the fade-out. Voices end only as the mixer
    // renders, so without it the count would stay at 1.
    RenderRms(Rate / 10);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// Two loop sources let both knitting sounds run together, and stopping one must leave the other
// playing. The log takes an entry when a loop starts and none when it stops.
TEST_F(AudioControllerTest, KnittingLoopsUseTheirOwnSourcesAndStopIndependently) {
    Build();
    At(1.0);
    controller->PlayLoop(AudioType::Knit);
    controller->PlayOtherLoop(AudioType::RevealRoller);
    const platform::SourceId loop = controller->audioSourceLoop;
    const platform::SourceId other = controller->otherAudioSourceLoop;
    EXPECT_TRUE(mixer.IsPlaying(loop));
    EXPECT_TRUE(mixer.IsPlaying(other));
    EXPECT_TRUE(mixer.Loop(loop));
    EXPECT_EQ(mixer.Clip(loop), bank.Get("Knit"));
    EXPECT_EQ(mixer.Clip(other), bank.Get("Reveal"));
    // The loop sources keep their own settings, not the table's 0.9.
    EXPECT_FLOAT_EQ(mixer.Volume(loop), 0.5f);
    EXPECT_FLOAT_EQ(mixer.Volume(other), 0.25f);
    EXPECT_FLOAT_EQ(mixer.Pitch(other), 0.8f);

    // Two seconds of a one-second clip: still sounding, so it wraps.
    RenderRms(2 * Rate);
    EXPECT_TRUE(mixer.IsPlaying(loop));

    controller->StopLoop();
    EXPECT_FALSE(mixer.IsPlaying(loop));
    EXPECT_TRUE(mixer.IsPlaying(other));
    controller->StopOtherLoop();
    EXPECT_FALSE(mixer.IsPlaying(other));
    EXPECT_EQ(controller->PlayedSoundNames(), (std::vector<std::string>{"Knit", "RevealRoller"}));
}

// Disable is called inside the batch, before the first frame. The controller stays registered in
// the scene context, so callers still find it and their calls simply have no effect.
TEST_F(AudioControllerTest, DisabledForTheBuildDeactivatesAndNeverPlays) {
    scene.BuildBatch([&] {
        controller = &scene.CreateObject("AudioController")
                          .AddComponent<AudioController>(prefs, services->deviceMute, mixer, bank, config);
        controller->Disable();
    });
    scene.Step(1.0f);
    EXPECT_FALSE(controller->gameObject().ActiveSelf());
    EXPECT_EQ(scene.context().Get<AudioController>(), controller);
    scene.events().Raise(events::ButtonClicked{});
    // SelectWrongRoller and Knit both have entries with a window of 0, so the silence comes from
    // the disabling and not from the table.
    controller->RequestAudio(AudioType::SelectWrongRoller);
    controller->PlayLoop(AudioType::Knit);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

// Runs the four combinations of the sound and music switches. The settings arrive as an event from
// the handler, and the audio controller passes the music switch on to the BGM controller it was
// given.
TEST_F(AudioControllerTest, FeatureSwitchesReachTheControllerThroughTheHubUntilItIsGone) {
    struct Case {
        bool sound;
        bool music;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "sound " << c.sound << ", music " << c.music);
        engine::Scene switched;
        GameSettings settings;
        settings.isAudioServiceActive = c.sound;
        settings.isBGMEnabled = c.music;
        AudioController* audio = nullptr;
        BGMController* bgm = nullptr;
        switched.BuildBatch([&] {
            bgm = &switched.CreateObject("BGMController")
                       .AddComponent<BGMController>(prefs, services->deviceMute, mixer, config.music);
            audio = &switched.CreateObject("AudioController")
                         .AddComponent<AudioController>(prefs, services->deviceMute, mixer, bank, config);
            // The audio controller needs this pointer by the time the settings are applied, or the
            // music switch has nowhere to go.
            audio->bgmController = bgm;
            audio->FollowGameSettings();
            // Created last, yet it applies first (rank -500).
            switched.CreateObject("GameSettingsHandler").AddComponent<GameSettingsHandler>().gameSettings = &settings;
        });
        switched.Step(0.1f);
        EXPECT_EQ(audio->CanPlay(), c.sound);
        EXPECT_EQ(audio->gameObject().ActiveSelf(), c.sound) << "switched off before its Awake";
        // With sound switched off no sources are made at all, so the id is 0.
        EXPECT_EQ(audio->SourceOf(AudioType::ButtonClick) != 0, c.sound);
        EXPECT_EQ(bgm->IsActived(), c.music);

        switched.Destroy(audio->gameObject());
        // Gives the scene a frame in which to carry out the removal.
        switched.Step(0.1f);
        // The BGM controller is still in the scene, so a count of 0 also shows that it keeps no
        // listener of its own for this event.
        EXPECT_EQ(switched.events().ListenerCount<events::GameSettingsApplied>(), 0u);
        // settings is declared after the scene and is destroyed before it. Clearing here removes
        // the handler while the settings it points to still exist.
        switched.Clear();
    }
}

TEST_F(AudioControllerTest, PlayedLogKeepsTheNewestEntries) {
    Build();
    At(1.0);
    // Both kinds have a window of 0, so all requests count although they share one game time.
    for (std::size_t i = 0; i < AudioController::PlayedLogCapacity + 5; ++i)
        controller->RequestAudio(i % 2 == 0 ? AudioType::ButtonClick : AudioType::SelectWrongRoller);
    const auto& entries = controller->PlayedSounds().Entries();
    ASSERT_EQ(entries.size(), AudioController::PlayedLogCapacity);
    // 205 requests: the first five went, so the oldest kept is request 5 (odd) and the
    // newest request 204 (even).
    EXPECT_EQ(entries.front(), AudioType::SelectWrongRoller);
    EXPECT_EQ(entries.back(), AudioType::ButtonClick);
}

// The test source takes over the clip, volume and pitch of the table entry, for SelectRoller Pick,
// 0.6 and 1.5, and plays them without looping.
TEST_F(AudioControllerTest, AudioTestPlaysTheKindOnceOnTheTestSource) {
    Build();
    controller->AudioTest(AudioType::SelectRoller);
    const platform::SourceId source = controller->testAudioSource;
    EXPECT_TRUE(mixer.IsPlaying(source));
    EXPECT_FALSE(mixer.Loop(source));
    EXPECT_FLOAT_EQ(mixer.Volume(source), 0.6f);
    EXPECT_FLOAT_EQ(mixer.Pitch(source), 1.5f);
    EXPECT_EQ(mixer.Clip(source), bank.Get("Pick"));
}

} // namespace
} // namespace sk
