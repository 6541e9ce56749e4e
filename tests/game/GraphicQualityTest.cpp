/*
 * Checks the path from a graphics level, stored or picked in the drop-down, to the light, cameras
 * and physics settings it controls. The drop-down and its controller show and store the level, and
 * the performance component applies the matching row of the config. Smaller groups test the pieces
 * around that: reading a stored number, parsing the config file, and the full game scene with its
 * dump. The numbers 0, 1 and 2 for Low, Mid and High are shared by the drop-down options, the
 * stored preference and the config rows, so their order must stay the same in all three.
 */
#include "input_camera/GraphicQualityController.h"
#include "input_camera/PerformanceController.h"
#include "input_camera/QualityConfig.h"
#include "input_camera/VirtualCamera.h"
#include "scene/QualityDebug.h"

#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Dropdown.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace sk {
namespace {

using engine::ShadowMode;

// A light, a virtual camera, a drawing camera and a drop-down with the three levels; the
// quality pair is made in one build batch, in either order.
class QualityFixture : public ::testing::Test {
protected:
    // `prefs` is built from objects inside `services`, so `services` must stay declared above it:
    // members are initialised in declaration order, whatever this list says.
    QualityFixture()
        : services(platform::MakeTestServices()),
          prefs(services->preferences, services->clock, services->localization) {}

    // Creates and links all parts inside one batch. With performanceFirst set, the performance
    // component is added before the controller exists, which is why its link to the controller is
    // filled in last, where both orders have met.
    void Build(bool performanceFirst) {
        scene.BuildBatch([&] {
            light = &scene.CreateObject("Light").AddComponent<engine::Light>();
            virtualCamera = &scene.CreateObject("GameCamera").AddComponent<VirtualCamera>();
            camera = &scene.CreateObject("MainCamera").AddComponent<engine::Camera>();
            engine::GameObject& list = scene.CreateObject("Dropdown");
            dropdown = &list.AddComponent<engine::Dropdown>();
            dropdown->options = {{"Low"}, {"Mid"}, {"High"}};
            const auto addPerformance = [&] {
                performance = &scene.CreateObject("Performance").AddComponent<PerformanceController>(config);
                performance->light = light;
                performance->mainCamera = virtualCamera;
                performance->renderCamera = camera;
            };
            if (performanceFirst) addPerformance();
            controller = &list.AddComponent<GraphicQualityController>(prefs);
            controller->dropdown = dropdown;
            if (!performanceFirst) addPerformance();
            performance->qualityController = controller;
        });
    }

