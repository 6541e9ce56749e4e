/*
 * Checks the knit config loader from both sides: the authored file must load with values the
 * puzzle can work with, and broken text must be refused with the name of the field at fault. The
 * second test starts from one valid text and changes a single spot per case, so a failure can be
 * put down to that spot.
 */
#include "puzzle/KnitConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace sk {
namespace {

TEST(KnitConfigTest, TheAuthoredFileLoads)
{
    const DataResult<KnitConfig> config = KnitConfig::Load("data/config/knit.json");
    ASSERT_TRUE(config.Ok()) << config.Error().ToString();
    const KnitConfig& c = config.Value();
    EXPECT_EQ(c.grid.column, 10);
    EXPECT_EQ(c.grid.startKnitCount, 85);
    EXPECT_LT(c.grid.waitIntervalAtEachSpawnUpgrade, c.grid.waitIntervalAtEachSpawn);
    // The helix must give a point for every stitch index of the largest budget in use.
    EXPECT_GE(c.thread.turns * c.thread.stepsPerTurn, 28);
    EXPECT_FLOAT_EQ(c.camera.moveDownAC.Evaluate(1.0f), 1.0f);
}

TEST(KnitConfigTest, BadValuesNameTheirField)
{
    const std::string valid = R"({"grid": {"column": 10, "distanceBetweenKnitsHorizontal": 0.4,
        "distanceBetweenKnitsVertical": 0.4, "waitIntervalAtEachSpawn": 0.1, "waitIntervalAtEachSpawnUpgrade": 0.05,
        "offsetYBetweenKnitObjects": 0, "startKnitCount": 85},
      "parent": {"moveDownDuration": 0.2, "moveDownAC": [[0, 0], [1, 1]], "moveDownTime": 0.5, "dropDistance": 10},
      "stitch": {"animationTime": 0.1, "scaleMultiplier": 1.3, "animationCurve": [[0, 0], [1, 1]], "moveBackTime": 0.1},
      "camera": {"moveDownSpeed": 5, "moveDownAC": [[0, 0], [1, 1]]},
      "thread": {"radialSegments": 8, "ropeOffset": [0, 0, 0], "radiusForHelixObject": 0.6, "heightPerTurn": 0,
                 "turns": 4, "stepsPerTurn": 12},
      "knitPoolSize": 100})";
    // If the base text itself didn't parse, the cases below would be refused for the wrong reason,
    // so this stops the test first.
    ASSERT_TRUE(KnitConfig::Parse(valid, "knit.json").Ok());

    struct Case {
        std::string from, to, field;
    };
    // The edits cover different kinds of bad input: 0 for a count or a speed, -1 for a time and a
    // distance, a key left out, a curve point with three numbers, and a curve with no points.
    const Case cases[] = {
        {R"("column": 10)", R"("column": 0)", "grid.column"},
        {R"("moveDownSpeed": 5)", R"("moveDownSpeed": 0)", "camera.moveDownSpeed"},
        {R"("moveDownTime": 0.5)", R"("moveDownTime": -1)", "parent.moveDownTime"},
        {R"("dropDistance": 10)", R"("dropDistance": -1)", "parent.dropDistance"},
        {R"(, "dropDistance": 10)", "", "parent.dropDistance"},
        {R"("animationCurve": [[0, 0], [1, 1]])", R"("animationCurve": [[0, 0, 1]])", "stitch.animationCurve"},
        {R"("animationCurve": [[0, 0], [1, 1]])", R"("animationCurve": [])", "stitch.animationCurve"},
        {R"("turns": 4)", R"("turns": 0)", "thread.turns"},
    };
    for (const Case& c : cases) {
        std::string text = valid;
        // `from` has to occur in the base text exactly as written, spaces included; when it
        // doesn't, find gives npos and replace throws std::out_of_range.
        text.replace(text.find(c.from), c.from.size(), c.to);
        const DataResult<KnitConfig> result = KnitConfig::Parse(text, "knit.json");
        ASSERT_FALSE(result.Ok()) << c.to;
        EXPECT_EQ(result.Error().field, c.field) << c.to;
    }
}

} // namespace
} // namespace sk
