/*
 * Finds objects by name path, converts rects between screen and reference layout, and lists the
 * buttons and texts on screen. Path lookups walk the object tree directly, while the visible lists
 * first update layouts and then walk the root canvases. The calls for a single rect read its
 * bounds without asking for a layout update.
 */
#include "engine/ui/UiQuery.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFrame.h"

namespace sk::engine {

namespace {

// At least 1 on each side, since ScreenToReferencePoint divides by it.
glm::vec2 ScreenSize(Scene& scene) {
    const Input& in = scene.input();
    return {static_cast<float>(std::max(1, in.ScreenWidth())), static_cast<float>(std::max(1, in.ScreenHeight()))};
}

// Depth-first search that uses up one name per level. When a matching child leads nowhere, later
// siblings of the same name are still tried. For "Panel/Button", name is "Panel" and tail is
// "Button"; on the last name the tail is empty and the match itself is returned.
GameObject* FindBelow(GameObject& object, std::string_view rest, bool includeInactive) {
    if (rest.empty()) return &object;
    const std::size_t slash = rest.find('/');
    const std::string_view name = rest.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    Transform& t = object.transform();
    for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (child.Name() != name || (!includeInactive && !child.ActiveInHierarchy())) continue;
        if (GameObject* found = FindBelow(child, tail, includeInactive)) return found;
    }
    return nullptr;
}

// Whether any part of a screen rect survives the clip.
bool Shown(const UiNodeState& state, RectTransform& rect) {
    if (state.alpha <= 0.0f) return false;
    if (!state.clipped) return true;
    const UiRect b = rect.ScreenBounds();
    // The comparisons are strict: a rect that only touches the clip's edge shares no area with it
    // and doesn't count.
    return b.min.x < state.clip.z && b.Max().x > state.clip.x && b.min.y < state.clip.w && b.Max().y > state.clip.y;
}

template <class F>
void WalkVisible(Scene& scene, F&& f) {
    // Layouts come first, so the bounds read during the walk are up to date.
    UiFrame::UpdateLayouts(scene);
    std::vector<Canvas*> canvases;
    UiFrame::RootCanvases(scene, canvases);
    for (Canvas* canvas : canvases) canvas->Walk(f);
}

} // namespace

GameObject* UiQuery::FindByPath(Scene& scene, std::string_view path, bool includeInactive) {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (GameObject* root : scene.RootObjects()) {
        if (root->Name() != rootName || (!includeInactive && !root->ActiveInHierarchy())) continue;
        if (GameObject* found = FindBelow(*root, rest, includeInactive)) return found;
    }
    return nullptr;
}

std::string UiQuery::PathOf(const GameObject& object) {
    std::string path = object.Name();
    // Prepends parents up to the root. Siblings with equal names give equal paths, and FindByPath
    // returns the first match.
    for (const Transform* t = object.transform().Parent(); t; t = t->Parent()) path = t->gameObject().Name() + "/" + path;
    return path;
}

glm::vec2 UiQuery::ReferenceToScreenPoint(Scene& scene, glm::vec2 p) {
    const glm::vec2 screen = ScreenSize(scene);
    // Each axis scales by itself: on a 540 x 960 screen, (270, 480) becomes (135, 720).
    return {p.x * screen.x / kReferenceWidth, screen.y - p.y * screen.y / kReferenceHeight};
}

glm::vec2 UiQuery::ScreenToReferencePoint(Scene& scene, glm::vec2 p) {
    const glm::vec2 screen = ScreenSize(scene);
    return {p.x * kReferenceWidth / screen.x, (screen.y - p.y) * kReferenceHeight / screen.y};
}

glm::vec4 UiQuery::ScreenRectOf(RectTransform& rect) {
    const UiRect b = rect.ScreenBounds();
    Scene& scene = rect.scene();
    // Screen y runs up, so the top edge is Max().y; picking the corners this way keeps width and
    // height positive after the flip.
    const glm::vec2 topLeft = ScreenToReferencePoint(scene, {b.min.x, b.Max().y});
    const glm::vec2 bottomRight = ScreenToReferencePoint(scene, {b.Max().x, b.min.y});
    return {topLeft, bottomRight - topLeft};
}

glm::vec2 UiQuery::ScreenCenterOf(RectTransform& rect) { return rect.ScreenBounds().Center(); }

std::vector<UiButtonInfo> UiQuery::VisibleButtons(Scene& scene) {
    std::vector<UiButtonInfo> out;
    WalkVisible(scene, [&](GameObject& object, const UiNodeState& state) {
        Button* button = object.GetComponent<Button>();
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!button || !button->Enabled() || !rect || !Shown(state, *rect)) return;
        // A button that can't be pressed is still listed, with interactable false; so is one whose
        // node doesn't block raycasts.
        out.push_back({PathOf(object), ScreenRectOf(*rect), button->IsInteractable() && state.blocksRaycasts});
    });
    return out;
}

std::vector<UiTextInfo> UiQuery::VisibleTexts(Scene& scene) {
    std::vector<UiTextInfo> out;
    WalkVisible(scene, [&](GameObject& object, const UiNodeState& state) {
        Text* text = object.GetComponent<Text>();
        RectTransform* rect = object.GetComponent<RectTransform>();
        if (!text || !text->Enabled() || !rect || !Shown(state, *rect) || text->GetText().empty()) return;
        out.push_back({PathOf(object), ScreenRectOf(*rect), text->GetText()});
    });
    return out;
}

} // namespace sk::engine
