/*
 * Drives the accuracy command through the harness against the widget in a fully built game scene.
 * Starting slows the scene's clock to 0.01, a tap grades the needle, and the widget stays shown
 * for a while before it hides and the clock returns to 1. The dump is read at both stages.
 */
#include "screens/AccuracyWidgetSetup.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/debug/Harness.h"
#include "support/GameFixture.h"
#include "util/AccuracyWidget.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace sk {
namespace {

// The shipped widget through the harness: start, a tap with the needle upright, the dump.
TEST(AccuracyHarness, StartAndTapGradeTheShippedWidgetAndTheSpeedComesBack) {
    testing::GameFixture game;
    game.BuildToMenu();
    engine::Harness harness;
    RegisterAccuracyHarness(harness, *game.scene);
    EXPECT_NE(harness.RunCommand("accuracy", {"spin"}), "");
    EXPECT_NE(harness.RunCommand("accuracy", {}), "");

    ASSERT_EQ(harness.RunCommand("accuracy", {"start"}), "");
    game.StepFrames(2);
    EXPECT_FLOAT_EQ(game.scene->time().timeScale, 0.01f);
    auto* widget = game.scene->FindObjectOfType<AccuracyWidget>(true);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->pivot, nullptr);
    // The needle is placed by hand and tapped with no frame in between, so its own motion cannot
    // change the grade.
    widget->pivot->SetLocalEulerAngles({0.0f, 0.0f, 25.0f});
    ASSERT_EQ(harness.RunCommand("accuracy", {"tap"}), "");
    nlohmann::json dump;
    harness.FillDump(dump);
    EXPECT_EQ(dump["accuracy"]["grades"], nlohmann::json::array({2}));
    EXPECT_EQ(dump["accuracy"]["active"], false);
    EXPECT_EQ(dump["accuracy"]["shown"], true);
    game.RunFor(1.1);
    harness.FillDump(dump);
    EXPECT_EQ(dump["accuracy"]["shown"], false);
    EXPECT_FLOAT_EQ(game.scene->time().timeScale, 1.0f);
}

} // namespace
} // namespace sk
