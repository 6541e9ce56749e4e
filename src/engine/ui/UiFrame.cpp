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
    batch.Clear();
    std::vector<Canvas*> canvases;
    RootCanvases(scene, canvases);
    for (Canvas* c : canvases) c->UpdateLayout();
    if (device) {
        std::vector<GlyphAtlas*> synced;
        for (Canvas* c : canvases) {
            if (c->fontAtlas && std::find(synced.begin(), synced.end(), c->fontAtlas) == synced.end()) {
                c->fontAtlas->SyncTextures(*device);
                synced.push_back(c->fontAtlas);
            }
        }
    }
    for (Canvas* c : canvases) c->Emit(batch);
}

} // namespace sk::engine
