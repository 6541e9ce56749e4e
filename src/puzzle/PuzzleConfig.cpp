#include "puzzle/PuzzleConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sk {

namespace {

// A curve is {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}.
void ReadCurve(const JsonRead& at, engine::AnimationCurve& out) {
    std::vector<engine::CurveKey> keys;
    const bool ok = at.Field("keys").ForEach([&keys](const JsonRead& element) {
        std::vector<float> numbers;
        if (!element.Read(numbers)) return;
        if (numbers.size() != 2 && numbers.size() != 4) {
            element.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        engine::CurveKey key{numbers[0], numbers[1], 0.0f, 0.0f};
        if (numbers.size() == 4) {
            key.inTangent = numbers[2];
            key.outTangent = numbers[3];
        }
        keys.push_back(key);
    });
    if (!ok) return;
    if (keys.empty()) {
        at.Fail("a curve needs at least one key");
        return;
    }
    out = engine::AnimationCurve(std::move(keys));
}

void ReadPositive(const JsonRead& at, std::string_view key, float& out) {
    const JsonRead field = at.Field(key);
    if (field.Read(out) && !(out > 0.0f)) field.Fail("must be greater than 0");
}

DataResult<PuzzleConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    PuzzleConfig config;

    const JsonRead roller = root.Field("roller");
    RollerTuning& r = config.roller;
    ReadPositive(roller, "moveSpeed", r.moveSpeed);
    ReadCurve(roller.Field("moveAC"), r.moveAC);
    {
        const JsonRead count = roller.Field("knitSpawnCount");
        count.ReadInRange(r.knitSpawnCount, 1, 100000, "a stitch budget");
    }
    ReadPositive(roller, "moveSpeedToAfterSpawnPos", r.moveSpeedToAfterSpawnPos);
    roller.ReadField("yOffset", r.yOffset);
    roller.ReadField("zOffset", r.zOffset);
    ReadCurve(roller.Field("moveUpwardsAC"), r.moveUpwardsAC);
    ReadPositive(roller, "moveUpwardsSpeed", r.moveUpwardsSpeed);
    roller.ReadField("scaleMultiplier", r.scaleMultiplier);
    roller.ReadField("scaleChangeTime", r.scaleChangeTime);
    roller.ReadField("duration", r.duration);
    roller.ReadField("strength", r.strength);

    const JsonRead box = root.Field("boxDebug");
    ReadPositive(box, "maxDistance", config.boxDebug.maxDistance);
    ReadPositive(box, "scale", config.boxDebug.scale);
    box.ReadField("checkUnwrapStateTimer", config.boxDebug.checkUnwrapStateTimer);

    const JsonRead stand = root.Field("stand");
    stand.ReadField("spoolCenter", config.stand.spoolCenter);
    stand.ReadField("spoolColliderSize", config.stand.spoolColliderSize);
    ReadPositive(stand, "unwrapTime", config.stand.unwrapTime);

    const JsonRead chest = root.Field("chest");
    ChestTuning& c = config.chest;
    chest.ReadField("colliderSize", c.colliderSize);
    chest.ReadField("releaseTime", c.releaseTime);
    ReadPositive(chest, "clipLength", c.clipLength);
    chest.ReadField("counterPopScale", c.counterPopScale);
    ReadPositive(chest, "counterPopTime", c.counterPopTime);
    ReadPositive(chest, "releaseEffectSize", c.releaseEffectSize);
    chest.ReadField("releaseEffectOffset", c.releaseEffectOffset);
    if (!root.Failed() && (c.releaseTime < 0.0f || c.releaseTime > c.clipLength))
        chest.Field("releaseTime").Fail("must lie within the clip (0 to clipLength)");

    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<PuzzleConfig> PuzzleConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<PuzzleConfig> PuzzleConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
