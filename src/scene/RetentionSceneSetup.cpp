/*
 * Builds the retention screens into the game scene and wires them to the rest of the game. Layouts
 * from the retention data are built under the casual menu panel, and a helper for each feature
 * adds its controller to the root of its layout, then fills the controller's fields by looking
 * elements up by name. The controllers are then linked to the mission reporter, the main menu's
 * events and the settings handler. Data, layouts and atlas are kept by pointer, so the game
 * context must outlive these objects.
 */
#include "scene/RetentionSceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameSettingsHandler.h"
#include "platform/ILocalization.h"
#include "retention/DailyMissionItem.h"
#include "retention/DailyMissionsController.h"
#include "retention/ExtraChargeOffer.h"
#include "retention/LoginRewardItem.h"
#include "retention/LoginRewardsController.h"
#include "retention/MissionProgressReporter.h"
#include "retention/NotificationManager.h"
#include "retention/RateUsHandler.h"
#include "retention/RateUsPanel.h"
#include "retention/RetentionData.h"
#include "retention/WheelController.h"
#include "retention/WheelGift.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "screens/BottomMenuController.h"
#include "screens/CasualMenuPanel.h"
#include "screens/FinishFailPanel.h"
#include "screens/MainMenu.h"
#include "screens/ScreenRoot.h"

#include <cmath>
#include <string>

