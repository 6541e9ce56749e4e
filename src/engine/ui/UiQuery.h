#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sk::engine {

class GameObject;
class RectTransform;
class Scene;

// A visible button as the harness sees it.
struct UiButtonInfo {
    std::string path;
    glm::vec4 rect{0.0f};  // reference layout units: x, y (top-left), width, height
    bool interactable = false;
};

// A visible text as the harness sees it.
struct UiTextInfo {
    std::string path;
    glm::vec4 rect{0.0f};
    std::string text;
};

// Lookups for scripts and tests: objects by name path, screen rects in the
// reference layout (1080 x 1920, origin top-left, y down, whatever the screen) and
// back, and lists of what is on screen. Visible means active, enabled, not faded to
// nothing by canvas groups and not clipped away entirely.
class UiQuery {
public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    // "Canvas/Panel/Button": names from a root object down; null when not found.
    static GameObject* FindByPath(Scene& scene, std::string_view path, bool includeInactive = false);
    static std::string PathOf(const GameObject& object);

    // The rect's screen bounds in reference layout units.
    static glm::vec4 ScreenRectOf(RectTransform& rect);
    // A reference layout point to screen pixels (bottom-left origin, as Input takes) and back.
    static glm::vec2 ReferenceToScreenPoint(Scene& scene, glm::vec2 referencePoint);
    static glm::vec2 ScreenToReferencePoint(Scene& scene, glm::vec2 screenPoint);
    // The screen point at the centre of a rect (where a tap should go).
    static glm::vec2 ScreenCenterOf(RectTransform& rect);

    static std::vector<UiButtonInfo> VisibleButtons(Scene& scene);
    static std::vector<UiTextInfo> VisibleTexts(Scene& scene);
};

} // namespace sk::engine