    std::unique_ptr<platform::TestServices> services;
    PlayerPrefKeys prefs;
    // Left at its defaults, so the numbers expected in the fixture's tests are those built into
    // QualityConfig, not read from a file.
    QualityConfig config;
    engine::Scene scene;
    engine::Light* light = nullptr;
    VirtualCamera* virtualCamera = nullptr;
    engine::Camera* camera = nullptr;
    engine::Dropdown* dropdown = nullptr;
    GraphicQualityController* controller = nullptr;
    PerformanceController* performance = nullptr;
};

TEST_F(QualityFixture, StoredLevelHoldsAtStartWhicheverComponentComesFirst) {
    for (const bool performanceFirst : {true, false}) {
        SCOPED_TRACE(performanceFirst ? "performance first" : "controller first");
        // Both orders share one scene, so the objects of the first round are removed before the
        // second build.
        scene.Clear();
        services->preferences.SetInt("Quality", 0);
        Build(performanceFirst);
        EXPECT_EQ(dropdown->Value(), 0);
        EXPECT_EQ(controller->graphicQuality, GraphicQuality::Low);
        EXPECT_EQ(performance->Applied(), GraphicQuality::Low);
        EXPECT_EQ(light->shadows, ShadowMode::Off);
        EXPECT_FLOAT_EQ(virtualCamera->lens.farClipPlane, 100.0f);
    }
}

TEST_F(QualityFixture, WithNothingStoredMidShowsAndAppliesWithoutBeingStored) {
    Build(false);
    EXPECT_EQ(dropdown->Value(), 1);
    EXPECT_EQ(performance->Applied(), GraphicQuality::Mid);
    EXPECT_EQ(light->shadows, ShadowMode::Hard);
    EXPECT_FLOAT_EQ(virtualCamera->lens.farClipPlane, 150.0f);
    EXPECT_FALSE(services->preferences.HasKey("Quality")) << "showing the level at start raises no change";
}

TEST_F(QualityFixture, EachChoiceStoresItsLevelAndAppliesItsRow) {
    Build(false);
    struct Row {
        int option;
        ShadowMode shadows;
        float farClip;
        int msaa;
        int shadowMap;
        int iterations;
        float contactOffset;
    };
    // The drop-down starts at 1, so the order 0, 2, 1 makes each step a real change, and three
    // announcements are expected. Mid and High share their physics numbers; the other columns tell
    // them apart.
    const Row rows[] = {
        {0, ShadowMode::Off, 100.0f, 0, 1024, 3, 0.05f},
        {2, ShadowMode::Soft, 200.0f, 8, 4096, 6, 0.01f},
        {1, ShadowMode::Hard, 150.0f, 4, 2048, 6, 0.01f},
    };
    int announced = 0;
    engine::Connection counting = scene.events().Subscribe<GraphicQualitySet>([&](const GraphicQualitySet&) { ++announced; });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        // No frame is stepped between the choice and the checks: storing and applying are done by
        // the time SetValue returns.
        dropdown->SetValue(row.option);
        EXPECT_EQ(services->preferences.GetInt("Quality", -1), row.option);
        EXPECT_EQ(prefs.GetQuality(), static_cast<GraphicQuality>(row.option));
        EXPECT_EQ(light->shadows, row.shadows);
        EXPECT_EQ(light->shadowResolution, row.shadowMap);
        EXPECT_FLOAT_EQ(virtualCamera->lens.farClipPlane, row.farClip);
        EXPECT_EQ(camera->msaaSamples, row.msaa);
        EXPECT_EQ(scene.physics().defaultSolverIterations, row.iterations);
        EXPECT_FLOAT_EQ(scene.physics().defaultContactOffset, row.contactOffset);
    }
    EXPECT_EQ(announced, 3);
}

TEST_F(QualityFixture, UnknownLevelsChangeNothingAndAFailedCheckDropsToLow) {
    Build(false);
    controller->UpdateQuality(7);
    EXPECT_FALSE(services->preferences.HasKey("Quality"));
    // The performance component is now given a level outside 0 to 2 directly. Hard shadows are the
    // mark of Mid, so seeing them still there means no other row was applied.
    performance->SetQuality(static_cast<GraphicQuality>(5));
    EXPECT_EQ(light->shadows, ShadowMode::Hard);

    performance->CheckPerformance(true);
    EXPECT_EQ(light->shadows, ShadowMode::Hard);
    // Only a failed check acts: true left Mid in place, false applies Low at once.
    performance->CheckPerformance(false);
    EXPECT_EQ(light->shadows, ShadowMode::Off);
    EXPECT_EQ(performance->Applied(), GraphicQuality::Low);
}

TEST(GraphicQualityPrefs, AStoredNumberThatNamesNoLevelReadsAsMid) {
    auto services = platform::MakeTestServices();
    PlayerPrefKeys prefs(services->preferences, services->clock, services->localization);
    // -1 and 3 lie just outside the valid range of 0 to 2 on either side, and 42 well beyond it.
    for (const int stored : {-1, 3, 42}) {
        services->preferences.SetInt("Quality", stored);
        EXPECT_EQ(prefs.GetQuality(), GraphicQuality::Mid) << stored;
    }
    services->preferences.SetInt("Quality", 2);
    EXPECT_EQ(prefs.GetQuality(), GraphicQuality::High);
}