namespace sk {

namespace {

template <class T>
T* Get(const engine::UiLayoutTree& tree, const std::string& name) {
    return tree.Get<T>(name);
}

engine::Button* ButtonOf(const engine::UiLayoutTree& tree, const std::string& name) {
    return Get<engine::Button>(tree, name);
}

// The label text of an element that has both an image and a text.
engine::Text* LabelOf(const engine::UiLayoutTree& tree, const std::string& name) {
    // The element's own text wins; otherwise its child named after it is tried. For
    // "RateUsPanel.backButton" that child is "RateUsPanel.backButton.label". Null comes back when
    // the element, the child or the child's text is missing.
    engine::GameObject* object = tree.Find(name);
    if (!object) return nullptr;
    if (auto* text = object->GetComponent<engine::Text>()) return text;
    engine::Transform* label = object->transform().Find((name + ".label").c_str());
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Null for a tree without a root. The helpers below pass that on by returning a null controller,
// so a feature whose layout is empty is left out and the others are still built.
engine::GameObject* RootObject(const engine::UiLayoutTree& tree) {
    return tree.Root() ? &tree.Root()->gameObject() : nullptr;
}

// Puts the controller on the panel's root and one item component on each row. The panel's own
// elements come from tree, while the button that belongs to it in the menu comes from the separate
// buttons tree.
DailyMissionsController* AddDailyMissions(const engine::UiLayoutTree& tree, const engine::UiLayoutTree& buttons,
                                          GameContext& context, MainMenu* mainMenu, const SpriteLookup& sprites) {
    engine::GameObject* object = RootObject(tree);
    if (!object) return nullptr;
    const RetentionData& data = context.data.retention;
    const std::string p = "DailyMissionsPanel";
    // The clock is dereferenced here, so the service must exist before the retention objects are
    // added.
    auto& controller = object->AddComponent<DailyMissionsController>(context.prefs, *context.services.clock);
    controller.mainMenu = mainMenu;
    // Points into the context's data instead of copying it, so the mission list must stay in place
    // while the controller lives.
    controller.missionsData = &data.missions;
    controller.dailyMissionsButton = ButtonOf(buttons, "RetentionButtons.dailyMissionsButton");
    controller.dailyMissionsButtonText = LabelOf(buttons, "RetentionButtons.dailyMissionsLabel");
    controller.closeButton = ButtonOf(tree, p + ".closeButton");
    controller.timeRemainingText = Get<engine::Text>(tree, p + ".timeRemainingText");
    // Rows are numbered from 0 and the first missing name ends the loop, so the layout sets the
    // count. With row0, row1 and row3 only two rows are wired, because the search stops at row2.
    for (int i = 0;; ++i) {
        const std::string row = p + ".row" + std::to_string(i);
        engine::GameObject* rowObject = tree.Find(row);
        if (!rowObject) break;
        auto& item = rowObject->AddComponent<DailyMissionItem>();
        item.titleText = Get<engine::Text>(tree, row + ".title");
        item.descriptionText = Get<engine::Text>(tree, row + ".description");
        item.completionSlider = Get<engine::Slider>(tree, row + ".slider");
        item.claimButton = ButtonOf(tree, row + ".claimButton");
        item.rewardImage = Get<engine::Image>(tree, row + ".rewardIcon");
        item.rewardAmountText = Get<engine::Text>(tree, row + ".rewardAmount");
        item.claimedImage = Get<engine::Image>(tree, row + ".claimed");
        item.BGImage = rowObject->GetComponent<engine::Image>();
        item.activeColor = data.missionColors.active;
        item.deactiveColor = data.missionColors.deactive;
        item.localization = context.services.localization;
        item.spriteLookup = sprites;
        // Rows beyond the authored missions stay hidden.
        if (static_cast<std::size_t>(i) >= data.missions.missions.size()) rowObject->SetActive(false);
        // Hidden rows are added as well, which keeps the index in missionItems equal to the row
        // number in the layout.
        controller.missionItems.push_back(&item);
    }
    const std::string m = p + ".main";
    controller.mainRewardClaimButton = ButtonOf(tree, m + ".claimButton");
    controller.mainRewardSlider = Get<engine::Slider>(tree, m + ".slider");
    controller.mainRewardImage = Get<engine::Image>(tree, m + ".icon");
    controller.mainRewardClaimedImage = Get<engine::Image>(tree, m + ".claimed");
    // The background is the image on the ".main" element itself, the parent name of the other main
    // reward elements.
    controller.mainRewardBG = Get<engine::Image>(tree, m);
    controller.mainRewardAmountText = Get<engine::Text>(tree, m + ".amount");
    controller.mainRewardActiveColor = data.missionColors.mainActive;
    controller.mainRewardDeactiveColor = data.missionColors.mainDeactive;
    controller.spriteLookup = sprites;
    return &controller;
}

// Wires the login calendar like the missions panel, but creates no day cells itself. It leaves the
// controller a factory that builds one cell under a given parent each time it is called, which is
// why it also needs the scene and the layout context.
LoginRewardsController* AddLoginRewards(engine::Scene& scene, const engine::UiLayoutTree& tree,
                                        const engine::UiLayoutTree& buttons, GameContext& context, MainMenu* mainMenu,
                                        const SpriteLookup& sprites, const engine::UiLayoutContext& layoutContext) {
    engine::GameObject* object = RootObject(tree);
    if (!object) return nullptr;
    const RetentionData& data = context.data.retention;
    const std::string p = "LoginRewardsPanel";
    auto& controller =
        object->AddComponent<LoginRewardsController>(context.prefs, *context.services.clock, context.services.localization);
    controller.mainMenu = mainMenu;
    controller.loginRewardsData = &data.loginRewards;
    controller.loginRewardsButton = ButtonOf(buttons, "RetentionButtons.loginRewardsButton");
    controller.loginRewardsButtonText = LabelOf(buttons, "RetentionButtons.loginRewardsLabel");
    // The same element as the text above, kept as an object so that it can be handled as a whole.
    controller.loginRewardsButtonLabel = buttons.Find("RetentionButtons.loginRewardsLabel");
    controller.closeButton = ButtonOf(tree, p + ".closeButton");
    controller.claimButton = ButtonOf(tree, p + ".claimButton");
    controller.allRewardsClaimedText = tree.Find(p + ".allRewardsClaimedText");
    controller.timeRemainingText = Get<engine::Text>(tree, p + ".timeRemainingText");
    controller.timeRemainingRect = tree.Find(p + ".timeRemainingRect");
    controller.contentParent = Get<engine::RectTransform>(tree, p + ".content");
    // The layout supplies only the content element; the grid that arranges the cells is added here
    // from the calendar's data. The column count is fixed, so the number of rows follows from the
    // number of cells.
    if (engine::GameObject* content = tree.Find(p + ".content")) {
        auto& grid = content->AddComponent<engine::GridLayoutGroup>();
        grid.cellSize = data.loginRewards.calendar.cellSize;
        grid.spacing = data.loginRewards.calendar.cellSpacing;
        grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid.constraintCount = data.loginRewards.calendar.columns;
        grid.childAlignment = engine::TextAlignment::UpperCenter;
    }
    // The cell template is a layout of its own, built once per day.
    const engine::UiLayout* cell = &data.layouts.loginRewardCell;
    const engine::SpriteAtlas* atlas = context.sprites;
    const float claimedTint = data.loginRewards.calendar.claimedTint;
    // The factory outlives this function, so the lookup, the layout context and the tint are
    // captured by value, and the layout and atlas as pointers. Only the scene is held by
    // reference, and it must outlive the controller.
    controller.loginRewardItem = [&scene, cell, atlas, sprites, layoutContext, claimedTint](engine::RectTransform& parent) {
        LoginRewardItem* item = nullptr;
        // The callback fills item by reference and item is returned straight afterwards, so this
        // relies on the callback having run when BuildBatch returns. If the cell has no root, item
        // stays null and the caller gets null.
        scene.BuildBatch([&] {
            const engine::UiLayoutTree tree = cell->Build(scene, &parent, layoutContext);
            // This tree is local to the call and is not among those stored in the screen root's
            // layouts at the end, so its sprites are applied here.
            if (atlas) tree.ApplySprites(*atlas);
            engine::GameObject* root = RootObject(tree);
            if (!root) return;
            const std::string c = "LoginRewardCell";
            item = &root->AddComponent<LoginRewardItem>();
            item->claimedTint = claimedTint;
            item->dayText = Get<engine::Text>(tree, c + ".dayText");
            item->amountText = Get<engine::Text>(tree, c + ".amount");
            item->iconImage = Get<engine::Image>(tree, c + ".icon");
            item->claimedIconImage = Get<engine::Image>(tree, c + ".claimed");
            item->nextRewardGlow = Get<engine::Image>(tree, c + ".glow");
            item->backgroundImage = root->GetComponent<engine::Image>();
            item->adSkipNote = tree.Find(c + ".adSkipNote");
            item->spriteLookup = sprites;
        });
        return item;
    };
    return &controller;
}

// Wires the wheel panel and places its gift slots around the circle. Gifts come from the data and
// slots from the layout, and the two counts may differ: both loops at the end deal with that.
WheelController* AddWheel(const engine::UiLayoutTree& tree, const engine::UiLayoutTree& buttons, GameContext& context,
                          MainMenu* mainMenu, const SpriteLookup& sprites) {
    engine::GameObject* object = RootObject(tree);
    if (!object) return nullptr;
    const WheelData& data = context.data.retention.wheel;
    const std::string p = "WheelPanel";
    auto& wheel = object->AddComponent<WheelController>(context.prefs, *context.services.clock, context.services.localization);
    wheel.mainMenu = mainMenu;
    wheel.wheelButton = ButtonOf(buttons, "RetentionButtons.wheelButton");
    wheel.wheelButtonText = LabelOf(buttons, "RetentionButtons.wheelLabel");
    wheel.spinButton = ButtonOf(tree, p + ".spinButton");
    wheel.quitButton = ButtonOf(tree, p + ".closeButton");
    // Icons are looked up once by name and kept as pointers. A missing lookup gives null here, as
    // does a lookup without an atlas.
    wheel.gemIcon = sprites ? sprites(data.gemIcon) : nullptr;
    wheel.goldIcon = sprites ? sprites(data.goldIcon) : nullptr;
    wheel.spinButtonText = Get<engine::Text>(tree, p + ".spinLabel");
    wheel.rwIcon = tree.Find(p + ".rwIcon");
    wheel.freeText = tree.Find(p + ".freeText");
    if (engine::GameObject* pin = tree.Find(p + ".pin")) wheel.pin = &pin->transform();
    wheel.nextSpinTime = Get<engine::Text>(tree, p + ".nextSpinTime");
    wheel.nextSpinTimeParent = tree.Find(p + ".nextSpinTimeParent");
    wheel.freeSpinTime = data.freeSpinTime;
    wheel.angles = data.angles;
    wheel.rotateDuration = data.rotateDuration;
    wheel.rotateRange = data.rotateRange;
    wheel.spinPrice = data.spinPrice;
    wheel.spinPriceText = Get<engine::Text>(tree, p + ".spinPrice");
    wheel.notEnoughGems = tree.Find(p + ".notEnoughGems");
    wheel.notEnoughGemsSeconds = data.notEnoughGemsSeconds;
    // Slot i sits in the middle of its arc, counter-clockwise from the top.
    for (std::size_t i = 0; i < data.gifts.size(); ++i) {
        const std::string name = p + ".gift" + std::to_string(i);
        engine::GameObject* slot = tree.Find(name);
        WheelController::GiftData gift;
        gift.giftType = data.gifts[i].type;
        gift.amount = data.gifts[i].amount;
        // A gift without a slot in the layout gets no display and no position, but its type and
        // amount are still recorded.
        if (slot) {
            auto& display = slot->AddComponent<WheelGift>();
            display.icon = Get<engine::Image>(tree, name + ".icon");
            display.amountText = Get<engine::Text>(tree, name + ".amount");
            gift.wheelGift = &display;
            // Each entry of angles is the start of a slot's arc in degrees, so angles needs an
            // entry for every gift that has a slot.
            const float start = static_cast<float>(data.angles[i]);
            // An arc ends where the next one starts, and the last one closes the circle at 360.
            // With angles 0, 90, 180 and 270, slot 3 runs from 270 to 360 and its middle is 315.
            const float end = i + 1 < data.angles.size() ? static_cast<float>(data.angles[i + 1]) : 360.0f;
            const float middle = glm::radians((start + end) * 0.5f);
            // Angle 0 is straight up, so x uses the sine and y the cosine, and the minus sign
            // turns growing angles to the left. A middle of 90 degrees gives (-slotRadius, 0), the
            // left side of the wheel.
            if (auto* rect = slot->GetComponent<engine::RectTransform>())
                rect->SetAnchoredPosition({-data.slotRadius * std::sin(middle), data.slotRadius * std::cos(middle)});
        }
        // Added with or without a slot, so that giftData has the same order and length as the
        // gifts in the data and an index means the same in both.
        wheel.giftData.push_back(gift);
    }
    // Slots the data does not fill stay hidden.
    for (std::size_t i = data.gifts.size();; ++i) {
        // Continues from the first unused number up to the first missing name. With six gifts and
        // eight slots, gift6 and gift7 are hidden and the search ends at gift8.
        engine::GameObject* slot = tree.Find(p + ".gift" + std::to_string(i));
        if (!slot) break;
        slot->SetActive(false);
    }
    return &wheel;
}

RateUsPanel* AddRateUs(const engine::UiLayoutTree& tree, GameContext& context, const SpriteLookup& sprites) {
    engine::GameObject* object = RootObject(tree);
    if (!object) return nullptr;
    const RateUsData& data = context.data.retention.rateUs;
    const std::string p = "RateUsPanel";
    // The panel needs a canvas group; one already on the layout's root is reused, so the object
    // does not end up with two.
    auto* group = object->GetComponent<engine::CanvasGroup>();
    if (!group) group = &object->AddComponent<engine::CanvasGroup>();
    auto& panel = object->AddComponent<RateUsPanel>(*context.services.preferences, context.levelSave,
                                                     context.services.localization);
    panel.SetCanvasGroup(group);
    panel.isActive = data.isActive;
    panel.reviewLevel = data.reviewLevel;
    panel.backLockSeconds = data.backLockSeconds;
    panel.lightStarSprite = sprites ? sprites(data.lightStarSprite) : nullptr;
    panel.unlightStarSprite = sprites ? sprites(data.unlightStarSprite) : nullptr;
    // Stars follow the same numbering rule as the rows: they start at star0 and end at the first
    // gap, so the index in starButtons is the number in the name.
    for (int i = 0;; ++i) {
        engine::Button* star = ButtonOf(tree, p + ".star" + std::to_string(i));
        if (!star) break;
        panel.starButtons.push_back(star);
    }
    panel.rateButton = ButtonOf(tree, p + ".rateButton");
    panel.backButton = ButtonOf(tree, p + ".backButton");
    panel.backButtonText = LabelOf(tree, p + ".backButton");
    panel.thankYouText = Get<engine::Text>(tree, p + ".thankYouText");
    panel.tapOnStarsText = Get<engine::Text>(tree, p + ".tapOnStarsText");
    return &panel;
}

} // namespace

// Works in a fixed order: first the objects that need no menu, then the layouts, their drawing
// order and their controllers, and last the links that need the finished controllers. The
// notification, review and clock services are dereferenced at once and must exist.
void AddRetentionObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const RetentionData& data = context.data.retention;

