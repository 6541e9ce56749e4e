/*
 * Follows a layout from JSON text to live UI objects. Parse or Load checks the text and fills a
 * UiLayout, Build makes the scene objects and returns a tree that is searched by element name, and
 * ApplySprites binds pictures from an atlas afterwards. One test walks that path with a small
 * layout held here, one feeds Parse broken input, and one runs the layouts in the data folder
 * against the baked atlas and both phrase tables. Failures come back as false plus an error text.
 */
#include "engine/ui/UiLayout.h"

#include "engine/core/Scene.h"
#include "engine/render/AtlasIndex.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

namespace sk::engine {
namespace {

// Covers one kind of part per element. A "phrase" goes through the translate callback while a
// "value" is used as written. "fill" and "caption" refer to elements by name, and both names
// appear further down in the text than the reference, so they cannot be resolved while reading
// straight through.
const char* kLayout = R"({
  "name": "Panel", "stretch": true, "canvasGroup": {"alpha": 0.5, "interactable": false},
  "image": {"sprite": "ui/panel", "color": "#FF800080", "type": "sliced"},
  "children": [
    {"name": "Panel.title", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
     "position": [0, -40], "size": [600, 120], "text": {"phrase": "Level", "fontSize": 80, "alignment": "UpperLeft"}},
    {"name": "Panel.okButton", "active": false, "size": [300, 150], "scale": [-1, 1],
     "image": {"color": "#6CC070"}, "button": true, "text": {"value": "OK"}},
    {"name": "Panel.bar", "size": [500, 40], "slider": {"fill": "Panel.fill", "value": 0.25},
     "children": [{"name": "Panel.fill", "stretch": true, "image": {}}]},
    {"name": "Panel.choice", "size": [300, 100], "image": {},
     "dropdown": {"options": ["Low", "High"], "caption": "Panel.choiceText", "value": 1},
     "children": [{"name": "Panel.choiceText", "stretch": true, "text": {"value": "?"}}]}
  ]
})";

