#include "screens/FinishSuccessPanel.h"

#include "ScreenSceneFixture.h"
#include "engine/ui/Button.h"
#include "game_flow/GameEvents.h"
#include "levels/SpawnLevelController.h"
#include "puzzle/GameplayController.h"
#include "screens/ExtensionMethod.h"
#include "screens/IRewardMultiplier.h"
#include "screens/PanelAnimator.h"
#include "screens/ScreenFeedback.h"
#include "screens/UiConfetti.h"

#include <gtest/gtest.h>

namespace sk {
namespace {

// Keeps the calls in order and does nothing else, so no reward is paid and no animation interferes
// with the timing.
class RecordingMultiplier : public IRewardMultiplier {
public:
    void FillData() override { calls.push_back("FillData"); }
    void AnimateOpen() override { calls.push_back("AnimateOpen"); }
    std::vector<std::string> calls;
};

class FinishSuccess : public ::testing::Test {
protected:
    void Win() {
        screens.BuildToMenu();
        screens.game.objects.gameManager->CheckConnectionAndStartGameplay();
        // The controller finishes the level as won: the level number goes up first.
        screens.game.objects.gameplayController->FinishGameplay(true, 0.0f);
        // The success state is not there straight after the finish call, so two frames are run
        // before it is checked.
        screens.game.StepFrames(2);
        ASSERT_EQ(screens.State(), GameState::FinishSuccess);
    }

    testing::ScreenSceneFixture screens;
};

TEST_F(FinishSuccess, WithoutRewardsConfettiPopInContinueLastAndContinueBuildsTheNextLevel) {
    std::vector<ScreenSound> sounds;
    screens.game.Listen<events::ScreenSoundRequested>([&](const events::ScreenSoundRequested& e) { sounds.push_back(e.sound); });
    int clickSounds = 0;
    screens.game.Listen<events::ButtonClicked>([&](const events::ButtonClicked&) { ++clickSounds; });
    // Must be set before Win, which builds the scene and opens the panel.
    screens.game.data.screens.rewardPanelActive = false;
    Win();
    FinishSuccessPanel& panel = *screens.root->finishSuccessPanel;
    EXPECT_EQ(sounds, std::vector<ScreenSound>{ScreenSound::Success});
    EXPECT_TRUE(panel.confettiLeft->IsPlaying());
    EXPECT_TRUE(panel.confettiRight->IsPlaying());
    EXPECT_FALSE(panel.rewardMultiplierObject->ActiveSelf());
    EXPECT_TRUE(panel.continueButton->gameObject().ActiveInHierarchy());
    ASSERT_FALSE(panel.panelAnimator->animatedTransforms.empty());
    // The pop-in follows the order of this list, so the last entry appears last.
    EXPECT_EQ(panel.panelAnimator->animatedTransforms.back(), &panel.continueButton->transform());
    // Popping in: the continue button starts from nothing.
    EXPECT_LT(panel.continueButton->transform().LocalScale().x, 0.5f);

    // Long enough for the pop-in to end, so the button has its full size before it is tapped.
    screens.game.RunFor(1.5);
    EXPECT_FLOAT_EQ(panel.continueButton->transform().LocalScale().x, 1.0f);
    screens.Tap("FinishSuccessPanel.continueButton");
    EXPECT_EQ(clickSounds, 1);
    // The board's climb comes first; its continue button leads on.
    EXPECT_EQ(screens.State(), GameState::FinishSuccess);
    ASSERT_TRUE(screens.game.LeaveBoard());
    EXPECT_EQ(screens.State(), GameState::Menu);
    EXPECT_FALSE(panel.IsShown());
    // Winning has moved progress on by one, so the level now in use is the second entry, index 1.
    EXPECT_EQ(screens.game.objects.spawnLevelController->GetCurrentLevel(), &screens.game.data.levels.Levels()[1]);
}

TEST_F(FinishSuccess, WithRewardsTheMultiplierOpensOnlyAfterThePopInAndContinueHides) {
    screens.game.data.screens.rewardPanelActive = true;
    RecordingMultiplier multiplier;
    // Built ahead of Win so that the multiplier can be swapped before the panel opens and makes
    // its first call.
    screens.Build();
    screens.root->finishSuccessPanel->rewardMultiplier = &multiplier;
    Win();
    FinishSuccessPanel& panel = *screens.root->finishSuccessPanel;
    EXPECT_FALSE(panel.continueButton->gameObject().ActiveSelf());
    EXPECT_EQ(multiplier.calls, std::vector<std::string>{"FillData"});

    const PanelAnimator& animator = *panel.panelAnimator;
    // The length of the pop-in: one part's animation plus one delay for each part. With a duration
    // of 0.3, a delay of 0.1 and four parts, for example, it would be 0.7 seconds.
    const float popIn = animator.individualAnimationDuration +
                        animator.delayBetweenAnimations * static_cast<float>(animator.animatedTransforms.size());
    // Stops just short of the end and then steps just past it, so opening too early and opening
    // too late both fail. Win has already run two frames, which brings the first check slightly
    // closer to the end.
    screens.game.RunFor(popIn - 0.1);
    EXPECT_EQ(multiplier.calls.size(), 1u);
    screens.game.RunFor(0.2);
    EXPECT_EQ(multiplier.calls, (std::vector<std::string>{"FillData", "AnimateOpen"}));
}

} // namespace
} // namespace sk
