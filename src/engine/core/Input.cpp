/*
 * Collects touch, key and text events into per-frame input state, and presents the first touch in
 * the list as mouse button 0. Events are added during a frame and stay readable until EndFrame,
 * which drops finished touches and clears the one-frame flags while held keys and live touches
 * carry over. A touch is looked up by finger id, and once ended or cancelled it ignores further
 * changes.
 */
#include "engine/core/Input.h"

#include <algorithm>

namespace sk::engine {

bool Input::GetMouseButtonDown(int button) const { return button == 0 && _pointerDown; }

bool Input::GetMouseButton(int button) const {
    if (button != 0 || touches.empty()) return false;
    const TouchPhase phase = touches.front().phase;
    return phase != TouchPhase::Ended && phase != TouchPhase::Canceled;
}

bool Input::GetMouseButtonUp(int button) const { return button == 0 && _pointerUp; }

void Input::SetScreen(int width, int height, float dpi) {
    _screenWidth = width;
    _screenHeight = height;
    _dpi = dpi;
}

Touch* Input::FindTouch(int fingerId) {
    for (Touch& t : touches)
        if (t.fingerId == fingerId) return &t;
    return nullptr;
}

void Input::UpdatePointer() {
    if (!touches.empty()) _pointer = touches.front().position;
}

void Input::BeginTouch(int fingerId, glm::vec2 position) {
    if (FindTouch(fingerId)) {
        // A finger that is already down: treat as a move.
        MoveTouch(fingerId, position);
        return;
    }
    touches.push_back(Touch{fingerId, position, glm::vec2(0.0f), TouchPhase::Began});
    // Only a touch that finds the list empty becomes the pointer and counts as a button press; one
    // added beside others does not.
    if (touches.size() == 1) {
        _pointerFinger = fingerId;
        _pointerDown = true;
    }
    UpdatePointer();
}

void Input::MoveTouch(int fingerId, glm::vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    // Deltas add up over the frame, so moves of 3 and then 4 pixels report 7.
    t->deltaPosition += position - t->position;
    t->position = position;
    // A touch that began this frame keeps the Began phase even if it moves, so readers still see
    // its start.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    UpdatePointer();
}

void Input::EndTouch(int fingerId, glm::vec2 position) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    t->deltaPosition += position - t->position;
    t->position = position;
    t->phase = TouchPhase::Ended;
    if (fingerId == _pointerFinger) _pointerUp = true;
    UpdatePointer();
}

void Input::CancelTouch(int fingerId) {
    Touch* t = FindTouch(fingerId);
    if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
    t->phase = TouchPhase::Canceled;
    if (fingerId == _pointerFinger) _pointerUp = true;
}

void Input::PressKey(Key key) {
    if (key >= Key::Count) return;
    // The held state is recorded before it is set below: false for a first press, true for a
    // repeat. A repeat is still added to _typed but does not raise _keyDown again.
    _typed.push_back({{}, key, _keyHeld[Index(key)]});
    if (!_keyHeld[Index(key)]) _keyDown[Index(key)] = true;
    _keyHeld[Index(key)] = true;
}

void Input::AddText(const std::string& text) {
    if (text.empty()) return;
    _text += text;
    // Text joins the previous entry unless that was a key press, which keeps typing order: "a",
    // "b", a key, "c" becomes "ab", the key, "c".
    if (!_typed.empty() && !_typed.back().text.empty()) _typed.back().text += text;
    else _typed.push_back({text, Key::Count});
}

void Input::ReleaseKey(Key key) {
    if (key >= Key::Count || !_keyHeld[Index(key)]) return;
    _keyHeld[Index(key)] = false;
    _keyUp[Index(key)] = true;
}

void Input::EndFrame() {
    std::erase_if(touches, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = glm::vec2(0.0f);
    }
    _pointerDown = false;
    _pointerUp = false;
    if (!touches.empty()) {
        // When the pointer's finger has gone, the role passes to the first remaining touch without
        // raising _pointerDown.
        if (touches.front().fingerId != _pointerFinger) _pointerFinger = touches.front().fingerId;
    } else {
        _pointerFinger = -1;
    }
    std::fill(std::begin(_keyDown), std::end(_keyDown), false);
    std::fill(std::begin(_keyUp), std::end(_keyUp), false);
    _text.clear();
    _typed.clear();
}

// Unlike EndFrame, this also forgets held keys and live touches, and it raises no key-up or
// pointer-up for them.
void Input::Reset() {
    touches.clear();
    _pointerDown = _pointerUp = false;
    _pointerFinger = -1;
    std::fill(std::begin(_keyDown), std::end(_keyDown), false);
    std::fill(std::begin(_keyHeld), std::end(_keyHeld), false);
    std::fill(std::begin(_keyUp), std::end(_keyUp), false);
    _text.clear();
    _typed.clear();
}

}  // namespace sk::engine
