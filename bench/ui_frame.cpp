// UI frame cost: layout, text and batch building for a scrolling list screen, in a frame
// where the layout changed and in one where nothing did.
#include "engine/core/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace sk::engine;

namespace {

// Fixed-metric glyphs so the benchmark needs no font files.
class BenchRasterizer : public IFontRasterizer {
public:
    // The three values grow with size, and the first two add up to the third: size 44 gives 35.2,
    // 8.8 and 44.
    bool GetFontMetrics(FontId, int size, FontMetrics& out) override {
        out = {size * 0.8f, size * 0.2f, static_cast<float>(size)};
        return true;
    }
    // The same numbers for every character, except that a space keeps the 0.55 * size value but
    // has no width or height. The other divisions are integer ones: size 44 gives 24.2, 1, 35, 22
    // and 35.
    bool GetGlyphMetrics(FontId, int size, char32_t cp, GlyphMetrics& out) override {
        const bool blank = cp == U' ';
        out = {size * 0.55f, 1, size * 4 / 5, blank ? 0 : size / 2, blank ? 0 : size * 4 / 5};
        return true;
    }
    // Takes the bitmap's size from GetGlyphMetrics, so the two cannot disagree: size 44 fills 22 *
    // 35 = 770 alpha values with 200, and a space leaves alpha empty.
    bool RenderGlyph(FontId font, int size, char32_t cp, GlyphBitmap& out) override {
        GetGlyphMetrics(font, size, cp, out.metrics);
        out.alpha.assign(static_cast<std::size_t>(out.metrics.width) * out.metrics.height, 200);
        return true;
    }
};

// A leaderboard-like screen: a clipped scroll view of `rows` rows, each a sliced
// background, a rank, a name, a score and a button.
struct ListScreen {
    // The canvas and the images keep pointers to the members glyphs and sprite, so a built screen
    // has to stay where it is: a copy or a move would leave them pointing into the old object.
    explicit ListScreen(int rows) {
        scene.input().SetScreen(1080, 1920, 400);
        RectTransform& root = RectTransform::Create(scene, "Canvas");
        Canvas& canvas = root.gameObject().AddComponent<Canvas>();
        canvas.fontAtlas = &glyphs;
        canvas.defaultFont = 1;
        sprite.texture = device.CreateTexture(256, 256, nullptr, true, false);
        sprite.textureSize = {256, 256};
        sprite.rect = {0, 0, 192, 128};
        sprite.border = {48, 44, 48, 56};

        RectTransform& view = RectTransform::Create(scene, "View", &root);
        view.Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -400});
        view.gameObject().AddComponent<Image>().color = {0, 0, 0, 0.1f};
        view.gameObject().AddComponent<RectMask2D>();
        RectTransform& content = RectTransform::Create(scene, "Content", &view);
        // Pinned to the view's top edge with its pivot there, so the height that the fitter sets
        // extends downwards. 20 rows need 20 * 140 + 19 * 12 = 3028 units, before any padding.
        content.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
        column.spacing = 12;
        column.childForceExpandHeight = false;
        content.gameObject().AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
        auto& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = &content;
        scroll.horizontal = false;

        for (int i = 0; i < rows; ++i) {
            RectTransform& row = RectTransform::Create(scene, "Row", &content);
            row.gameObject().AddComponent<LayoutElement>().preferredHeight = 140;
            Image& bg = row.gameObject().AddComponent<Image>();
            bg.sprite = &sprite;
            bg.type = ImageType::Sliced;
            AddText(row, std::to_string(i + 1), {20, 0}, {120, 0});
            // 37 shares no factor with 1000, so names repeat only after 1000 rows; row index 28
            // gives 1036 % 1000 = 36.
            AddText(row, "Player " + std::to_string(i * 37 % 1000), {160, 0}, {500, 0});
            AddText(row, std::to_string(100000 - i * 731), {680, 0}, {200, 0});
            RectTransform& button = RectTransform::Create(scene, "Button", &row);
            button.Set({1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {100, 100});
            Image& image = button.gameObject().AddComponent<Image>();
            image.sprite = &sprite;
            image.type = ImageType::Sliced;
            button.gameObject().AddComponent<Button>();
        }
    }
    // Anchored to the row's left edge over its full height, so only the x of left and width
    // matters and both y values stay 0. The three columns span 20 to 140, 160 to 660 and 680 to
    // 880.
    void AddText(RectTransform& row, const std::string& s, glm::vec2 left, glm::vec2 width) {
        RectTransform& r = RectTransform::Create(scene, "Text", &row);
        r.Set({0, 0}, {0, 1}, {0, 0.5f}, left, width);
        Text& t = r.gameObject().AddComponent<Text>();
        t.fontSize = 44;
        t.alignment = TextAlignment::MiddleLeft;
        t.SetText(s);
    }

    Scene scene;
    BenchRasterizer fonts;
    // Must stay below fonts: members are initialised in declaration order, and this one is built
    // from it.
    GlyphAtlas glyphs{fonts};
    NullRenderDevice device;
    Sprite sprite;
};

// Args: rows, and whether every frame changes the layout (1) or nothing (0).
void BM_UiFrameBuild(benchmark::State& state) {
    ListScreen screen(static_cast<int>(state.range(0)));
    const bool changing = state.range(1) != 0;
    Canvas& canvas = *screen.scene.FindObjectOfType<Canvas>();
    UiBatch batch;
    UiFrame frame;
    // The first build runs untimed, so the loop does not pay for the initial layout, and
    // runsBefore then leaves that layout out of layouts_per_frame.
    frame.Build(screen.scene, batch, &screen.device);
    const int runsBefore = canvas.LayoutRuns();
    for (auto _ : state) {
        if (changing) canvas.MarkChanged(UiChange::Layout);
        frame.Build(screen.scene, batch, &screen.device);
        benchmark::DoNotOptimize(batch.vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(batch.vertices.size());
    state.counters["commands"] = static_cast<double>(batch.commands.size());
    // Read after the loop, when iterations() is the number of frames built.
    state.counters["layouts_per_frame"] =
        static_cast<double>(canvas.LayoutRuns() - runsBefore) / static_cast<double>(state.iterations());
}
// Four runs: 20 and 100 rows, each with a changing and an unchanged layout.
BENCHMARK(BM_UiFrameBuild)->ArgsProduct({{20, 100}, {1, 0}})->Unit(benchmark::kMicrosecond);

// The 12 sentences make 756 characters. At 26.4 units each, about 34 fit across the box, so size
// 48 needs over 20 lines where 600 units hold 12: the text overflows at the set size, which gives
// bestFit real work.
void BM_TextLayoutParagraph(benchmark::State& state) {
    BenchRasterizer fonts;
    GlyphAtlas atlas(fonts);
    TextLayoutSettings s;
    s.font = 1;
    s.fontSize = 48;
    s.box = {900, 600};
    s.alignment = TextAlignment::MiddleCenter;
    s.bestFit = state.range(0) != 0;
    std::string text;
    for (int i = 0; i < 12; ++i) text += "Knit the spools in the right colour order to finish the panel. ";
    TextLayoutResult result;
    for (auto _ : state) {
        TextLayout::Layout(text, s, atlas, result);
        benchmark::DoNotOptimize(result.quads.data());
    }
    state.counters["glyphs"] = static_cast<double>(result.quads.size());
}
// The argument switches bestFit off (0) or on (1).
BENCHMARK(BM_TextLayoutParagraph)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
