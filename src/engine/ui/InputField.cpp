/*
 * Runs a single-line text field: focus, typed edits, the caret and the change events. While
 * focused, Update applies queued input in order, and edits pass through Apply, which cleans the
 * text, stores it, refreshes the display and raises onValueChanged. Activating and deactivating
 * switch the platform's text entry along with _focused. The caret is an index in code points, not
 * bytes, so edits decode the UTF-8 text, change it and encode it again.
 */
#include "engine/ui/InputField.h"

#include "engine/core/Scene.h"
#include "engine/render/TextUtf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ITextInputService.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace sk::engine {

void InputField::Awake() {
    Selectable::Awake();
    // The caret is made here once, so textComponent has to be set before Awake for the field to
    // have one.
    if (textComponent) {
        RectTransform& caret = RectTransform::Create(scene(), "Caret", &textComponent->Rect());
        caret.Set({0, 0}, {0, 0}, {0, 1}, {0, 0}, {caretWidth, 0});
        _caretImage = &caret.gameObject().AddComponent<Image>();
        // Keeps the caret from taking presses meant for the field.
        _caretImage->raycastTarget = false;
        _caretImage->color = caretColor;
        _caretImage->SetEnabled(false);
    }
    Refresh();
}

void InputField::SetText(const std::string& text) { Apply(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Apply(text, false); }

void InputField::Apply(std::string text, bool notify) {
    // Keep valid UTF-8 without line breaks or control characters, within the limit.
    std::u32string cps = TextUtf8::Decode(text);
    std::erase_if(cps, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    if (characterLimit > 0 && cps.size() > static_cast<std::size_t>(characterLimit)) cps.resize(static_cast<std::size_t>(characterLimit));
    text = TextUtf8::Encode(cps);
    // Keeps the caret within the text, which the inserts and erases elsewhere rely on.
    _caret = std::min(_caret, cps.size());
    // Unchanged text causes neither a refresh nor an event.
    if (text == _text) return;
    _text = std::move(text);
    Refresh();
    if (notify) onValueChanged.Raise(_text);
}

void InputField::Insert(const std::string& typed) {
    std::u32string add = TextUtf8::Decode(typed);
    std::erase_if(add, [](char32_t c) { return c < 0x20 || c == 0x7F; });
    std::u32string cps = TextUtf8::Decode(_text);
    if (characterLimit > 0) {
        // Only the new characters are trimmed: with a limit of 10 and 8 present, typing 5 keeps 2.
        // Left to Apply, the cut would remove the end of the existing text when typing in the
        // middle.
        const std::size_t room = cps.size() >= static_cast<std::size_t>(characterLimit) ? 0 : characterLimit - cps.size();
        if (add.size() > room) add.resize(room);
    }
    if (add.empty()) return;
    cps.insert(_caret, add);
    _caret += add.size();
    Apply(TextUtf8::Encode(cps), true);
}

void InputField::Update() {
    // Each letter and key press in the order typed: a slow frame may carry several.
    for (const TypedInput& typed : input().Typed()) {
        // Checked for each entry, because an earlier one may have ended the edit; the rest is then
        // ignored.
        if (!_focused) return;
        if (!typed.text.empty()) {
            Insert(typed.text);
            continue;
        }
        const std::size_t length = TextUtf8::Length(_text);
        switch (typed.key) {
        case Key::Backspace:
            if (_caret > 0) {
                std::u32string cps = TextUtf8::Decode(_text);
                cps.erase(_caret - 1, 1);
                // Must come before Apply, which clamps the caret: deleting at the end of 3
                // characters would otherwise clamp to 2 and then step to 1.
                --_caret;
                Apply(TextUtf8::Encode(cps), true);
            }
            break;
        case Key::Delete:
            if (_caret < length) {
                std::u32string cps = TextUtf8::Decode(_text);
                cps.erase(_caret, 1);
                Apply(TextUtf8::Encode(cps), true);
            }
            break;
        case Key::Left: if (_caret > 0) --_caret; break;
        case Key::Right: if (_caret < length) ++_caret; break;
        case Key::Home: _caret = 0; break;
        case Key::End: _caret = length; break;
        case Key::Return:
        case Key::Escape:
        case Key::Back:
            if (EventSystem* events = scene().FindObjectOfType<EventSystem>(); events && events->Selected() == &gameObject()) {
                events->SetSelected(nullptr);  // deselecting ends the edit
            }
            // Does nothing if deselecting has already ended the edit; it covers a field that is
            // focused but not selected.
            DeactivateInputField();
            break;
        default: break;
        }
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (!_caretImage || !textComponent) return;
    const float period = caretBlinkRate > 0.0f ? 1.0f / caretBlinkRate : 0.0f;
    const double since = time().unscaledTime - _blinkStart;
    // The caret shows for the first half of each period: a rate of 2 gives 0.25 seconds on, 0.25
    // off. A rate of zero or less keeps it steadily on.
    const bool on = _focused && (period <= 0.0f || std::fmod(since, period) < period * 0.5);
    _caretImage->SetEnabled(on);
    if (!on) return;
    RectTransform& rt = _caretImage->Rect();
    const UiRect parent = textComponent->Rect().Rect();
    const glm::vec2 top = textComponent->CaretLocalPosition(_caret);
    // The caret is anchored to the text rect's lower-left corner, so the local position is made
    // relative to that corner; the pivot (0, 1) hangs it down from the line's top.
    rt.Set({0, 0}, {0, 0}, {0, 1}, top - parent.min, {caretWidth, textComponent->LineHeightLocal()});
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (_focused) DeactivateInputField();
}

void InputField::ActivateInputField() {
    // A click and a selection can both arrive here; the second must not move the caret or restart
    // text entry.
    if (_focused || !IsInteractable()) return;
    _focused = true;
    _caret = TextUtf8::Length(_text);
    _blinkStart = time().unscaledTime;
    if (EventSystem* events = scene().FindObjectOfType<EventSystem>(); events && events->textInput) {
        events->textInput->StartTextInput(_text);
    }
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!_focused) return;
    // Cleared before anything else, so a repeated call returns at once and onEndEdit is raised
    // once per edit.
    _focused = false;
    if (EventSystem* events = scene().FindObjectOfType<EventSystem>(); events && events->textInput) {
        events->textInput->StopTextInput();
    }
    if (_caretImage) _caretImage->SetEnabled(false);
    Refresh();
    // Raised last, when the field is already unfocused and redrawn, so handlers see its final
    // state.
    onEndEdit.Raise(_text);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Refresh() {
    if (textComponent) textComponent->SetText(_text);
    if (placeholder) placeholder->SetEnabled(_text.empty());
}

} // namespace sk::engine
