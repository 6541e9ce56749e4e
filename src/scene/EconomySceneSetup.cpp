/*
 * Turns the authored economy layouts into scene objects and attaches the components that drive
 * them, finding elements by dotted names such as "GoldCounter.text". AddEconomyObjects first makes
 * the currency manager, whose records receive the flying icon templates that the counters' pools
 * take over later. It goes on only if the scene already holds a ScreenRoot with a casual menu
 * panel, since the layouts hang below that menu or its canvas. The helpers that put a component on
 * a named element return null when that element is missing, and the callers pass the null on or
 * test it. The built layout trees finally join the root's list.
 */
#include "scene/EconomySceneSetup.h"

#include "economy/CurrencyController.h"
#include "economy/CurrencyManager.h"
#include "economy/CurrencyPanel.h"
#include "economy/RewardMultiplier.h"
#include "economy/RewardMultiplierItem.h"
#include "economy/UpgradeItem.h"
#include "economy/UpgradePanel.h"
#include "economy/UpgradeResultPanel.h"
#include "economy/UpgradeSaveData.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/GameContext.h"
#include "platform/ILocalization.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "screens/BottomMenuButton.h"
#include "screens/BottomMenuController.h"
#include "screens/CasualMenuPanel.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/InventoryPanel.h"
#include "screens/MainMenu.h"
#include "screens/PanelSetup.h"
#include "screens/ScreenRoot.h"
#include "screens/StatusBarGroupController.h"
#include "screens/UIManager.h"
#include "util/ObjectPool.h"

#include <string>