    // The notification manager first: it must listen before the login calendar announces.
    engine::GameObject& notificationObject = scene.CreateObject("NotificationManager");
    auto& notifications =
        notificationObject.AddComponent<NotificationManager>(*context.services.notifications, *context.services.clock);
    notifications.notificationTitle = data.reminder.title;
    notifications.notificationText = data.reminder.text;
    notifications.hours = data.reminder.hours;
    scene.CreateObject("RateUsHandler").AddComponent<RateUsHandler>(*context.services.review);
    // Created before the menu is looked for, so it exists in a scene without one. Its missions
    // pointer is set further down, once the controller has been made.
    auto& reporter = scene.CreateObject("MissionProgressReporter").AddComponent<MissionProgressReporter>();

    auto* root = scene.FindObjectOfType<ScreenRoot>(true);
    // Without the casual menu panel there is no parent for the layouts, so the function ends here.
    // The three objects above remain, but no screens, menu events or settings links are added.
    if (!root || !root->casualMenuPanel) return;
    auto* menuRect = root->casualMenuPanel->GetComponent<engine::RectTransform>();
    engine::UiLayoutContext layoutContext;
    platform::ILocalization* localization = context.services.localization;
    // Captures the service pointer by value, because the login cell factory keeps a copy of this
    // context after the function has returned. Without a localization service the phrase is shown
    // as it stands.
    layoutContext.translate = [localization](const std::string& phrase) {
        return localization ? localization->GetText(phrase) : phrase;
    };
    const engine::SpriteAtlas* atlas = context.sprites;
    // Copied into the controllers and items, hence the captured pointer instead of a reference to
    // a local. The function is set even without an atlas; each lookup then returns null.
    const SpriteLookup sprites = [atlas](std::string_view name) -> const engine::Sprite* {
        return atlas ? atlas->Find(name) : nullptr;
    };

