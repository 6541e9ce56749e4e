/*
 * Follows the music player through game states, playlist hand-overs, pauses and teardown. Two
 * clocks run apart here: Run steps the scene and so moves fades and hand-overs, while RenderRms
 * moves the playing position of the voices. A state change first fades the old sound out for 1 s
 * and then starts the new one, so the waits are chosen to end just before or after such a point.
 * Clip, volume and stored playlist index tell which stage has been reached.
 */
#include "audio/BGMController.h"

#include "engine/core/Scene.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameManager.h"
#include "game_flow/LevelSaveData.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "scene/AuthoredData.h"

#include "game_flow/GameEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace sk {
namespace {

constexpr int Rate = 1000;
constexpr float Frame = 0.1f;

// Makes a mono clip with one constant sample value, so the rendered level follows the volume
// alone. At 1000 frames a second, 30 s become 30000 samples.
platform::AudioClipPtr Constant(const char* name, double seconds, float value) {
    const auto frames = static_cast<std::size_t>(seconds * Rate);
    return std::make_shared<platform::AudioClip>(name, 1, Rate, std::vector<float>(frames, value));
}

// A game manager for the state and the music player on a 1 kHz mixer. The menu track lasts
// 30 s, so its hand-over starts 20 s after it; playlist tracks last 15 s (hand-over after 5 s). The fade levels and
// times are the defaults: menu 0.5 over 10 s, hand-over 10 s, ambience 0.1 over 5 s, 1 s out.
class BGMControllerTest : public ::testing::Test {
protected:
    BGMControllerTest()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization),
          levelSave(services->preferences),
          context{services->Services(), data, prefs, levelSave},
          mixer(Rate),
          menuClip(Constant("Menu", 30.0, 0.4f)),
          tracks{Constant("Track0", 15.0, 0.3f), Constant("Track1", 15.0, 0.3f), Constant("Track2", 15.0, 0.3f)},
          ambience{Constant("Ambience0", 8.0, 0.2f), Constant("Ambience1", 8.0, 0.2f)} {}

    // Builds both components; the first frame moves the game to Loading.
    BGMController& Build() {
        scene.BuildBatch([&] {
            gameManager = &scene.CreateObject("GameManager").AddComponent<GameManager>(context);
            bgm = &scene.CreateObject("BGMController")
                       .AddComponent<BGMController>(prefs, services->deviceMute, mixer, MusicConfig{});
            bgm->mainBGMClip = menuClip;
            bgm->BGMClips = tracks;
            bgm->ambianceClips = ambience;
            bgm->muteChanged = &muteChanged;
        });
        scene.Step(Frame);
        return *bgm;
    }

    void Go(GameState state) { gameManager->ChangeCurrentGameState(state); }
    void Run(double seconds) {
        // Rounding matters because 0.1f is slightly more than 0.1: 3.0 / Frame comes out just
        // below 30, and plain truncation would run 29 frames.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / Frame)); i < n; ++i) scene.Step(Frame);
    }
    // Enters the menu and waits until its music has faded in for two seconds.
    void MenuPlaying() {
        Go(GameState::Menu);
        // One second of state fade and two of the 10 s fade-in, so the volume is about 0.5 * 2 /
        // 10 = 0.1 on return.
        Run(3.0);
        ASSERT_EQ(bgm->CurrentClip(), menuClip);
    }
    void SetSound(bool on) {
        prefs.SetIsAudioEnabled(on);
        scene.events().Raise(events::AudioSettingChanged{});
    }

    float Volume() const { return mixer.Volume(bgm->audioSource); }
    bool Playing() const { return mixer.IsPlaying(bgm->audioSource); }
    bool IsAmbience(const platform::AudioClipPtr& clip) const {
        return clip && std::find(ambience.begin(), ambience.end(), clip) != ambience.end();
    }
    // Renders past the mixer's short pause and stop ramps.
    void Settle() { RenderRms(Rate / 50); }
    // Root mean square of the next frames the mixer renders (advances the voices).
    double RenderRms(int frames = Rate / 5) {
        std::vector<float> out(static_cast<std::size_t>(frames) * 2);
        mixer.Render(out.data(), frames);
        double sum = 0.0;
        for (float s : out) sum += static_cast<double>(s) * s;
        return std::sqrt(sum / static_cast<double>(out.size()));
    }

    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    LevelSaveData levelSave;
    AuthoredData data;
    GameContext context;
    platform::AudioMixer mixer;
    platform::AudioClipPtr menuClip;
    std::vector<platform::AudioClipPtr> tracks;
    std::vector<platform::AudioClipPtr> ambience;
    engine::CallbackList<> muteChanged;
    // Declared last: the scene goes first, while everything it uses is still there.
    engine::Scene scene;
    GameManager* gameManager = nullptr;
    BGMController* bgm = nullptr;
};

