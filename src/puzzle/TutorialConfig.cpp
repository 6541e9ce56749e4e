/*
 * Turns tutorial JSON into a checked TutorialConfig. Load and Parse differ only in where the text
 * comes from, and both end in Read. Read goes through all the fields before it tests for failure,
 * so a bad value gives an error and not a half-filled config.
 */
#include "puzzle/TutorialConfig.h"

#include "util/JsonRead.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace sk {

namespace {

void ReadPositiveSize(const JsonRead& at, glm::vec2& out) {
    at.Read(out);
    // Checked only after a good read, so a missing or mistyped value keeps its own error. A side
    // of exactly 0 is refused.
    if (!at.Failed() && !(out.x > 0.0f && out.y > 0.0f)) at.Fail("both sides must be greater than 0");
}

void ReadUnitPivot(const JsonRead& at, glm::vec2& out) {
    at.Read(out);
    // Both ends are allowed: 0 and 1 pass, 1.01 fails.
    if (!at.Failed() && (out.x < 0.0f || out.x > 1.0f || out.y < 0.0f || out.y > 1.0f)) at.Fail("must lie in 0..1");
}

DataResult<TutorialConfig> Read(const JsonRead::Json& document, const std::string& file) {
    const JsonRead root(document, file);
    TutorialConfig config;

    const JsonRead hand = root.Field("hand");
    TutorialConfig::Hand& h = config.hand;
    hand.ReadField("openSprite", h.openSprite);
    hand.ReadField("pressSprite", h.pressSprite);
    {
        const JsonRead interval = hand.Field("spriteChangeInterval");
        // Read reports whether a value arrived, so the range test is skipped when it did not.
        if (interval.Read(h.spriteChangeInterval) && !(h.spriteChangeInterval > 0.0f))
            interval.Fail("must be greater than 0");
    }
    ReadPositiveSize(hand.Field("size"), h.size);
    ReadUnitPivot(hand.Field("pivot"), h.pivot);
    hand.ReadField("offset", h.offset);
    hand.ReadField("spawnerPosition", h.spawnerPosition);
    hand.ReadField("rainbowPosition", h.rainbowPosition);

    const JsonRead box = root.Field("textBox");
    TutorialConfig::TextBox& b = config.textBox;
    box.ReadField("center", b.center);
    ReadPositiveSize(box.Field("size"), b.size);
    box.Field("fontSize").ReadInRange(b.fontSize, 8, 400, "a font size");
    box.ReadField("boxColor", b.boxColor);
    box.ReadField("textColor", b.textColor);
    box.ReadField("boxSprite", b.boxSprite);

    const JsonRead cursor = root.Field("cursor");
    TutorialConfig::Cursor& c = config.cursor;
    cursor.ReadField("upSprite", c.upSprite);
    cursor.ReadField("downSprite", c.downSprite);
    ReadPositiveSize(cursor.Field("size"), c.size);
    ReadUnitPivot(cursor.Field("pivot"), c.pivot);

    // The only failure test in this function; errors recorded through the fields are expected to
    // show up on the root.
    if (root.Failed()) return *root.Error();
    return config;
}

} // namespace

DataResult<TutorialConfig> TutorialConfig::Load(const std::filesystem::path& path) {
    auto document = JsonRead::ParseFile(path);
    // Text that is not valid JSON ends here, before any field is looked at.
    if (!document.Ok()) return document.Error();
    // generic_string uses forward slashes, so the file name in an error reads the same on each
    // platform.
    return Read(document.Value(), path.generic_string());
}

DataResult<TutorialConfig> TutorialConfig::Parse(std::string_view text, const std::string& file) {
    auto document = JsonRead::ParseText(text, file);
    if (!document.Ok()) return document.Error();
    return Read(document.Value(), file);
}

} // namespace sk
