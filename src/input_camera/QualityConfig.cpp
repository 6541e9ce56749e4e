/*
 * Reads a quality JSON document into a QualityConfig and validates it on the way. Load and Parse
 * obtain the document and pass it to Read, which takes the presets first because the levels refer
 * to them by index. Errors are gathered through the JsonRead nodes and looked at once at the end,
 * so a failed read returns the error and no partly filled config.
 */
#include "input_camera/QualityConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

namespace sk {

namespace {

void ReadShadows(const JsonRead& at, engine::ShadowMode& out) {
    std::string text;
    if (!at.Read(text)) return;
    // The match is exact, so "Soft" with a capital is refused.
    if (text == "none") out = engine::ShadowMode::Off;
    else if (text == "hard") out = engine::ShadowMode::Hard;
    else if (text == "soft") out = engine::ShadowMode::Soft;
    else at.Fail("expected none, hard or soft, found '" + text + "'");
}

void ReadPositive(const JsonRead& at, float& out) {
    if (at.Read(out) && !(out > 0.0f)) at.Fail("must be greater than 0");
}

DataResult<QualityConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    QualityConfig config;

    // Collected apart from config.presets, which already holds the built-in defaults; appending
    // there would mix them with the file's entries and shift the indices.
    std::vector<QualityConfig::Preset> presets;
    const JsonRead presetList = root.Field("presets");
    presetList.ForEach([&](const JsonRead& at) {
        QualityConfig::Preset p;
        at.Field("msaaSamples").ReadInRange(p.msaaSamples, 0, 16, "a sample count");
        at.Field("shadowMapSize").ReadInRange(p.shadowMapSize, 256, 8192, "a shadow-map size");
        presets.push_back(p);
    });
    if (!root.Failed() && presets.empty()) presetList.Fail("needs at least one preset");
    config.presets = presets;

    // The order must follow the GraphicQuality values, since PerformanceController uses the
    // level's number as the index into levels.
    const char* names[] = {"Low", "Mid", "High"};
    const JsonRead levels = root.Field("levels");
    for (std::size_t i = 0; i < config.levels.size(); ++i) {
        const JsonRead at = levels.Field(names[i]);
        QualityConfig::Level& level = config.levels[i];
        ReadShadows(at.Field("shadows"), level.shadows);
        ReadPositive(at.Field("farClipPlane"), level.farClipPlane);
        // The upper bound comes from the presets just read: four presets allow 0 to 3.
        at.Field("qualityPreset").ReadInRange(level.qualityPreset, 0, static_cast<int>(presets.size()) - 1,
                                              "a preset index");
        at.Field("solverIterations").ReadInRange(level.solverIterations, 1, 255, "an iteration count");
        ReadPositive(at.Field("contactOffset"), level.contactOffset);
    }
    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<QualityConfig> QualityConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<QualityConfig> QualityConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
