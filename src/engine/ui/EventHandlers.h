#pragma once

#include <glm/vec2.hpp>

namespace sk::engine {

class GameObject;

// The pointer as the event system reports it to handlers. Positions are screen
// pixels, origin bottom-left, y up (as Input's touches).
struct PointerEventData {
    glm::vec2 position{0.0f};       // current position
    glm::vec2 delta{0.0f};          // movement since the previous frame
    glm::vec2 pressPosition{0.0f};  // where the press began
    GameObject* pressed = nullptr;  // object that received the press, if any
    GameObject* hit = nullptr;      // topmost UI object under the pointer, if any
    bool dragging = false;
};

// Pointer notifications. Any component can implement them; the event system calls
// every component of the receiving object that does. The receiver of a press is the
// first object, from the topmost hit up through its parents, that handles presses
// or clicks.

// The pointer went down on this object.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

// The pointer that went down on this object was released (anywhere), or a drag of
// another object took it over.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// The pointer went down and was released over this same object without a drag.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// Drags: the receiver is the first object from the hit upwards that handles drags.
// OnInitializePotentialDrag comes at the press, OnBeginDrag once the pointer moved
// past the drag threshold, OnDrag on every later move, OnEndDrag at the release.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnInitializePotentialDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
    virtual void OnDrag(const PointerEventData& data) = 0;
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// Selection (keyboard focus): a press selects the receiving object if it handles
// selection and deselects the previously selected one.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};

} // namespace sk::engine