// What a game state should sound like; the table below gives one of these for each state tested.
enum class Heard { MenuMusic, Ambience, Silence };

struct StateCase {
    GameState state;
    Heard heard;
};

class BGMStateTableTest : public BGMControllerTest, public ::testing::WithParamInterface<StateCase> {};

// The checks fall at 0.5 s and 1.2 s, on either side of the 1 s fade-out.
TEST_P(BGMStateTableTest, EachStateFadesTheOldSoundOutThenPlaysItsOwn) {
    Build();
    MenuPlaying();
    // Entering Menu needs another state first; Gameplay's ambience is the sound to replace.
    if (GetParam().state == GameState::Menu) {
        Go(GameState::Gameplay);
        Run(6.0);
        ASSERT_TRUE(IsAmbience(bgm->CurrentClip()));
    }
    const platform::AudioClipPtr before = bgm->CurrentClip();
    Go(GetParam().state);
    Run(0.5);
    EXPECT_EQ(bgm->CurrentClip(), before) << "the old sound is still fading out";
    Run(0.7);
    switch (GetParam().heard) {
    case Heard::MenuMusic:
        EXPECT_EQ(bgm->CurrentClip(), menuClip);
        EXPECT_TRUE(Playing());
        EXPECT_TRUE(mixer.Loop(bgm->audioSource));
        Run(10.0);
        EXPECT_NEAR(Volume(), 0.5f, 1e-4f);
        break;
    case Heard::Ambience:
        EXPECT_TRUE(IsAmbience(bgm->CurrentClip()));
        EXPECT_TRUE(Playing());
        EXPECT_TRUE(mixer.Loop(bgm->audioSource));
        EXPECT_FALSE(bgm->IsHandOverPending());
        Run(5.0);
        EXPECT_NEAR(Volume(), 0.1f, 1e-4f);
        break;
    case Heard::Silence:
        EXPECT_EQ(bgm->CurrentClip(), nullptr);
        EXPECT_EQ(mixer.Clip(bgm->audioSource), nullptr);
        EXPECT_FALSE(Playing());
        EXPECT_FALSE(bgm->IsHandOverPending());
        // The menu track had about 2 of its 20 s behind it, so a hand-over that was not cancelled
        // would come due within this time.
        Run(20.0);
        EXPECT_EQ(bgm->CurrentClip(), nullptr) << "no hand-over revives the music";
        // A stopped voice ends in a short ramp, which must be rendered before the level can be
        // exactly zero.
        Settle();
        EXPECT_EQ(RenderRms(), 0.0);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(States, BGMStateTableTest,
                         ::testing::Values(StateCase{GameState::Menu, Heard::MenuMusic},
                                           StateCase{GameState::Gameplay, Heard::Ambience},
                                           StateCase{GameState::Loading, Heard::Silence},
                                           StateCase{GameState::FinishSuccess, Heard::Silence},
                                           StateCase{GameState::FinishFail, Heard::Silence},
                                           StateCase{GameState::NoConnection, Heard::Silence},
                                           StateCase{GameState::Intro, Heard::Silence}),
                         [](const auto& info) { return std::string(ToString(info.param.state)); });

TEST_F(BGMControllerTest, MenuAfterGameplayFadesAmbienceOutOverOneSecondAndMusicInOverTen) {
    Build();
    MenuPlaying();
    Go(GameState::Gameplay);
    // Covers 1 s of fade-out and 5 s of ambience fade-in, with a second to spare.
    Run(7.0);
    ASSERT_NEAR(Volume(), 0.1f, 1e-4f);
    const double ambienceRms = RenderRms();

    Go(GameState::Menu);
    Run(0.5);
    EXPECT_TRUE(IsAmbience(bgm->CurrentClip()));
    // Halfway through the 1 s fade from 0.1. One frame changes the volume by 0.01, so the
    // tolerance allows for a fade that is one frame off.
    EXPECT_NEAR(Volume(), 0.05f, 0.011f);
    EXPECT_LT(RenderRms(), ambienceRms * 0.7) << "the fade lowers the level";

    Run(0.6);
    ASSERT_EQ(bgm->CurrentClip(), menuClip);
    EXPECT_LT(Volume(), 0.02f) << "the menu music starts from silence";
    // Brings the menu music to about 5 s of its 10 s fade-in, half of the full 0.5.
    Run(4.9);
    EXPECT_NEAR(Volume(), 0.25f, 0.011f);
    const double halfwayRms = RenderRms();
    Run(5.2);
    EXPECT_NEAR(Volume(), 0.5f, 1e-4f);
    // The volume doubles from 0.25 to 0.5 and the clip is constant, so the level should double
    // too; 1.5 leaves a margin.
    EXPECT_GT(RenderRms(), halfwayRms * 1.5);
}

// The playlist index stored before the start and the track that must follow the menu music.
struct PlaylistCase {
    int storedIndex;
    int firstTrack;
};

class BGMPlaylistTest : public BGMControllerTest, public ::testing::WithParamInterface<PlaylistCase> {};

TEST_P(BGMPlaylistTest, MenuTrackHandsOverToTheNextStoredPlaylistTrack) {
    prefs.SetBGMClipIndex(GetParam().storedIndex);
    Build();
    Go(GameState::Menu);
    // Menu music from ~1 s; its hand-over is due 20 s later (30 s track, 10 s fade).
    Run(20.8);
    EXPECT_TRUE(bgm->IsHandOverPending());
    EXPECT_EQ(prefs.GetBGMClipIndex(), GetParam().storedIndex);
    Run(0.4);
    EXPECT_EQ(prefs.GetBGMClipIndex(), GetParam().firstTrack) << "the next position is stored at once";
    EXPECT_EQ(bgm->CurrentClip(), menuClip) << "while the menu track fades out";
    // Half of the 10 s hand-over fade, which takes the menu track from 0.5 to 0.25.
    Run(5.0);
    EXPECT_NEAR(Volume(), 0.25f, 0.02f);
    Run(5.0);
    const int first = GetParam().firstTrack;
    ASSERT_EQ(bgm->CurrentClip(), tracks[static_cast<std::size_t>(first)]);

    // Each track hands over in turn, 5 s after it starts, cycling through the list.
    const int second = (first + 1) % 3;
    // The new track lasts 15 s and begins its fade after 5 s; the index moves on then, and the
    // clip itself changes 10 s later.
    Run(5.2);
    EXPECT_EQ(prefs.GetBGMClipIndex(), second);
    Run(10.1);
    EXPECT_EQ(bgm->CurrentClip(), tracks[static_cast<std::size_t>(second)]);
}

// A valid index moves on by one and wraps, so 2 leads to 0. An index outside the list restarts at
// 0 and is not wrapped: 7 would otherwise give (7 + 1) % 3 = 2.
INSTANTIATE_TEST_SUITE_P(StoredIndex, BGMPlaylistTest,
                         ::testing::Values(PlaylistCase{2, 0}, PlaylistCase{0, 1}, PlaylistCase{1, 2},
                                           PlaylistCase{7, 0}, PlaylistCase{-3, 0}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so -3 is
                             // written as Minus3.
                             const int i = info.param.storedIndex;
                             return i < 0 ? "Minus" + std::to_string(-i) : "Index" + std::to_string(i);
                         });

TEST_F(BGMControllerTest, LeavingTheMenuDuringAHandOverCancelsTheNextTrack) {
    Build();
    Go(GameState::Menu);
    // The hand-over begins at about 21 s, so this stops 2 s into its fade, with index 1 already
    // stored.
    Run(23.0);
    ASSERT_EQ(prefs.GetBGMClipIndex(), 1);
    ASSERT_EQ(bgm->CurrentClip(), menuClip);

    Go(GameState::FinishSuccess);
    Run(30.0);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);
    EXPECT_FALSE(Playing());
    // Cancelling the track does not take the stored index back.
    EXPECT_EQ(prefs.GetBGMClipIndex(), 1);
}

TEST_F(BGMControllerTest, SoundOffPausesTheTrackAndItsHandOverWhereTheyAre) {
    Build();
    MenuPlaying();
    // Needed because Run alone leaves the playing position at 0.
    RenderRms(Rate); // one second of the track
    const double position = mixer.Time(bgm->audioSource);
    ASSERT_GT(position, 0.9);

    SetSound(false);
    EXPECT_FALSE(bgm->IsEnabled());
    EXPECT_TRUE(mixer.IsPaused(bgm->audioSource));
    Settle();
    EXPECT_EQ(RenderRms(Rate), 0.0);
    // Longer than the 18 s the hand-over still had to wait, so it would have run had it not been
    // paused.
    Run(30.0);
    EXPECT_EQ(bgm->CurrentClip(), menuClip) << "the paused hand-over did not run";
    EXPECT_EQ(prefs.GetBGMClipIndex(), 0);

    SetSound(true);
    EXPECT_EQ(bgm->CurrentClip(), menuClip);
    EXPECT_TRUE(Playing());
    EXPECT_NEAR(mixer.Time(bgm->audioSource), position, 0.01) << "resumes at the same point";
    EXPECT_GT(RenderRms(), 0.05);
    // The hand-over had run 2 of its 20 s before the pause.
    Run(17.5);
    EXPECT_EQ(prefs.GetBGMClipIndex(), 0);
    Run(1.0);
    EXPECT_EQ(prefs.GetBGMClipIndex(), 1);
}

TEST_F(BGMControllerTest, DeviceMutePausesAndUnmuteResumes) {
    Build();
    MenuPlaying();
    services->deviceMute.SetMuted(true);
    muteChanged.Raise();
    EXPECT_TRUE(mixer.IsPaused(bgm->audioSource));
    Settle();
    EXPECT_EQ(RenderRms(), 0.0);
    services->deviceMute.SetMuted(false);
    muteChanged.Raise();
    EXPECT_TRUE(Playing());
    EXPECT_EQ(bgm->CurrentClip(), menuClip);
}

TEST_F(BGMControllerTest, SwitchingSoundOnInTheMenuStartsMusicThatNeverPlayed) {
    prefs.SetIsAudioEnabled(false);
    Build();
    Go(GameState::Menu);
    Run(3.0);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);

    // The menu music starts within this call; there is no old sound to fade out first.
    SetSound(true);
    EXPECT_EQ(bgm->CurrentClip(), menuClip);
    EXPECT_TRUE(Playing());
    Run(5.0);
    EXPECT_NEAR(Volume(), 0.25f, 0.02f);
    EXPECT_TRUE(bgm->IsHandOverPending());
}

