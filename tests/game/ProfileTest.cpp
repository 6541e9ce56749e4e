/*
 * Tests the player's profile: the name, the avatar and the flag, each of which is stored and shown
 * on two leaderboard rows. The name cleaning is tested on its own, and the avatar and flag tabs
 * share one set of tests over a small scene built by hand. The last test uses the full game scene,
 * typing a name and then building a second scene over the same stored preferences.
 */
#include "leaderboard/CountryButton.h"
#include "leaderboard/CountrySelectionPanel.h"
#include "leaderboard/CustomizationPanelController.h"
#include "leaderboard/IconSelectionPanel.h"
#include "leaderboard/LeaderboardData.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/NameSelectionPanel.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game_flow/PlayerPrefKeys.h"
#include "platform/TestServices.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace sk {
namespace {

TEST(PlayerName, StoredCleaned) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Two literals are split because a hex escape takes every hex digit after it: "\x7Fd" would be
    // read as one escape. The last long name has 17 characters of two bytes each and is cut to 16,
    // which is 32 bytes, so the limit doesn't count bytes. The space inside a name stays, while
    // those at the ends go.
    const Case cases[] = {
        {"  Ann  ", "Ann"},
        {"Zoë Ñandú", "Zoë Ñandú"},
        {"a\tb\nc\x7F" "d", "abcd"},
        {"\xC2\x85" "C1", "C1"},                          // a C1 control
        {"ok\xFF\xC3", "ok"},                             // broken UTF-8
        {"ABCDEFGHIJKLMNOPQRSTU", "ABCDEFGHIJKLMNOP"},    // 16 characters
        {"ÄÖÜäöüßÄÖÜäöüßÄÖÜ", "ÄÖÜäöüßÄÖÜäöüßÄÖ"},      // counted in characters, not bytes
        {"   ", ""},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(NameSelectionPanel::CleanName(c.typed), c.stored) << c.typed;
}

// An avatar or flag tab over four pictures with the player's two rows, built the way the
// profile screen builds it.
class ChoiceTab : public ::testing::TestWithParam<bool> {
protected:
    ChoiceTab() : services(platform::MakeTestServices()) {
        prefs = std::make_unique<PlayerPrefKeys>(services->preferences, services->clock, services->localization);
        // The sprites are all default-made and look alike, so the tests tell them apart by
        // address. They sit in a fixed array, which keeps those addresses valid.
        for (const engine::Sprite& s : sprites) pictures.push_back(&s);
        // Both lists get the same four pictures, so one set of expectations serves the avatar tab
        // and the flag tab.
        data.playerFakeIcons = pictures;
        data.countryFlags = pictures;
    }
    // The test parameter picks the tab: true for flags, false for avatars. Key and Shown follow it
    // to the matching preference and image.
    bool IsFlags() const { return GetParam(); }
    const char* Key() const { return IsFlags() ? PlayerPrefKeys::SelectedCountryIndex : PlayerPrefKeys::SelectedIconIndex; }
    const engine::Sprite* Shown(const LeaderboardItem& row) const {
        return IsFlags() ? row.countryFlag->sprite : row.playerIcon->sprite;
    }

    LeaderboardItem& Row(const std::string& name) {
        auto& row = engine::RectTransform::Create(scene, name).gameObject().AddComponent<LeaderboardItem>();
        row.playerIcon = &engine::RectTransform::Create(scene, name + ".icon").gameObject().AddComponent<engine::Image>();
        row.countryFlag = &engine::RectTransform::Create(scene, name + ".flag").gameObject().AddComponent<engine::Image>();
        // Both images start with a picture that is not among the choices, so a row the tab has not
        // touched can be recognised.
        row.playerIcon->sprite = row.countryFlag->sprite = &before;
        return row;
    }

