/*
 * Checks that GameSettingsHandler switches off the objects whose feature is disabled, and that it
 * announces the sound and music switches after that. SwitchedScene does the work in its
 * constructor: it subscribes to GameSettingsApplied, builds eleven named objects with a handler
 * that refers to them, and steps one frame. The tests then read which objects are inactive and
 * what the listener recorded. The subscription has to come first, or an event raised while the
 * scene starts would be missed.
 */
#include "game_flow/GameSettingsHandler.h"

#include "engine/core/Scene.h"
#include "game_flow/GameEvents.h"
#include "game_flow/GameSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sk {
namespace {

// Counts the start-up steps of the object it sits on.
struct StartProbe : engine::Component {
    bool started = false;
    void Start() override { started = true; }
};

// Each object carries a StartProbe, so a test can tell an object that was switched off before its
// Start from one that was stopped later.
struct SwitchedScene {
    explicit SwitchedScene(const GameSettings& settings) {
        // What sound and music hear, and how many objects were already switched off then.
        applied = scene.events().Subscribe<events::GameSettingsApplied>([this](const events::GameSettingsApplied& e) {
            if (!e.isAudioServiceActive) calls.push_back("Disable");
            if (!e.isBGMEnabled) calls.push_back("DisableBGM");
            ++raises;
            // Counted at the moment of the event, so the tests can compare it with the final
            // number and see whether the objects were switched off first.
            inactiveAtRaise = Inactive().size();
        });
        // The objects and the handler are made in one batch, so the handler's fields are all set
        // before the Step below runs the first frame.
        scene.BuildBatch([&] {
            for (const char* name : {"leaderboard", "leaderboardButton", "notificationManager", "wheelOfFortune",
                                     "wheelOfFortuneButton", "dailyReward", "dailyRewardButton", "loginReward",
                                     "loginRewardButton", "gemPanel", "rateUsPanel"}) {
                engine::GameObject& object = scene.CreateObject(name);
                object.AddComponent<StartProbe>();
                objects.push_back(&object);
            }
            auto& handler = scene.CreateObject("GameSettingsHandler").AddComponent<GameSettingsHandler>();
            // The handler holds a pointer, not a copy. The settings must therefore live through
            // the Step below, which a temporary passed to this constructor does.
            handler.gameSettings = &settings;
            // The indexes follow the order of the name list above. Reordering or inserting a name
            // there means renumbering these lines, or objects would be switched under the wrong
            // names.
            handler.leaderboard = objects[0];
            handler.leaderboardButton = objects[1];
            handler.notificationManager = objects[2];
            handler.wheelOfFortune = objects[3];
            handler.wheelOfFortuneButton = objects[4];
            handler.dailyReward = objects[5];
            handler.dailyRewardButton = objects[6];
            handler.loginReward = objects[7];
            handler.loginRewardButton = objects[8];
            handler.gemPanel = objects[9];
            handler.rateUsPanel = objects[10];
        });
        scene.Step(1.0f / 60.0f);
    }
    std::vector<std::string> Inactive() const {
        std::vector<std::string> names;
        for (auto* object : objects)
            if (!object->ActiveSelf()) names.push_back(object->Name());
        return names;
    }

    engine::Scene scene;
    std::vector<engine::GameObject*> objects;
    std::vector<std::string> calls;
    int raises = 0;
    std::size_t inactiveAtRaise = 0;
    // Declared last so that it is destroyed first, before the scene and the vectors that its
    // callback reaches through this.
    engine::Connection applied;
};

TEST(GameSettingsHandler, AllSwitchesOnChangeNothing) {
    GameSettings settings;
    settings.isLeaderboardActive = settings.isNotificationActive = settings.isWheelOfFortuneActive = true;
    settings.isDailyRewardActive = settings.isRatingActive = settings.isLoginRewardActive = true;
    settings.isGemActive = settings.isAudioServiceActive = settings.isBGMEnabled = true;
    SwitchedScene s(settings);
    EXPECT_TRUE(s.Inactive().empty());
    EXPECT_TRUE(s.calls.empty());
    // The event goes out once even when there is nothing to switch off, so listeners can count on
    // it.
    EXPECT_EQ(s.raises, 1);
}

TEST(GameSettingsHandler, AllSwitchesOffDeactivateTheirObjectsBeforeTheyStart) {
    // A GameSettings made with empty braces has its switches off, which the names and calls
    // expected below depend on.
    SwitchedScene s(GameSettings{});
    // Ten of the eleven objects. With the leaderboard switch off only its button goes, so
    // "leaderboard" isn't in the list.
    EXPECT_EQ(s.Inactive(), (std::vector<std::string>{"leaderboardButton", "notificationManager", "wheelOfFortune",
                                                       "wheelOfFortuneButton", "dailyReward", "dailyRewardButton",
                                                       "loginReward", "loginRewardButton", "gemPanel", "rateUsPanel"}));
    EXPECT_TRUE(s.objects[0]->ActiveSelf()) << "the leaderboard itself stays";
    EXPECT_FALSE(s.objects[2]->GetComponent<StartProbe>()->started);
    EXPECT_EQ(s.calls, (std::vector<std::string>{"Disable", "DisableBGM"}));
    EXPECT_EQ(s.raises, 1);
    // All ten were already inactive when the event was raised.
    EXPECT_EQ(s.inactiveAtRaise, 10u) << "sound and music come last";
}

TEST(GameSettingsHandler, MusicOffLeavesSoundEffectsOn) {
    GameSettings settings;
    settings.isLeaderboardActive = settings.isNotificationActive = settings.isWheelOfFortuneActive = true;
    settings.isDailyRewardActive = settings.isRatingActive = settings.isLoginRewardActive = true;
    settings.isGemActive = settings.isAudioServiceActive = true;
    // Audio stays on while music goes off, so the two flags must reach the listener separately:
    // "DisableBGM" without "Disable".
    settings.isBGMEnabled = false;
    SwitchedScene s(settings);
    EXPECT_EQ(s.calls, std::vector<std::string>{"DisableBGM"});
    EXPECT_TRUE(s.Inactive().empty());
}

} // namespace
} // namespace sk