namespace sk {

namespace {

using CurrencyType = CurrencySaveController::CurrencyType;

template <class T>
T* Get(const engine::UiLayoutTree& tree, const std::string& name) {
    return tree.Get<T>(name);
}

// One flying icon: a rect with the currency's picture (the sprite comes from the counter).
engine::Template FlyingIcon(CurrencyType type, glm::vec2 size) {
    engine::Template icon;
    icon.name = std::string(ToString(type)) + "FlyingIcon";
    // The size is captured by value because this setup function travels inside the returned
    // template and can run after FlyingIcon has ended.
    icon.With<engine::RectTransform>([size](engine::RectTransform& rect) { rect.SetSizeDelta(size); });
    // Icons in flight take no pointer hits, so they do not swallow a tap meant for a button
    // beneath them.
    icon.With<engine::Image>([](engine::Image& image) { image.raycastTarget = false; });
    return icon;
}

// A counter on the layout element `name` (with .icon, .flight and .text below it).
CurrencyController* AddCounter(const engine::UiLayoutTree& tree, const std::string& name, CurrencyType type,
                               const CounterConfig& config) {
    engine::GameObject* object = tree.Find(name);
    engine::GameObject* flight = tree.Find(name + ".flight");
    // Both elements are checked before a component is added, so a layout without the flight
    // element leaves the counter's object untouched.
    if (!object || !flight) return nullptr;
    auto& pool = flight->AddComponent<ObjectPool>();
    pool.poolSize = config.iconPoolSize;
    // The pool sits on the flight element and also names it as the parent for its icons, which
    // places them in this counter's part of the layout.
    pool.poolParent = &flight->transform();
    auto& counter = object->AddComponent<CurrencyController>();
    // This is also the key by which SetPoolTemplate finds the currency's record, so it has to be
    // set before that call.
    counter.currencyType = type;
    counter.moveData = config.moveData;
    counter.burst = config.burst;
    counter.scaleEase = config.scaleEase;
    counter.currencyText = Get<engine::Text>(tree, name + ".text");
    counter.currencyIcon = Get<engine::Image>(tree, name + ".icon");
    // The pool still has no template at this point; SetPoolTemplate reaches it through this
    // pointer and supplies one.
    counter.currencyPool = &pool;
    return &counter;
}

// Accepts the null that AddCounter returns for an incomplete layout. A currency without a record
// leaves the pool's template as it was.
void SetPoolTemplate(CurrencyController* counter, const CurrencyData& currencies) {
    if (!counter || !counter->currencyPool) return;
    if (const auto it = currencies.find(counter->currencyType); it != currencies.end())
        counter->currencyPool->poolObject = it->second.currencyTemplate;
}

// Binds the multiplier's parts by name and takes its numbers from the economy data. The result is
// null when the layout has no root element of that name, and the caller stores that null on the
// won screen.
RewardMultiplier* AddRewardMultiplier(const engine::UiLayoutTree& tree, GameContext& context) {
    engine::GameObject* object = tree.Find("RewardMultiplier");
    if (!object) return nullptr;
    const RewardMultiplierConfig& config = context.data.economy.multiplier;
    auto& multiplier = object->AddComponent<RewardMultiplier>(context.prefs);
    multiplier.arrow = Get<engine::Image>(tree, "RewardMultiplier.arrow");
    multiplier.rewardedIcon = Get<engine::Image>(tree, "RewardMultiplier.rewardedIcon");
    multiplier.freeText = Get<engine::Text>(tree, "RewardMultiplier.freeText");
    multiplier.multiplierText = Get<engine::Text>(tree, "RewardMultiplier.multiplierText");
    multiplier.claimButton = Get<engine::Button>(tree, "RewardMultiplier.claimButton");
    multiplier.skipButton = Get<engine::Button>(tree, "RewardMultiplier.skipButton");
    multiplier.skipButtonText = Get<engine::Text>(tree, "RewardMultiplier.skipButtonText");
    multiplier.claimButtonText = Get<engine::Text>(tree, "RewardMultiplier.claimButtonText");
    multiplier.goldEarned = Get<engine::Text>(tree, "RewardMultiplier.goldEarned");
    multiplier.rewardMultipliers = config.rewardMultipliers;
    multiplier.rotateAngle = config.rotateAngle;
    multiplier.timing = config.timing;
    // The layout decides how many slots there are: with slot0, slot1 and slot2 present, the lookup
    // of slot3 fails and three items remain. Numbers must run from 0 without a gap, because a
    // slot4 after a missing slot3 would not be reached.
    for (std::size_t i = 0;; ++i) {
        engine::GameObject* slot = tree.Find("RewardMultiplier.slot" + std::to_string(i));
        if (!slot) break;
        auto& item = slot->AddComponent<RewardMultiplierItem>();
        item.multiplierText = slot->GetComponentInChildren<engine::Text>(true);
        // Items are appended in slot order, so the index in this list equals the number in the
        // slot's name.
        multiplier.items.push_back(&item);
    }
    return &multiplier;
}

// Makes one tab of the bottom bar from the element, its mask, its caption and its icon. Without
// the element or the mask nothing is added and the result is null.
BottomMenuButton* AddTab(const engine::UiLayoutTree& tree, const std::string& name, const BottomMenuConfig& config) {
    engine::GameObject* object = tree.Find(name);
    engine::GameObject* mask = tree.Find(name + ".mask");
    if (!object || !mask) return nullptr;
    auto& tab = object->AddComponent<BottomMenuButton>();
    auto* rect = object->GetComponent<engine::RectTransform>();
    // The authored width is the tab's resting width. For an element 200 wide, both layout elements
    // below start with a preferred width of 200; without a rect they start at 0.
    const float startWidth = rect ? rect->SizeDelta().x : 0.0f;
    tab.button = object->GetComponent<engine::Button>();
    tab.rectTransform = rect;
    tab.layoutElement = &object->AddComponent<engine::LayoutElement>();
    // The bar's row controls its children's widths, so the authored width has to be repeated as a
    // preferred width for the row to respect it.
    tab.layoutElement->preferredWidth = startWidth;
    tab.mask = &mask->AddComponent<engine::LayoutElement>();
    tab.mask->preferredWidth = startWidth;
    tab.infoText = Get<engine::Text>(tree, name + ".caption");
    tab.icon = Get<engine::Image>(tree, name + ".icon");
    // This is the button's own setting from the config, separate from the preferredWidth of the
    // two layout elements, which keep the authored width here.
    tab.preferredWidth = config.preferredWidth;
    tab.transitionDuration = config.transitionDuration;
    tab.iconLift = config.iconLift;
    return &tab;
}

// The card template: a rounded card with the picture and the lottery's highlight frame.
// The root's components are made before its children, so each child hands itself to the
// card.
engine::Template UpgradeCard(SpriteLookup lookup, const UpgradeScreenConfig::Cards& cards) {
    engine::Template card;
    card.name = "UpgradeCard";
    // Only the size is copied into the setup function, so the template keeps no reference to the
    // cards config. The other captures from it work the same way.
    card.With<engine::RectTransform>([size = cards.size](engine::RectTransform& rect) { rect.SetSizeDelta(size); });
    card.With<engine::Image>([](engine::Image& image) {
        // Slicing keeps the rounded corners in shape when the picture is scaled to the card's
        // size.
        image.type = engine::ImageType::Sliced;
        image.raycastTarget = false;
    });
    card.With<UpgradeItem>([lookup](UpgradeItem& item) { item.spriteLookup = lookup; });
    // Finds the card that a child belongs to. It runs for each instance made from the template, so
    // every card receives pointers to its own icon and frame rather than to shared ones. A part
    // without a parent, or whose parent has no UpgradeItem, yields null and is left unlinked.
    const auto cardOf = [](engine::Component& part) {
        engine::Transform* parent = part.transform().Parent();
        return parent ? parent->gameObject().GetComponent<UpgradeItem>() : nullptr;
    };
    engine::Template icon;
    icon.name = "UpgradeCard.icon";
    icon.With<engine::RectTransform>([size = cards.iconSize](engine::RectTransform& rect) { rect.SetSizeDelta(size); });
    icon.With<engine::Image>([cardOf](engine::Image& image) {
        image.raycastTarget = false;
        image.preserveAspect = true;
        if (UpgradeItem* item = cardOf(image)) item->icon = &image;
    });
    engine::Template focus;
    focus.name = "UpgradeCard.focus";
    // The frame fills its parent, so it follows the card's size without a setting of its own.
    focus.With<engine::RectTransform>([](engine::RectTransform& rect) { rect.Stretch(); });
    focus.With<engine::Image>([cardOf, color = cards.focusColor](engine::Image& image) {
        image.type = engine::ImageType::Sliced;
        image.color = color;
        image.raycastTarget = false;
        if (UpgradeItem* item = cardOf(image)) item->focus = &image;
    });
    // Child order is drawing order: the highlight frame comes after the icon and so lies over it.
    card.AddChild(std::move(icon));
    card.AddChild(std::move(focus));
    return card;
}

} // namespace

void AddEconomyObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const EconomyData& economy = context.data.economy;

