/*
 * Builds a sample screen in code: a panel with a title, a click counter and its button, a volume
 * slider with a label, a toggle and a row of icons. Each piece is a RectTransform created under
 * its parent, then given components through the two Add helpers. Listeners connect the button and
 * slider to their labels by reference, so those Text components must outlive the listeners. It
 * also runs without an atlas, with flat colours in place of pictures.
 */
#include "engine/ui/UiDemo.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <cmath>
#include <memory>
#include <string>

namespace sk::engine {

namespace {

constexpr glm::vec4 kInk{0.29f, 0.23f, 0.42f, 1.0f};
constexpr glm::vec4 kGreen{0.37f, 0.82f, 0.42f, 1.0f};
constexpr glm::vec4 kTrack{0.85f, 0.82f, 0.91f, 1.0f};
constexpr glm::vec4 kPink{1.0f, 0.44f, 0.57f, 1.0f};

// A missing atlas and an unknown name both give null, which AddImage accepts.
const Sprite* Find(const SpriteAtlas* sprites, const char* name) { return sprites ? sprites->Find(name) : nullptr; }

Image& AddImage(RectTransform& rect, const Sprite* sprite, glm::vec4 color, ImageType type = ImageType::Simple) {
    Image& image = rect.gameObject().AddComponent<Image>();
    image.sprite = sprite;
    image.color = color;
    // A sprite with borders is sliced whatever type was asked for; the argument counts only for
    // the others.
    image.type = sprite && sprite->HasBorder() ? ImageType::Sliced : type;
    return image;
}

Text& AddText(RectTransform& rect, const std::string& value, int size, TextAlignment alignment, glm::vec4 color) {
    Text& text = rect.gameObject().AddComponent<Text>();
    text.SetText(value);
    text.fontSize = size;
    text.alignment = alignment;
    text.color = color;
    return text;
}

} // namespace

Canvas& BuildUiDemo(Scene& scene, const SpriteAtlas* sprites, GlyphAtlas* glyphs, FontId font) {
    RectTransform& root = RectTransform::Create(scene, "UiDemo");
    Canvas& canvas = root.gameObject().AddComponent<Canvas>();
    canvas.fontAtlas = glyphs;
    canvas.defaultFont = font;
    // An event system already in the scene is reused, so building the demo does not add a second
    // one.
    if (!scene.FindObjectOfType<EventSystem>()) scene.CreateObject("EventSystem").AddComponent<EventSystem>();

    RectTransform& panel = RectTransform::Create(scene, "Panel", &root);
    panel.Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 1180});
    AddImage(panel, Find(sprites, "ui/panel"), glm::vec4(1.0f));

    RectTransform& title = RectTransform::Create(scene, "Title", &panel);
    title.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-120, 110});
    AddText(title, "Spool Knit", 84, TextAlignment::MiddleCenter, kInk);

    RectTransform& counter = RectTransform::Create(scene, "Counter", &panel);
    counter.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -200}, {-120, 80});
    Text& counterText = AddText(counter, "Clicks: 0", 56, TextAlignment::MiddleCenter, kInk);

    RectTransform& buttonRect = RectTransform::Create(scene, "Button", &panel);
    buttonRect.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -320}, {560, 170});
    AddImage(buttonRect, Find(sprites, "ui/button_rounded"), kGreen);
    Button& button = buttonRect.gameObject().AddComponent<Button>();
    RectTransform& label = RectTransform::Create(scene, "Label", &buttonRect);
    label.Stretch();
    label.SetOffsetMin({0, 12});
    AddText(label, "Tap me!", 64, TextAlignment::MiddleCenter, glm::vec4(1.0f));
    // Shared ownership keeps the count alive after this function returns and lets copies of the
    // listener advance the same number.
    auto clicks = std::make_shared<int>(0);
    button.onClick.Add([&counterText, clicks] { counterText.SetText("Clicks: " + std::to_string(++*clicks)); });

    RectTransform& sliderRect = RectTransform::Create(scene, "Slider", &panel);
    sliderRect.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -600}, {680, 70});
    Slider& slider = sliderRect.gameObject().AddComponent<Slider>();
    RectTransform& track = RectTransform::Create(scene, "Track", &sliderRect);
    track.Set({0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 28});
    AddImage(track, Find(sprites, "ui/button_rounded"), kTrack);  // the slider's touch area
    RectTransform& area = RectTransform::Create(scene, "Fill Area", &sliderRect);
    area.Stretch();
    // The side inset of 35 is half the handle's width of 70, which leaves it room at both ends of
    // the range. Vertically 70 - 2 * 21 = 28, the height of the track.
    area.SetOffsetMin({35, 21});
    area.SetOffsetMax({-35, -21});
    RectTransform& fill = RectTransform::Create(scene, "Fill", &area);
    // The anchors 0 to 0.5 match what the slider sets for a value of 0.5, and it rewrites them on
    // each update. The left offset of 35 outside the area makes up for the inset above.
    fill.Set({0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {35, 0});
    fill.SetOffsetMin({-35, 0});
    // Fill and handle ignore the pointer, so a press on them can reach the track behind.
    AddImage(fill, Find(sprites, "ui/button_rounded"), kPink).raycastTarget = false;
    RectTransform& handle = RectTransform::Create(scene, "Handle", &area);
    handle.Set({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {70, 42});
    AddImage(handle, Find(sprites, "ui/button_round"), glm::vec4(1.0f)).raycastTarget = false;
    slider.fillRect = &fill;
    // Pointer positions are measured in the handle's parent, which makes the inset Fill Area the
    // range that maps to 0..1.
    slider.handleRect = &handle;
    slider.targetGraphic = nullptr;

    RectTransform& value = RectTransform::Create(scene, "Value", &panel);
    value.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -690}, {-120, 70});
    Text& valueText = AddText(value, "Volume 50%", 48, TextAlignment::MiddleCenter, kInk);
    slider.onValueChanged.Add([&valueText](float v) {
        // The value runs from 0 to 1 by default and is rounded to whole percent: 0.567 shows as
        // 57.
        valueText.SetText("Volume " + std::to_string(static_cast<int>(std::lround(v * 100.0f))) + "%");
    });
    // Comes after both rects are assigned, so they move to the middle at once. No notification is
    // needed because the label already reads 50%.
    slider.SetValueWithoutNotify(0.5f);

    RectTransform& toggleRect = RectTransform::Create(scene, "Toggle", &panel);
    toggleRect.Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -800}, {120, 120});
    AddImage(toggleRect, Find(sprites, "ui/button_round"), glm::vec4(1.0f));
    Toggle& toggle = toggleRect.gameObject().AddComponent<Toggle>();
    RectTransform& check = RectTransform::Create(scene, "Check", &toggleRect);
    check.Stretch();
    check.SetOffsetMin({18, 22});
    check.SetOffsetMax({-18, -14});
    // Without an atlas the check is a plain shape, and green keeps it visible on the white toggle.
    Image& checkImage = AddImage(check, Find(sprites, "icons/check"), sprites ? glm::vec4(1.0f) : kGreen);
    checkImage.raycastTarget = false;
    // The toggle starts on, and from here it decides whether the check is enabled.
    toggle.graphic = &checkImage;

    RectTransform& icons = RectTransform::Create(scene, "Icons", &panel);
    icons.Set({0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 60}, {640, 128});
    HorizontalLayoutGroup& row = icons.gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = 16;
    row.childAlignment = TextAlignment::MiddleCenter;
    // With expansion off the icons keep their preferred 128 and sit together in the centre: 4 *
    // 128 + 3 * 16 = 560, within the row's 640.
    row.childForceExpandWidth = false;
    row.childForceExpandHeight = false;
    for (const char* name : {"icons/star", "icons/coin", "icons/gem", "icons/heart"}) {
        // Drops the six characters of "icons/", so "icons/star" names its object "star".
        RectTransform& icon = RectTransform::Create(scene, std::string(name).substr(6), &icons);
        LayoutElement& size = icon.gameObject().AddComponent<LayoutElement>();
        size.preferredWidth = size.preferredHeight = 128;
        Image& image = AddImage(icon, Find(sprites, name), sprites ? glm::vec4(1.0f) : kPink);
        image.preserveAspect = true;
        image.raycastTarget = false;
        if (!sprites) image.sprite = nullptr;
    }
    return canvas;
}

} // namespace sk::engine
