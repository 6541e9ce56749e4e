/*
 * Builds the screen UI in one pass: ten layouts become sibling trees under one canvas, panel
 * components go onto them, and tuning values are copied in from ScreenData. ScreenRoot keeps the
 * trees and panel pointers, and the press animations and shines look their elements up through it
 * by name. Order matters: layouts first, then panels, then the passes that walk the finished trees
 * and panels, and last the UI manager, which receives the panel pointers. Optional elements that a
 * layout lacks are skipped or leave a null pointer, and missing bindings are collected as build
 * errors instead of stopping the build.
 */
#include "scene/ScreenSceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/GameContext.h"
#include "platform/ILocalization.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "screens/AccuracyWidgetSetup.h"
#include "screens/ButtonAnimator.h"
#include "screens/CasualMenuPanel.h"
#include "screens/FadePanel.h"
#include "screens/FinishFailPanel.h"
#include "screens/FinishSuccessPanel.h"
#include "screens/GameplayPanel.h"
#include "screens/IntroPanel.h"
#include "screens/LevelLabel.h"
#include "screens/LoadingPanel.h"
#include "screens/MainMenu.h"
#include "screens/MenuPanel.h"
#include "screens/NoConnectionPanel.h"
#include "screens/PanelAnimator.h"
#include "screens/PanelSetup.h"
#include "screens/ScreenData.h"
#include "screens/ScreenRoot.h"
#include "screens/SettingsPanel.h"
#include "screens/ShineEffect.h"
#include "screens/TapToStart.h"
#include "screens/UIManager.h"
#include "screens/UiConfetti.h"

namespace sk {

namespace {

// A panel on the layout's root object, with the canvas group its hooks use.
template <class T, class... A>
T& AddPanel(const engine::UiLayoutTree& tree, A&&... args) {
    // The root is dereferenced unchecked, so a layout passed here must have built a root element.
    // Extra arguments are forwarded to the component, which is how SettingsPanel gets its context.
    return AddPanelOn<T>(tree.Root()->gameObject(), std::forward<A>(args)...);
}

// Overwrites the component's values with the authored ones. An empty colour list is not copied, so
// the component then keeps the colours it was created with.
void Configure(UiConfetti& c, const ScreenData::Confetti& d) {
    c.count = d.count;
    c.lifetime = d.lifetime;
    c.speed = d.speed;
    c.angle = d.angle;
    c.gravity = d.gravity;
    c.spin = d.spin;
    c.pieceSize = d.pieceSize;
    if (!d.colors.empty()) c.colors = d.colors;
}

} // namespace

void AddScreenObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;
    const ScreenData& data = context.data.screens;

    engine::RectTransform& canvasRect = engine::RectTransform::Create(scene, "ScreenCanvas");
    auto& canvas = canvasRect.gameObject().AddComponent<engine::Canvas>();
    auto& root = canvasRect.gameObject().AddComponent<ScreenRoot>();
    root.canvas = &canvas;
    // Points into the context's data instead of copying it, so that data has to outlive the canvas
    // object.
    root.data = &data;
    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();

    engine::UiLayoutContext layoutContext;
    platform::ILocalization* localization = context.services.localization;
    // The localization pointer is captured by value because the function is copied and used again
    // below, for the loading tips and the level word. Without a localization service the phrase
    // itself is the text.
    layoutContext.translate = [localization](const std::string& phrase) {
        return localization ? localization->GetText(phrase) : phrase;
    };
    const auto translate = layoutContext.translate;

