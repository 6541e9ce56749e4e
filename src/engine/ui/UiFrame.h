#pragma once

#include <vector>

namespace sk::engine {

class Canvas;
class IRenderDevice;
class Scene;
struct UiBatch;

// Builds the UI of a frame: every active root canvas of the scene, lowest sortOrder
// first (creation order between equals).
class UiFrame {
public:
    // The active root canvases (those with no canvas above them) in drawing order.
    static void RootCanvases(Scene& scene, std::vector<Canvas*>& out);
    // Runs the layout of every canvas.
    static void UpdateLayouts(Scene& scene);
    // The same, leaving the root canvases in `canvases` (the caller's list, reused
    // across frames so a frame allocates nothing).
    static void UpdateLayouts(Scene& scene, std::vector<Canvas*>& canvases);
    // Lays out every canvas, uploads new glyphs of their atlases to device (when
    // given), then fills batch (cleared first). Called once per frame before drawing.
    static void Build(Scene& scene, UiBatch& batch, IRenderDevice* device);
};

} // namespace sk::engine
