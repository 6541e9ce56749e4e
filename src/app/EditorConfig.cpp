/*
 * Reads the level editor's settings from JSON into an EditorConfig that starts out with its
 * defaults. Load and Parse differ only in where the document comes from; both hand it to Read,
 * which goes through the sections and leaves the panel to ReadPanel. The helpers return nothing:
 * errors are recorded through JsonRead, and Read looks at the root once, at the end. A new setting
 * therefore needs a default in the struct and a read here.
 */
#include "app/EditorConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sk {

namespace {

// Keeps the limits of 1 and 500 in one place for all of the panel's font sizes.
void ReadFontSize(const JsonRead& parent, std::string_view key, std::int32_t& out) {
    parent.Field(key).ReadInRange(out, 1, 500, "a font size");
}

// Two numbers [a, b], neither below 0.
void ReadPair(const JsonRead& parent, std::string_view key, float& a, float& b) {
    const JsonRead field = parent.Field(key);
    // Read into a local first, so a and b keep their values when the field cannot be read.
    glm::vec2 pair{0.0f};
    if (!field.Read(pair)) return;
    if (pair.x < 0.0f || pair.y < 0.0f) field.Fail("must not be negative");
    a = pair.x;
    b = pair.y;
}

// The pair is top, then height: [14, 50] is a row that begins 14 below the panel's top and ends at
// 64.
void ReadRow(const JsonRead& rows, std::string_view key, EditorConfig::Row& row) {
    ReadPair(rows, key, row.top, row.height);
}

// The pair is left, then width, not left and right: [340, 60] covers 340 to 400.
void ReadSpan(const JsonRead& parent, std::string_view key, EditorConfig::Span& span) {
    ReadPair(parent, key, span.left, span.width);
}

void ReadPanel(const JsonRead& p, EditorConfig::Panel& panel) {
    p.ReadField("referenceSize", panel.referenceSize);
    // Judged only while nothing has failed, so a size that could not be read is not reported a
    // second time for its range. Both sides must be above 0.
    if (!p.Failed() && !(panel.referenceSize.x > 0.0f && panel.referenceSize.y > 0.0f))
        p.Field("referenceSize").Fail("must be above 0");
    p.ReadPositiveField("width", panel.width);
    p.ReadPositiveField("maxScreenShare", panel.maxScreenShare);
    p.ReadNotNegativeField("margin", panel.margin);
    p.ReadNotNegativeField("gap", panel.gap);
    p.ReadField("textInset", panel.textInset);
    p.ReadPositiveField("swatch", panel.swatch);
    p.ReadNotNegativeField("swatchGap", panel.swatchGap);
    p.ReadPositiveField("markSize", panel.markSize);
    p.ReadNotNegativeField("labelWidth", panel.labelWidth);

    const JsonRead colors = p.Field("colors");
    colors.ReadField("ink", panel.colors.ink);
    colors.ReadField("background", panel.colors.background);
    colors.ReadField("button", panel.colors.button);
    colors.ReadField("status", panel.colors.status);
    colors.ReadField("mark", panel.colors.mark);
    colors.ReadField("field", panel.colors.field);
    colors.ReadField("placeholderAlpha", panel.colors.placeholderAlpha);

    const JsonRead fonts = p.Field("fontSizes");
    // Short names for the nested structs; they must be references, or the values read would land
    // in a copy.
    auto& f = panel.fontSizes;
    ReadFontSize(fonts, "title", f.title);
    ReadFontSize(fonts, "text", f.text);
    ReadFontSize(fonts, "field", f.field);
    ReadFontSize(fonts, "handCount", f.handCount);
    ReadFontSize(fonts, "button", f.button);
    ReadFontSize(fonts, "placeholder", f.placeholder);
    ReadFontSize(fonts, "keys", f.keys);
    ReadFontSize(fonts, "verdictHeadline", f.verdictHeadline);
    ReadFontSize(fonts, "verdictDetails", f.verdictDetails);
    ReadFontSize(fonts, "status", f.status);
    ReadFontSize(fonts, "smallest", f.smallest);

    // Each row has its own top, so a greater height does not push the rows below it down. By
    // default the title ends at 64 and the actions begin at 72; to enlarge a row past such a
    // space, the later tops have to change too.
    const JsonRead rows = p.Field("rows");
    auto& r = panel.rows;
    ReadRow(rows, "title", r.title);
    ReadRow(rows, "actions", r.actions);
    ReadRow(rows, "tools", r.tools);
    ReadRow(rows, "selection", r.selection);
    ReadRow(rows, "firstColour", r.firstColour);
    ReadRow(rows, "secondColour", r.secondColour);
    ReadRow(rows, "flags", r.flags);
    ReadRow(rows, "chest", r.chest);
    ReadRow(rows, "start", r.start);
    ReadRow(rows, "cameras", r.cameras);
    ReadRow(rows, "tutorial", r.tutorial);
    ReadRow(rows, "intro", r.intro);
    ReadRow(rows, "sentence", r.sentence);
    ReadRow(rows, "keys", r.keys);
    ReadRow(rows, "verdict", r.verdict);
    ReadRow(rows, "status", r.status);

    // These spans count from the left edge of their row, except those of handCount, which the
    // panel shifts to the third column of the intro row.
    const JsonRead chest = p.Field("chest");
    ReadSpan(chest, "label", panel.chest.label);
    ReadSpan(chest, "minus", panel.chest.minus);
    ReadSpan(chest, "plus", panel.chest.plus);
    const JsonRead cameras = p.Field("cameras");
    ReadSpan(cameras, "label", panel.cameras.label);
    ReadSpan(cameras, "addFloor", panel.cameras.addFloor);
    ReadSpan(cameras, "removeFloor", panel.cameras.removeFloor);
    cameras.ReadNotNegativeField("floors", panel.cameras.floors);
    const JsonRead hand = p.Field("handCount");
    ReadSpan(hand, "label", panel.handCount.label);
    ReadSpan(hand, "minus", panel.handCount.minus);
    ReadSpan(hand, "plus", panel.handCount.plus);

    const JsonRead split = p.Field("verdictSplit");
    // Both ends are excluded, because the headline takes the part of the row above the split and
    // the details the part below: at 1 the headline would have no height, at 0 the details.
    if (split.Read(panel.verdictSplit) && !(panel.verdictSplit > 0.0f && panel.verdictSplit < 1.0f))
        split.Fail("must lie between 0 and 1");
    p.ReadField("verdictInset", panel.verdictInset);
}

DataResult<EditorConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    EditorConfig c;