    const RetentionLayouts& layouts = data.layouts;
    const engine::UiLayoutTree buttons = layouts.menuButtons.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree missions = layouts.dailyMissions.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree login = layouts.loginRewards.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree wheel = layouts.wheel.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree rateUs = layouts.rateUs.Build(scene, menuRect, layoutContext);

    // Drawing order inside the menu: the buttons under the bottom bar's tab panels, the
    // feature panels over the bottom bar and under the status bar.
    if (engine::GameObject* tabPanel = root->FindElement("UpgradePanel"); tabPanel && buttons.Root())
        buttons.Root()->transform().SetSiblingIndex(tabPanel->transform().GetSiblingIndex());
    if (engine::GameObject* status = root->FindElement("StatusBar")) {
        // Read once before the loop, because every panel put in front of the status bar moves it
        // along. With the status bar at 5 and the panels behind it, they take 5, 6, 7 and 8 and
        // the status bar ends at 9. A tree without a root uses up no index.
        int index = status->transform().GetSiblingIndex();
        for (const engine::UiLayoutTree* tree : {&missions, &login, &wheel, &rateUs})
            if (tree->Root()) tree->Root()->transform().SetSiblingIndex(index++);
    }

    MainMenu* mainMenu = root->mainMenu;
    DailyMissionsController* missionsController = AddDailyMissions(missions, buttons, context, mainMenu, sprites);
    LoginRewardsController* loginController =
        AddLoginRewards(scene, login, buttons, context, mainMenu, sprites, layoutContext);
    WheelController* wheelController = AddWheel(wheel, buttons, context, mainMenu, sprites);
    RateUsPanel* rateUsPanel = AddRateUs(rateUs, context, sprites);
    // Stays null when the missions layout has no root.
    reporter.missions = missionsController;

