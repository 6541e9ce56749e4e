/*
 * Turns the scene's enabled root canvases into one batch, in drawing order. Build first lays the
 * canvases out, then uploads glyphs when a device is given, then lets them refresh their draw
 * lists, and finally either keeps the batch or clears and refills it. The keep decision rests on
 * what the last refill left behind: the batch address, the canvas list and three element counts.
 */
#include "engine/ui/UiFrame.h"

#include "engine/core/Scene.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace sk::engine {

void UiFrame::RootCanvases(Scene& scene, std::vector<Canvas*>& out) {
    Canvas::EnabledCanvases(scene, out);
    // A canvas nested under another one has a different root and is dropped here.
    std::erase_if(out, [](Canvas* c) { return c->Rect().RootCanvas() != c; });
    // A canvas has one object, so creation order breaks every tie.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->gameObject().CreationOrder() < b->gameObject().CreationOrder();
    });
}

void UiFrame::UpdateLayouts(Scene& scene) {
    std::vector<Canvas*> canvases;
    UpdateLayouts(scene, canvases);
}

void UiFrame::UpdateLayouts(Scene& scene, std::vector<Canvas*>& canvases) {
    RootCanvases(scene, canvases);
    for (Canvas* c : canvases) c->UpdateLayout();
}

void UiFrame::Build(Scene& scene, UiBatch& batch, IRenderDevice* device) {
    RootCanvases(scene, _canvases);
    for (Canvas* c : _canvases) c->UpdateLayout();
    if (device) {
        // Canvases may share a font atlas, so the list of atlases already handled keeps the upload
        // to one per atlas and frame.
        _synced.clear();
        for (Canvas* c : _canvases) {
            if (c->fontAtlas && std::find(_synced.begin(), _synced.end(), c->fontAtlas) == _synced.end()) {
                c->fontAtlas->SyncTextures(*device);
                _synced.push_back(c->fontAtlas);
            }
        }
    }
    bool rebuilt = false;
    // PrepareDraw stands left of the || so that it still runs for the canvases after the first
    // rebuilt one.
    for (Canvas* c : _canvases) rebuilt = c->PrepareDraw() || rebuilt;
    // The counts catch a batch that was cleared or added to elsewhere since the last refill.
    if (!rebuilt && _filled == &batch && _filledFrom == _canvases && batch.vertices.size() == _filledVertices &&
        batch.indices.size() == _filledIndices && batch.commands.size() == _filledCommands) {
        ++_reuses;
        return;
    }
    batch.Clear();
    for (Canvas* c : _canvases) c->AppendDraw(batch);
    _filled = &batch;
    _filledFrom = _canvases;
    _filledVertices = batch.vertices.size();
    _filledIndices = batch.indices.size();
    _filledCommands = batch.commands.size();
    ++_refills;
}

} // namespace sk::engine
