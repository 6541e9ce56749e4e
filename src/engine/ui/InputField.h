#pragma once

#include "engine/ui/Selectable.h"
#include "engine/events/CallbackList.h"

#include <glm/vec4.hpp>

#include <string>

namespace sk::engine {

class Graphic;
class Image;
class Text;

// A one-line text entry. A press focuses it: the platform's text entry starts with
// the current text and a blinking caret shows. Typed text is inserted at the caret;
// Backspace and Delete remove a character, Left/Right/Home/End move the caret;
// Return, Escape or Back, or a press elsewhere ends the edit (onEndEdit). Every
// change raises onValueChanged. Line breaks and control characters are not taken.
class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler {
public:
    Text* textComponent = nullptr;  // shows the text
    Graphic* placeholder = nullptr; // shown while the text is empty
    int characterLimit = 0;         // code points; 0 = none
    float caretBlinkRate = 0.85f;   // blinks per second
    float caretWidth = 4.0f;
    glm::vec4 caretColor{0.2f, 0.2f, 0.3f, 1.0f};
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;

    const std::string& GetText() const { return _text; }
    // Replaces the text (cut to the limit); raises onValueChanged when it changes.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);
    bool IsFocused() const { return _focused; }
    // Caret position in code points.
    std::size_t CaretPosition() const { return _caret; }

    // Starts and ends editing (also done by presses and keys).
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

private:
    void Apply(std::string text, bool notify);
    void Insert(const std::string& typed);
    void Refresh();

    std::string _text;
    std::size_t _caret = 0;
    bool _focused = false;
    double _blinkStart = 0.0;
    Image* _caretImage = nullptr;
};

} // namespace sk::engine
