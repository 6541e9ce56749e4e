/*
 * Creates the tutorial's visible parts, which are a hand in the world, a text box on one canvas
 * and a finger cursor on another, and wires the first two into a TutorialCheckManager. The cursor
 * is separate: its HandController gets the game settings and has no link to the manager. Hand and
 * text box start inactive, so nothing of them shows until they are activated. References to
 * objects of other stages are filled in later, in a resolve callback, because they may not exist
 * while this stage runs.
 */
#include "scene/TutorialSceneSetup.h"

#include "engine/core/Scene.h"
#include "engine/render/WorldSprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "game_flow/GameContext.h"
#include "platform/Log.h"
#include "puzzle/HandController.h"
#include "puzzle/RollerSpawner.h"
#include "puzzle/TutorialCheckManager.h"
#include "puzzle/TutorialHand.h"
#include "scene/AuthoredData.h"
#include "scene/GameScene.h"
#include "util/SpriteAnimator.h"

namespace sk {

namespace {

// Canvases of the tutorial draw over the game's screens; the cursor over everything.
constexpr int TutorialCanvasOrder = 50;
constexpr int CursorCanvasOrder = 1000;

// Null when there is no sprite atlas; the callers here accept a null sprite.
const engine::Sprite* FindSprite(const GameContext& context, const std::string& name) {
    return context.sprites ? context.sprites->Find(name) : nullptr;
}

// Turns an atlas sprite into the texture and UV rectangle the hand works with. A missing sprite
// gives a default frame, so a wrong name in the data does not stop the build.
TutorialHand::Frame FrameOf(const engine::Sprite* sprite) {
    if (!sprite) return {};
    return {sprite->texture, sprite->Uv()};
}

// Glyphs and font are set on each canvas made here because these canvases are separate from the
// one that holds the screens and take nothing from it.
engine::Canvas& AddCanvas(engine::Scene& scene, const GameContext& context, const char* name, int order) {
    engine::RectTransform& root = engine::RectTransform::Create(scene, name);
    engine::Canvas& canvas = root.gameObject().AddComponent<engine::Canvas>();
    canvas.sortOrder = order;
    canvas.fontAtlas = context.glyphs;
    canvas.defaultFont = context.font;
    return canvas;
}

TutorialHand& AddHand(engine::Scene& scene, const GameContext& context) {
    const TutorialConfig::Hand& config = context.data.tutorial.hand;
    engine::GameObject& object = scene.CreateObject("TutorialHand");
    auto& sprite = object.AddComponent<engine::WorldSprite>();
    sprite.size = config.size;
    sprite.pivot = config.pivot;
    const TutorialHand::Frame open = FrameOf(FindSprite(context, config.openSprite));
    sprite.texture = open.texture;
    sprite.uvRect = open.uvRect;
    auto& hand = object.AddComponent<TutorialHand>();
    hand._spriteRenderer = &sprite;
    hand._clickedSprite = FrameOf(FindSprite(context, config.pressSprite));
    hand._spriteChangeTimerHolder = config.spriteChangeInterval;
    // The open and pressing hand in turn, from the authored animation when there is one.
    auto animations = context.data.spriteAnimations.Resolve("TutorialHand", context.sprites);
    // The animator is added only if the data resolved to at least one animation. Without one, the
    // hand has no _animator and is left with the open and pressed frames and the interval set
    // above. The test has to stay before the move, which empties the local pointer.
    if (!animations->SpriteAnimations.empty()) {
        auto& animator = object.AddComponent<SpriteAnimator>();
        animator._spriteAnimationObject = std::move(animations);
        animator._worldSprite = &sprite;
        animator.logError = [](std::string_view line) { platform::Log::Error(line); };
        hand._animator = &animator;
    }
    object.SetActive(false);
    return hand;
}

void AddTextBox(engine::Scene& scene, const GameContext& context, TutorialCheckManager& manager) {
    const TutorialConfig::TextBox& config = context.data.tutorial.textBox;
    engine::Canvas& canvas = AddCanvas(scene, context, "TutorialCanvas", TutorialCanvasOrder);
    engine::RectTransform& root = canvas.Rect();
    // Authored from the top-left; the canvas counts y from the bottom.
    const glm::vec2 fromTop{config.center.x, -config.center.y};

    engine::RectTransform& box = engine::RectTransform::Create(scene, "TutorialBox", &root);
    // Both anchors are the canvas's top-left corner and the pivot is the box's middle. For
    // example, an authored centre of (540, 300) becomes (540, -300): 540 right of the corner and
    // 300 below the top edge.
    box.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, fromTop, config.size);
    auto& image = box.gameObject().AddComponent<engine::Image>();
    image.sprite = FindSprite(context, config.boxSprite);
    // Slicing needs a border to keep the corners unstretched; a sprite without one, or no sprite
    // at all, is drawn simple.
    image.type = image.sprite && image.sprite->HasBorder() ? engine::ImageType::Sliced : engine::ImageType::Simple;
    image.color = config.boxColor;
    // The box is not a raycast target, so taps on it reach what lies beneath.
    image.raycastTarget = false;

