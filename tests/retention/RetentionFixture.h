#pragma once

// The game scene built headless from the shipped data, with the retention features found
// by type; a restart builds a new scene over the same services and stored preferences.

#include "economy/CurrencyManager.h"
#include "engine/core/FixedStepDriver.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game_flow/GameEvents.h"
#include "retention/DailyMissionsController.h"
#include "retention/LoginRewardsController.h"
#include "retention/RateUsHandler.h"
#include "retention/RateUsPanel.h"
#include "retention/WheelController.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace sk::testing {

class RetentionFixture : public ::testing::Test {
protected:
    using CurrencyType = CurrencySaveController::CurrencyType;

    void SetUp() override {
        game.BuildToMenu();
        game.StepFrames(2);  // the menu's components start
    }

    // Tears the scene down and builds it again over the same services and preferences.
    void Restart() {
        game.scene.reset();
        game.scene = std::make_unique<engine::Scene>();
        game.driver = std::make_unique<engine::FixedStepDriver>(*game.scene);
        game.objects = BuildGameScene(*game.scene, *game.context);
        ASSERT_TRUE(game.driver->RunUntil([this] { return game.State() == GameState::Menu; }, 600));
        game.StepFrames(2);
    }

    template <class T>
    T& Find() {
        T* found = game.scene->FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    DailyMissionsController& Missions() { return Find<DailyMissionsController>(); }
    LoginRewardsController& Login() { return Find<LoginRewardsController>(); }
    WheelController& Wheel() { return Find<WheelController>(); }
    RateUsPanel& RateUs() { return Find<RateUsPanel>(); }

    // Moves the device clock, then lets the main menu tick once.
    void MoveClock(std::int64_t seconds) {
        game.services->clock.AdvanceSeconds(seconds);
        Tick();
    }
    // Lets one second of real time pass (one tick of the main menu).
    void Tick() { game.RunFor(1.0); }
    // Lets reward flights land.
    void LandFlights() { game.RunFor(2.0); }
    float Balance(CurrencyType type) { return CurrencySaveController::GetCurrentAmount(game.scene->context().Get<CurrencyManager>(), type); }
    static void Click(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy() || button->gameObject().ActiveSelf());
        button->onClick.Raise();
    }
    static bool Shown(const engine::Component* component) {
        return component && component->gameObject().ActiveSelf();
    }
    static bool Shown(const engine::GameObject* object) { return object && object->ActiveSelf(); }
    template <class E>
    void Raise(const E& event) {
        game.scene->events().Raise(event);
    }

    GameFixture game;
};

} // namespace sk::testing
