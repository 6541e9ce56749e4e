/*
 * Turns palette JSON into two colour tables and answers colour lookups from them. Load and Parse
 * differ only in where the text comes from: both hand a parsed document to Read, which fills the
 * main and the shadow table with the same routine. Problems are recorded on the JsonRead cursors
 * while reading goes on, and Read checks them once at the end, so a palette is returned only when
 * both tables are complete.
 */
#include "puzzle/Palette.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace sk {

namespace {

glm::vec4 Find(const Palette::ColorDictionary& dictionary, ColorTypes colorType) {
    const auto found = dictionary.find(colorType);
    return found == dictionary.end() ? glm::vec4(0.0f) : found->second;
}

// Reads {"keyData": [...], "valueData": [...]} into dictionary: pairs are taken index by
// index while both lists have entries, a later key overwriting an earlier one. Every colour
// must then be present.
void ReadDictionary(const JsonRead& table, Palette::ColorDictionary& dictionary) {
    std::vector<ColorTypes> keys;
    const JsonRead keyData = table.Field("keyData");
    keyData.ForEach([&keys](const JsonRead& element) {
        std::int32_t value = 0;
        if (element.ReadInRange(value, 0, ColorTypesSize - 1, "a colour")) keys.push_back(static_cast<ColorTypes>(value));
    });
    std::vector<glm::vec4> values;
    table.Field("valueData").ForEach([&values](const JsonRead& element) {
        glm::vec4 color{};
        if (!element.Read(color)) return;
        if (std::any_of(&color[0], &color[0] + 4, [](float c) { return c < 0.0f || c > 1.0f; })) {
            element.Fail("colour components must lie from 0 to 1");
            return;
        }
        values.push_back(color);
    });
    // A rejected element is left out of its list, which moves the later ones up: keys 0, 99, 2
    // would become 0, 2 and the second value would go to colour 2. So nothing is paired after a
    // failure.
    if (table.Failed()) return;

    dictionary.clear();
    // The longer list's surplus is dropped here; a colour left without a value this way is
    // reported by the next loop.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) dictionary[keys[i]] = values[i];
    for (std::int32_t value = 0; value < ColorTypesSize; ++value) {
        const auto colorType = static_cast<ColorTypes>(value);
        if (!dictionary.contains(colorType)) {
            // Only the first missing colour is reported, against the key list.
            keyData.Fail(std::string(ToString(colorType)) + " (" + std::to_string(value) + ") has no colour");
            return;
        }
    }
}

DataResult<Palette> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    Palette palette;
    ReadDictionary(root.Field("colorDictionary"), palette.colorDictionary);
    ReadDictionary(root.Field("colorShadowDictionary"), palette.colorShadowDictionary);
    if (root.Failed()) return *root.Error();
    return palette;
}

} // namespace

DataResult<Palette> Palette::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.generic_string());
}

DataResult<Palette> Palette::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

glm::vec4 Palette::GetColorByColorType(ColorTypes colorType) const { return Find(colorDictionary, colorType); }

glm::vec4 Palette::GetColorShadowByColorType(ColorTypes colorType) const {
    return Find(colorShadowDictionary, colorType);
}

} // namespace sk
