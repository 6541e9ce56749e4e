// The UI lays out and rebuilds its draw list only when something changed: every kind of
// change must still reach the next frame's batch exactly as a full rebuild draws it, and a
// frame without changes must do no layout work at all.
#include "engine/render/RenderDevice.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

// Compares exactly, with no tolerance, as both batches should come from the same calculations. The
// sizes are checked first because the loops index b with a's counts.
bool SameBatch(const UiBatch& a, const UiBatch& b) {
    if (a.vertices.size() != b.vertices.size() || a.indices != b.indices || a.commands.size() != b.commands.size())
        return false;
    for (std::size_t i = 0; i < a.vertices.size(); ++i) {
        const UiVertex &x = a.vertices[i], &y = b.vertices[i];
        if (x.position != y.position || x.uv != y.uv || x.color != y.color) return false;
    }
    for (std::size_t i = 0; i < a.commands.size(); ++i) {
        const UiDrawCommand &x = a.commands[i], &y = b.commands[i];
        if (x.texture != y.texture || x.firstIndex != y.firstIndex || x.indexCount != y.indexCount ||
            x.scissor != y.scissor || x.effect != y.effect || x.effectParams != y.effectParams)
            return false;
    }
    return true;
}

// A small screen: a column with two rows (the second with a label), a free box in a canvas
// group, and a text that sizes its rect with an image stretched over it.
class UiChangeTracking : public ::testing::Test {
public:
    UiChangeTracking() {
        panel = &ui.Box("panel", nullptr, {0, 200}, {600, 800});
        column = &panel->gameObject().AddComponent<VerticalLayoutGroup>();
        column->spacing = 10;
        column->childForceExpandHeight = false;
        rowA = &ui.Box("a", panel, {0, 0}, {10, 10});
        elementA = &rowA->gameObject().AddComponent<LayoutElement>();
        elementA->preferredHeight = 100;
        rowB = &ui.Box("b", panel, {0, 0}, {10, 10});
        rowB->gameObject().AddComponent<LayoutElement>().preferredHeight = 120;
        RectTransform& labelRect = ui.Rect("label", rowB, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        label = &labelRect.gameObject().AddComponent<Text>();
        label->SetText("Hi");

        box = &ui.Box("box", nullptr, {0, -500}, {200, 100});
        // The box already carries an Image, which is looked up here rather than added.
        boxImage = box->gameObject().GetComponent<Image>();
        group = &box->gameObject().AddComponent<CanvasGroup>();

        fitted = &ui.Rect("fitted", nullptr, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 100}, {10, 60});
        fittedText = &fitted->gameObject().AddComponent<Text>();
        fittedText->SetText("Go");
        fitted->gameObject().AddComponent<ContentSizeFitter>().horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
        // Anchored to all of its parent, so a stale width in the fitted rect would also show in
        // this image's quad.
        ui.Rect("fill", fitted, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<Image>();

        // Not shown until the sprite change assigns its address to boxImage. Being a member, it
        // outlives the frames drawn with it.
        sprite.textureSize = {64, 64};
        sprite.rect = {0, 0, 32, 32};
        sprite.texture = 7;
    }

    // One frame of the game: the scene's step (the event system lays out too), then the UI.
    void Frame() {
        ui.Frame();
        // The same UiFrame and batch go in every time, which is what allows an unchanged frame to
        // be reused.
        frame.Build(ui.scene, batch, nullptr);
    }
    // Frames until the layout stops changing itself; false when it never does.
    bool Settle() {
        for (int i = 0; i < 6; ++i) {
            // A frame that leaves the run count where it was had nothing to lay out. Only the
            // fixture's own canvas is watched, and six frames is the limit for a layout that keeps
            // triggering itself.
            const int runs = ui.canvas->LayoutRuns();
            Frame();
            if (ui.canvas->LayoutRuns() == runs) return true;
        }
        return false;
    }
    // What the UI looks like laid out and drawn from scratch in its current state.
    UiBatch FromScratch() {
        // This has a side effect: the canvas is really marked and laid out again, so run counts
        // read before this call cannot be compared with later ones.
        ui.canvas->MarkChanged(UiChange::Layout);
        UiBatch fresh;
        // A temporary UiFrame has no earlier result to reuse, and writing to a separate batch
        // leaves the fixture's own untouched.
        UiFrame().Build(ui.scene, fresh, nullptr);
        return fresh;
    }

    UiFixture ui;
    UiFrame frame;
    UiBatch batch;
    Sprite sprite;
    // These pointers do not own their objects, which belong to the scene. After the destroyed
    // change, box, boxImage and group must no longer be used.
    RectTransform* panel = nullptr;
    VerticalLayoutGroup* column = nullptr;
    RectTransform* rowA = nullptr;
    RectTransform* rowB = nullptr;
    LayoutElement* elementA = nullptr;
    Text* label = nullptr;
    RectTransform* box = nullptr;
    Image* boxImage = nullptr;
    CanvasGroup* group = nullptr;
    RectTransform* fitted = nullptr;
    Text* fittedText = nullptr;
};

TEST_F(UiChangeTracking, AFrameWithoutChangesDoesNoLayoutAndKeepsTheBatch) {
    ASSERT_TRUE(Settle());
    const UiBatch before = batch;
    const int layouts = ui.canvas->LayoutRuns(), draws = ui.canvas->DrawBuilds(), reuses = frame.Reuses();
    // The address of the vertex data must survive the idle frames, which rules out a batch that
    // was replaced by a new one.
    const UiVertex* storage = batch.vertices.data();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ui.canvas->LayoutRuns(), layouts);
    EXPECT_EQ(ui.canvas->DrawBuilds(), draws);
    // Each of the five idle frames adds one reuse, while layouts and draw builds stand still.
    EXPECT_EQ(frame.Reuses(), reuses + 5);
    EXPECT_EQ(batch.vertices.data(), storage) << "the batch is left as it was, not refilled";
    EXPECT_TRUE(SameBatch(batch, before));
    EXPECT_TRUE(SameBatch(batch, FromScratch()));

