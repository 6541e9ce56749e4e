/*
 * Checks the offer that sells a further charge after a lost level. LoseWith brings the game to the
 * fail screen with a chosen purse, and the tests sit on either side of the limit: exactly the
 * price resumes the level, one gold less hides the offer and makes Buy do nothing.
 */
#include "RetentionFixture.h"

#include "game_flow/GameManager.h"
#include "puzzle/GameplayController.h"
#include "puzzle/RollerSpawner.h"
#include "retention/ExtraChargeOffer.h"
#include "screens/FinishFailPanel.h"

namespace sk::testing {
namespace {

class ExtraChargeOfferTest : public RetentionFixture {
protected:
    // Starts level 1 and loses it at once, with `gold` in the purse.
    void LoseWith(float gold) {
        // Spends the surplus above `gold`, so the purse ends on the exact amount the price is
        // compared with.
        CurrencyManager::OnCurrencySpent(game.scene->events(), CurrencyType::Gold, Balance(CurrencyType::Gold) - gold);
        game.objects.gameManager->CheckConnectionAndStartGameplay();
        game.RunFor(0.5);
        ASSERT_EQ(game.State(), GameState::Gameplay);
        // With no charges left, whatever count a test sees later came from the offer.
        game.objects.rollerSpawner->count = 0;
        game.objects.gameplayController->FinishGameplay(false, 0.1f);
        // The fail state arrives in later frames, not inside the call above, so the scene runs
        // until it shows.
        ASSERT_TRUE(game.driver->RunUntil([this] { return game.State() == GameState::FinishFail; }, 120));
        game.StepFrames(2);
    }
    ExtraChargeOffer& Offer() { return Find<ExtraChargeOffer>(); }
};

TEST_F(ExtraChargeOfferTest, BuyingAChargeResumesTheLostLevel) {
    const int price = game.data.retention.extraCharge.goldPrice;
    LoseWith(static_cast<float>(price));
    ASSERT_TRUE(Shown(&Offer()));
    EXPECT_EQ(Offer().priceText->GetText(), std::to_string(price));
    Click(Offer().button);
    game.StepFrames(2);
    EXPECT_EQ(game.State(), GameState::Gameplay);
    EXPECT_TRUE(game.objects.gameplayController->IsActive());
    EXPECT_EQ(game.objects.rollerSpawner->count, game.data.retention.extraCharge.charges);
    EXPECT_FLOAT_EQ(Balance(CurrencyType::Gold), 0.0f);
    EXPECT_FALSE(Find<FinishFailPanel>().IsShown());
    // The new charge is usable: the chest releases a stand.
    game.objects.rollerSpawner->RollerHolderAnimation();
    EXPECT_EQ(game.objects.rollerSpawner->count, 0);
}

TEST_F(ExtraChargeOfferTest, HiddenWithoutEnoughGold) {
    LoseWith(static_cast<float>(game.data.retention.extraCharge.goldPrice - 1));
    EXPECT_TRUE(Find<FinishFailPanel>().IsShown());
    EXPECT_FALSE(Shown(&Offer()));
    // Calls Buy directly, past the hidden button: the method itself has to refuse a purse that is
    // too small.
    Offer().Buy();
    EXPECT_EQ(game.State(), GameState::FinishFail);
    EXPECT_EQ(game.objects.rollerSpawner->count, 0);
}

} // namespace
} // namespace sk::testing
