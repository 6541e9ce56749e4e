#pragma once

#include "engine/core/Component.h"

namespace sk::engine {
class GameObject;
}

namespace sk {

struct GameSettings;

// Applies the feature-switch record once, when created: switches off the objects of the
// features that are off, then raises GameSettingsApplied for sound and music. Runs early
// (rank -500), before the objects it switches off start.
class GameSettingsHandler : public engine::Component {
public:
    int Rank() const override { return -500; }

    const GameSettings* gameSettings = nullptr;
    // The objects it switches; any may be null when the build has no such object.
    engine::GameObject* leaderboard = nullptr;  // never touched: only its button goes
    engine::GameObject* leaderboardButton = nullptr;
    engine::GameObject* notificationManager = nullptr;
    engine::GameObject* wheelOfFortune = nullptr;
    engine::GameObject* wheelOfFortuneButton = nullptr;
    engine::GameObject* dailyReward = nullptr;
    engine::GameObject* dailyRewardButton = nullptr;
    engine::GameObject* loginReward = nullptr;
    engine::GameObject* loginRewardButton = nullptr;
    engine::GameObject* gemPanel = nullptr;
    engine::GameObject* rateUsPanel = nullptr;

    // Goes through the switches in order and acts on each one that is off; sound and music
    // last, through the hub.
    void Awake() override;
};

} // namespace sk
