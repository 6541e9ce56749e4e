/*
 * Drives the bottom menu bar in a built game scene by raising tab clicks, then checks widths,
 * icons, captions, the highlight's parent and the main menu. The BottomBar fixture builds to the
 * menu, finds the bar and records the panel types it announces, and ExpectSelected compares the
 * five tabs with one expected selection. A click changes the layout over a transition, so scene
 * time has to run before the final layout can be expected.
 */
#include "screens/BottomMenuController.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "screens/BottomMenuButton.h"
#include "screens/MainMenu.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace sk {
namespace {

using PanelType = BottomMenuController::PanelType;

// The shipped bottom bar in the game scene, at the menu (one frame after it opened unless
// told otherwise).
class BottomBar : public ::testing::Test {
protected:
    explicit BottomBar(int framesAfterMenu = 1) {
        f.BuildToMenu();
        f.StepFrames(framesAfterMenu);
        bar = f.scene->FindObjectOfType<BottomMenuController>(true);
        // Without a bar the tab list stays empty and ExpectSelected would pass without checking a
        // tab, so each test asserts bar first.
        if (!bar) return;
        tabs = {bar->shopButton, bar->inventoryButton, bar->menuButton, bar->upgradeButton, bar->eventButton};
        bar->OnPanelActivated.Add([this](PanelType type) { activated.push_back(type); });
    }

    // Asserts which tab is selected: width, icon height and caption scale of every tab.
    void ExpectSelected(const BottomMenuButton* selected) {
        for (const BottomMenuButton* tab : tabs) {
            const bool on = tab == selected;
            // The selected tab has its preferred width, a raised icon and a full-size caption; the
            // others sit at their start width with the icon at 0 and the caption scaled to
            // nothing.
            EXPECT_FLOAT_EQ(tab->CurrentWidth(), on ? tab->preferredWidth : tab->StartWidth()) << tab->gameObject().Name();
            EXPECT_FLOAT_EQ(tab->mask->preferredWidth, tab->CurrentWidth());
            EXPECT_FLOAT_EQ(tab->icon->transform().LocalPosition().y, on ? tab->iconLift : 0.0f);
            EXPECT_FLOAT_EQ(tab->infoText->transform().LocalScale().x, on ? 1.0f : 0.0f);
        }
    }

    testing::GameFixture f;
    BottomMenuController* bar = nullptr;
    std::vector<BottomMenuButton*> tabs;
    std::vector<PanelType> activated;
};

TEST_F(BottomBar, StartsWithTheMenuTabSelectedAndTheMainMenuShown) {
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->SelectedTab(), PanelType::MainMenu);
    EXPECT_EQ(bar->ActivePanel(), bar->mainMenu);
    ASSERT_NE(bar->mainMenu, nullptr);
    EXPECT_TRUE(bar->mainMenu->IsShown());
    EXPECT_FLOAT_EQ(bar->menuButton->preferredWidth, 300.0f);
    EXPECT_GT(bar->shopButton->StartWidth(), 0.0f);
    EXPECT_LT(bar->shopButton->StartWidth(), 300.0f);
    ExpectSelected(bar->menuButton);
    EXPECT_EQ(bar->pivot->transform().Parent(), &bar->menuButton->transform());
}

// The menu opens late in a frame, which is drawn before the bar's Start runs: that frame
// already shows only the menu tab's caption, not all five over each other.
class BottomBarAsTheMenuOpens : public BottomBar {
protected:
    BottomBarAsTheMenuOpens() : BottomBar(0) {}
};

TEST_F(BottomBarAsTheMenuOpens, FirstDrawnFrameHasTheMenuTabSelected) {
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->gameObject().ActiveInHierarchy());
    ExpectSelected(bar->menuButton);
    EXPECT_EQ(bar->pivot->transform().Parent(), &bar->menuButton->transform()) << "the highlight sits under the tab";
}

TEST_F(BottomBar, ShopTabWidensOverItsTransitionAndIsAnnounced) {
    ASSERT_NE(bar, nullptr);
    bar->shopButton->button->onClick.Raise();
    // The announcement comes with the click itself, before a frame has run, while the width
    // follows over the next frames.
    EXPECT_EQ(activated, (std::vector<PanelType>{PanelType::Shop}));
    f.RunFor(0.07);
    const float midway = bar->shopButton->CurrentWidth();
    EXPECT_GT(midway, bar->shopButton->StartWidth());
    EXPECT_LT(midway, 300.0f);
    // 0.07 s and 0.12 s add up to 0.19 s, by which time the widening must be over.
    f.RunFor(0.12);
    ExpectSelected(bar->shopButton);
    EXPECT_EQ(bar->pivot->transform().Parent(), &bar->shopButton->transform());
    EXPECT_NEAR(bar->pivot->transform().LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_TRUE(bar->mainMenu->IsShown()) << "other tabs leave the main menu up";
    EXPECT_EQ(bar->ActivePanel(), bar->mainMenu);
}

TEST_F(BottomBar, MenuTabAgainRerunsTheSelectionAndShowsTheMainMenu) {
    ASSERT_NE(bar, nullptr);
    int shown = 0;
    bar->mainMenu->OnPanelShown.Add([&] { ++shown; });
    // No time passes between the two clicks, so the second must take over from a selection still
    // under way and leave no tab half-wide.
    bar->upgradeButton->button->onClick.Raise();
    bar->menuButton->button->onClick.Raise();  // faster than the transition
    f.RunFor(0.2);
    ExpectSelected(bar->menuButton);
    bar->menuButton->button->onClick.Raise();
    f.RunFor(0.2);
    EXPECT_EQ(activated, (std::vector<PanelType>{PanelType::Upgrade, PanelType::MainMenu, PanelType::MainMenu}));
    // Only the two menu clicks show the main menu. The upgrade click adds to activated but not to
    // this count, and the counter was attached after the menu first opened.
    EXPECT_EQ(shown, 2);
    ExpectSelected(bar->menuButton);
}

TEST_F(BottomBar, DisablePanelHidesTheHighlightAndKeepsTheMainMenu) {
    ASSERT_NE(bar, nullptr);
    bar->DisablePanel();
    EXPECT_FALSE(bar->pivot->gameObject().ActiveSelf());
    EXPECT_TRUE(bar->mainMenu->IsShown());
}

} // namespace
} // namespace sk