    // Writing the values a setting already holds changes nothing either.
    Frame();
    // Counts are read again because FromScratch forced a layout; the frame just before lets the
    // canvas go quiet first.
    const int laidOut = ui.canvas->LayoutRuns(), drawn = ui.canvas->DrawBuilds();
    // Value() reads the plain colour and the assignment goes through the tracked setting, which
    // has to notice that nothing differs. The writes below repeat values from the constructor in
    // the same way.
    boxImage->color = boxImage->color.Value();
    box->SetSizeDelta(box->SizeDelta());
    label->SetText("Hi");
    column->spacing = 10;
    Frame();
    EXPECT_EQ(ui.canvas->LayoutRuns(), laidOut);
    EXPECT_EQ(ui.canvas->DrawBuilds(), drawn);
}

struct Change {
    const char* name;
    // Receives the fixture itself, so an entry can reach its public members.
    std::function<void(UiChangeTracking&)> apply;
    bool layout;  // whether it must lay out again (otherwise only redraw)
};

// GoogleTest finds this overload when it prints a parameter; without it the struct would appear as
// raw bytes.
void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

// Joins the fixture with the parameter, so that a test body can hand itself to the change it is
// given.
class UiChangeKinds : public UiChangeTracking, public ::testing::WithParamInterface<Change> {};

TEST_P(UiChangeKinds, ShowsInTheNextFrameAsAFullRebuildDrawsIt) {
    // Must be quiet first, or a rise in the counts could come from the setup rather than from the
    // change.
    ASSERT_TRUE(Settle());
    const UiBatch before = batch;
    const int layouts = ui.canvas->LayoutRuns(), draws = ui.canvas->DrawBuilds();
    GetParam().apply(*this);
    // One frame only: a change that shows a frame late fails the next check.
    Frame();
    EXPECT_FALSE(SameBatch(batch, before)) << "the change does not show";
    if (GetParam().layout) {
        // Greater rather than exactly one more, since a change may need several layout runs.
        EXPECT_GT(ui.canvas->LayoutRuns(), layouts);
    } else {
        EXPECT_EQ(ui.canvas->LayoutRuns(), layouts) << "a change of looks alone lays nothing out";
        EXPECT_GT(ui.canvas->DrawBuilds(), draws);
    }
    // Layout can take further frames to come to rest, and only the resting state is comparable
    // with a rebuild.
    Settle();
    const UiBatch shown = batch;
    EXPECT_TRUE(SameBatch(shown, FromScratch())) << "what the frame shows differs from a full rebuild";
}

