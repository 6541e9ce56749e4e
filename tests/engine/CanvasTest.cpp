/*
 * Lays out small canvases with the shared fixture, builds a UiBatch from the scene and inspects
 * its vertices and draw commands. The path runs from canvas units through the scale factor to
 * framebuffer pixels, then into commands split by texture and clip rectangle. Each box here yields
 * four vertices and six indices, so vertex 0, 4 or 8 identifies the first, second or third box
 * drawn. Because drawing order is the order in the batch, colours are used to tell which element
 * came first.
 */
#include "engine/ui/Canvas.h"

#include "engine/render/RenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiFrame.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

struct ScaleCase {
    int width, height;
    float match;
    float scale;
    glm::vec2 canvasSize;
};

// GoogleTest finds this by name and uses it to print the parameter when a case fails.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.width << "x" << c.height << " match " << c.match; }

class CanvasScaling : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceResolution) {
    const auto& c = GetParam();
    UiFixture ui(c.width, c.height);
    // A match of 0 scales by width, 1 by height, and values between blend the two as powers. At
    // 1080 by 2400 the ratios to 1080 by 1920 are 1 and 1.25, so 0.5 gives the square root of
    // 1.25, about 1.118.
    ui.canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(ui.canvas->ScaleFactor(), c.scale, 1e-4f);
    // The canvas size is the screen divided by the scale: 1080 / 1.25 = 864 and 2400 / 1.25 =
    // 1920.
    EXPECT_NEAR(ui.canvas->CanvasSize().x, c.canvasSize.x, 0.05f);
    EXPECT_NEAR(ui.canvas->CanvasSize().y, c.canvasSize.y, 0.05f);
    // The root rectangle is read only after this call, which gives it the canvas size.
    ui.canvas->UpdateLayout();
    EXPECT_NEAR(ui.root->Rect().size.x, c.canvasSize.x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{540, 960, 0.0f, 0.5f, {1080, 1920}},
                                           ScaleCase{1080, 1920, 0.0f, 1.0f, {1080, 1920}},
                                           ScaleCase{540, 960, 1.0f, 0.5f, {1080, 1920}},
                                           ScaleCase{1080, 2400, 0.0f, 1.0f, {1080, 2400}},
                                           ScaleCase{1080, 2400, 1.0f, 1.25f, {864, 1920}},
                                           ScaleCase{1080, 2400, 0.5f, std::sqrt(1.25f), {1080 / std::sqrt(1.25f), 2400 / std::sqrt(1.25f)}}));

TEST(Canvas, EmitsFramebufferPixelsAtTheScreenScale) {
    UiFixture ui(540, 960);
    // At scale 0.5 the 200 by 100 box becomes 100 by 50 pixels around the screen centre (270,
    // 480), so x runs from 220 to 320 and y from 455 to 505.
    RectTransform& box = ui.Box("box", nullptr, {0, 0}, {200, 100});
    box.gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.vertices.size(), 4u);
    glm::vec2 lo = batch.vertices[0].position, hi = lo;
    for (const auto& v : batch.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_EQ(v.color, glm::vec4(1, 0, 0, 1));
    }
    EXPECT_EQ(lo, glm::vec2(220, 455));  // top-left origin
    EXPECT_EQ(hi, glm::vec2(320, 505));
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_EQ(batch.commands[0].indexCount, 6u);
    // A negative scissor width marks a command that is not clipped.
    EXPECT_LT(batch.commands[0].scissor.z, 0);
}

