/*
 * Builds the audio part of the game scene from the shipped data and checks that its pieces reach
 * each other. A test may first edit the loaded data, then builds the stage, enters the menu and
 * raises events or changes services as the game would. The settings handler applies the feature
 * switches in the first frame, the game manager drives the music, and the mixer shows the outcome.
 * The scene refers to nearly all other members, so it is built after them and torn down before
 * them.
 */
#include "scene/AudioSceneSetup.h"

#include "audio/AudioController.h"
#include "audio/BGMController.h"
#include "audio/GameAudio.h"
#include "audio/HapticManager.h"
#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/GameSettingsHandler.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "platform/audio/SoundBank.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"

#include "game_flow/GameEvents.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace sk {
namespace {

// The shipped audio tables and clips, with the game manager and the feature-switch handler
// that the stage works with.
class AudioSceneSetupTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the tests share one loaded bank. A test
    // must not change it, or the ones after it would see the change.
    static void SetUpTestSuite() {
        bank = std::make_unique<platform::SoundBank>();
        ASSERT_TRUE(bank->Load("data"));
    }
    static void TearDownTestSuite() { bank.reset(); }

    AudioSceneSetupTest()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization),
          levelSave(services->preferences) {
        auto loaded = AuthoredData::Load("data");
        // On failure data keeps its defaults and the failure is recorded here, since a constructor
        // cannot use ASSERT.
        if (loaded.Ok()) data = std::move(loaded.Value());
        else ADD_FAILURE() << loaded.Error().ToString();
        context = std::make_unique<GameContext>(GameContext{services->Services(), data, prefs, levelSave});
        audio = std::make_unique<GameAudio>(GameAudio{mixer, *bank});
    }

    // Builds the stage the way the game scene does, then runs the first frame (to Loading).
    void Build() {
        // The scene is made here and not in the constructor, so that a test can change
        // data.gameSettings beforehand.
        scene = std::make_unique<engine::Scene>();
        scene->BuildBatch([&] {
            GameSceneBuild build{*scene, *context, {}, {}};
            gameManager = &scene->CreateObject("GameManager").AddComponent<GameManager>(*context);
            build.objects.gameManager = gameManager;
            build.objects.gameSettingsHandler =
                &scene->CreateObject("GameSettingsHandler").AddComponent<GameSettingsHandler>();
            // A pointer into the fixture's data, so the handler sees edits made before Build. The
            // data must outlive the scene for the same reason.
            build.objects.gameSettingsHandler->gameSettings = &data.gameSettings;
            objects = AddAudioObjects(build, *audio);
            // The resolvers run last in the batch, when the manager, the settings handler and the
            // audio objects all exist and can be linked to one another.
            for (const auto& resolve : build.resolvers) resolve();
        });
        scene->Step(0.1f);
    }
    void Run(double seconds) {
        // Runs frames of 0.1 s; the added 0.5 rounds to the nearest count, so 2.0 s gives 20.5,
        // cut to 20 frames.
        for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i) scene->Step(0.1f);
    }
    void EnterMenu() {
        gameManager->ChangeCurrentGameState(GameState::Menu);
        // Leaves time for the fade that comes before a new state's music, so the menu track is the
        // current clip afterwards.
        Run(2.0);
    }

    inline static std::unique_ptr<platform::SoundBank> bank;
    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    LevelSaveData levelSave;
    AuthoredData data;
    std::unique_ptr<GameContext> context;
    platform::AudioMixer mixer;
    std::unique_ptr<GameAudio> audio;
    std::unique_ptr<engine::Scene> scene;
    GameManager* gameManager = nullptr;
    AudioSceneObjects objects;

    // The components use the mixer, the context and the data, so the scene has to go before any of
    // these members.
    ~AudioSceneSetupTest() override { scene.reset(); }
};

