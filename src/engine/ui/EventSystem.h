#pragma once

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"

#include <vector>

namespace sk::engine {

class Canvas;
class Graphic;
class ITextInputService;

// One UI element under a screen point.
struct UiRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
};

// Routes the pointer to the UI each frame. A press goes to the topmost element under
// the pointer that is a raycast target and whose canvas groups block raycasts; the
// receiver is found from that element up through its parents (see EventHandlers.h).
// A release calls the pressed object's up handlers and, when released over the same
// object, its click handlers. Moving past dragThreshold starts a drag of the nearest
// drag handler; a drag taken by another object cancels the click. With several event
// systems in a scene only the first active one routes the pointer.
class EventSystem : public Component {
public:
    ITextInputService* textInput = nullptr;  // the platform's text entry (set by the app)
    float dragThreshold = 10.0f;             // screen pixels

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // The event system that routes the pointer in a scene: the enabled one on the
    // earliest created object; null when none is enabled.
    static EventSystem* Current(const Scene& scene);

    // The pointer is down, held or released over a UI element this frame.
    bool IsPointerOverUi() const { return _overUi; }
    // The object holding keyboard focus (an input field), or null.
    GameObject* Selected();
    // Moves focus: the old object's OnDeselect, then the new one's OnSelect.
    void SetSelected(GameObject* object);
    // The object that received the current press, or null.
    GameObject* Pressed();

    // Every element under a screen point, topmost first.
    void RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out);
    // Whether a press at a screen point would reach a UI element that takes pointer input (a
    // press, click or drag handler on the topmost element or its parents), so the world
    // behind it should ignore the press.
    bool TakesPointerAt(glm::vec2 screenPoint);

private:
    bool IsLive(GameObject* object) const;
    void Raycast(glm::vec2 screenPoint, const std::vector<Canvas*>& canvases, std::vector<UiRaycastHit>& out);
    void Press(const PointerEventData& data, GameObject* hit);
    void Release(PointerEventData& data, GameObject* hit, bool canceled);
    void CancelPress();

    GameObject* _pressed = nullptr;
    GameObject* _dragTarget = nullptr;
    GameObject* _selected = nullptr;
    bool _dragging = false;
    bool _tracking = false;  // a press is in progress
    bool _overUi = false;
    glm::vec2 _pressPosition{0.0f};
    glm::vec2 _lastPosition{0.0f};
    std::vector<Canvas*> _canvases;   // scratch of RaycastAll, kept to avoid allocations
    std::vector<Graphic*> _graphics;  // the same
    std::vector<UiRaycastHit> _hits;  // the same, for Update

    inline static std::vector<EventSystem*> _enabled;  // every enabled event system, of every scene
};

} // namespace sk::engine
