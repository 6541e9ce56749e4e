/*
 * Reads the puzzle's tuning JSON into a PuzzleConfig and rejects values outside their allowed
 * ranges. Load and Parse both end in Read, which walks the document section by section and lets
 * small helpers handle curves, ranges, scale timelines and particle effects. A failed value does
 * not stop the walk; the failure is recorded on the cursor and looked at once at the end, where
 * either the error or the filled config is returned. Checks that compare two fields come after
 * both have been read.
 */
#include "puzzle/PuzzleConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sk {

namespace {

// A curve is {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}.
void ReadCurve(const JsonRead& at, engine::AnimationCurve& out) {
    // Keys are gathered locally and reach out only when the whole list was read, so a failure
    // leaves the caller's curve as it was.
    std::vector<engine::CurveKey> keys;
    const bool ok = at.Field("keys").ForEach([&keys](const JsonRead& element) {
        std::vector<float> numbers;
        if (!element.Read(numbers)) return;
        if (numbers.size() != 2 && numbers.size() != 4) {
            element.Fail("a curve key is [time, value] or [time, value, inTangent, outTangent]");
            return;
        }
        // The two-number form gets flat tangents: [0.5, 1] becomes time 0.5, value 1, both
        // tangents 0.
        engine::CurveKey key{numbers[0], numbers[1], 0.0f, 0.0f};
        if (numbers.size() == 4) {
            key.inTangent = numbers[2];
            key.outTangent = numbers[3];
        }
        keys.push_back(key);
    });
    if (!ok) return;
    // An empty list reads without error, so it needs its own check.
    if (keys.empty()) {
        at.Fail("a curve needs at least one key");
        return;
    }
    out = engine::AnimationCurve(std::move(keys));
}

// out is written before the range test, so a rejected value stays in it; that does no harm because
// Read then returns the error instead of the config. The negated comparison also fails a NaN.
void ReadPositive(const JsonRead& at, std::string_view key, float& out) {
    const JsonRead field = at.Field(key);
    if (field.Read(out) && !(out > 0.0f)) field.Fail("must be greater than 0");
}

// A scale timeline is [{"scale": [x, y, z], "time": seconds}, ...].
void ReadScaleSteps(const JsonRead& at, std::vector<ScaleStep>& out) {
    // Unlike a curve, a timeline may be empty, which replaces the default steps with none. Each
    // step's time must be above 0.
    std::vector<ScaleStep> steps;
    const bool ok = at.ForEach([&steps](const JsonRead& element) {
        ScaleStep step;
        element.ReadField("scale", step.scale);
        ReadPositive(element, "time", step.time);
        steps.push_back(step);
    });
    if (ok) out = std::move(steps);
}

// A range is [min, max] with min <= max.
void ReadRange(const JsonRead& at, std::string_view key, float& min, float& max) {
    const JsonRead field = at.Field(key);
    std::vector<float> pair;
    if (!field.Read(pair)) return;
    // Equal ends are accepted and fix the value: [1, 1] leaves no spread. min and max are set
    // together, and only from a valid pair.
    if (pair.size() != 2 || pair[0] > pair[1]) {
        field.Fail("a range is [min, max] with min <= max");
        return;
    }
    min = pair[0];
    max = pair[1];
}

void ReadParticleEffect(const JsonRead& at, ParticleEffectTuning& out) {
    // A pool size of 0 is valid, while the lifetime must be above 0.
    at.Field("poolSize").ReadInRange(out.poolSize, 0, 256, "a pool size");
    ReadPositive(at, "lifetime", out.lifetime);
    at.ReadField("offset", out.offset);
    engine::ParticleSettings& p = out.settings;
    const JsonRead s = at.Field("settings");
    s.Field("maxParticles").ReadInRange(p.maxParticles, 1, 4096, "a particle count");
    s.Field("burstCount").ReadInRange(p.burstCount, 0, 4096, "a particle count");
    ReadRange(s, "lifetime", p.startLifetimeMin, p.startLifetimeMax);
    ReadRange(s, "speed", p.startSpeedMin, p.startSpeedMax);
    ReadRange(s, "size", p.startSizeMin, p.startSizeMax);
    ReadRange(s, "spin", p.spinMin, p.spinMax);
    s.ReadField("endSizeFactor", p.endSizeFactor);
    s.ReadField("fadeOutFraction", p.fadeOutFraction);
    s.ReadField("gravity", p.gravity);
    s.ReadField("drag", p.drag);
    s.ReadField("direction", p.direction);
    s.ReadField("spreadDegrees", p.spreadDegrees);
    // The seed is read as a signed number and converted afterwards. The upper bound of 1073741824
    // fits both types and the lower bound keeps it positive, so the cast does not change the
    // value.
    std::int32_t seed = 1;
    s.Field("randomSeed").ReadInRange(seed, 1, 1 << 30, "a seed");
    p.randomSeed = static_cast<std::uint32_t>(seed);
    std::string shape;
    // The name is compared only if a string was read, so a wrong type is not reported a second
    // time as an unknown shape. Matching is exact, including capitals.
    if (s.ReadField("shape", shape)) {
        if (shape == "Dot") p.shape = engine::ParticleShape::Dot;
        else if (shape == "Square") p.shape = engine::ParticleShape::Square;
        else s.Field("shape").Fail("a shape is \"Dot\" or \"Square\"");
    }
    // These three are set by the code and not read from the file, so adding them to the JSON has
    // no effect.
    p.duration = 0.0f;  // one burst per play
    p.looping = false;
    p.rateOverTime = 0.0f;
}

DataResult<PuzzleConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    PuzzleConfig config;

