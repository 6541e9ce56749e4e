/*
 * Keeps an index into options, mirrors it in an optional caption and builds its pop-up anew each
 * time it opens. Show puts a blocker and a list of item buttons under the root canvas, and their
 * callbacks lead back to SetValue and Hide. _list doubles as the open state, so both ways of
 * closing, Hide and outside destruction through Link, have to clear it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace sk::engine {

void Dropdown::Awake() {
    Selectable::Awake();
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Hide();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::Link::OnDestroy() {
    // owner is null once Hide has let go of the object, so its later destruction leaves the
    // drop-down alone.
    if (!owner) return;
    if (owner->_list == &gameObject()) owner->_list = nullptr;
    if (owner->_blocker == &gameObject()) owner->_blocker = nullptr;
}

GameObject& Dropdown::Track(GameObject& object) {
    object.AddComponent<Link>().owner = this;
    return object;
}

void Dropdown::SetValue(int value) { Set(value, true); }
void Dropdown::SetValueWithoutNotify(int value) { Set(value, false); }

void Dropdown::Set(int value, bool notify) {
    // std::clamp needs an upper bound no lower than the lower one, so empty options are handled
    // apart and give 0. With three options, 7 becomes 2 and -1 becomes 0.
    const int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = clamped != _value;
    _value = clamped;
    // The caption is refreshed even for an unchanged value, and before listeners run, so they find
    // value and caption in agreement.
    RefreshShownValue();
    if (changed && notify) onValueChanged.Raise(_value);
}

void Dropdown::RefreshShownValue() {
    // options is public and may have shrunk since the value was set; an index beyond its end
    // blanks the caption but stays stored.
    const DropdownOption* option =
        _value >= 0 && _value < static_cast<int>(options.size()) ? &options[static_cast<std::size_t>(_value)] : nullptr;
    if (captionText) captionText->SetText(option ? option->text : std::string());
    if (captionImage) {
        captionImage->sprite = option ? option->image : nullptr;
        captionImage->SetEnabled(option && option->image);
    }
}

void Dropdown::OnPointerClick(const PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (IsExpanded()) Hide();
    else Show();
}

void Dropdown::Show() {
    if (IsExpanded() || options.empty()) return;
    RectTransform* own = GetComponent<RectTransform>();
    Canvas* canvas = own ? own->RootCanvas() : nullptr;
    if (!canvas) return;
    RectTransform& root = canvas->Rect();

    // Created before the list, so it lies behind it and takes the presses that miss the list.
    RectTransform& blocker = RectTransform::Create(scene(), "Dropdown Blocker", &root);
    blocker.Stretch();
    Image& shade = blocker.gameObject().AddComponent<Image>();
    // Fully transparent, yet the image is still what the pointer hits for the button.
    shade.color = {0, 0, 0, 0};
    blocker.gameObject().AddComponent<Button>().onClick.Add([this] { Hide(); });
    _blocker = &Track(blocker.gameObject());

    // The list hangs below the control, as wide as it, in canvas units.
    const auto corners = own->CanvasCorners();
    const float width = corners[3].x - corners[0].x;
    const float height = itemHeight * static_cast<float>(options.size());
    RectTransform& list = RectTransform::Create(scene(), "Dropdown List", &root);
    // With the pivot at its top left, the list starts at corners[0], the left end of the control's
    // bottom edge, and grows downwards: three options of 90 units make it 270 high.
    list.Set({0, 0}, {0, 0}, {0, 1}, corners[0], {width, height});
    Image& background = list.gameObject().AddComponent<Image>();
    background.sprite = listSprite;
    background.type = ImageType::Sliced;
    background.color = listColor;
    _list = &Track(list.gameObject());

    for (std::size_t i = 0; i < options.size(); ++i) {
        RectTransform& item = RectTransform::Create(scene(), "Item " + std::to_string(i), &list);
        // The anchors span the list's top edge, so a width of 0 means as wide as the list. At 90
        // units an item, item 2 sits at y = -180.
        item.Set({0, 1}, {1, 1}, {0.5f, 1}, {0, -itemHeight * static_cast<float>(i)}, {0, itemHeight});
        Image& hit = item.gameObject().AddComponent<Image>();
        hit.color = static_cast<int>(i) == _value ? glm::vec4(0, 0, 0, 0.08f) : glm::vec4(0, 0, 0, 0);
        const int index = static_cast<int>(i);
        item.gameObject().AddComponent<Button>().onClick.Add([this, index] {
            // Listeners of onValueChanged run while the list is still open; it closes after they
            // return.
            SetValue(index);
            Hide();
        });
        float textLeft = 24.0f;
        if (options[i].image) {
            RectTransform& icon = RectTransform::Create(scene(), "Image", &item);
            icon.Set({0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, {itemHeight * 0.7f, itemHeight * 0.7f});
            Image& picture = icon.gameObject().AddComponent<Image>();
            picture.sprite = options[i].image;
            picture.preserveAspect = true;
            picture.raycastTarget = false;
            // With items 90 high the icon is 63 wide and spans 16 to 79, and the text starts at 24
            // + 63 + 8 = 95.
            textLeft += itemHeight * 0.7f + 8.0f;
        }
        RectTransform& label = RectTransform::Create(scene(), "Text", &item);
        label.Stretch();
        label.SetOffsetMin({textLeft, 0});
        label.SetOffsetMax({-16, 0});
        Text& text = label.gameObject().AddComponent<Text>();
        text.SetText(options[i].text);
        text.color = itemTextColor;
        text.alignment = TextAlignment::MiddleLeft;
        if (captionText) {
            text.font = captionText->font;
            text.fontSize = captionText->fontSize;
        }
    }
}

void Dropdown::Hide() {
    for (GameObject* object : {_list, _blocker}) {
        if (!object) continue;
        // Unlinked before destruction, so the link's OnDestroy cannot touch the pointers of a list
        // opened in the meantime.
        if (Link* link = object->GetComponent<Link>()) link->owner = nullptr;
        scene().Destroy(*object);
    }
    _list = _blocker = nullptr;
}

} // namespace sk::engine