    void Build() {
        // The tab is wired completely inside the batch. Its first selection comes after that: the
        // listener added last still hears it, as the fresh install test shows.
        scene.BuildBatch([&] {
            row = &Row("Row");
            fake = &Row("Fake");
            engine::GameObject& object = engine::RectTransform::Create(scene, "Tab").gameObject();
            if (IsFlags())
                tab = &object.AddComponent<CountrySelectionPanel>(*prefs);
            else
                tab = &object.AddComponent<IconSelectionPanel>(*prefs);
            tab->content = &engine::RectTransform::Create(scene, "Tab.content", object.GetComponent<engine::RectTransform>()).gameObject();
            tab->leaderboardData = &data;
            tab->leaderboardItem = row;
            tab->leaderboardItemFake = fake;
            engine::Template choice;
            choice.name = "Choice";
            choice.With<engine::RectTransform>();
            choice.With<engine::Image>();
            choice.With<engine::Button>();
            // Runs for each copy made from the template, so each button refers to its own click
            // handler and image and not to shared ones.
            choice.With<CountryButton>([](CountryButton& button) {
                button.button = button.GetComponent<engine::Button>();
                button.icon = button.GetComponent<engine::Image>();
            });
            engine::Template mark;
            mark.name = "Mark";
            mark.With<engine::RectTransform>([](engine::RectTransform& rect) {
                // The mark reports itself to the choice above it, so it must already hang below
                // that choice when this runs.
                rect.transform().Parent()->gameObject().GetComponent<CountryButton>()->selected = &rect.gameObject();
            });
            choice.AddChild(std::move(mark));
            tab->countryButton = choice;
            tab->OnChoiceSelected.Add([this](const engine::Sprite* sprite) { raised.push_back(sprite); });
        });
    }
    int Marked() const {
        int marked = 0;
        // Counts the marks on the buttons themselves and doesn't rely on Selected(), so a mark
        // left behind on an earlier choice would be noticed.
        for (const CountryButton* button : tab->Buttons()) marked += button->IsMarked() ? 1 : 0;
        return marked;
    }
    // Goes through the button's own click event, as a player's click would. An index beyond the
    // list throws.
    void Click(std::size_t i) { tab->Buttons().at(i)->button->onClick.Raise(); }

    std::unique_ptr<platform::TestServices> services;
    std::unique_ptr<PlayerPrefKeys> prefs;
    std::array<engine::Sprite, 4> sprites{};
    engine::Sprite before{};
    std::vector<const engine::Sprite*> pictures;
    LeaderboardData data;
    engine::Scene scene;
    LeaderboardItem* row = nullptr;
    LeaderboardItem* fake = nullptr;
    ChoiceSelectionPanel* tab = nullptr;
    std::vector<const engine::Sprite*> raised;
};

TEST_P(ChoiceTab, AFreshInstallMarksTheFirstChoiceAndShowsItOnBothRows) {
    Build();
    ASSERT_EQ(tab->Buttons().size(), 4u);
    EXPECT_EQ(tab->Selected(), tab->Buttons()[0]);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Shown(*row), pictures[0]);
    EXPECT_EQ(Shown(*fake), pictures[0]);
    // The initial selection is announced too, and exactly once.
    EXPECT_EQ(raised, std::vector<const engine::Sprite*>{pictures[0]});
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(tab->Buttons()[i]->icon->sprite, pictures[i]);
}

TEST_P(ChoiceTab, AClickMovesTheMarkStoresItsIndexAndAgainKeepsIt) {
    Build();
    Click(2);
    EXPECT_EQ(services->preferences.GetInt(Key(), -1), 2);
    EXPECT_EQ(tab->Selected(), tab->Buttons()[2]);
    EXPECT_TRUE(tab->Buttons()[2]->IsMarked());
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Shown(*row), pictures[2]);
    EXPECT_EQ(Shown(*fake), pictures[2]);
    // A second click on the same choice must not work as a toggle and clear it.
    Click(2);
    EXPECT_TRUE(tab->Buttons()[2]->IsMarked()) << "the selected choice stays selected";
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(services->preferences.GetInt(Key(), -1), 2);
}

TEST_P(ChoiceTab, AStoredIndexBeyondTheListMarksNothingUntilAChoiceIsMade) {
    // Only four choices exist, so 9 points at none of them. It has to be stored before Build, as
    // the tab takes its first selection from the preference.
    services->preferences.SetInt(Key(), 9);
    Build();
    EXPECT_EQ(tab->Selected(), nullptr);
    EXPECT_EQ(Marked(), 0);
    EXPECT_EQ(Shown(*row), &before) << "the rows keep what they showed";
    EXPECT_TRUE(raised.empty());
    // A bad stored index does not block the tab: the next click marks, shows and stores as usual.
    Click(1);
    EXPECT_EQ(Marked(), 1);
    EXPECT_EQ(Shown(*row), pictures[1]);
    EXPECT_EQ(services->preferences.GetInt(Key(), -1), 1);
}