// The last field of an entry says which path is expected. Colour, alpha, group alpha and tint are
// redrawn without layout; the others must raise the layout count. Names become part of the test
// names, so they have to be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, UiChangeKinds,
    ::testing::Values(
        Change{"size", [](UiChangeTracking& t) { t.box->SetSizeDelta({300, 50}); }, true},
        Change{"anchors", [](UiChangeTracking& t) { t.box->SetAnchors({0, 0}, {0, 0}); }, true},
        Change{"pivot", [](UiChangeTracking& t) { t.box->SetPivot({0, 1}); }, true},
        Change{"position", [](UiChangeTracking& t) { t.box->SetAnchoredPosition({40, -480}); }, true},
        Change{"transform_move", [](UiChangeTracking& t) { t.box->transform().SetLocalPosition({70, -300, 0}); }, true},
        Change{"scale", [](UiChangeTracking& t) { t.box->transform().SetLocalScale({1.5f, 1.5f, 1}); }, true},
        Change{"rotation", [](UiChangeTracking& t) { t.box->transform().SetLocalEulerAngles({0, 0, 30}); }, true},
        Change{"parent_inactive", [](UiChangeTracking& t) { t.panel->gameObject().SetActive(false); }, true},
        Change{"graphic_disabled", [](UiChangeTracking& t) { t.rowA->gameObject().GetComponent<Image>()->SetEnabled(false); }, true},
        Change{"text", [](UiChangeTracking& t) { t.label->SetText("Hello there"); }, true},
        Change{"font_size", [](UiChangeTracking& t) { t.label->fontSize = 64; }, true},
        Change{"fitter_input", [](UiChangeTracking& t) { t.fittedText->SetText("Go on, knit"); }, true},
        Change{"group_spacing", [](UiChangeTracking& t) { t.column->spacing = 40; }, true},
        Change{"group_padding", [](UiChangeTracking& t) { t.column->padding = LayoutPadding{30, 0, 20, 0}; }, true},
        Change{"element_size", [](UiChangeTracking& t) { t.elementA->preferredHeight = 250; }, true},
        Change{"sibling_order", [](UiChangeTracking& t) { t.rowB->transform().SetSiblingIndex(0); }, true},
        Change{"reparent", [](UiChangeTracking& t) { t.box->transform().SetParent(&t.panel->transform(), false); }, true},
        Change{"destroyed", [](UiChangeTracking& t) { t.ui.scene.Destroy(t.box->gameObject()); }, true},
        Change{"created", [](UiChangeTracking& t) { t.ui.Box("new", nullptr, {-300, -700}, {80, 80}); }, true},
        Change{"screen_resize", [](UiChangeTracking& t) { t.ui.scene.input().SetScreen(720, 1280, 160.0f); }, true},
        Change{"scale_factor", [](UiChangeTracking& t) { t.ui.canvas->referenceResolution = {540, 960}; }, true},
        Change{"sprite", [](UiChangeTracking& t) { t.boxImage->sprite = &t.sprite; }, true},
        Change{"colour", [](UiChangeTracking& t) { t.boxImage->color = {1, 0, 0, 1}; }, false},
        Change{"alpha_fade", [](UiChangeTracking& t) { t.boxImage->SetAlpha(0.25f); }, false},
        Change{"canvas_group_alpha", [](UiChangeTracking& t) { t.group->alpha = 0.5f; }, false},
        Change{"fill", [](UiChangeTracking& t) {
                   t.boxImage->type = ImageType::Filled;
                   t.boxImage->fillAmount = 0.5f;
               }, true},
        Change{"tint", [](UiChangeTracking& t) { t.boxImage->tint = {0.5f, 0.5f, 0.5f, 1}; }, false}),
    [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(UiChangeTracking, ATweenedButtonMovesEveryFrameThenSettles) {
    ASSERT_TRUE(Settle());
    RectTransform* target = box;
    // The scale is set from inside the scene's step, so each change arrives in the same Frame call
    // that has to draw it.
    ui.scene.tweens().Float(1.0f, 1.4f, 0.25f, [target](float s) { target->transform().SetLocalScale({s, s, 1}); });
    UiBatch previous = batch;
    int moved = 0;
    // All 12 frames must fall within the 0.25 s tween for the count below to hold, which allows at
    // most about 0.0208 s a frame. At 1/60 s they would take 0.2 s.
    for (int i = 0; i < 12; ++i) {
        Frame();
        if (!SameBatch(batch, previous)) ++moved;
        const UiBatch shown = batch;
        ASSERT_TRUE(SameBatch(shown, FromScratch())) << "frame " << i << " shows a stale size";
        previous = batch;
    }
    EXPECT_GE(moved, 12) << "every frame of the tween shows its motion";
    for (int i = 0; i < 10; ++i) Frame();  // the tween ends
    ASSERT_TRUE(Settle());
    const int layouts = ui.canvas->LayoutRuns();
    Frame();
    EXPECT_EQ(ui.canvas->LayoutRuns(), layouts) << "a finished tween leaves nothing to lay out";
}

TEST_F(UiChangeTracking, EachCanvasLaysOutOnlyForItsOwnChanges) {
    RectTransform& otherRoot = RectTransform::Create(ui.scene, "Other");
    Canvas& other = otherRoot.gameObject().AddComponent<Canvas>();
    other.sortOrder = 1;
    ui.Box("overlay", &otherRoot, {0, 0}, {100, 100});
    ASSERT_TRUE(Settle());
    // Both counts are taken after settling, so the resize of box, which belongs to the first
    // canvas, is the only change between them and the checks.
    const int mine = ui.canvas->LayoutRuns(), theirs = other.LayoutRuns();
    box->SetSizeDelta({250, 120});
    Frame();
    EXPECT_GT(ui.canvas->LayoutRuns(), mine);
    EXPECT_EQ(other.LayoutRuns(), theirs) << "the other canvas did not change";
    const UiBatch shown = batch;
    EXPECT_TRUE(SameBatch(shown, FromScratch()));

    // Drawing order alone: the other canvas goes under this one.
    ASSERT_TRUE(Settle());
    const UiBatch before = batch;
    other.sortOrder = -1;
    Frame();
    EXPECT_FALSE(SameBatch(batch, before));
    // Stops the test if the sizes differ, because the next line compares positions by index and
    // relies on both batches holding the same quads.
    ASSERT_EQ(batch.vertices.size(), before.vertices.size());
    // The overlay is a single box of four vertices. With sort order 1 it was drawn last, beginning
    // at size() - 4; with -1 the same vertex must be at the front.
    EXPECT_EQ(batch.vertices.front().position, before.vertices[before.vertices.size() - 4].position)
        << "the overlay's quad now comes first";
}

} // namespace
