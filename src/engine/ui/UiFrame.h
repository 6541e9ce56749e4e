#pragma once

#include <cstddef>
#include <vector>

namespace sk::engine {

class Canvas;
class GlyphAtlas;
class IRenderDevice;
class Scene;
struct UiBatch;

// Builds the UI of a frame: every active root canvas of the scene, lowest sortOrder
// first (creation order between equals). Keep one per batch: it remembers what the
// batch holds, so a frame in which nothing changed leaves the batch as it is.
class UiFrame {
public:
    // The active root canvases (those with no canvas above them) in drawing order.
    static void RootCanvases(Scene& scene, std::vector<Canvas*>& out);
    // Runs the layout of every canvas that changed.
    static void UpdateLayouts(Scene& scene);
    // The same, leaving the root canvases in `canvases` (the caller's list, reused
    // across frames so a frame allocates nothing).
    static void UpdateLayouts(Scene& scene, std::vector<Canvas*>& canvases);

    // Lays out the canvases that changed, uploads new glyphs of their atlases to device
    // (when given), rebuilds the stale draw lists and fills batch with every canvas's
    // list in order; the batch is left untouched when it already holds exactly that.
    // Called once per frame before drawing.
    void Build(Scene& scene, UiBatch& batch, IRenderDevice* device);
    // Frames whose batch was refilled, and frames that reused it as it was.
    int Refills() const { return _refills; }
    int Reuses() const { return _reuses; }

private:
    std::vector<Canvas*> _canvases;
    std::vector<Canvas*> _filledFrom;  // the canvases the batch was last filled from, in order
    std::vector<GlyphAtlas*> _synced;
    const UiBatch* _filled = nullptr;
    std::size_t _filledVertices = 0, _filledIndices = 0, _filledCommands = 0;
    int _refills = 0;
    int _reuses = 0;
};

} // namespace sk::engine