    // Made before the check for the menu, so the manager exists even when the rest of this stage
    // is skipped. The preferences service must be present here, whereas the localization service
    // below may be null.
    auto& manager = scene.CreateObject("CurrencyManager").AddComponent<CurrencyManager>(*context.services.preferences);
    manager.currencyData = economy.currencies;
    // The templates go into the manager's own records, as the authored economy data is const here.
    // This has to happen before SetPoolTemplate reads those records for the counters.
    for (auto& [type, record] : manager.currencyData) record.currencyTemplate = FlyingIcon(type, record.flyingIconSize);

    auto* root = scene.FindObjectOfType<ScreenRoot>(true);
    if (!root || !root->casualMenuPanel) return;
    engine::UiLayoutContext layoutContext;
    platform::ILocalization* localization = context.services.localization;
    // Phrases come back unchanged when there is no localization service. The pointer is captured
    // by value because the result panel keeps this function too and may call it after the build,
    // so the service must live at least as long as that panel.
    layoutContext.translate = [localization](const std::string& phrase) {
        return localization ? localization->GetText(phrase) : phrase;
    };
    auto* menuRect = root->casualMenuPanel->GetComponent<engine::RectTransform>();
    auto* canvasRect = root->canvas ? root->canvas->GetComponent<engine::RectTransform>() : nullptr;

    // The upgrade tab first, then the bottom bar, then the status bar: flying icons draw
    // over the menu's other parts.
    const engine::UiLayoutTree upgrades = economy.layouts.upgradePanel.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree bottom = economy.layouts.bottomMenu.Build(scene, menuRect, layoutContext);
    const engine::UiLayoutTree status = economy.layouts.statusBar.Build(scene, menuRect, layoutContext);
    // Parented to the canvas instead of the menu, so this panel does not depend on the menu being
    // visible.
    const engine::UiLayoutTree currency = economy.layouts.currencyPanel.Build(scene, canvasRect, layoutContext);