    const JsonRead camera = root.Field("camera");
    camera.ReadPositiveField("distance", c.camera.distance);
    camera.ReadField("aboveFloor", c.camera.aboveFloor);
    const JsonRead fov = camera.Field("fieldOfView");
    // The range is tested only after a successful read. A perspective view uses the tangent of
    // half the angle, which is 0 at 0 degrees and has no finite value at 180.
    if (fov.Read(c.camera.fieldOfView) && !(c.camera.fieldOfView > 0.0f && c.camera.fieldOfView < 180.0f))
        fov.Fail("must lie between 0 and 180 degrees");
    camera.ReadPositiveField("nearClipPlane", c.camera.nearClipPlane);
    const JsonRead far = camera.Field("farClipPlane");
    // Compares with nearClipPlane, so that field has to be read before this one. Equal planes are
    // refused too, since they leave no depth between them.
    if (far.Read(c.camera.farClipPlane) && !(c.camera.farClipPlane > c.camera.nearClipPlane))
        far.Fail("must lie beyond nearClipPlane");

    const JsonRead light = root.Field("light");
    light.ReadField("position", c.light.position);
    light.ReadField("shadowStrength", c.light.shadowStrength);

    root.ReadPositiveField("dragGrid", c.dragGrid);
    root.ReadPositiveField("floorStep", c.floorStep);

    const JsonRead selection = root.Field("selection");
    selection.ReadField("color", c.selection.color);
    selection.ReadNotNegativeField("margin", c.selection.margin);

    const JsonRead verdict = root.Field("verdictColors");
    verdict.ReadField("withoutChest", c.verdictColors.withoutChest);
    verdict.ReadField("onlyWithChest", c.verdictColors.onlyWithChest);
    verdict.ReadField("notWinnable", c.verdictColors.notWinnable);
    verdict.ReadField("outdated", c.verdictColors.outdated);

    ReadPanel(root.Field("panel"), c.panel);
    // The one place where errors turn into the result, so a partly filled config is not handed
    // out. Reads added to this function belong above this line.
    if (root.Failed()) return *root.Error();
    return c;
}

} // namespace

DataResult<EditorConfig> EditorConfig::Load(const std::filesystem::path& path) {
    DataResult<JsonRead::Json> document = JsonRead::ParseFile(path);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), path.string());
}

// Takes the text from the caller; file goes along as the name of the document.
DataResult<EditorConfig> EditorConfig::Parse(std::string_view text, const std::string& file) {
    DataResult<JsonRead::Json> document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