TEST_F(BGMControllerTest, SoundOffWhileAStateFadeRunsStartsTheNextSoundPaused) {
    Build();
    MenuPlaying();
    Go(GameState::Gameplay);
    Run(0.5);
    SetSound(false);
    // The state fade runs to its end with the sound off, unlike a hand-over, so the ambience is
    // already chosen but waits paused.
    Run(1.0);
    ASSERT_TRUE(IsAmbience(bgm->CurrentClip()));
    EXPECT_FALSE(Playing());
    Settle();
    EXPECT_EQ(RenderRms(), 0.0);

    SetSound(true);
    EXPECT_TRUE(Playing());
    Run(5.0);
    EXPECT_GT(RenderRms(), 0.0);
}

TEST_F(BGMControllerTest, SwitchedOffMusicFadesOutAndIgnoresStatesAndTheSoundSwitch) {
    Build();
    MenuPlaying();
    bgm->SetActive(false);
    EXPECT_FALSE(bgm->IsActived());
    // Switching the music off uses the same 1 s fade, so the clip is gone only after it.
    Run(1.2);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);
    Go(GameState::Gameplay);
    Run(2.0);
    Go(GameState::Menu);
    Run(2.0);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);
    SetSound(false);
    SetSound(true);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);
}

TEST_F(BGMControllerTest, MusicSwitchedOffBeforeItEverPlayedStaysOffWhenSoundComesOn) {
    prefs.SetIsAudioEnabled(false);
    Build();
    // Nothing is playing yet, so there is no fade, but the switch must still be remembered when
    // the sound comes on in the menu.
    bgm->SetActive(false);
    Go(GameState::Menu);
    Run(2.0);
    SetSound(true);
    Run(2.0);
    EXPECT_EQ(bgm->CurrentClip(), nullptr);
    EXPECT_FALSE(Playing());
}