// Runs each ChoiceTab test twice, once per tab, and names the runs Avatars and Flags in the
// report.
INSTANTIATE_TEST_SUITE_P(Tabs, ChoiceTab, ::testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("Flags") : std::string("Avatars"); });

// The shipped profile screen in the game scene.
TEST(ProfileScreen, TheNameIsStoredWithEveryKeystrokeShownOnTheRowsAndKeptOverARestart) {
    testing::GameFixture f;
    f.BuildToMenu();
    // The search has to reach inactive objects as well, since the profile screen is still hidden
    // at this point.
    auto* name = f.scene->FindObjectOfType<NameSelectionPanel>(true);
    auto* controller = f.scene->FindObjectOfType<CustomizationPanelController>(true);
    auto* board = f.scene->FindObjectOfType<LeaderboardPanel>(true);
    // Stops the test here if a part is missing, as the lines below follow these pointers without
    // checking.
    ASSERT_TRUE(name && controller && board && name->inputField && name->leaderboardItem && name->leaderboardItemFake);
    EXPECT_FALSE(controller->gameObject().ActiveSelf()) << "hidden at start";
    EXPECT_EQ(controller->selectedPanel, name);
    EXPECT_EQ(name->inputField->GetText(), "You");
    EXPECT_EQ(name->leaderboardItem->nameText->GetText(), "You");
    EXPECT_EQ(name->inputField->characterLimit, 16);

    // The leaderboard is opened first and the profile from there. ActiveInHierarchy depends on the
    // parents as well as on the object itself.
    board->showButton->onClick.Raise();
    board->customizationButton->onClick.Raise();
    EXPECT_TRUE(controller->gameObject().ActiveInHierarchy());
    std::vector<std::string> announced;
    name->OnNameChanged.Add([&](const std::string& text) { announced.push_back(text); });
    name->inputField->SetText(" Zo");
    name->inputField->SetText(" Zoë ");
    // Listeners get the cleaned name, without the spaces typed around it, once for each change of
    // text.
    EXPECT_EQ(announced, (std::vector<std::string>{"Zo", "Zoë"}));
    EXPECT_EQ(f.services->preferences.GetString(PlayerPrefKeys::PlayerName, "?"), "Zoë");
    EXPECT_EQ(name->leaderboardItem->nameText->GetText(), "Zoë");
    EXPECT_EQ(name->leaderboardItemFake->nameText->GetText(), "Zoë");
    name->inputField->SetText("");
    // The empty name really is stored as empty; the fallback "?" would appear if the key were
    // missing. Only the display replaces it with "You".
    EXPECT_EQ(f.services->preferences.GetString(PlayerPrefKeys::PlayerName, "?"), "");
    EXPECT_EQ(name->leaderboardItem->nameText->GetText(), "You") << "an empty name shows the translated You";
    // Puts a real name back, as this is the one the second run must find.
    name->inputField->SetText("Zoë");
    controller->applyButton->onClick.Raise();
    EXPECT_FALSE(controller->gameObject().ActiveSelf());

    // A new run over the same store.
    f.scene.reset();
    // Only the scene and what hangs on it are made anew. The services and their preferences stay,
    // which is what carries the name across.
    f.scene = std::make_unique<engine::Scene>();
    // The driver is tied to the scene it was made with, so the new scene needs its own.
    f.driver = std::make_unique<engine::FixedStepDriver>(*f.scene);
    f.objects = BuildGameScene(*f.scene, *f.context);
    // The earlier pointer belonged to the destroyed scene and must be looked up again before use.
    // The same holds for controller and board, which are not used any more.
    name = f.scene->FindObjectOfType<NameSelectionPanel>(true);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->inputField->GetText(), "Zoë");
    EXPECT_EQ(name->leaderboardItem->nameText->GetText(), "Zoë");
}

} // namespace
} // namespace sk