TEST(UiLayoutBuild, MakesTheNamedTreeWithItsPartsAndReferences) {
    UiLayout layout;
    std::string error;
    ASSERT_TRUE(UiLayout::Parse(kLayout, "test.json", layout, error)) << error;
    Scene scene;
    UiLayoutContext context;
    // The angle brackets mark what passed through translation: "<Level>" below proves that the
    // callback ran, and a bare "OK" that it did not.
    context.translate = [](const std::string& phrase) { return "<" + phrase + ">"; };
    const UiLayoutTree tree = layout.Build(scene, nullptr, context);

    ASSERT_NE(tree.Root(), nullptr);
    // "stretch" stands in the layout instead of anchors and gives a maximum anchor of (1, 1).
    EXPECT_EQ(tree.Root()->AnchorMax(), glm::vec2(1.0f));
    auto* group = tree.Get<CanvasGroup>("Panel");
    ASSERT_NE(group, nullptr);
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    auto* image = tree.Get<Image>("Panel");
    EXPECT_EQ(image->type, ImageType::Sliced);
    // #FF800080 reads as red, green, blue, alpha in hex pairs. Green and alpha are both 80 hex,
    // which is 128 of 255, or about 0.502.
    EXPECT_NEAR(image->color->g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(image->color->a, 128.0f / 255.0f, 1e-6f);

    auto* title = tree.Get<Text>("Panel.title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "<Level>");
    EXPECT_EQ(title->fontSize, 80);
    EXPECT_EQ(title->Rect().AnchoredPosition(), glm::vec2(0.0f, -40.0f));

    // The element is inactive in the layout, yet the tree still finds it by name.
    auto* ok = tree.Get<Button>("Panel.okButton");
    ASSERT_NE(ok, nullptr);
    // With an image and a button on one element, the button takes that image as its target without
    // the layout naming it.
    EXPECT_EQ(ok->targetGraphic, tree.Get<Image>("Panel.okButton"));
    EXPECT_FALSE(ok->gameObject().ActiveSelf());
    // A negative scale is kept as given and not turned positive; here it mirrors the element in x.
    EXPECT_FLOAT_EQ(ok->transform().LocalScale().x, -1.0f);
    auto* label = tree.Get<Text>("Panel.okButton.label");
    ASSERT_NE(label, nullptr) << "an image with a text draws it on a child";
    EXPECT_EQ(label->GetText(), "OK");

    auto* bar = tree.Get<Slider>("Panel.bar");
    ASSERT_NE(bar, nullptr);
    // The name given as "fill" has become a pointer to the child's rectangle.
    EXPECT_EQ(bar->fillRect, tree.Get<RectTransform>("Panel.fill"));
    EXPECT_FLOAT_EQ(bar->Value(), 0.25f);
    EXPECT_EQ(tree.Find("Nothing"), nullptr);

    // A drop-down gets translated options and shows its start value in its caption.
    auto* choice = tree.Get<Dropdown>("Panel.choice");
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->options.size(), 2u);
    EXPECT_EQ(choice->options[0].text, "<Low>");
    EXPECT_EQ(choice->Value(), 1);
    EXPECT_EQ(choice->captionText, tree.Get<Text>("Panel.choiceText"));
    // Value 1 counts from zero and so picks "High". Its translated text has replaced the "?" that
    // the layout put into the caption.
    EXPECT_EQ(choice->captionText->GetText(), "<High>");

    // Sprites bind later, by the names the elements gave.
    AtlasIndex index;
    index.pages.push_back({"p.png", 64, 64});
    index.sprites.push_back({"other", 0, {0, 0, 8, 8}, {0, 0, 0, 0}, 1.0f});
    SpriteAtlas atlas;
    // One texture id per atlas page, in page order; there is one page here.
    atlas.Build(index, {1});
    // Returns the names it could not find. The atlas knows only "other", so "ui/panel" comes back,
    // while the images that gave no sprite name are not reported.
    EXPECT_EQ(tree.ApplySprites(atlas), std::vector<std::string>{"ui/panel"});
}

TEST(UiLayoutParse, RefusesBrokenLayoutsNamingTheValue) {
    // Each pair is a layout and a piece of the message it must give; the piece holds the key,
    // value or element at fault. For the drop-down with a single option, 0 is the one valid start
    // value, so 1 is refused.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"size": [1, 2]})", "every element needs a name"},
        {R"({"name": "A", "colour": "#fff"})", "unknown key 'colour'"},
        {R"({"name": "A", "children": [{"name": "A"}]})", "used twice"},
        {R"({"name": "A", "image": {"color": "orange"}})", "A).image.color"},
        {R"({"name": "A", "size": [1]})", "two numbers"},
        {R"({"name": "A", "text": {"alignment": "Middle"}})", "unknown alignment"},
        {R"({"name": "A", "slider": {"fill": "B"}})", "no element named 'B'"},
        {R"({"name": "A", "image": {"type": "tiled"}})", "simple, sliced or filled"},
        {R"({"name": )", "not valid JSON"},
        {R"({"name": "A", "dropdown": {"options": []}})", "list of option phrases"},
        {R"({"name": "A", "dropdown": {"options": ["x"], "caption": "B"}})", "no element named 'B'"},
        {R"({"name": "A", "dropdown": {"options": ["x"], "value": 1}})", "must name one of the options"},
        {R"({"name": "A", "button": true, "dropdown": {"options": ["x"]}})", "cannot also be a button"},
    };
    // Children nested far deeper than any screen are refused before they are walked.
    std::string deep;
    // Each element opens an object and an array, two levels, so 32 elements reach 64 and the next
    // one goes over. The names differ, so a repeated name cannot be the reason for the refusal.
    // None of the brackets is closed either, yet the depth error is the one expected, so the limit
    // has to act before the end of the text is reached.
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "E)" + std::to_string(i) + R"(", "children": [)";
    {
        UiLayout layout;
        std::string error;
        EXPECT_FALSE(UiLayout::Parse(deep, "bad.json", layout, error));
        EXPECT_EQ(error, "bad.json: arrays and objects nested deeper than 64 levels");
    }
    for (const auto& [json, message] : cases) {
        UiLayout layout;
        std::string error;
        EXPECT_FALSE(UiLayout::Parse(json, "bad.json", layout, error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << json << " gave: " << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name passed to Parse.
        EXPECT_EQ(error.rfind("bad.json", 0), 0u) << error;
    }
}

// The shipped layouts: every one builds, every sprite is in the baked atlas and every
// phrase is in both phrase tables.
TEST(UiLayoutShipped, EveryScreenBuildsWithKnownSpritesAndPhrases) {
    const std::filesystem::path data = std::filesystem::path(SK_SOURCE_DIR) / "data";
    // A file that is missing or malformed makes the JSON parser throw, which fails the test here
    // instead of leaving an empty table.
    const auto phrases = [&](const char* language) {
        std::ifstream in(data / "localization" / (std::string(language) + ".json"));
        return nlohmann::json::parse(in);
    };
    const nlohmann::json en = phrases("en"), de = phrases("de");
    AtlasIndex index;
    std::string error;
    // Comes from the build folder and not from the sources, so the atlas must have been baked
    // before this test runs.
    const std::filesystem::path atlasFile = std::filesystem::path(SK_BINARY_DIR) / "art" / "sprites.json";
    ASSERT_TRUE(AtlasIndex::Load(atlasFile.string(), index, &error)) << error;
    SpriteAtlas atlas;
    // Each page gets the same id, because only the sprite names are looked up and nothing is
    // drawn.
    atlas.Build(index, std::vector<TextureId>(index.pages.size(), 1));

    int screens = 0;
    for (const auto& entry : std::filesystem::directory_iterator(data / "ui")) {
        if (entry.path().extension() != ".json") continue;
        ++screens;
        UiLayout layout;
        // Stops the whole test at the first layout that does not load, with the loader's own
        // message.
        ASSERT_TRUE(UiLayout::Load(entry.path(), layout, error)) << error;
        // Gathers the phrases that Build asks for. It is made anew for each layout, and a phrase
        // used twice is checked once.
        std::set<std::string> asked;
        UiLayoutContext context;
        context.translate = [&](const std::string& phrase) {
            asked.insert(phrase);
            return phrase;
        };
        Scene scene;
        const UiLayoutTree tree = layout.Build(scene, nullptr, context);
        // An empty list means that each sprite the layout names was found in the atlas.
        EXPECT_TRUE(tree.ApplySprites(atlas).empty()) << entry.path();
        // Has to come after Build, which is what fills the set.
        for (const std::string& phrase : asked) {
            EXPECT_TRUE(en.contains(phrase)) << phrase;
            EXPECT_TRUE(de.contains(phrase)) << phrase;
        }
    }
    // Without this, a folder holding no layouts would let the test pass with nothing checked.
    EXPECT_GT(screens, 0);
}

} // namespace
} // namespace sk::engine
