/*
 * Builds the leaderboard's screens and systems in code from the leaderboard config and wires them
 * together with plain pointers. AddLeaderboardObjects fills the name and sprite pools first, then
 * builds the layout trees, the board with its rows, the rank, league-up and league components, and
 * last the profile screen, which needs the player's row made with the board. The helpers above it
 * turn config measurements into rects, images and texts for rows and choice buttons. Parts that a
 * layout leaves out stay null and are passed on as null, while a missing screen root, canvas,
 * board or league-up root ends the build early.
 */
#include "scene/LeaderboardSceneSetup.h"

#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game_flow/GameContext.h"
#include "game_flow/GameSettingsHandler.h"
#include "leaderboard/CountryButton.h"
#include "leaderboard/CountrySelectionPanel.h"
#include "leaderboard/CustomizationPanelController.h"
#include "leaderboard/IconSelectionPanel.h"
#include "leaderboard/LeaderboardData.h"
#include "leaderboard/LeaderboardDataHolder.h"
#include "leaderboard/LeaderboardItem.h"
#include "leaderboard/LeaderboardPanel.h"
#include "leaderboard/LeagueSystem.h"
#include "leaderboard/LeagueUpPanel.h"
#include "leaderboard/LevelResultTracker.h"
#include "leaderboard/NameSelectionPanel.h"
#include "leaderboard/PlayerRankSystem.h"
#include "platform/ILocalization.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/MenuPanel.h"
#include "screens/PanelSetup.h"
#include "screens/ScreenRoot.h"

#include <string>

namespace sk {

namespace {

// Sprites of a row and of the choice buttons of the avatar and flag tabs.
constexpr const char* RowSprite = "ui/panel";
constexpr const char* ScoreSprite = "icons/trophy";
constexpr const char* ChoiceSprite = "ui/button_rounded";
constexpr const char* MarkSprite = "icons/check";

// Looks sprites up by name in an atlas that may be absent. Without an atlas Find gives null, so
// callers hand the result straight to an image without checking it.
struct Sprites {
    const engine::SpriteAtlas* atlas = nullptr;
    const engine::Sprite* Find(const std::string& name) const { return atlas ? atlas->Find(name) : nullptr; }
    // Keeps one entry per name, in order, even when Find gives null, so an index into the config
    // list is also valid in the result. Without an atlas three names give three null entries, not
    // an empty list.
    std::vector<const engine::Sprite*> List(const std::vector<std::string>& names) const {
        std::vector<const engine::Sprite*> list;
        for (const std::string& name : names) list.push_back(Find(name));
        return list;
    }
};

// Anchors and pivot all sit at the middle, so x is the distance between the part's centre and the
// parent's centre and y is zero. A part that belongs elsewhere must be moved after this call, as
// the board does with its slots.
engine::RectTransform& Part(engine::Scene& scene, engine::RectTransform& parent, const std::string& name, float x,
                            glm::vec2 size) {
    engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &parent);
    rect.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, size);
    return rect;
}