    // Drawing order is sibling order: the settings screen goes over the others.
    const ScreenData::Layouts& l = data.layouts;
    // The position in this array is also the index into root.layouts used below: settings is the
    // eighth entry and is read as layouts[7]. Inserting or moving a layout means renumbering those
    // references. The accuracy and fade layouts follow settings, so they are drawn above it.
    const engine::UiLayout* order[] = {&l.intro,      &l.loading,    &l.menu,         &l.gameplay,
                                       &l.finishSuccess, &l.finishFail, &l.noConnection, &l.settings,
                                       &l.accuracy,      &l.fade};
    for (const engine::UiLayout* layout : order) root.layouts.push_back(layout->Build(scene, &canvasRect, layoutContext));
    // These references are bound after the loop has filled the vector, because a growing vector
    // may move its elements. Nothing further down may add to root.layouts while they are in use.
    const engine::UiLayoutTree& intro = root.layouts[0];
    const engine::UiLayoutTree& loading = root.layouts[1];
    const engine::UiLayoutTree& menu = root.layouts[2];
    const engine::UiLayoutTree& gameplay = root.layouts[3];
    const engine::UiLayoutTree& success = root.layouts[4];
    const engine::UiLayoutTree& fail = root.layouts[5];
    const engine::UiLayoutTree& noConnection = root.layouts[6];
    const engine::UiLayoutTree& settings = root.layouts[7];
    const engine::UiLayoutTree& accuracy = root.layouts[8];
    const engine::UiLayoutTree& fade = root.layouts[9];

    root.introPanel = &AddPanel<IntroPanel>(intro);
    if (root.introPanel) root.introPanel->loadingDelay = data.introLoadingDelay;

    LoadingPanel& loadingPanel = AddPanel<LoadingPanel>(loading);
    loadingPanel.Resolve(loading);
    loadingPanel.startWaitTime = data.startWaitTime;
    // Tips are translated once, while building, and stored as finished strings; the panel does not
    // receive the original phrases.
    for (const std::string& tip : data.loadingTips) loadingPanel.loadingInfos.push_back(translate(tip));
    root.loadingPanel = &loadingPanel;

    CasualMenuPanel& casualMenu = AddPanel<CasualMenuPanel>(menu);
    casualMenu.menuButtonLayout = menu.Find("CasualMenuPanel.menuButtonLayout");
    root.casualMenuPanel = &casualMenu;
    // MainMenu and MenuPanel sit on inner elements of the menu layout, not on its root, and a
    // layout may leave them out. Their ScreenRoot pointers then stay unset, which is why later
    // uses test them first.
    if (engine::GameObject* object = menu.Find("MainMenu")) {
        root.mainMenu = &AddPanelOn<MainMenu>(*object);
        root.mainMenu->tickInterval = data.tickInterval;
    }
    if (engine::GameObject* object = menu.Find("MenuPanel")) {
        root.menuPanel = &AddPanelOn<MenuPanel>(*object);
        root.menuPanel->Resolve(menu);
    }
    if (engine::GameObject* object = menu.Find("TapToStart")) object->AddComponent<TapToStart>();

    root.gameplayPanel = &AddPanel<GameplayPanel>(gameplay);

    FinishSuccessPanel& successPanel = AddPanel<FinishSuccessPanel>(success);
    successPanel.rewardPanelActive = data.rewardPanelActive;
    for (const char* name : {"FinishSuccessPanel.confettiLeft", "FinishSuccessPanel.confettiRight"}) {
        if (engine::GameObject* object = success.Find(name)) {
            UiConfetti& c = object->AddComponent<UiConfetti>();
            Configure(c, data.confetti);
            root.confetti.push_back(&c);
        }
    }
    successPanel.Resolve(success);
    auto& animator = success.Root()->gameObject().AddComponent<PanelAnimator>();
    animator.individualAnimationDuration = data.individualAnimationDuration;
    animator.delayBetweenAnimations = data.delayBetweenAnimations;
    // Automatic selection is off because the list is filled by hand from popInElements, in the
    // authored order. Names the success layout does not have are passed over, so the list can be
    // shorter than the data.
    animator.autoSelectAnimatedObjects = false;
    for (const std::string& name : data.popInElements) {
        if (engine::GameObject* object = success.Find(name)) animator.animatedTransforms.push_back(&object->transform());
    }
    successPanel.panelAnimator = &animator;
    root.finishSuccessPanel = &successPanel;

    FinishFailPanel& failPanel = AddPanel<FinishFailPanel>(fail);
    failPanel.Resolve(fail);
    failPanel.skipButtonActive = data.skipButtonActive;
    root.finishFailPanel = &failPanel;

    NoConnectionPanel& noConnectionPanel = AddPanel<NoConnectionPanel>(noConnection);
    noConnectionPanel.Resolve(noConnection);
    root.noConnectionPanel = &noConnectionPanel;

