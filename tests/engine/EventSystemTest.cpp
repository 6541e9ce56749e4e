/*
 * Sends simulated pointer input through the event system and checks which object receives it. The
 * fixture's buttons and their PointerLog write to one shared log, so a single comparison proves
 * the receiver, the notifications and their order. The tests go from overlapping elements over
 * groups, disabled buttons and lost press targets to several canvases, several event systems and a
 * scroll view that takes over a press.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

// Records the pointer notifications of its object, like a squeeze animator would.
class PointerLog : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    // Has to be set right after the component is added, as both handlers use it unchecked.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData&) override { log->push_back(gameObject().Name() + " down"); }
    void OnPointerUp(const PointerEventData&) override { log->push_back(gameObject().Name() + " up"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    // Puts a 200 by 100 button at an offset from the middle of its parent. The click listener and
    // the PointerLog write to the same log but work apart: a button that refuses clicks still logs
    // down and up.
    Button& AddButton(const std::string& name, glm::vec2 position, RectTransform* parent = nullptr) {
        RectTransform& r = ui.Box(name, parent, position, {200, 100});
        Button& b = r.gameObject().AddComponent<Button>();
        b.onClick.Add([this, name] { log.push_back(name + " click"); });
        r.gameObject().AddComponent<PointerLog>().log = &log;
        return b;
    }
    glm::vec2 Centre() const { return {540, 960}; }

    UiFixture ui;
    std::vector<std::string> log;
};

TEST_F(EventSystemTest, TopmostElementGetsThePressAndClick) {
    AddButton("below", {0, 0});
    AddButton("above", {50, 0});  // later sibling: drawn on top
    // Below covers x 440 to 640 and above 490 to 690: x 540 is in both, x 450 in the lower one
    // only.
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"above down", "above up", "above click"}));
    log.clear();
    ui.Tap({450, 960});  // only the lower button is there
    EXPECT_EQ(log, (std::vector<std::string>{"below down", "below up", "below click"}));
}

TEST_F(EventSystemTest, CanvasGroupThatDoesNotBlockRaycastsLetsThePressThrough) {
    AddButton("below", {0, 0});
    Button& above = AddButton("above", {0, 0});
    CanvasGroup& group = above.gameObject().AddComponent<CanvasGroup>();
    // The group sits on the button's own object, so the button as a whole stops taking hits and
    // the press falls to the one beneath.
    group.blocksRaycasts = false;
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"below down", "below up", "below click"}));

    // Not interactable: the button still blocks, but does not click or tint.
    log.clear();
    group.blocksRaycasts = true;
    group.interactable = false;
    ui.Press(Centre());
    EXPECT_FALSE(above.IsPressed());
    ui.Release(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"above down", "above up"}));
}

TEST_F(EventSystemTest, NonInteractableButtonDoesNotClickAndShowsItsDisabledTint) {
    Button& b = AddButton("b", {0, 0});
    b.interactable = false;
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"b down", "b up"}));
    EXPECT_EQ(b.targetGraphic->tint, b.disabledColor);
    b.interactable = true;
    // Press and release are sent apart here, since a Tap would be over before the pressed tint
    // could be read.
    ui.Press(Centre());
    EXPECT_EQ(b.targetGraphic->tint, b.pressedColor);
    ui.Release(Centre());
    EXPECT_EQ(b.targetGraphic->tint, b.normalColor);
    EXPECT_EQ(log.back(), "b click");
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedElement) {
    AddButton("left", {-300, 0});
    AddButton("right", {300, 0});
    // Left covers x 140 to 340 and right 740 to 940, so the release at 840 is over the other
    // button. The up still goes to the pressed one, and neither clicks.
    ui.Press({240, 960});
    ui.Move({840, 960});
    ui.Release({840, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left up"}));

    log.clear();
    ui.Press({240, 960});
    ui.Move({540, 500});
    ui.Move({250, 960});  // back over the button before release
    ui.Release({250, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"left down", "left up", "left click"}));
}

TEST_F(EventSystemTest, ReportsWhetherThePointerIsOverUi) {
    AddButton("b", {0, 0});
    ui.Press(Centre());
    EXPECT_TRUE(ui.events->IsPointerOverUi());
    ui.Release(Centre());
    ui.Press({100, 100});
    EXPECT_FALSE(ui.events->IsPointerOverUi());
    ui.Release({100, 100});
    ui.Frame();
    EXPECT_FALSE(ui.events->IsPointerOverUi());
}

TEST_F(EventSystemTest, PressedObjectDestroyedBeforeReleaseIsForgotten) {
    Button& b = AddButton("b", {0, 0});
    ui.Press(Centre());
    // Only marks the object; the next frame removes it, so the release has no target left and logs
    // no up.
    ui.scene.Destroy(b.gameObject());
    ui.Frame();
    ui.Release(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"b down"}));
    EXPECT_EQ(ui.events->Pressed(), nullptr);
}

TEST_F(EventSystemTest, CanvasesTakeThePointerOnlyWhileEnabled) {
    AddButton("below", {0, 0});
    // Runs frames before the overlay exists, so a list of canvases gathered only at the start
    // would miss it below.
    ui.Tap(Centre());
    log.clear();

    // An overlay canvas made after the first frames, drawn over the main one.
    RectTransform& overlayRoot = RectTransform::Create(ui.scene, "Overlay");
    Canvas& overlay = overlayRoot.gameObject().AddComponent<Canvas>();
    overlay.sortOrder = 1;
    AddButton("over", {0, 0}, &overlayRoot);
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"over down", "over up", "over click"}));

    const std::vector<std::string> below{"below down", "below up", "below click"};
    log.clear();
    // Switches off the whole object, while SetEnabled further down switches off just the Canvas;
    // both have to take it out of hit testing.
    overlayRoot.gameObject().SetActive(false);
    ui.Tap(Centre());
    EXPECT_EQ(log, below) << "an inactive canvas is not hit";

    log.clear();
    overlayRoot.gameObject().SetActive(true);
    overlay.SetEnabled(false);
    ui.Tap(Centre());
    EXPECT_EQ(log, below) << "nor is a disabled one";

    log.clear();
    overlay.SetEnabled(true);
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"over down", "over up", "over click"}));

    log.clear();
    ui.scene.Destroy(overlayRoot.gameObject());
    ui.Frame();
    ui.Tap(Centre());
    EXPECT_EQ(log, below) << "nor is a destroyed one";
}

TEST_F(EventSystemTest, CanvasDestroyedWhilePressedEndsThePressWithoutAClick) {
    AddButton("below", {0, 0});
    RectTransform& overlayRoot = RectTransform::Create(ui.scene, "Overlay");
    overlayRoot.gameObject().AddComponent<Canvas>().sortOrder = 1;
    AddButton("over", {0, 0}, &overlayRoot);
    ui.Press(Centre());
    // Removed on the spot with no frame in between, so the release itself meets the vanished
    // target.
    ui.scene.DestroyImmediate(overlayRoot.gameObject());
    ui.Release(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"over down"}));
    EXPECT_EQ(ui.events->Pressed(), nullptr);
    log.clear();
    ui.Tap(Centre());
    EXPECT_EQ(log, (std::vector<std::string>{"below down", "below up", "below click"}));
}

TEST_F(EventSystemTest, OnlyTheEarliestCreatedEnabledEventSystemRoutes) {
    AddButton("b", {0, 0});
    // Created after the fixture's event system, so it must stay idle; were both to route, each
    // entry would appear twice.
    EventSystem& second = ui.scene.CreateObject("Second").AddComponent<EventSystem>();
    const std::vector<std::string> once{"b down", "b up", "b click"};
    ui.Press(Centre());
    EXPECT_NE(ui.events->Pressed(), nullptr);
    EXPECT_EQ(second.Pressed(), nullptr);
    ui.Release(Centre());
    EXPECT_EQ(log, once);

    log.clear();
    ui.events->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current(ui.scene), &second);
    ui.Press(Centre());
    EXPECT_NE(second.Pressed(), nullptr) << "the next one takes over";
    ui.Release(Centre());
    EXPECT_EQ(log, once);

    // Enabled again, the first routes again: creation order counts, not enable order.
    log.clear();
    ui.events->SetEnabled(true);
    EXPECT_EQ(EventSystem::Current(ui.scene), ui.events);
    ui.Tap(Centre());
    EXPECT_EQ(log, once);

    // Both systems are gone after these two calls and are not touched again; Current has to answer
    // null, and the tap finds no one to route it.
    ui.scene.DestroyImmediate(ui.events->gameObject());
    ui.scene.DestroyImmediate(second.gameObject());
    EXPECT_EQ(EventSystem::Current(ui.scene), nullptr);
    log.clear();
    ui.Tap(Centre());
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, DragOfAScrollViewCancelsTheButtonClick) {
    RectTransform& view = ui.Box("view", nullptr, {0, 0}, {600, 600});
    view.gameObject().AddComponent<RectMask2D>();
    RectTransform& content = ui.Rect("content", &view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1500});
    ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
    scroll.content = &content;
    scroll.horizontal = false;
    RectTransform& item = ui.Rect("item", &content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {300, 100});
    item.gameObject().AddComponent<Image>();
    item.gameObject().AddComponent<Button>().onClick.Add([this] { log.push_back("item click"); });
    item.gameObject().AddComponent<PointerLog>().log = &log;

    const glm::vec2 start = UiFixture::Center(item);
    ui.Press(start);
    // The drag begins at this 30 unit move, which is not made up for: the next 100 units move the
    // content by 100, not 130.
    ui.Move(start + glm::vec2(0, 30));
    ui.Move(start + glm::vec2(0, 130));
    EXPECT_NEAR(content.AnchoredPosition().y, 100.0f, 1e-3f) << "follows the pointer from where the drag began";
    ui.Release(start + glm::vec2(0, 130));
    // The item followed to y 1060 to 1160 and the pointer is at 1140, still over it, so only the
    // drag can have cancelled the click.
    EXPECT_EQ(log, (std::vector<std::string>{"item down", "item up"}));
    EXPECT_GT(content.AnchoredPosition().y, 100.0f) << "keeps moving after the release";

    // Items scrolled out of the viewport cannot be hit through the clip.
    log.clear();
    content.SetAnchoredPosition({0, 400});
    ui.Tap({540, 1260 + 5});
    EXPECT_TRUE(log.empty());
}

} // namespace
