/*
 * Routes the primary pointer button to UI components, one press at a time. Update lays out the
 * canvases, finds the topmost graphic under the pointer and passes it to Press, which picks the
 * receivers; later frames send drags to them and Release ends the press. _tracking tells that a
 * press is in progress, while _pressed and _dragTarget may become null before it ends. Handlers
 * can destroy objects between frames, so stored receivers are checked with IsLive when a later
 * step picks them up.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFrame.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace sk::engine {

namespace {

template <class Handler>
bool Handles(GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->IsActiveAndEnabled() && ComponentCast<Handler>(c.get())) return true;
    }
    return false;
}

// The first object from start up through its parents with an enabled handler.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        if (Handles<Handler>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Calls f on every enabled handler of the object (a snapshot, so handlers may add
// or remove components).
template <class Handler, class F>
void Each(GameObject* object, F&& f) {
    if (!object) return;
    std::vector<Handler*> handlers;
    for (const auto& c : object->Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = ComponentCast<Handler>(c.get())) handlers.push_back(h);
    }
    for (Handler* h : handlers) f(*h);
}

// Compares addresses without dereferencing wanted, so it can be asked about an object that may no
// longer exist.
bool Contains(const GameObject* root, const GameObject* wanted) {
    if (root == wanted) return true;
    const Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        if (Contains(&t.GetChild(i)->gameObject(), wanted)) return true;
    }
    return false;
}

} // namespace

bool EventSystem::IsLive(GameObject* object) const {
    if (!object) return false;
    // The object is looked up in the scene first, and its own state is read just when it was
    // found. The search can visit the whole hierarchy, so its cost grows with the scene.
    for (GameObject* root : scene().RootObjects()) {
        if (Contains(root, object)) return !object->IsDestroyQueued() && object->ActiveInHierarchy();
    }
    return false;
}

GameObject* EventSystem::Selected() {
    if (_selected && !IsLive(_selected)) _selected = nullptr;
    return _selected;
}

GameObject* EventSystem::Pressed() {
    if (_pressed && !IsLive(_pressed)) _pressed = nullptr;
    return _pressed;
}

void EventSystem::SetSelected(GameObject* object) {
    GameObject* old = Selected();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection already gets the new
    // object. A previous selection that is no longer live gets no OnDeselect.
    _selected = object;
    Each<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
    Each<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

void EventSystem::RaycastAll(glm::vec2 screenPoint, std::vector<UiRaycastHit>& out) {
    UiFrame::RootCanvases(scene(), _canvases);
    Raycast(screenPoint, _canvases, out);
}

bool EventSystem::TakesPointerAt(glm::vec2 screenPoint) {
    RaycastAll(screenPoint, _hits);
    if (_hits.empty()) return false;
    // The topmost hit alone decides. A decorative graphic over a button is judged by its own
    // parents, not by the button it covers.
    GameObject* top = &_hits.front().graphic->gameObject();
    return FindHandler<IPointerDownHandler>(top) || FindHandler<IPointerClickHandler>(top) ||
           FindHandler<IDragHandler>(top);
}

void EventSystem::Raycast(glm::vec2 screenPoint, const std::vector<Canvas*>& canvases, std::vector<UiRaycastHit>& out) {
    out.clear();
    // The walk's visitor captures one pointer, so it fits std::function's inline storage.
    struct Context {
        glm::vec2 point;
        std::vector<Graphic*>& graphics;
        std::vector<UiRaycastHit>& out;
        Canvas* canvas;
    } context{screenPoint, _graphics, out, nullptr};
    for (Canvas* canvas : canvases) {
        context.canvas = canvas;
        canvas->Walk([c = &context](GameObject& object, const UiNodeState& state) {
            if (!state.blocksRaycasts) return;
            const glm::vec2 p = c->point;
            // Points on the clip's border count as inside. Returning skips this object alone; its
            // children are visited with their own state.
            if (state.clipped && (p.x < state.clip.x || p.y < state.clip.y || p.x > state.clip.z || p.y > state.clip.w)) {
                return;
            }
            object.GetComponents(c->graphics);
            for (Graphic* g : c->graphics) {
                if (!g->Enabled() || !g->raycastTarget) continue;
                glm::vec2 local;
                if (g->Rect().ScreenPointToLocalPoint(p, local) && g->HitTest(local)) c->out.push_back({g, c->canvas});
            }
        });
    }
    // Hits were gathered in drawing order, so reversing puts the topmost first, where callers take
    // front(). Canvases must therefore be passed bottom to top: a1 and a2 from one canvas and b1
    // from the next become b1, a2, a1.
    std::reverse(out.begin(), out.end());
}

void EventSystem::OnEnable() { _enabled.push_back(this); }

EventSystem* EventSystem::Current(const Scene& scene) {
    EventSystem* first = nullptr;
    for (EventSystem* e : _enabled) {
        if (&e->scene() != &scene) continue;
        // _enabled is in order of enabling, so creation order is compared instead; the oldest
        // system takes over again when it is re-enabled.
        if (!first || e->gameObject().CreationOrder() < first->gameObject().CreationOrder()) first = e;
    }
    return first;
}

void EventSystem::Update() {
    Input& in = input();
    const bool down = in.GetMouseButtonDown(0);
    const bool held = in.GetMouseButton(0);
    const bool up = in.GetMouseButtonUp(0);
    _overUi = false;
    if (!down && !held && !up) {
        if (_tracking) CancelPress();  // the pointer vanished (input reset)
        return;
    }
    // This comes after the idle check, so a system that lost its turn during a press still cancels
    // it once the pointer is idle.
    if (Current(scene()) != this) return;  // the first active one routes

    // Rects must be up to date before the raycast, which tests the pointer against them.
    UiFrame::UpdateLayouts(scene(), _canvases);
    const glm::vec2 position = in.MousePosition();
    Raycast(position, _canvases, _hits);
    GameObject* hit = _hits.empty() ? nullptr : &_hits.front().graphic->gameObject();
    _overUi = hit != nullptr;

    PointerEventData data;
    data.position = position;
    data.hit = hit;

    if (down) {
        // A new press while one is still tracked means its release was not handled, so the old one
        // is ended first.
        if (_tracking) CancelPress();
        _pressPosition = _lastPosition = position;
        data.pressPosition = position;
        Press(data, hit);
    }
    if (_tracking && (held || up)) {
        data.pressPosition = _pressPosition;
        data.delta = position - _lastPosition;
        if (_dragTarget && !IsLive(_dragTarget)) _dragTarget = nullptr;
        // The distance is taken from the press and not from the last frame, so slow movement adds
        // up. With a threshold of 10, an offset of (6, 8) has length 10 and starts the drag.
        if (!_dragging && _dragTarget && glm::length(position - _pressPosition) >= dragThreshold) {
            _dragging = true;
            data.dragging = true;
            Each<IDragHandler>(_dragTarget, [&](IDragHandler& h) { h.OnBeginDrag(data); });
            // A drag takes the press away from a different object, such as a button inside a
            // scrolling area: it gets its OnPointerUp now, and the null keeps Release from
            // clicking it. Pressed() checks again because OnBeginDrag may have removed the object.
            if (Pressed() && _pressed != _dragTarget) {
                data.pressed = _pressed;
                Each<IPointerUpHandler>(_pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
                _pressed = nullptr;
            }
        }
        data.dragging = _dragging;
        // The frame that begins the drag also sends OnDrag if the pointer moved in it. delta holds
        // that frame's movement alone; the whole distance is position minus pressPosition.
        if (_dragging && _dragTarget && data.delta != glm::vec2(0.0f)) {
            Each<IDragHandler>(_dragTarget, [&](IDragHandler& h) { h.OnDrag(data); });
        }
        _lastPosition = position;
    }
    // Down and up can come in the same frame. Press has set _tracking by then, so a quick tap
    // still gets its release.
    if (up && _tracking) {
        const bool canceled = !in.touches.empty() && in.touches.front().phase == TouchPhase::Canceled;
        Release(data, hit, canceled);
    }
}

void EventSystem::Press(const PointerEventData& base, GameObject* hit) {
    PointerEventData data = base;
    GameObject* target = FindHandler<IPointerDownHandler>(hit);
    if (!target) target = FindHandler<IPointerClickHandler>(hit);
    // OnDeselect and OnSelect come before OnPointerDown. A press with no selection handler from
    // the hit upwards clears the selection.
    SetSelected(FindHandler<ISelectHandler>(hit));
    _pressed = target;
    _dragTarget = FindHandler<IDragHandler>(hit);
    _dragging = false;
    _tracking = true;
    data.pressed = target;
    Each<IPointerDownHandler>(target, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    Each<IDragHandler>(_dragTarget, [&](IDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Release(PointerEventData& data, GameObject* hit, bool canceled) {
    GameObject* pressed = Pressed();
    data.pressed = pressed;
    if (pressed) {
        Each<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
        // The search climbs from the hit, so releasing over a label inside the pressed button
        // still counts as a click. IsLive is asked again because OnPointerUp may have destroyed or
        // deactivated the object.
        if (!canceled && FindHandler<IPointerClickHandler>(hit) == pressed && IsLive(pressed)) {
            Each<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
        }
    }
    if (_dragging && _dragTarget && IsLive(_dragTarget)) {
        Each<IDragHandler>(_dragTarget, [&](IDragHandler& h) { h.OnEndDrag(data); });
    }
    _pressed = _dragTarget = nullptr;
    _dragging = _tracking = false;
}

void EventSystem::CancelPress() {
    PointerEventData data;
    data.position = _lastPosition;
    // With no hit and canceled set, receivers get OnPointerUp and, during a drag, OnEndDrag, but
    // no click.
    Release(data, nullptr, true);
}

void EventSystem::OnDisable() {
    // Removed first, so Current no longer returns this system while the cancel callbacks run.
    std::erase(_enabled, this);
    if (_tracking) CancelPress();
}

} // namespace sk::engine