    SettingsPanel& settingsPanel = AddPanel<SettingsPanel>(settings, context);
    settingsPanel.Resolve(settings);
    root.settingsPanel = &settingsPanel;
    build.objects.qualityDropdown = settings.Get<engine::Dropdown>("SettingsPanel.qualityDropdown");
    // The settings screen is not handed to the UI manager below; the menu panel gets this direct
    // pointer to it instead. This has to follow the creation of both panels.
    if (root.menuPanel) root.menuPanel->settingsPanel = &settingsPanel;

    root.accuracyWidget = &AddAccuracyWidget(scene, accuracy, data.accuracy);
    FadePanel& fadePanel = FadePanel::AddTo(fade, data.fade.fadeType, data.fade.fadeDuration, data.fade.motion);
    // Over whatever later stages add to the canvas.
    build.OnResolve([&fadePanel] { fadePanel.transform().SetAsLastSibling(); });

    // Level labels, press animations and shines named by the layouts and the tuning file.
    const std::string levelWord = translate("Level");
    for (const engine::UiLayoutTree& tree : root.layouts) {
        for (const std::string& name : tree.Names()) {
            // The match needs the dot, so a name such as "GameplayPanel.levelText" gets a label
            // while a bare "levelText" does not. The name comes from this same tree, so the lookup
            // result is used without a null test.
            if (name.ends_with(".levelText")) tree.Find(name)->AddComponent<LevelLabel>().prefix = levelWord;
        }
    }
    for (const std::string& name : data.pressAnimatedButtons) {
        engine::GameObject* object = root.FindElement(name);
        // The names are searched across the screens through ScreenRoot. One that is unknown, or
        // whose element has no Button, is skipped without an error entry.
        if (!object || !object->GetComponent<engine::Button>()) continue;
        auto& animator = object->AddComponent<ButtonAnimator>(context);
        animator.buttonScaleOnPointerDown = data.buttonScaleOnPointerDown;
        animator.pressDuration = data.pressDuration;
    }
    for (const std::string& name : data.shine.elements) {
        engine::GameObject* object = root.FindElement(name);
        if (!object) continue;
        auto& shine = object->AddComponent<ShineEffect>();
        shine.shineWidth = data.shine.shineWidth;
        shine.shinePower = data.shine.shinePower;
        shine.shineSpeed = data.shine.shineSpeed;
        shine.shineAnimationType =
            data.shine.loop ? ShineEffect::ShineAnimationType::OnEnableLoop : ShineEffect::ShineAnimationType::OnEnableSingle;
    }
    // Elements a screen binds but its layout lacks: data errors of that layout.
    for (const engine::UiLayoutTree& tree : root.layouts) {
        for (const std::string& name : tree.Missing())
            build.objects.errors.push_back({tree.File(), name, "no such element of the kind its screen uses"});
    }

    // Collects the panels by their base class after the last one has been added, so a single
    // authored duration reaches them wherever they sit under the canvas. A panel that another
    // stage adds later has to set its own.
    std::vector<UIPanel*> panels;
    canvasRect.gameObject().GetComponentsInChildren(panels, true);
    for (UIPanel* panel : panels) panel->moveDuration = data.moveDuration;

    auto& manager = scene.CreateObject("UIManager").AddComponent<UIManager>();
    manager.introPanel = root.introPanel;
    manager.loadingPanel = root.loadingPanel;
    // The manager's menuPanel is the CasualMenuPanel on the menu layout's root, not the MenuPanel
    // held in root.menuPanel. Mind the two when changing either.
    manager.menuPanel = root.casualMenuPanel;
    manager.gameplayPanel = root.gameplayPanel;
    manager.finishSuccessPanel = root.finishSuccessPanel;
    manager.finishFailPanel = root.finishFailPanel;
    manager.noConnectionPanel = root.noConnectionPanel;
    manager.fadePanel = &fadePanel;
    root.uiManager = &manager;

    // The main menu stays shown inside the menu screen until the bottom menu runs it.
    if (root.mainMenu) root.mainMenu->ShowPanel();
}

} // namespace sk
