/*
 * Checks the queries that turn UI objects into rects, points, paths and lists a harness can act
 * on. Each test builds its own scene, asks UiQuery and compares the answer with numbers worked out
 * by hand. Two coordinate systems meet here: screen points are pixels with y counted from the
 * bottom, while reference rects and points use 1080 x 1920 units with y counted from the top. The
 * last test closes the loop by tapping at queried positions and reading the changed texts back.
 */
#include "engine/ui/UiQuery.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDemo.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

TEST(UiQuery, RectsInReferenceUnitsOnAnyScreen) {
    UiFixture half(540, 960);
    RectTransform& r = half.Rect("Button", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
    EXPECT_EQ(UiQuery::ScreenRectOf(r), glm::vec4(20, 30, 200, 100));
    const glm::vec2 centre = UiQuery::ScreenCenterOf(r);
    // At half scale the centre is 10 + 50 = 60 px from the left and 15 + 25 = 40 px below the top,
    // which is 960 - 40 = 920 from the bottom.
    EXPECT_EQ(centre, glm::vec2(60, 920));
    EXPECT_EQ(UiQuery::ScreenToReferencePoint(half.scene, centre), glm::vec2(120, 80));
    EXPECT_EQ(UiQuery::ReferenceToScreenPoint(half.scene, {120, 80}), centre);

    UiFixture tall(1080, 2400);  // canvas 1080 x 2400, reference height squeezed to 1920
    RectTransform& t = tall.Rect("Button", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100});
    // Vertical values shrink by 1920 / 2400 = 0.8, so 30 becomes 24 and 100 becomes 80; x and
    // width are unchanged.
    EXPECT_EQ(UiQuery::ScreenRectOf(t), glm::vec4(20, 24, 200, 80));
}

TEST(UiQuery, FindsObjectsByPath) {
    UiFixture ui;
    RectTransform& panel = ui.Rect("Panel", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform& ok = ui.Rect("Ok", &panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    EXPECT_EQ(UiQuery::FindByPath(ui.scene, "Canvas/Panel/Ok"), &ok.gameObject());
    EXPECT_EQ(UiQuery::PathOf(ok.gameObject()), "Canvas/Panel/Ok");
    EXPECT_EQ(UiQuery::FindByPath(ui.scene, "Canvas"), &ui.root->gameObject());
    EXPECT_EQ(UiQuery::FindByPath(ui.scene, "Canvas/Ok"), nullptr);
    panel.gameObject().SetActive(false);
    // Ok's own flag is untouched: an inactive parent is enough to hide it unless the third
    // argument admits inactive objects.
    EXPECT_EQ(UiQuery::FindByPath(ui.scene, "Canvas/Panel/Ok"), nullptr);
    EXPECT_EQ(UiQuery::FindByPath(ui.scene, "Canvas/Panel/Ok", true), &ok.gameObject());
}

TEST(UiQuery, ListsVisibleButtonsAndTexts) {
    UiFixture ui;
    ui.Box("Play", nullptr, {0, 0}, {200, 100}).gameObject().AddComponent<Button>();
    RectTransform& locked = ui.Box("Locked", nullptr, {0, 300}, {200, 100});
    locked.gameObject().AddComponent<Button>().interactable = false;
    RectTransform& faded = ui.Box("Faded", nullptr, {0, -300}, {200, 100});
    faded.gameObject().AddComponent<Button>();
    // Zero group alpha takes the button off the list, whereas the non-interactable one stays
    // listed with its flag false.
    faded.gameObject().AddComponent<CanvasGroup>().alpha = 0.0f;
    RectTransform& label = ui.Rect("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 600}, {300, 60});
    label.gameObject().AddComponent<Text>().SetText("Level 3");

    const auto buttons = UiQuery::VisibleButtons(ui.scene);
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0].path, "Canvas/Play");
    EXPECT_TRUE(buttons[0].interactable);
    EXPECT_EQ(buttons[0].rect, glm::vec4(440, 910, 200, 100));
    EXPECT_EQ(buttons[1].path, "Canvas/Locked");
    EXPECT_FALSE(buttons[1].interactable);
    const auto texts = UiQuery::VisibleTexts(ui.scene);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Level 3");
    // Local y points up, so the centre is at 960 - 600 = 360 and the top at 360 - 30 = 330.
    EXPECT_EQ(texts[0].rect, glm::vec4(390, 330, 300, 60));
}

// The demo reacts to taps placed from its reported rects, as the harness taps them.
TEST(UiQuery, DemoButtonCountsTapsAndSliderShowsItsValue) {
    UiFixture ui(540, 960);
    // The fixture's own canvas is switched off so it takes no part beside the demo's.
    ui.root->gameObject().SetActive(false);
    BuildUiDemo(ui.scene, nullptr, &ui.atlas, ui.fonts.font);
    auto* button = UiQuery::FindByPath(ui.scene, "UiDemo/Panel/Button")->GetComponent<RectTransform>();
    ASSERT_NE(button, nullptr);
    ui.Tap(UiQuery::ScreenCenterOf(*button));
    ui.Tap(UiQuery::ScreenCenterOf(*button));
    const auto* counter = UiQuery::FindByPath(ui.scene, "UiDemo/Panel/Counter")->GetComponent<Text>();
    EXPECT_EQ(counter->GetText(), "Clicks: 2");

    auto* slider = UiQuery::FindByPath(ui.scene, "UiDemo/Panel/Slider")->GetComponent<Slider>();
    const UiRect area = UiQuery::FindByPath(ui.scene, "UiDemo/Panel/Slider/Fill Area")->GetComponent<RectTransform>()->ScreenBounds();
    ui.Tap({area.min.x + area.size.x * 0.8f, area.Center().y});
    EXPECT_NEAR(slider->Value(), 0.8f, 1e-3f);
    const auto* value = UiQuery::FindByPath(ui.scene, "UiDemo/Panel/Value")->GetComponent<Text>();
    EXPECT_EQ(value->GetText(), "Volume 80%");
    bool listed = false;
    for (const auto& t : UiQuery::VisibleTexts(ui.scene)) listed = listed || t.text == "Clicks: 2";
    EXPECT_TRUE(listed);
}

} // namespace
