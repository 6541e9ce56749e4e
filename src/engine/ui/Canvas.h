#pragma once

#include "engine/core/Component.h"
#include "engine/render/IFontRasterizer.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UiSetting.h"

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
// The canvas rect then spans screen / scale reference units. It lays out its tree and
// builds its draw list (hierarchy order, children over parents) only when something
// below it changed: the UI components' setters and the rects' transforms mark it
// (MarkUiChanged), and the screen size, the scale and the font settings below are
// compared each frame.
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
    // groups and size fitters, then text layout (which packs glyphs). Does nothing when
    // nothing it depends on changed since the last run. Called by the frame builder and
    // the event system before they read rects.
    void UpdateLayout();
    // Rebuilds the tree's draw list when it is stale (after UpdateLayout and the glyph
    // atlas's texture sync); true when it did.
    bool PrepareDraw();
    // Appends the draw list to batch (after PrepareDraw), merging its first command into
    // the batch's last when they draw alike.
    void AppendDraw(UiBatch& batch) const;
    // PrepareDraw then AppendDraw.
    void Emit(UiBatch& batch);

    // Marks the layout (and so the draw list) or only the draw list stale; the setters of
    // the UI components call it through MarkUiChanged.
    void MarkChanged(UiChange kind);
    // Layout runs and draw list builds so far (a debug counter for tests and tools).
    int LayoutRuns() const { return _layoutRuns; }
    int DrawBuilds() const { return _drawBuilds; }
    // Visits the active objects of the tree in drawing order with their state.
    void Walk(const std::function<void(GameObject&, const UiNodeState&)>& visit);

private:
    void WalkNode(GameObject& object, UiNodeState state, const std::function<void(GameObject&, const UiNodeState&)>& visit);

    // What the last layout was made for; a difference makes it stale.
    struct LayoutInputs {
        glm::vec2 canvasSize{0.0f};
        float scale = 0.0f;
        const GlyphAtlas* atlas = nullptr;
        FontId font = 0;
        uint64_t atlasGeneration = 0;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentLayoutInputs() const;
    // Textures of the glyph atlas pages the draw list refers to.
    bool SameGlyphTextures() const;

    RectTransform* _rect = nullptr;
    std::vector<Graphic*> _graphics;  // scratch of UpdateLayout, kept to avoid allocations
    bool _layoutStale = true;
    bool _drawStale = true;
    LayoutInputs _laidOutFor;
    std::vector<TextureId> _glyphTextures;  // atlas page textures when the list was built
    UiBatch _drawn;                          // the draw list, framebuffer pixels
    int _layoutRuns = 0;
    int _drawBuilds = 0;
    inline static std::vector<Canvas*> _enabled;  // every enabled canvas, of every scene
};

} // namespace sk::engine