TEST(Canvas, BatchesConsecutiveElementsThatShareATexture) {
    UiFixture ui;
    Sprite sprite;
    sprite.texture = 7;
    sprite.textureSize = {64, 64};
    sprite.rect = {0, 0, 32, 32};
    ui.Box("a", nullptr, {-200, 0}, {50, 50});
    ui.Box("b", nullptr, {-100, 0}, {50, 50});
    ui.Box("c", nullptr, {0, 0}, {50, 50}).gameObject().GetComponent<Image>()->sprite = &sprite;
    RectTransform& d = ui.Box("d", nullptr, {100, 0}, {50, 50});
    d.gameObject().GetComponent<Image>()->sprite = &sprite;

    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.commands.size(), 2u);
    EXPECT_EQ(batch.commands[0].texture, 0u);
    // The two plain boxes share texture 0 and merge into one command of 2 x 6 indices; the two
    // sprite boxes follow from index 12.
    EXPECT_EQ(batch.commands[0].indexCount, 12u);
    EXPECT_EQ(batch.commands[1].texture, 7u);
    EXPECT_EQ(batch.commands[1].firstIndex, 12u);
    EXPECT_EQ(batch.commands[1].indexCount, 12u);

    // A clip rectangle starts a command of its own.
    RectTransform& clip = ui.Rect("clip", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {20, 20});
    clip.gameObject().AddComponent<RectMask2D>();
    d.transform().SetParent(&clip.transform(), false);
    d.SetAnchoredPosition({0, 0});
    UiFrame().Build(ui.scene, batch, nullptr);
    // The same batch is built again, so Build has to replace its content; appending would leave
    // more than three commands.
    ASSERT_EQ(batch.commands.size(), 3u);
    // The clip is 20 units wide and centred 100 right of the middle of a 1080 by 1920 screen: 540
    // + 100 - 10 = 630 and 960 - 10 = 950.
    EXPECT_EQ(batch.commands[2].scissor, glm::ivec4(630, 950, 20, 20));
    EXPECT_EQ(batch.commands[2].indexCount, 6u);

    // Clipped away entirely, it draws nothing.
    d.SetAnchoredPosition({100, 0});
    // The 50 wide box now starts 75 units from the clip's centre, while the clip reaches only 10,
    // so nothing of it is left to draw.
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_EQ(batch.commands.size(), 2u);
}

TEST(Canvas, DrawsChildrenOverParentsInSiblingOrder) {
    UiFixture ui;
    RectTransform& parent = ui.Box("parent", nullptr, {0, 0}, {300, 300});
    parent.gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};
    ui.Box("first", &parent, {0, 0}, {10, 10}).gameObject().GetComponent<Image>()->color = {0, 1, 0, 1};
    RectTransform& second = ui.Box("second", &parent, {0, 0}, {10, 10});
    second.gameObject().GetComponent<Image>()->color = {0, 0, 1, 1};
    // Moves the blue box before the green one, so sibling order and creation order differ and only
    // the former gives the expected colours.
    second.transform().SetAsFirstSibling();
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.vertices.size(), 12u);
    EXPECT_EQ(batch.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(batch.vertices[4].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(batch.vertices[8].color, glm::vec4(0, 1, 0, 1));
}

TEST(Canvas, CanvasGroupsMultiplyAlphaAndHiddenObjectsDrawNothing) {
    UiFixture ui;
    RectTransform& outer = ui.Rect("outer", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    outer.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    RectTransform& inner = ui.Box("inner", &outer, {0, 0}, {10, 10});
    inner.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.gameObject().GetComponent<Image>()->color = {1, 1, 1, 0.8f};
    RectTransform& reset = ui.Box("reset", &inner, {0, 0}, {10, 10});
    // Ignoring parent groups drops both 0.5 factors, so this box keeps full alpha even though it
    // sits inside them.
    reset.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
    ui.Box("hidden", &outer, {0, 0}, {10, 10}).gameObject().SetActive(false);
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.vertices.size(), 8u);
    // The image's 0.8 is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(batch.vertices[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(batch.vertices[4].color.a, 1.0f);

    inner.gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
    inner.gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    // With its exemption gone, this box inherits the zero alpha from inner. Fully transparent
    // elements are left out of the batch instead of being drawn invisibly.
    reset.gameObject().GetComponent<CanvasGroup>()->ignoreParentGroups = false;
    UiFrame().Build(ui.scene, batch, nullptr);
    EXPECT_TRUE(batch.vertices.empty());
}

TEST(Canvas, MaskCanHideItsOwnGraphic) {
    UiFixture ui;
    RectTransform& m = ui.Box("mask", nullptr, {0, 0}, {100, 100});
    m.gameObject().AddComponent<Mask>().showMaskGraphic = false;
    ui.Box("child", &m, {0, 0}, {300, 300});
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    // The mask's own image is hidden, so the single command belongs to the child, clipped to the
    // mask: 540 - 50 = 490 and 960 - 50 = 910.
    ASSERT_EQ(batch.commands.size(), 1u);
    EXPECT_EQ(batch.commands[0].scissor, glm::ivec4(490, 910, 100, 100));
}

TEST(Canvas, CanvasesDrawBySortOrder) {
    UiFixture ui;
    // The canvas created first gets the higher order, so creation order alone would give the wrong
    // result. Its box draws last, and therefore on top, despite being named "low".
    ui.canvas->sortOrder = 5;
    ui.Box("low", nullptr, {0, 0}, {10, 10}).gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};
    RectTransform& otherRoot = RectTransform::Create(ui.scene, "Overlay");
    Canvas& overlay = otherRoot.gameObject().AddComponent<Canvas>();
    overlay.sortOrder = 1;
    ui.Box("high", &otherRoot, {0, 0}, {10, 10}).gameObject().GetComponent<Image>()->color = {0, 1, 0, 1};
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_EQ(batch.vertices[0].color, glm::vec4(0, 1, 0, 1)) << "sort order 1 draws before 5";
    EXPECT_EQ(batch.vertices[4].color, glm::vec4(1, 0, 0, 1));
}