    // The menu's buttons come and go with the main menu, and make way for the other tabs.
    if (engine::GameObject* group = RootObject(buttons); group && mainMenu) {
        mainMenu->OnPanelShown.Add([group] { group->SetActive(true); });
        mainMenu->OnPanelHidden.Add([group] { group->SetActive(false); });
        // Covers changes of tab: the group is shown for the main menu's tab and hidden for every
        // other one.
        if (auto* bar = scene.FindObjectOfType<BottomMenuController>(true))
            bar->OnPanelActivated.Add([group](BottomMenuController::PanelType tab) {
                group->SetActive(tab == BottomMenuController::PanelType::MainMenu);
            });
    }

    // The feature switches of the build.
    const auto object = [](auto* component) -> engine::GameObject* { return component ? &component->gameObject() : nullptr; };
    // Holds the local tree by reference, which is fine only because the lambda is not kept after
    // this function.
    const auto buttonObject = [&buttons](const char* name) { return buttons.Find(name); };
    if (GameSettingsHandler* handler = build.objects.gameSettingsHandler) {
        // The handler gets whole objects, so it can switch a feature without knowing its
        // controller's type. Its names differ from those used here: dailyReward receives the daily
        // missions and loginReward the login calendar. A feature that was not built is passed as
        // null.
        handler->notificationManager = &notificationObject;
        handler->dailyReward = object(missionsController);
        handler->dailyRewardButton = buttonObject("RetentionButtons.dailyMissionsButton");
        handler->loginReward = object(loginController);
        handler->loginRewardButton = buttonObject("RetentionButtons.loginRewardsButton");
        handler->wheelOfFortune = object(wheelController);
        handler->wheelOfFortuneButton = buttonObject("RetentionButtons.wheelButton");
        handler->rateUsPanel = object(rateUsPanel);
    }