    // Counters: the status bar's three and the hidden currency panel's gold.
    CurrencyController* counters[] = {
        AddCounter(status, "GoldCounter", CurrencyType::Gold, economy.counter),
        AddCounter(status, "GemCounter", CurrencyType::Gem, economy.counter),
        AddCounter(status, "PointCounter", CurrencyType::LeaderboardPoint, economy.counter),
        AddCounter(currency, "CurrencyPanel.counter", CurrencyType::Gold, economy.counter),
    };
    // Entries may be null where a layout lacks its counter, so each use checks first.
    for (CurrencyController* counter : counters) {
        SetPoolTemplate(counter, manager.currencyData);
        // The camera controller can be read directly, without a resolve step, because the camera
        // stage has already run by now.
        if (counter) counter->cameraController = build.objects.cameraController;
    }
    if (engine::GameObject* bar = status.Root() ? &status.Root()->gameObject() : nullptr) {
        auto& row = bar->AddComponent<engine::HorizontalLayoutGroup>();
        row.spacing = economy.counter.statusBarSpacing;
        // With control and expansion off, the row only positions the counters and leaves their
        // sizes alone.
        row.childControlWidth = false;
        row.childControlHeight = false;
        row.childForceExpandWidth = false;
        row.childForceExpandHeight = false;
        // The bar's width follows its content: counters 100, 120 and 100 wide with a spacing of 10
        // need 320 + 2 * 10 = 340.
        auto& fitter = bar->AddComponent<engine::ContentSizeFitter>();
        fitter.horizontalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
        auto& group = bar->AddComponent<StatusBarGroupController>();
        group.parentPanel = root->casualMenuPanel;
        group.horizontalLayoutGroup = &row;
        group.contentSizeFitter = &fitter;
    }
    if (currency.Root()) {
        auto& panel = AddPanelOn<CurrencyPanel>(currency.Root()->gameObject());
        // Index 3 is the counter of the currency layout in the array above, so reordering that
        // array means changing this index.
        panel.currencyController = counters[3];
        if (root->uiManager) root->uiManager->currencyPanel = &panel;
    }

    // The won screen's multiplier, in the place its layout keeps for it.
    if (root->finishSuccessPanel && root->finishSuccessPanel->rewardMultiplierObject) {
        // The reward layout is built below the won screen's placeholder, so it takes its position
        // from there and belongs to that screen.
        auto* place = root->finishSuccessPanel->rewardMultiplierObject->GetComponent<engine::RectTransform>();
        const engine::UiLayoutTree reward = economy.layouts.rewardMultiplier.Build(scene, place, layoutContext);
        RewardMultiplier* multiplier = AddRewardMultiplier(reward, context);
        root->finishSuccessPanel->rewardMultiplier = multiplier;
        // The multiplier gets a callback instead of a pointer to the screen. The panel pointer is
        // copied into it, so the panel has to exist whenever the callback runs.
        if (multiplier) multiplier->returnMenu = [panel = root->finishSuccessPanel] { panel->LeaveToMenu(); };
        // This tree is local to the block, so it joins the list here and not with the other four
        // at the end.
        root->layouts.push_back(reward);
    }

    // The upgrade tab: cards, the result panel and the saved levels.
    UpgradePanel* upgradePanel = nullptr;
    if (upgrades.Root()) {
        const engine::Transform* icons = upgrades.Find("UpgradePanel.icons") ? &upgrades.Find("UpgradePanel.icons")->transform() : nullptr;
        // Card pictures come from hidden images of the layout, which hold their sprites once
        // the art is bound.
        SpriteLookup lookup = [icons](std::string_view name) -> const engine::Sprite* {
            // A layout without the icons element still gives a callable lookup, which then answers
            // null for every name.
            if (!icons) return nullptr;
            // A string_view need not end in a zero byte, so a temporary string supplies the
            // terminated text that Find takes.
            const engine::Transform* image = icons->Find(std::string(name).c_str());
            auto* component = image ? image->gameObject().GetComponent<engine::Image>() : nullptr;
            return component ? component->sprite.Value() : nullptr;
        };
        // The result panel lives inside the upgrade layout and is optional; the save data and the
        // upgrade panel below are given a null if it is missing.
        engine::GameObject* resultObject = upgrades.Find("UpgradeResultPanel");
        UpgradeResultPanel* result = resultObject ? &resultObject->AddComponent<UpgradeResultPanel>() : nullptr;
        if (result) {
            result->opening = economy.upgradeScreen.resultOpening;
            result->upgradeImage = Get<engine::Image>(upgrades, "UpgradeResultPanel.upgradeImage");
            result->upgradeText = Get<engine::Text>(upgrades, "UpgradeResultPanel.upgradeText");
            result->upgradeDescription = Get<engine::Text>(upgrades, "UpgradeResultPanel.upgradeDescription");
            result->oldValueText = Get<engine::Text>(upgrades, "UpgradeResultPanel.oldValueText");
            result->newValueText = Get<engine::Text>(upgrades, "UpgradeResultPanel.newValueText");
            // The transform handed over is that of the inner window, not of the whole result
            // panel.
            if (engine::GameObject* window = upgrades.Find("UpgradeResultPanel.window")) result->animator = &window->transform();
            result->translate = layoutContext.translate;
        }
        auto& saved = scene.CreateObject("UpgradeSaveData").AddComponent<UpgradeSaveData>();
        // A pointer into the context's data, used again by the upgrade panel below, which is why
        // the context must outlive the scene.
        saved.upgradeData = &economy.upgrades;
        saved.upgradePanel = result;
        // Closes the loop: the save data knows the result panel and the result panel knows the
        // save data.
        if (result) result->upgradeSaveData = &saved;

        upgradePanel = &AddPanelOn<UpgradePanel>(upgrades.Root()->gameObject());
        upgradePanel->upgradeButton = Get<engine::Button>(upgrades, "UpgradePanel.upgradeButton");
        upgradePanel->upgradeData = &economy.upgrades;
        upgradePanel->lottery = economy.upgradeScreen.lottery;
        upgradePanel->upgradeResultPanel = result;
        const UpgradeScreenConfig::Cards& cards = economy.upgradeScreen.cards;
        upgradePanel->upgradeItemTemplate = UpgradeCard(lookup, cards);
        if (engine::GameObject* grid = upgrades.Find("UpgradePanel.parent")) {
            upgradePanel->parent = &grid->transform();
            auto& layout = grid->AddComponent<engine::GridLayoutGroup>();
            // The cells and the card template both take cards.size, so the two cannot drift apart.
            layout.cellSize = cards.size;
            layout.spacing = cards.spacing;
            layout.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
            // The column count fixes the row breaks: with 3 columns, seven cards fall into rows of
            // 3, 3 and 1.
            layout.constraintCount = cards.columns;
            layout.childAlignment = engine::TextAlignment::UpperCenter;
        }
    }
    auto& inventoryObject = engine::RectTransform::Create(scene, "InventoryPanel", menuRect).gameObject();
    // Switched off before the panel component is added, so the inventory starts out hidden.
    inventoryObject.SetActive(false);
    InventoryPanel& inventory = AddPanelOn<InventoryPanel>(inventoryObject);