TEST(Canvas, EqualSortOrdersDrawInCreationOrderWhateverTheEnableOrder) {
    UiFixture ui;
    ui.Box("first", nullptr, {0, 0}, {10, 10}).gameObject().GetComponent<Image>()->color = {1, 0, 0, 1};
    RectTransform& otherRoot = RectTransform::Create(ui.scene, "Overlay");
    otherRoot.gameObject().AddComponent<Canvas>();
    ui.Box("second", &otherRoot, {0, 0}, {10, 10}).gameObject().GetComponent<Image>()->color = {0, 1, 0, 1};
    ui.root->gameObject().SetActive(false);  // the first canvas is now enabled last
    ui.root->gameObject().SetActive(true);
    UiBatch batch;
    UiFrame().Build(ui.scene, batch, nullptr);
    ASSERT_EQ(batch.vertices.size(), 8u);
    EXPECT_EQ(batch.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(batch.vertices[4].color, glm::vec4(0, 1, 0, 1));

    // A nested canvas draws inside its root, not as a canvas of its own.
    ui.Box("nested", nullptr, {0, 0}, {10, 10}).gameObject().AddComponent<Canvas>();
    // Collects only the outermost canvases, in drawing order; the nested one must not appear, or
    // its content would be drawn twice.
    std::vector<Canvas*> roots;
    UiFrame::RootCanvases(ui.scene, roots);
    EXPECT_EQ(roots, (std::vector<Canvas*>{ui.canvas, otherRoot.gameObject().GetComponent<Canvas>()}));
}

TEST(Canvas, ConvertsViewportAndWorldPoints) {
    UiFixture ui(540, 960);
    // Viewport fractions scale the canvas size, not the pixel size: 0.5 x 1080 = 540 and 0.25 x
    // 1920 = 480.
    EXPECT_EQ(ui.canvas->ViewportToCanvasPoint({0.5f, 0.25f}), glm::vec2(540, 480));
    glm::vec2 p;
    // The callback stands in for a camera and returns screen pixels with a depth in z. It maps the
    // point to (100, 200), and dividing by the scale of 0.5 gives (200, 400).
    ASSERT_TRUE(ui.canvas->WorldToCanvasPoint({1, 2, 3}, [](const glm::vec3& w) { return glm::vec3(w.x * 100, w.y * 100, 5); }, p));
    EXPECT_EQ(p, glm::vec2(200, 400));
    // A negative depth means that the point is behind the camera, so the conversion reports
    // failure.
    EXPECT_FALSE(ui.canvas->WorldToCanvasPoint({0, 0, 0}, [](const glm::vec3&) { return glm::vec3(0, 0, -1); }, p));
}

} // namespace