    const JsonRead roller = root.Field("roller");
    // r, and m and c further down, are references into config, so the helpers fill the result
    // directly.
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
    roller.ReadField("liftStretch", r.liftStretch);
    ReadScaleSteps(roller.Field("pickSquash"), r.pickSquash);
    ReadScaleSteps(roller.Field("landSquash"), r.landSquash);
    ReadPositive(roller, "landSettleTime", r.landSettleTime);
    roller.ReadField("duration", r.duration);
    roller.ReadField("strength", r.strength);
    roller.ReadField("coverWiggleTime", r.coverWiggleTime);
    roller.ReadField("coverWiggleStrength", r.coverWiggleStrength);
    const JsonRead motion = roller.Field("motion");
    RollerMotion& m = r.motion;
    ReadRange(motion, "refuseLift", m.refuseLiftMin, m.refuseLiftMax);
    motion.ReadField("refuseLiftShare", m.refuseLiftShare);
    motion.ReadField("refuseSettleTime", m.refuseSettleTime);
    motion.Field("shakeVibrato").ReadInRange(m.shakeVibrato, 0, 1000, "a vibrato");
    motion.ReadField("shakeRandomness", m.shakeRandomness);
    motion.Field("coverWiggleVibrato").ReadInRange(m.coverWiggleVibrato, 0, 1000, "a vibrato");
    motion.ReadField("coverWiggleRandomness", m.coverWiggleRandomness);
    motion.ReadField("turnRoll", m.turnRoll);
    motion.ReadField("knitStartPause", m.knitStartPause);
    motion.ReadField("releasedFlightPad", m.releasedFlightPad);
    // Checked together once all four have been read; 0 is allowed and switches the wait or pad
    // off.
    motion.FailIfNegative({m.refuseLiftShare, m.refuseSettleTime, m.knitStartPause, m.releasedFlightPad},
                          "times must not be negative");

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
    chest.ReadField("releaseBob", c.releaseBob);
    chest.ReadField("counterPopScale", c.counterPopScale);
    ReadPositive(chest, "counterPopTime", c.counterPopTime);
    ReadPositive(chest, "releaseEffectSize", c.releaseEffectSize);
    chest.ReadField("releaseEffectOffset", c.releaseEffectOffset);
    const JsonRead particles = root.Field("particles");
    ReadParticleEffect(particles.Field("knitPuff"), config.particles.knitPuff);
    ReadParticleEffect(particles.Field("standBurst"), config.particles.standBurst);

    // Runs only when everything else was read, because otherwise a default could be compared with
    // a value from the file. With clipLength 0.6 a releaseTime of 0.35 or 0.6 passes and 0.7
    // fails.
    if (!root.Failed() && (c.releaseTime < 0.0f || c.releaseTime > c.clipLength))
        chest.Field("releaseTime").Fail("must lie within the clip (0 to clipLength)");

    // The one place where recorded failures become the result; a check added below it would be
    // ignored.
    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<PuzzleConfig> PuzzleConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    // generic_string writes the path with forward slashes, so error messages name the file the
    // same way on every platform.
    return Read(document.Value(), path.generic_string());
}

DataResult<PuzzleConfig> PuzzleConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    // Text that does not parse ends here, before any field is looked up.
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