TEST(QualityConfigParse, ShippedFileHoldsTheTableAndBrokenFilesNameTheValue) {
    auto shipped = QualityConfig::Load("data/config/quality.json");
    ASSERT_TRUE(shipped.Ok()) << shipped.Error().ToString();
    const QualityConfig& q = shipped.Value();
    EXPECT_EQ(q.levels[0].shadows, ShadowMode::Off);
    EXPECT_EQ(q.levels[0].qualityPreset, 1);
    EXPECT_EQ(q.levels[0].solverIterations, 3);
    EXPECT_FLOAT_EQ(q.levels[2].farClipPlane, 200.0f);
    EXPECT_EQ(q.levels[2].shadows, ShadowMode::Soft);

    // Valid rows for Mid and High, reused by each case, so that the Low row is the only place
    // where a case can fail.
    const std::string level = R"("Mid": {"shadows": "hard", "farClipPlane": 150, "qualityPreset": 0,
                                          "solverIterations": 6, "contactOffset": 0.01},
                                 "High": {"shadows": "soft", "farClipPlane": 200, "qualityPreset": 0,
                                          "solverIterations": 6, "contactOffset": 0.01})";
    // Wraps a Low row into a full file with a single preset. Index 0 is therefore the only one a
    // row may name, and the case with qualityPreset 1 fails for pointing past the list.
    const auto file = [&](const std::string& low) {
        return R"({"presets": [{"msaaSamples": 0, "shadowMapSize": 1024}], "levels": {"Low": )" + low + ", " +
               level + "}}";
    };
    // Each Low row has one thing wrong: an unknown shadow word, a preset index out of range, a far
    // plane of 0, a missing key. The second string is a part of the message, which must say which
    // value is at fault or what is allowed.
    const std::pair<std::string, const char*> cases[] = {
        {file(R"({"shadows": "blurry", "farClipPlane": 100, "qualityPreset": 0, "solverIterations": 3, "contactOffset": 0.05})"),
         "none, hard or soft"},
        {file(R"({"shadows": "none", "farClipPlane": 100, "qualityPreset": 1, "solverIterations": 3, "contactOffset": 0.05})"),
         "levels.Low.qualityPreset"},
        {file(R"({"shadows": "none", "farClipPlane": 0, "qualityPreset": 0, "solverIterations": 3, "contactOffset": 0.05})"),
         "greater than 0"},
        {file(R"({"shadows": "none", "farClipPlane": 100, "qualityPreset": 0, "contactOffset": 0.05})"),
         "solverIterations"},
    };
    for (const auto& [text, message] : cases) {
        auto parsed = QualityConfig::Parse(text, "quality.json");
        ASSERT_FALSE(parsed.Ok()) << text;
        EXPECT_NE(parsed.Error().ToString().find(message), std::string::npos) << parsed.Error().ToString();
    }
}

// The game scene applies the stored level before its first frame and the dump reports it.
TEST(GraphicQualityGame, StoredLevelIsAppliedWhenTheGameSceneIsBuilt) {
    testing::GameFixture game;
    game.services->preferences.SetInt("Quality", 2);
    GameSceneObjects& objects = game.Build();
    ASSERT_NE(objects.qualityDropdown, nullptr) << "the settings screen has the graphics drop-down";
    ASSERT_NE(objects.performanceController, nullptr);
    EXPECT_EQ(objects.qualityDropdown->Value(), 2);
    EXPECT_EQ(objects.performanceController->light->shadows, ShadowMode::Soft);
    game.StepFrames(2);

    nlohmann::json dump;
    DumpQuality(dump, objects);
    EXPECT_EQ(dump["quality"]["level"], "High");
    EXPECT_EQ(dump["quality"]["shadows"], "soft");
    EXPECT_EQ(dump["quality"]["farClipPlane"], 200.0);
    EXPECT_EQ(dump["quality"]["msaaSamples"], 8);

    objects.qualityDropdown->SetValue(0);
    // The same JSON object is filled again, so the new values replace those of the first dump.
    DumpQuality(dump, objects);
    EXPECT_EQ(dump["quality"]["shadows"], "none");
    EXPECT_EQ(game.services->preferences.GetInt("Quality", -1), 0);
}

} // namespace
} // namespace sk
