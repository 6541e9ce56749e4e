/*
 * Drives the menu screens through the debug harness, as a script would, and checks both
 * directions: the JSON dump describes what is on screen, and the tap-ui command acts on elements
 * by name. The hooks are registered on a scene already at the main menu, which is the starting
 * point of each test.
 */
#include "screens/ScreenHarness.h"

#include "ScreenSceneFixture.h"
#include "engine/debug/Harness.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace sk {
namespace {

class ScreenHarnessHooks : public ::testing::Test {
protected:
    ScreenHarnessHooks() {
        screens.BuildToMenu();
        RegisterScreenHarness(harness, *screens.game.scene);
    }
    nlohmann::json Dump() {
        nlohmann::json out = nlohmann::json::object();
        // FillDump adds its entries to the object it is given, so each call starts from an empty
        // one and shows the current state.
        harness.FillDump(out);
        return out;
    }

    testing::ScreenSceneFixture screens;
    engine::Harness harness;
};

TEST_F(ScreenHarnessHooks, DumpListsShownPanelsVisibleButtonsInReferenceUnitsAndTexts) {
    // The dump is const, so reading a key does not create it: the keys used below must already be
    // there.
    const nlohmann::json d = Dump();
    EXPECT_EQ(d["panels"], nlohmann::json::array({"CasualMenuPanel", "MainMenu"}));
    // The top bar's one button (the bottom bar's tabs are the others).
    const auto found = std::find_if(d["buttons"].begin(), d["buttons"].end(),
                                    [](const nlohmann::json& b) { return b["name"] == "MenuPanel.settingsButton"; });
    ASSERT_NE(found, d["buttons"].end());
    const nlohmann::json& settings = *found;
    EXPECT_EQ(settings["interactable"], true);
    // At the right end of the top bar (170 high, 70 from the top, 50 in from each side),
    // centred in it.
    EXPECT_NEAR(settings["rect"][0].get<float>(), 1080.0f - 50.0f - 150.0f, 0.5f);
    // The rect is x, y, width, with y counted from the top: 70 down to the bar plus (170 - 150) /
    // 2 to centre the button gives 80.
    EXPECT_NEAR(settings["rect"][1].get<float>(), 80.0f, 0.5f);
    EXPECT_NEAR(settings["rect"][2].get<float>(), 150.0f, 0.5f);
    bool tapCall = false, level = false;
    for (const auto& t : d["texts"]) {
        tapCall = tapCall || t["text"] == "Tap to start";
        level = level || t["text"] == "Level 1";
    }
    EXPECT_TRUE(tapCall);
    EXPECT_TRUE(level);
}

TEST_F(ScreenHarnessHooks, TapUiClicksTheNamedElementAndRefusesHiddenOrUnknownOnes) {
    // RunCommand returns an empty string on success and a message on failure. A hidden element, an
    // unknown name and a missing argument are each refused.
    EXPECT_NE(harness.RunCommand("tap-ui", {"FinishFailPanel.retryButton"}), "") << "not on screen";
    EXPECT_NE(harness.RunCommand("tap-ui", {"NoSuchElement"}), "");
    EXPECT_NE(harness.RunCommand("tap-ui", {}), "");
    EXPECT_EQ(harness.RunCommand("tap-ui", {"MenuPanel.settingsButton"}), "");
    // A frame passes after each successful tap before its effect is read.
    screens.game.StepFrames(1);
    EXPECT_EQ(Dump()["panels"], nlohmann::json::array({"CasualMenuPanel", "MainMenu", "SettingsPanel"}));
    EXPECT_EQ(harness.RunCommand("tap-ui", {"SettingsPanel.backButton"}), "");
    screens.game.StepFrames(1);
    EXPECT_EQ(harness.RunCommand("tap-ui", {"TapToStart"}), "");
    screens.game.StepFrames(1);
    EXPECT_EQ(screens.State(), GameState::Gameplay);
}

} // namespace
} // namespace sk
