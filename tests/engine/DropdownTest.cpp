/*
 * Drives a dropdown with simulated taps and checks its value, caption, notifications and the list
 * it opens. The fixture builds one control with three options and gathers each notified index in
 * changes. Closing shows at once in IsExpanded, while the objects behind the list are looked for
 * only after one more frame, when deferred destruction has run.
 */
#include "engine/ui/Dropdown.h"

#include "engine/ui/Text.h"
#include "support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace sk::engine;
using sk::test::UiFixture;

namespace {

class DropdownTest : public ::testing::Test {
protected:
    DropdownTest() {
        RectTransform& r = ui.Rect("dropdown", nullptr, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -200}, {400, 100});
        r.gameObject().AddComponent<Image>();
        RectTransform& label = ui.Rect("label", &r, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        caption = &label.gameObject().AddComponent<Text>();
        dropdown = &r.gameObject().AddComponent<Dropdown>();
        dropdown->captionText = caption;
        dropdown->itemHeight = 80;
        dropdown->options = {{"Red"}, {"Green"}, {"Blue"}};
        dropdown->RefreshShownValue();
        // Subscribed last, so changes starts empty in the tests whatever the setup raised.
        dropdown->onValueChanged.Add([this](int v) { changes.push_back(v); });
        rect = &r;
    }
    // Valid only while the list is open, because List() is dereferenced unchecked; children are
    // taken in option order.
    RectTransform& Item(int i) {
        return *dropdown->List()->transform().GetChild(i)->gameObject().GetComponent<RectTransform>();
    }

    UiFixture ui;
    Dropdown* dropdown = nullptr;
    Text* caption = nullptr;
    RectTransform* rect = nullptr;
    std::vector<int> changes;
};

TEST_F(DropdownTest, PickingAnOptionSetsTheValueAndClosesTheList) {
    EXPECT_EQ(caption->GetText(), "Red");
    ui.Tap(UiFixture::Center(*rect));
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->List()->transform().childCount(), 3);
    // The list hangs right below the control.
    EXPECT_FLOAT_EQ(UiFixture::Bounds(Item(0))[1].y, UiFixture::Bounds(*rect)[0].y);

    ui.Tap(UiFixture::Center(Item(2)));
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->Value(), 2);
    EXPECT_EQ(caption->GetText(), "Blue");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    ui.Frame();
    EXPECT_EQ(ui.scene.Find("Dropdown List"), nullptr) << "the list is destroyed";
}

TEST_F(DropdownTest, PressOutsideClosesWithoutAChange) {
    ui.Tap(UiFixture::Center(*rect));
    ASSERT_TRUE(dropdown->IsExpanded());
    // The control covers y 1620 to 1720 and three 80 high items reach down to 1380, so this point
    // misses both.
    ui.Tap({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_TRUE(changes.empty());
    ui.Frame();
    EXPECT_EQ(ui.scene.Find("Dropdown Blocker"), nullptr);
}

TEST_F(DropdownTest, ValueClampsAndNotifiesOnlyOnChange) {
    // Three options make 2 the highest index, so 7 becomes 2 and is notified once; setting 2 again
    // changes nothing.
    dropdown->SetValue(7);
    EXPECT_EQ(dropdown->Value(), 2);
    dropdown->SetValue(2);
    dropdown->SetValueWithoutNotify(0);
    EXPECT_EQ(caption->GetText(), "Red");
    EXPECT_EQ(changes, (std::vector<int>{2}));
}

TEST_F(DropdownTest, ListDestroyedByOthersIsForgotten) {
    ui.Tap(UiFixture::Center(*rect));
    // Takes the list away behind the dropdown's back; the blocker must still be gone by the end.
    ui.scene.Destroy(*dropdown->List());
    ui.Frame();
    EXPECT_EQ(dropdown->List(), nullptr);
    dropdown->Hide();  // must not touch the destroyed list
    ui.Frame();
    EXPECT_EQ(ui.scene.Find("Dropdown Blocker"), nullptr);
}

} // namespace