// Images made here let taps pass through and keep their picture's proportions. A caller that wants
// a stretched image has to undo preserveAspect afterwards, as AddRow does for its background.
engine::Image& AddImage(engine::RectTransform& rect, const engine::Sprite* sprite, glm::vec4 color = glm::vec4(1.0f)) {
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

// Best fit may shrink the text to half its configured size. The halving is integer division, so a
// size of 40 gives a minimum of 20 and a size of 25 gives 12.
engine::Text& AddText(engine::RectTransform& rect, int size, glm::vec4 color, engine::TextAlignment alignment) {
    auto& text = rect.gameObject().AddComponent<engine::Text>();
    text.fontSize = size;
    text.color = color;
    text.alignment = alignment;
    text.horizontalOverflow = engine::HorizontalWrapMode::Overflow;
    text.bestFit = true;
    text.minSize = size / 2;
    return text;
}

// One board row inside parent: background, rank badge or number, avatar, flag, name, score.
LeaderboardItem& AddRow(engine::Scene& scene, engine::RectTransform& parent, const std::string& name, float height,
                        bool isPlayer, const LeaderboardData& data, const Sprites& sprites,
                        const LeaderboardConfig& config) {
    const LeaderboardConfig::Look& look = config.look;
    const glm::vec4 textColor = isPlayer ? look.playerTextColor : look.rivalTextColor;
    engine::RectTransform& row = Part(scene, parent, name, 0.0f, {look.rowWidth, height});
    // The background must fill the whole row whatever the sprite's proportions, so it is sliced
    // and the aspect setting from AddImage is turned off again.
    auto& background = AddImage(row, sprites.Find(RowSprite), isPlayer ? look.playerRowColor : look.rivalRowColor);
    background.type = engine::ImageType::Sliced;
    background.preserveAspect = false;
    auto& item = row.gameObject().AddComponent<LeaderboardItem>();
    // The row keeps the address of the pools, so data has to outlive it. The callers pass the data
    // member of the holder component, not a local.
    item.leaderboardData = &data;
    item.motion = config.rowMotion;
    item.rectTransform = &row;
    const LeaderboardConfig::RowParts& parts = look.rowParts;
    // Image parts are squares sized by a share of the row height: in a row 100 high a heightShare
    // of 0.8 gives 80 by 80. Changing the row height therefore rescales them without touching
    // their x offsets.
    const auto square = [height](const LeaderboardConfig::RowImagePart& part) {
        return glm::vec2(height * part.heightShare);
    };
    // A text's height follows the row like the images, but its width and font size are taken from
    // the config as they are. Each part's name starts with the row's name, which keeps parts of
    // different rows apart in a search by name.
    const auto text = [&](const std::string& part, const LeaderboardConfig::RowTextPart& at,
                          engine::TextAlignment alignment) -> engine::Text& {
        return AddText(Part(scene, row, name + part, at.x, {at.width, height * at.heightShare}), at.fontSize, textColor,
                       alignment);
    };
    // The rank badge, avatar and flag start with a null sprite, and the item gets pointers to
    // their images so that the picture can be set through it.
    item.rankImage = &AddImage(Part(scene, row, name + ".rankImage", parts.rankImage.x, square(parts.rankImage)), nullptr);
    item.rankText = &text(".rankText", parts.rankText, engine::TextAlignment::MiddleCenter);
    item.playerIcon = &AddImage(Part(scene, row, name + ".playerIcon", parts.playerIcon.x, square(parts.playerIcon)), nullptr);
    item.countryFlag =
        &AddImage(Part(scene, row, name + ".countryFlag", parts.countryFlag.x, square(parts.countryFlag)), nullptr);
    item.nameText = &text(".nameText", parts.nameText, engine::TextAlignment::MiddleLeft);
    item.pointText = &text(".pointText", parts.pointText, engine::TextAlignment::MiddleRight);
    // The item gets no pointer to the score icon, so code that wants to change it has to find it
    // by object name, as AddCustomization does. Renaming this part breaks that search without an
    // error.
    AddImage(Part(scene, row, name + ".pointIcon", parts.pointIcon.x, square(parts.pointIcon)), sprites.Find(ScoreSprite));
    return item;
}

// The choice template of the avatar and flag tabs; each child hands itself to the root.
engine::Template ChoiceTemplate(const Sprites& sprites, const LeaderboardConfig::Look& look) {
    // The sprites are looked up once here and the setup functions below capture the bare pointers.
    // Together with the sizes and colours copied from look, this lets the template be used after
    // this function's arguments are gone.
    const engine::Sprite* background = sprites.Find(ChoiceSprite);
    const engine::Sprite* mark = sprites.Find(MarkSprite);
    engine::Template choice;
    choice.name = "Choice";
    choice.With<engine::RectTransform>([size = look.choiceSize](engine::RectTransform& rect) { rect.SetSizeDelta(size); });
    choice.With<engine::Image>([background, color = look.choiceColor](engine::Image& image) {
        image.sprite = background;
        image.type = engine::ImageType::Sliced;
        image.color = color;
    });
    choice.With<engine::Button>();
    // GetComponent can only find a button that is already on the object, so engine::Button has to
    // be added to the template before CountryButton.
    choice.With<CountryButton>([](CountryButton& button) { button.button = button.GetComponent<engine::Button>(); });
    // The template's children link themselves to the button through this lookup. It needs the
    // child to be parented, and the parent to have its CountryButton, by the time the child's
    // image is set up; otherwise it gives null and the link is skipped.
    const auto owner = [](engine::Component& part) {
        engine::Transform* parent = part.transform().Parent();
        return parent ? parent->gameObject().GetComponent<CountryButton>() : nullptr;
    };
    engine::Template icon;
    icon.name = "Choice.icon";
    icon.With<engine::RectTransform>([size = look.choiceIconSize](engine::RectTransform& rect) { rect.SetSizeDelta(size); });
    // The icon lies over the button's own background, so it must not catch taps itself.
    icon.With<engine::Image>([owner](engine::Image& image) {
        image.raycastTarget = false;
        image.preserveAspect = true;
        if (CountryButton* button = owner(image)) button->icon = &image;
    });
    engine::Template selected;
    selected.name = "Choice.selected";
    // Anchors and pivot are all (1, 0), the lower right corner, so the offset is measured from
    // that corner of the choice button to the same corner of the mark.
    selected.With<engine::RectTransform>([size = look.choiceMarkSize, at = look.choiceMarkOffset](engine::RectTransform& rect) {
        rect.Set({1.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 0.0f}, at, size);
    });
    selected.With<engine::Image>([owner, mark, color = look.markColor](engine::Image& image) {
        image.sprite = mark;
        image.color = color;
        image.raycastTarget = false;
        // The whole object is stored rather than the image, so the mark can be shown or hidden by
        // switching the object's active state.
        if (CountryButton* button = owner(image)) button->selected = &image.gameObject();
    });
    choice.AddChild(std::move(icon));
    choice.AddChild(std::move(selected));
    return choice;
}

// The cells use the same choiceSize as the choice template's root, so grid and buttons stay in
// step when the config changes. The column count is fixed and rows grow as needed: with three
// columns, seven choices fill rows of three, three and one.
void AddGrid(engine::GameObject& object, const LeaderboardConfig::Look& look) {
    auto& grid = object.AddComponent<engine::GridLayoutGroup>();
    grid.cellSize = look.choiceSize;
    grid.spacing = look.choiceSpacing;
    grid.constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = look.choiceColumns;
    grid.childAlignment = engine::TextAlignment::UpperCenter;
}

// The profile screen: the player's row once more, the name field and the two picture tabs.
void AddCustomization(engine::Scene& scene, const engine::UiLayoutTree& tree, GameContext& context,
                      const LeaderboardData& data, const Sprites& sprites, LeaderboardItem* playerRow,
                      const PhraseTranslator& translate, const LeaderboardConfig& config) {
    // Without this layout there is no profile screen, and none of its panels or its controller is
    // created.
    if (!tree.Root()) return;
    // Stays null when the layout has no place for the row, and the tabs below then receive null
    // for it.
    LeaderboardItem* fakeRow = nullptr;
    if (auto* place = tree.Get<engine::RectTransform>("CustomizationPanel.playerRow"))
    {
        // Passing true for isPlayer gives the copy the same row and text colours as the player's
        // row on the board.
        fakeRow = &AddRow(scene, *place, "CustomizationPanel.leaderboardItemFake", config.rowHeight, true, data, sprites,
                          config);
        // The profile's row shows who the player is, not a standing.
        for (engine::Component* part : {static_cast<engine::Component*>(fakeRow->rankImage), static_cast<engine::Component*>(fakeRow->rankText),
                                        static_cast<engine::Component*>(fakeRow->pointText)})
            part->gameObject().SetActive(false);
        // With these pointers cleared the item has no rank part left to update. pointText keeps
        // its pointer, although its object has just been made inactive.
        fakeRow->rankImage = nullptr;
        fakeRow->rankText = nullptr;
        if (engine::Transform* icon = fakeRow->transform().Find("CustomizationPanel.leaderboardItemFake.pointIcon"))
            icon->gameObject().SetActive(false);
    }

    NameSelectionPanel* name = nullptr;
    if (engine::GameObject* object = tree.Find("NameSelectionPanel")) {
        // The panel gets both of the player's rows, the one on the board and the copy on this
        // screen, because a chosen name concerns both. playerRow is null when the board had no
        // content area.
        name = &object->AddComponent<NameSelectionPanel>(context.prefs, translate);
        name->content = tree.Find("NameSelectionPanel.content");
        name->leaderboardItem = playerRow;
        name->leaderboardItemFake = fakeRow;
        // The layout supplies the objects and their texts, and the input behaviour is added here
        // and joined to them.
        if (engine::GameObject* field = tree.Find("NameSelectionPanel.inputField")) {
            auto& input = field->AddComponent<engine::InputField>();
            input.textComponent = tree.Get<engine::Text>("NameSelectionPanel.inputText");
            input.placeholder = tree.Get<engine::Text>("NameSelectionPanel.placeholder");
            name->inputField = &input;
        }
    }
    const engine::Template choice = ChoiceTemplate(sprites, config.look);
    // Wires what the avatar and flag tabs share through their common base. The prefix selects the
    // layout part, so "IconSelectionPanel" leads to "IconSelectionPanel.content"; a tab without
    // that part keeps a null content and gets no grid.
    const auto addChoices = [&](ChoiceSelectionPanel& tab, const std::string& prefix) {
        tab.leaderboardData = &data;
        tab.countryButton = choice;
        tab.leaderboardItem = playerRow;
        tab.leaderboardItemFake = fakeRow;
        tab.content = tree.Find(prefix + ".content");
        if (tab.content) AddGrid(*tab.content, config.look);
    };
    IconSelectionPanel* icons = nullptr;
    if (engine::GameObject* object = tree.Find("IconSelectionPanel")) {
        icons = &object->AddComponent<IconSelectionPanel>(context.prefs);
        addChoices(*icons, "IconSelectionPanel");
    }
    CountrySelectionPanel* flags = nullptr;
    if (engine::GameObject* object = tree.Find("CountrySelectionPanel")) {
        flags = &object->AddComponent<CountrySelectionPanel>(context.prefs);
        addChoices(*flags, "CountrySelectionPanel");
    }
    // The controller sits on the screen's root and is added last, when the panels it points to
    // exist. A panel missing from the layout reaches it as null.
    auto& controller = tree.Root()->gameObject().AddComponent<CustomizationPanelController>();
    controller.nameButton = tree.Get<engine::Button>("CustomizationPanel.nameButton");
    controller.iconButton = tree.Get<engine::Button>("CustomizationPanel.iconButton");
    controller.flagButton = tree.Get<engine::Button>("CustomizationPanel.flagButton");
    controller.applyButton = tree.Get<engine::Button>("CustomizationPanel.applyButton");
    controller.nameSelectionPanel = name;
    controller.iconSelectionPanel = icons;
    controller.flagSelectionPanel = flags;
    // The name tab is the one selected at the start.
    controller.selectedPanel = name;
}

} // namespace

void AddLeaderboardObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const LeaderboardConfig& config = context.data.leaderboard;
    auto* root = scene.FindObjectOfType<ScreenRoot>(true);
    // The other objects here hang under this canvas or are tied to its panels, so without it
    // nothing is created, not even the pools.
    if (!root || !root->canvas) return;
    auto* canvasRect = root->canvas->GetComponent<engine::RectTransform>();
    platform::ILocalization* localization = context.services.localization;
    // Captures the service pointer by value and is copied into the panels further down, so the
    // localization service must live as long as they do. Without a service a phrase comes back
    // unchanged and the screens still show text.
    const PhraseTranslator translate = [localization](const std::string& phrase) {
        return localization ? localization->GetText(phrase) : phrase;
    };
    engine::UiLayoutContext layoutContext;
    layoutContext.translate = translate;
    const Sprites sprites{context.sprites};

    // The pools, held by the scene's object for the rows' lifetime.
    auto& holder = scene.CreateObject("LeaderboardData");
    auto& pools = holder.AddComponent<LeaderboardDataHolder>();
    LeaderboardData& data = pools.data;
    data.names = config.names;
    data.countryFlags = sprites.List(config.countryFlags);
    data.playerIcons = sprites.List(config.playerIcons);
    data.playerFakeIcons = sprites.List(config.playerFakeIcons);
    data.rankIcons = sprites.List(config.rankIcons);

    // Drawing order: the board, the profile screen over it, the league-up screen on top.
    const engine::UiLayoutTree board = config.layouts.board.Build(scene, canvasRect, layoutContext);
    const engine::UiLayoutTree customization = config.layouts.customization.Build(scene, canvasRect, layoutContext);
    const engine::UiLayoutTree leagueUp = config.layouts.leagueUp.Build(scene, canvasRect, layoutContext);
    // The menu's top bar is drawn over the start area, so its buttons take taps.
    auto* menuRect = root->menuPanel ? root->menuPanel->GetComponent<engine::RectTransform>() : canvasRect;
    // Without a menu panel the button is built directly on the canvas.
    const engine::UiLayoutTree button = config.layouts.showButton.Build(scene, menuRect, layoutContext);
    // The components below are added to these two roots, so both are required. The profile screen
    // and the menu button are optional.
    if (!board.Root() || !leagueUp.Root()) return;

    // The preferences service is dereferenced here and again for the rank and league systems, so
    // it must be set before this stage runs.
    auto& panel = AddPanelOn<LeaderboardPanel>(board.Root()->gameObject(), *context.services.preferences);
    panel.playerIndex = config.playerIndex;
    panel.climb = config.climb;
    panel.continueButton = board.Get<engine::Button>("LeaderboardPanel.continueButton");
    panel.closeButton = board.Find("LeaderboardPanel.closeButton");
    panel.customizationButton = board.Get<engine::Button>("LeaderboardPanel.customizationButton");
    panel.customizationPanel = customization.Root() ? &customization.Root()->gameObject() : nullptr;
    panel.showButton = button.Get<engine::Button>("LeaderboardButton");
    // If the layout has no content area the panel is left without slots and without a player row,
    // while the systems below are still created.
    if (auto* content = board.Get<engine::RectTransform>("LeaderboardPanel.content")) {
        // The clipping hides the last slot below the visible area, so a row can move in or out
        // there without being seen over the rest of the board.
        content->gameObject().AddComponent<engine::RectMask2D>();
        panel.content = content;
        // Slots top first, the last one below the visible area.
        const float pitch = config.rowHeight + config.rowSpacing;
        // Positions count from the middle of the content with y upwards. With a content height of
        // 650, rows of 100 and a spacing of 10, top is 325 - 50 = 275 and the pitch is 110: slot 0
        // is at 275, slot 5 at -275 touches the lower edge, and slot 6 at -385 is out of sight.
        const float top = content->SizeDelta().y * 0.5f - config.rowHeight * 0.5f;
        for (std::int32_t i = 0; i < config.rows; ++i) {
            LeaderboardItem& row = AddRow(scene, *content, "LeaderboardItem" + std::to_string(i), config.rowHeight, false,
                                          data, sprites, config);
            if (row.rectTransform) {
                row.rectTransform->SetAnchoredPosition({0.0f, top - pitch * static_cast<float>(i)});
                row.rectTransform->Resolve();  // the slots are captured from the rows' local positions
            }
            panel.leaderboardItems.push_back(&row);
        }
        // The player's row stands over the board, outside its clipping, so its highlight shows whole.
        engine::RectTransform* over = content->ParentRect() ? content->ParentRect() : content;
        // If the content has no parent rect the row goes into the content after all and is clipped
        // with the others. It gets no slot position here and starts at the centre of its parent.
        panel.player = &AddRow(scene, *over, "LeaderboardPanel.player", config.rowHeight, true, data, sprites, config);
    }

    auto& rankSystem = holder.AddComponent<PlayerRankSystem>(*context.services.preferences);
    rankSystem.leaderboardPanel = &panel;
    rankSystem.playerStartRank = config.playerStartRank;
    rankSystem.scoreIncrease = config.scoreIncrease;
    rankSystem.rankIncrease = config.rankIncrease;
    // The rank system and the panel point at each other, so both have to exist before the links
    // are complete.
    panel.playerRankSystem = &rankSystem;

    auto& leagueUpPanel = AddPanelOn<LeagueUpPanel>(leagueUp.Root()->gameObject());
    leagueUpPanel.continueDelay = config.leagueUpContinueDelay;
    leagueUpPanel.oldLeagueIcon = leagueUp.Get<engine::Image>("LeagueUpPanel.oldLeagueIcon");
    leagueUpPanel.newLeagueIcon = leagueUp.Get<engine::Image>("LeagueUpPanel.newLeagueIcon");
    leagueUpPanel.oldLeagueName = leagueUp.Get<engine::Text>("LeagueUpPanel.oldLeagueName");
    leagueUpPanel.newLeagueName = leagueUp.Get<engine::Text>("LeagueUpPanel.newLeagueName");
    leagueUpPanel.continueButton = leagueUp.Get<engine::Button>("LeagueUpPanel.continueButton");
    leagueUpPanel.translate = translate;
    // The animator is on the league-up root, so the clip's tracks apply from that object.
    auto& animator = leagueUp.Root()->gameObject().AddComponent<engine::Animator>();
    animator.clips.push_back(config.leagueUp);
    leagueUpPanel.animator = &animator;
    panel.leagueUpPanel = &leagueUpPanel;

    // The league system lives on the pools' object instead of a screen, and reaches the board's
    // league name and icon through pointers. Either may be null if the layout lacks it.
    auto& leagues = holder.AddComponent<LeagueSystem>(*context.services.preferences);
    leagues.leaderboard = &panel;
    leagues.leagueUpPanel = &leagueUpPanel;
    leagues.leagueNameText = board.Get<engine::Text>("LeaderboardPanel.leagueName");
    leagues.leagueIcon = board.Get<engine::Image>("LeaderboardPanel.leagueIcon");
    leagues.translate = translate;
    // Leagues keep their order from the config, so a position in leagueData means the same league
    // as in the config list. A league whose icon lookup gives null still gets its entry and name.
    for (const LeaderboardConfig::League& league : config.leagues)
        leagues.leagueData.push_back({sprites.Find(league.icon), league.name});

    // This has to come after the board, because panel.player is created there and the profile's
    // tabs keep a pointer to it.
    AddCustomization(scene, customization, context, data, sprites, panel.player, translate, config);

    // After every won level the climb plays before the menu; its continue button leads on.
    auto& tracker = holder.AddComponent<LevelResultTracker>();
    tracker.rule = config.levelResult;
    // The pointer is read right now and not in a later resolve step, so the stage that registers
    // the chest's spawner has to run before this one for the tracker to receive it.
    tracker.rollerSpawner = build.objects.rollerSpawner;
    if (root->finishSuccessPanel) {
        // The success rate is read when the won screen is left, not now, so it belongs to the
        // level just played. The continuation is moved into the rank system, which from then on
        // holds the way to the menu. Both components are captured by reference and must stay alive
        // as long as the panel can call this.
        root->finishSuccessPanel->returnDetour = [&rankSystem, &tracker](std::function<void()> next) {
            rankSystem.UpdateLeaderboard(tracker.LastSuccessRate(), std::move(next));
        };
    }
    // The handler gets the root object of the button's layout, so the whole button can be switched
    // with it.
    if (build.objects.gameSettingsHandler && button.Root())
        build.objects.gameSettingsHandler->leaderboardButton = &button.Root()->gameObject();

    // The trees are locals of this function, so the root receives copies. The optional trees are
    // added too, even when they have no root.
    for (const engine::UiLayoutTree* tree : {&board, &customization, &leagueUp, &button}) root->layouts.push_back(*tree);
}

} // namespace sk