    // The lost-level screen's offer of one more chest charge, under its window.
    engine::UiLayoutTree offer;
    if (FinishFailPanel* fail = root->finishFailPanel) {
        // This layout hangs under the lost-level panel instead of the menu. Its tree is declared
        // outside the block because it is stored with the others at the end.
        offer = layouts.extraCharge.Build(scene, fail->GetComponent<engine::RectTransform>(), layoutContext);
        if (engine::GameObject* offerObject = RootObject(offer)) {
            auto& extra = offerObject->AddComponent<ExtraChargeOffer>();
            extra.goldPrice = data.extraCharge.goldPrice;
            extra.charges = data.extraCharge.charges;
            extra.button = offerObject->GetComponent<engine::Button>();
            extra.priceText = Get<engine::Text>(offer, "ExtraChargeOffer.price");
            extra.finishFailPanel = fail;
            // These pointers are copied now, so the build must already hold them when this
            // function runs; setting them in the build later would not reach the offer.
            extra.rollerSpawner = build.objects.rollerSpawner;
            extra.gameManager = build.objects.gameManager;
            extra.gameplayController = build.objects.gameplayController;
            extra.levelEndStateController = build.objects.levelEndStateController;
            // The offer starts hidden, and is switched off only after its fields have been filled.
            offerObject->SetActive(false);
        }
    }

    // The screen root gets copies, since the trees themselves are locals. The offer's tree is
    // added even when there is no lost-level panel, and is then an empty one without elements.
    const engine::UiLayoutTree* trees[] = {&buttons, &missions, &login, &wheel, &rateUs, &offer};
    for (const engine::UiLayoutTree* tree : trees) root->layouts.push_back(*tree);
}

} // namespace sk