TEST_F(BGMControllerTest, FadesAndHandOverFollowGameTime) {
    Build();
    Go(GameState::Menu);
    Run(3.0);
    const float volume = Volume();
    // With a time scale of 0 the frames add no game time, so neither the fade-in nor the hand-over
    // moves during the next 30 s.
    scene.SetTimeScale(0.0f);
    Run(30.0);
    EXPECT_FLOAT_EQ(Volume(), volume);
    EXPECT_EQ(prefs.GetBGMClipIndex(), 0);
    scene.SetTimeScale(1.0f);
    Run(1.0);
    EXPECT_GT(Volume(), volume);
}

TEST_F(BGMControllerTest, TeardownRemovesListenersAndReleasesTheSource) {
    Build();
    MenuPlaying();
    // Kept for the check after Clear, when the controller that held the id is gone.
    const platform::SourceId source = bgm->audioSource;
    scene.Clear();
    EXPECT_FALSE(mixer.HasSource(source));
    EXPECT_EQ(scene.events().ListenerCount<events::AudioSettingChanged>(), 0u);
    EXPECT_EQ(muteChanged.Count(), 0u);
    // A listener left behind would be called here after its controller had been destroyed.
    scene.events().Raise(events::AudioSettingChanged{});
}

} // namespace
} // namespace sk
