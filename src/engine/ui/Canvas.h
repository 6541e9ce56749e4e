#pragma once

#include "engine/core/Component.h"
#include "engine/render/IFontRasterizer.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <functional>
#include <vector>

namespace sk::engine {

class GlyphAtlas;
class Graphic;
class RectTransform;
class UiMeshBuilder;
struct UiBatch;

// What the walk of a canvas knows at each object: the product of the canvas groups
// above it and the clip rectangle of the masks above it.
struct UiNodeState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;         // a mask above clips this object
    glm::vec4 clip{0.0f};         // screen pixels: min x, min y, max x, max y
};

// Root of a screen-space UI tree. The canvas is scaled from a reference resolution
// (1080 x 1920 for phones in portrait): scale = 2^lerp(log2(screenW / refW),
// log2(screenH / refH), matchWidthOrHeight), so 0 keeps the layout's width on every
// screen (the default: portrait layouts never lose their sides) and 1 its height.
// The canvas rect then spans screen / scale reference units. Each frame it lays out
// its tree and builds draw commands in hierarchy order (children over parents).
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.0f;
    int sortOrder = 0;              // canvases draw in ascending order; higher is on top
    GlyphAtlas* fontAtlas = nullptr;  // glyph cache of its texts (set by the app)
    FontId defaultFont = 0;           // font of texts that name none

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The enabled canvases of a scene (root and nested), in no particular order. Kept
    // as canvases are enabled and disabled, so finding them never walks the scene.
    static void EnabledCanvases(const Scene& scene, std::vector<Canvas*>& out);

    // Screen size in pixels (from Input) and the scale derived from it.
    glm::vec2 ScreenSize() const;
    float ScaleFactor() const;
    // Canvas size in reference units.
    glm::vec2 CanvasSize() const;
    // Conversions between screen pixels (bottom-left origin) and canvas units.
    glm::vec2 ScreenToCanvasPoint(glm::vec2 screenPoint) const { return screenPoint / ScaleFactor(); }
    glm::vec2 CanvasToScreenPoint(glm::vec2 canvasPoint) const { return canvasPoint * ScaleFactor(); }
    // Viewport point (0..1 across the screen) to canvas units.
    glm::vec2 ViewportToCanvasPoint(glm::vec2 viewport) const { return viewport * CanvasSize(); }
    // A world point to canvas units through the camera's world-to-screen mapping
    // (CameraMath::WorldToScreenPoint); false when the point is behind the camera.
    bool WorldToCanvasPoint(const glm::vec3& world, const std::function<glm::vec3(const glm::vec3&)>& worldToScreen,
                            glm::vec2& canvasPoint) const;

    RectTransform& Rect() const;

    // Resizes the canvas rect to the screen and runs the layout of the tree: layout
    // groups and size fitters, then text layout (which packs glyphs). Called by the
    // frame builder and the event system before they read rects.
    void UpdateLayout();
    // Appends the tree's draw commands to batch (after UpdateLayout and the glyph
    // atlas's texture sync).
    void Emit(UiBatch& batch);
    // Visits the active objects of the tree in drawing order with their state.
    void Walk(const std::function<void(GameObject&, const UiNodeState&)>& visit);

private:
    void WalkNode(GameObject& object, UiNodeState state, const std::function<void(GameObject&, const UiNodeState&)>& visit);

    RectTransform* _rect = nullptr;
    std::vector<Graphic*> _graphics;  // scratch of UpdateLayout, kept to avoid allocations
    inline static std::vector<Canvas*> _enabled;  // every enabled canvas, of every scene
};

} // namespace sk::engine
