/*
 * Turns JSON text into a validated KnitConfig. Load and Parse differ in where the text comes from;
 * both stop at a parse error and otherwise hand the document to Read, which goes through it
 * section by section. The small helpers add checks on curves and number signs, reporting failures
 * on the field concerned. Read looks at the outcome once, at the end, and returns either the error
 * or the whole config.
 */
#include "puzzle/KnitConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sk {

namespace {

// A curve is a list of keys [time, value] or [time, value, inTangent, outTangent].
void ReadCurve(const JsonRead& parent, std::string_view key, engine::AnimationCurve& out)
{
    // The keys are collected in a local list and out is assigned last, so a rejected curve leaves
    // the previous one in place.
    const JsonRead field = parent.Field(key);
    std::vector<std::vector<float>> keys;
    if (!field.Read(keys)) return;
    std::vector<engine::CurveKey> curve;
    for (const std::vector<float>& k : keys) {
        if (k.size() != 2 && k.size() != 4) {
            field.Fail("a key is [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        // A two-number key gets zero tangents, so [0.5, 1] becomes time 0.5, value 1 and is flat
        // on both sides.
        curve.push_back({k[0], k[1], k.size() == 4 ? k[2] : 0.0f, k.size() == 4 ? k[3] : 0.0f});
    }
    if (curve.empty()) {
        field.Fail("a curve needs at least one key");
        return;
    }
    out = engine::AnimationCurve(std::move(curve));
}

void ReadPositive(const JsonRead& parent, std::string_view key, float& out)
{
    const JsonRead field = parent.Field(key);
    // The value is written to out before it is checked, so a rejected number stays there; the
    // caller must look for the failure before using it. The negated comparison also rejects NaN.
    if (field.Read(out) && !(out > 0.0f)) field.Fail("must be above 0");
}

void ReadNotNegative(const JsonRead& parent, std::string_view key, float& out)
{
    const JsonRead field = parent.Field(key);
    // Unlike ReadPositive this accepts 0, which suits a distance that may be switched off.
    if (field.Read(out) && !(out >= 0.0f)) field.Fail("must not be negative");
}

DataResult<KnitConfig> Read(const JsonRead::Json& document, const std::string& file)
{
    const JsonRead root(document, file);
    KnitConfig c;

    const JsonRead grid = root.Field("grid");
    // The lower bound keeps out 0, by which the grid would otherwise divide when it turns an index
    // into a row and place.
    grid.Field("column").ReadInRange(c.grid.column, 1, 1000, "a column count");
    grid.ReadField("distanceBetweenKnitsHorizontal", c.grid.distanceBetweenKnitsHorizontal);
    grid.ReadField("distanceBetweenKnitsVertical", c.grid.distanceBetweenKnitsVertical);
    ReadPositive(grid, "waitIntervalAtEachSpawn", c.grid.waitIntervalAtEachSpawn);
    ReadPositive(grid, "waitIntervalAtEachSpawnUpgrade", c.grid.waitIntervalAtEachSpawnUpgrade);
    grid.ReadField("offsetYBetweenKnitObjects", c.grid.offsetYBetweenKnitObjects);
    grid.Field("startKnitCount").ReadInRange(c.grid.startKnitCount, 0, 100000, "a stitch count");

    const JsonRead parent = root.Field("parent");
    ReadPositive(parent, "moveDownDuration", c.parent.moveDownDuration);
    ReadCurve(parent, "moveDownAC", c.parent.moveDownAC);
    ReadPositive(parent, "moveDownTime", c.parent.moveDownTime);
    ReadNotNegative(parent, "dropDistance", c.parent.dropDistance);

    const JsonRead stitch = root.Field("stitch");
    // Both pop times must be above 0, since KnitAnimation divides by each of them in its own half
    // of the timeline.
    ReadPositive(stitch, "animationTime", c.stitch.animationTime);
    ReadPositive(stitch, "scaleMultiplier", c.stitch.scaleMultiplier);
    ReadCurve(stitch, "animationCurve", c.stitch.animationCurve);
    ReadPositive(stitch, "moveBackTime", c.stitch.moveBackTime);

    const JsonRead camera = root.Field("camera");
    ReadPositive(camera, "moveDownSpeed", c.camera.moveDownSpeed);
    ReadCurve(camera, "moveDownAC", c.camera.moveDownAC);

    const JsonRead thread = root.Field("thread");
    thread.Field("radialSegments").ReadInRange(c.thread.radialSegments, 3, 256, "a segment count");
    thread.ReadField("ropeOffset", c.thread.ropeOffset);
    ReadPositive(thread, "radiusForHelixObject", c.thread.radiusForHelixObject);
    ReadNotNegative(thread, "heightPerTurn", c.thread.heightPerTurn);
    thread.Field("turns").ReadInRange(c.thread.turns, 1, 1000, "a turn count");
    thread.Field("stepsPerTurn").ReadInRange(c.thread.stepsPerTurn, 1, 1000, "a step count");

    root.Field("knitPoolSize").ReadInRange(c.knitPoolSize, 0, 100000, "a pool size");
    // Reading carries on past a failed field, so c may hold rejected values up to here; it is
    // returned only when root reports no failure.
    if (root.Failed()) return *root.Error();
    return c;
}

} // namespace

DataResult<KnitConfig> KnitConfig::Load(const std::filesystem::path& path)
{
    DataResult<JsonRead::Json> document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    // The path is passed on as the file name for error reports.
    return Read(document.Value(), path.string());
}

DataResult<KnitConfig> KnitConfig::Parse(std::string_view text, const std::string& file)
{
    DataResult<JsonRead::Json> document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