    // A sibling over the box, so the two can be shown and hidden on their own.
    engine::RectTransform& text = engine::RectTransform::Create(scene, "TutorialText", &root);
    // Same centre as the box but 80 narrower and 40 lower, which leaves 40 free at either side and
    // 20 above and below. A 600 by 200 box gives a 520 by 160 text area, so the box has to be
    // larger than 80 by 40.
    text.Set({0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f}, fromTop, config.size - glm::vec2(80.0f, 40.0f));
    auto& label = text.gameObject().AddComponent<engine::Text>();
    label.fontSize = config.fontSize;
    label.alignment = engine::TextAlignment::MiddleCenter;
    label.color = config.textColor;
    // Long sentences, such as translations, shrink to fit the area, down to half the authored
    // size: 40 may drop to 20.
    label.bestFit = true;
    label.minSize = config.fontSize / 2;

    box.gameObject().SetActive(false);
    text.gameObject().SetActive(false);
    manager._tutorialBox = &box.gameObject();
    manager._tutorialText = &label;
}

void AddCursor(engine::Scene& scene, const GameContext& context) {
    const TutorialConfig::Cursor& config = context.data.tutorial.cursor;
    engine::Canvas& canvas = AddCanvas(scene, context, "HandCursorCanvas", CursorCanvasOrder);
    engine::RectTransform& cursor = engine::RectTransform::Create(scene, "HandCursor", &canvas.Rect());
    // Anchored to the bottom-left corner at zero, so the cursor's position counts from that corner
    // and config.pivot decides which point of the hand image lies on it.
    cursor.Set({0.0f, 0.0f}, {0.0f, 0.0f}, config.pivot, {0.0f, 0.0f}, config.size);
    // Both finger images fill the cursor's rectangle, so they share its pivot and swapping them
    // does not shift the hand. They ignore raycasts, otherwise the topmost canvas would catch the
    // taps meant for the game.
    auto addImage = [&](const char* name, const std::string& spriteName) -> engine::Image& {
        engine::RectTransform& rect = engine::RectTransform::Create(scene, name, &cursor);
        rect.Stretch();
        auto& image = rect.gameObject().AddComponent<engine::Image>();
        image.sprite = FindSprite(context, spriteName);
        image.preserveAspect = true;
        image.raycastTarget = false;
        return image;
    };
    auto& controller = cursor.gameObject().AddComponent<HandController>();
    controller.normalHand = &addImage("FingerUp", config.upSprite);
    controller.handDown = &addImage("FingerDown", config.downSprite);
    controller.parentCanvas = &canvas;
    controller.gameSettings = &context.data.gameSettings;
}

} // namespace

void AddTutorialObjects(GameSceneBuild& build) {
    engine::Scene& scene = build.scene;
    GameContext& context = build.context;

    // The puzzle stage may already carry the manager; otherwise it lives here.
    TutorialCheckManager* manager = scene.FindObjectOfType<TutorialCheckManager>(true);
    // An existing manager is reused so that the scene does not end up with two of them.
    if (!manager) manager = &scene.CreateObject("Tutorial").AddComponent<TutorialCheckManager>();
    const TutorialConfig::Hand& hand = context.data.tutorial.hand;
    manager->_tutorialHandOffset = hand.offset;
    manager->_tutorialHandSpawnerPos = hand.spawnerPosition;
    manager->_tutorialHandRainbowPos = hand.rainbowPosition;
    manager->preferences = context.services.preferences;
    manager->localization = context.services.localization;
    manager->tutorialHand = &AddHand(scene, context);
    AddTextBox(scene, context, *manager);
    AddCursor(scene, context);

    // The callback holds build by reference, so it has to run while build is still alive; the
    // manager pointer is copied.
    build.OnResolve([&build, manager] {
        manager->spawnLevelController = build.objects.spawnLevelController;
        manager->gameManager = build.objects.gameManager;
        manager->rollerManager = build.objects.rollerManager;
        // Cleared first so that running the callback again does not list the spawner twice.
        manager->spawnerObjects.clear();
        if (build.objects.rollerSpawner) manager->spawnerObjects.push_back(&build.objects.rollerSpawner->gameObject());
    });
}

} // namespace sk
