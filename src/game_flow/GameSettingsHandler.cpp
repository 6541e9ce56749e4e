/*
 * Turns the switch record into scene state in one pass: objects of a feature that is off are
 * deactivated, and the sound and music switches are passed on as an event. Nothing here activates
 * an object, so one that starts inactive stays so even when its feature is on.
 */
#include "game_flow/GameSettingsHandler.h"

#include "engine/core/GameObject.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameSettings.h"

namespace sk {

namespace {

void Deactivate(engine::GameObject* object) {
    if (object) object->SetActive(false);
}

} // namespace

void GameSettingsHandler::Awake() {
    // Without a record no object is switched off and no event is raised.
    if (!gameSettings) return;
    const GameSettings& s = *gameSettings;
    if (!s.isLeaderboardActive) Deactivate(leaderboardButton);
    if (!s.isNotificationActive) Deactivate(notificationManager);
    if (!s.isWheelOfFortuneActive) {
        Deactivate(wheelOfFortuneButton);
        Deactivate(wheelOfFortune);
    }
    if (!s.isDailyRewardActive) {
        Deactivate(dailyReward);
        Deactivate(dailyRewardButton);
    }
    if (!s.isLoginRewardActive) {
        Deactivate(loginReward);
        Deactivate(loginRewardButton);
    }
    if (!s.isGemActive) Deactivate(gemPanel);
    if (!s.isRatingActive) Deactivate(rateUsPanel);
    events().Raise(events::GameSettingsApplied{s.isAudioServiceActive, s.isBGMEnabled});
}

} // namespace sk
