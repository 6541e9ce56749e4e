#pragma once

#include "engine/ui/Selectable.h"
#include "engine/events/CallbackList.h"

#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace sk::engine {

class Image;
class Text;
struct Sprite;

// One choice of a drop-down.
struct DropdownOption {
    std::string text;
    const Sprite* image = nullptr;
};

// A choice from a list: a click opens the list below the control, on top of the
// canvas, with a screen-wide blocker behind it; picking an option sets the value
// and closes the list, a press on the blocker closes it unchanged.
class Dropdown : public Selectable, public IPointerClickHandler {
public:
    std::vector<DropdownOption> options;
    Text* captionText = nullptr;    // shows the chosen option's text
    Image* captionImage = nullptr;  // shows its image
    float itemHeight = 90.0f;
    const Sprite* listSprite = nullptr;
    glm::vec4 listColor{1.0f};
    glm::vec4 itemTextColor{0.2f, 0.2f, 0.3f, 1.0f};
    CallbackList<int> onValueChanged;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    int Value() const { return _value; }
    // Clamps to the options; refreshes the caption and raises onValueChanged when changed.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    // Shows the chosen option in the caption (after changing options).
    void RefreshShownValue();

    void Show();
    void Hide();
    bool IsExpanded() const { return _list != nullptr; }
    // The list's object while it is open (its items are named "Item 0", "Item 1", ...).
    GameObject* List() const { return _list; }

    void OnPointerClick(const PointerEventData& data) override;

    // Put on the open list and blocker: forgets them in the drop-down when they are
    // destroyed by anyone, so it never holds a dead object.
    class Link : public Component {
    public:
        Dropdown* owner = nullptr;
        void OnDestroy() override;
    };

private:
    void Set(int value, bool notify);
    GameObject& Track(GameObject& object);

    int _value = 0;
    GameObject* _list = nullptr;
    GameObject* _blocker = nullptr;
};

} // namespace sk::engine