TEST_F(AudioSceneSetupTest, BuildsASourcePerKindTheLoopsAndTheMusicFromTheShippedData) {
    Build();
    ASSERT_NE(objects.audioController, nullptr);
    EXPECT_EQ(scene->context().Get<AudioController>(), objects.audioController);
    EXPECT_EQ(scene->context().Get<HapticManager>(), objects.hapticManager);
    // Lower ranks run earlier, so 100 puts the music player well behind the settings handler.
    EXPECT_EQ(objects.bgmController->Rank(), 100);

    // Counts distinct sources. A source shared by two users would be stored once, and a kind
    // without one would add the 0 that is erased below; either way the total falls short of one
    // per kind plus the two loops and the music.
    std::set<platform::SourceId> sources;
    for (std::int32_t i = 0; i < AudioTypeCount; ++i)
        sources.insert(objects.audioController->SourceOf(static_cast<AudioType>(i)));
    sources.insert(objects.audioController->audioSourceLoop);
    sources.insert(objects.audioController->otherAudioSourceLoop);
    sources.insert(objects.bgmController->audioSource);
    sources.erase(0);
    EXPECT_EQ(sources.size(), static_cast<std::size_t>(AudioTypeCount) + 3);

    EXPECT_EQ(objects.bgmController->mainBGMClip, bank->Get(data.audio.music.mainBGMClip));
    // Each clip name in the config must have become one clip in the controller, so the list sizes
    // agree.
    EXPECT_EQ(objects.bgmController->BGMClips.size(), data.audio.music.BGMClips.size());
    EXPECT_EQ(objects.bgmController->ambianceClips.size(), data.audio.music.ambianceClips.size());

    EnterMenu();
    EXPECT_EQ(objects.bgmController->CurrentClip(), objects.bgmController->mainBGMClip);
    scene->events().Raise(events::ButtonClicked{});
    EXPECT_EQ(objects.audioController->PlayedSoundNames(), std::vector<std::string>{"ButtonClick"});
}

TEST_F(AudioSceneSetupTest, SoundServiceOffSilencesEffectsButNotMusic) {
    // Changed before Build, because the handler applies the settings in the first frame.
    data.gameSettings.isAudioServiceActive = false;
    Build();
    EXPECT_FALSE(objects.audioController->CanPlay());
    EXPECT_FALSE(objects.audioController->gameObject().ActiveSelf());
    EnterMenu();
    scene->events().Raise(events::ButtonClicked{});
    // A direct request must fail as well as the button event, so the switch does not work merely
    // by removing the listener.
    objects.audioController->RequestAudio(AudioType::Success);
    EXPECT_TRUE(objects.audioController->PlayedSounds().Entries().empty());
    EXPECT_EQ(objects.bgmController->CurrentClip(), objects.bgmController->mainBGMClip);
}

// The reverse of the sound service switch: the music stays off even on entering the menu, while
// the click still plays.
TEST_F(AudioSceneSetupTest, MusicOffLeavesEffectsPlayingAndNoMusicStarts) {
    data.gameSettings.isBGMEnabled = false;
    Build();
    EXPECT_FALSE(objects.bgmController->IsActived());
    EnterMenu();
    scene->events().Raise(events::ButtonClicked{});
    EXPECT_EQ(objects.audioController->PlayedSoundNames(), std::vector<std::string>{"ButtonClick"});
    EXPECT_EQ(objects.bgmController->CurrentClip(), nullptr);
    EXPECT_FALSE(mixer.IsPlaying(objects.bgmController->audioSource));
}

TEST_F(AudioSceneSetupTest, DeviceMuteReachesEffectsAndMusicUntilTeardown) {
    Build();
    EnterMenu();
    // No callback is raised by hand here: the stage has its own watcher that passes the change to
    // both controllers at once, without a frame in between.
    services->deviceMute.SetMuted(true);
    EXPECT_FALSE(objects.audioController->IsEnabled());
    EXPECT_FALSE(objects.bgmController->IsEnabled());
    EXPECT_TRUE(mixer.IsPaused(objects.bgmController->audioSource));
    services->deviceMute.SetMuted(false);
    EXPECT_TRUE(objects.audioController->IsEnabled());
    EXPECT_TRUE(mixer.IsPlaying(objects.bgmController->audioSource));

    // The ids are copied out first, because the controllers that hold them are gone after Clear.
    const platform::SourceId music = objects.bgmController->audioSource;
    const platform::SourceId click = objects.audioController->SourceOf(AudioType::ButtonClick);
    scene->Clear();
    EXPECT_EQ(scene->events().ListenerCount<events::ButtonClicked>(), 0u);
    EXPECT_EQ(scene->events().ListenerCount<events::AudioSettingChanged>(), 0u);
    scene.reset();
    services->deviceMute.SetMuted(true); // reaches no controller: the watcher gave the callback back
    EXPECT_FALSE(mixer.HasSource(music));
    EXPECT_FALSE(mixer.HasSource(click));
}

// One event serves both controllers, and each direction takes effect without a scene step.
TEST_F(AudioSceneSetupTest, SoundSwitchReachesEffectsAndMusic) {
    Build();
    EnterMenu();
    prefs.SetIsAudioEnabled(false);
    scene->events().Raise(events::AudioSettingChanged{});
    EXPECT_FALSE(objects.audioController->IsEnabled());
    EXPECT_FALSE(objects.bgmController->IsEnabled());
    prefs.SetIsAudioEnabled(true);
    scene->events().Raise(events::AudioSettingChanged{});
    EXPECT_TRUE(objects.audioController->IsEnabled());
    EXPECT_TRUE(objects.bgmController->IsEnabled());
}

} // namespace
} // namespace sk