    // The bottom bar.
    if (bottom.Root()) {
        const BottomMenuConfig& config = economy.bottomMenu;
        auto& controller = bottom.Root()->gameObject().AddComponent<BottomMenuController>();
        controller.mainMenu = root->mainMenu;
        controller.inventoryPanel = &inventory;
        // Still null when the upgrade layout has no root; the listener below is then not added
        // either.
        controller.upgradePanel = upgradePanel;
        controller.shopButton = AddTab(bottom, "BottomMenuController.shopButton", config);
        controller.inventoryButton = AddTab(bottom, "BottomMenuController.inventoryButton", config);
        controller.menuButton = AddTab(bottom, "BottomMenuController.menuButton", config);
        controller.upgradeButton = AddTab(bottom, "BottomMenuController.upgradeButton", config);
        controller.eventButton = AddTab(bottom, "BottomMenuController.eventButton", config);
        controller.pivot = Get<engine::RectTransform>(bottom, "BottomMenuController.pivot");
        if (engine::GameObject* tabs = bottom.Find("BottomMenu.tabs")) {
            auto& row = tabs->AddComponent<engine::HorizontalLayoutGroup>();
            // Unlike the status bar, this row sets its children's widths from their preferred
            // widths, which AddTab filled in. Forced expansion is off across the row, so spare
            // width is not shared out, and on vertically, so tabs fill the bar's height.
            row.childControlWidth = true;
            row.childControlHeight = true;
            row.childForceExpandWidth = false;
            row.childForceExpandHeight = true;
            row.childAlignment = engine::TextAlignment::MiddleCenter;
        }
        // The upgrade tab shows its panel; the other tabs put it away.
        if (upgradePanel) {
            // The listener outlives this function, so it copies the panel pointer instead of
            // referring to the local variable.
            controller.OnPanelActivated.Add([upgradePanel](BottomMenuController::PanelType type) {
                if (type == BottomMenuController::PanelType::Upgrade) {
                    // Choosing the tab again while its panel is open does nothing, since the panel
                    // is shown only if it is not already.
                    if (!upgradePanel->IsShown()) upgradePanel->ShowPanel();
                } else if (upgradePanel->IsShown()) {
                    upgradePanel->HidePanel(false);
                }
            });
        }
    }

    // All four trees are added, even one without a root, so code that walks the list has to allow
    // for an empty tree.
    for (const engine::UiLayoutTree* tree : {&upgrades, &bottom, &status, &currency}) root->layouts.push_back(*tree);
}

} // namespace sk
