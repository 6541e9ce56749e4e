/*
 * Plays one small level of the assembled game scene with a mixer and a sound bank attached, and
 * checks what gets sounded and pulsed. Taps go in through the puzzle fixture, Run lets game time
 * pass, and the outcome is read back from the name logs of the two audio components and from the
 * mixer's voice count. The steps form one continuous run, so an added tap or a changed wait shifts
 * what the later checks see.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PuzzleFixture.h"
#include "audio/AudioController.h"
#include "audio/GameAudio.h"
#include "audio/HapticManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/SoundBank.h"

namespace sk::testing {
namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The game scene with audio: a picked spool sounds, knits with both loops and its stand pops.
TEST(GameSoundWiring, APickedSpoolSoundsKnitsWithItsLoopsAndPops) {
    platform::AudioMixer mixer;
    platform::SoundBank bank;
    bank.Load("data");
    GameAudio audio{mixer, bank};
    PuzzleFixture puzzle;
    // Set before Play so the context already holds the audio when the level starts. Being declared
    // ahead of the fixture, `audio` also outlives it, which keeps this pointer valid.
    puzzle.game.context->audio = &audio;
    puzzle.Play(Level({Stand(ColorTypes::Blue, ColorTypes::Red, {0.0f, 0.0f, 0.0f}),
                       Stand(ColorTypes::Green, ColorTypes::Yellow, {3.0f, 0.0f, 0.0f})},
                      ColorTypes::Blue));
    ASSERT_NE(puzzle.game.scene->context().Get<AudioController>(), nullptr);
    ASSERT_NE(puzzle.game.scene->context().Get<HapticManager>(), nullptr);

    puzzle.Tap(puzzle.StandAt(0));
    puzzle.Run(0.6);
    EXPECT_TRUE(Contains(puzzle.game.scene->context().Get<AudioController>()->PlayedSoundNames(), "SelectRoller"));
    EXPECT_TRUE(Contains(puzzle.game.scene->context().Get<HapticManager>()->SentPulseNames(), "LightImpact"));
    EXPECT_GT(mixer.ActiveVoices(), 0) << "knitting loops should be sounding";

    puzzle.Tap(puzzle.StandAt(1));  // refused: neither colour is open
    puzzle.Run(0.3);
    // The refusal has its own clip, not the older wrong-spool buzz.
    const std::vector<std::string> played = puzzle.game.scene->context().Get<AudioController>()->PlayedSoundNames();
    EXPECT_TRUE(Contains(played, "RefuseRoller"));
    EXPECT_FALSE(Contains(played, "SelectWrongRoller"));

    puzzle.Run(8.0);
    EXPECT_TRUE(Contains(puzzle.game.scene->context().Get<AudioController>()->PlayedSoundNames(), "RollerDestroy"));
}

} // namespace
} // namespace sk::testing
