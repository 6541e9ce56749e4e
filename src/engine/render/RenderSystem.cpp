#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderGrid.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/WorldSprite.h"

#include <algorithm>

namespace sk::engine {

RenderSystem::RenderSystem(IRenderDevice& device) : _device(device) {}

namespace {

// Whether the object or one of its parents is queued for destruction (gone at the frame's end).
bool LeavingThisFrame(const GameObject& object) {
    for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent())
        if (t->gameObject().IsDestroyQueued()) return true;
    return false;
}

// The order opaque renderers are drawn in: what batches together sits together.
struct DrawKey {
    ShaderId shader;
    const Mesh* mesh;
    TextureId texture;
    bool castShadows;

    static DrawKey Of(const MeshRenderer& r) {
        const Material* m = r.SharedMaterial();
        if (m == nullptr) return {0, r.GetMesh().get(), 0, false};
        return {m->Shader(), r.GetMesh().get(), m->MainTexture(), r.castShadows && m->Queue() != RenderQueue::Transparent};
    }
    bool operator<(const DrawKey& o) const {
        if (shader != o.shader) return shader < o.shader;
        if (mesh != o.mesh) return mesh < o.mesh;
        if (texture != o.texture) return texture < o.texture;
        return castShadows < o.castShadows;
    }
};

} // namespace

void RenderSystem::Gather(Scene& scene)
{
    RenderRegistry& registry = scene.renders();
    if (registry.Version() != _registryVersion || &registry != _registry) {
        registry.SortByCreation();
        _registry = &registry;
        _registryVersion = registry.Version();
    }
}

const FrameSubmission& RenderSystem::BuildFrame(Scene& scene)
{
    Gather(scene);
    RenderRegistry& registry = scene.renders();
    // With nothing queued in the scene no object is leaving: no parent walks.
    const bool destroyQueued = scene.HasDestroyQueued();
    const auto leaving = [destroyQueued](const GameObject& object) { return destroyQueued && LeavingThisFrame(object); };
    Camera* camera = nullptr;
    for (Camera* c : registry.Cameras())
        if (!leaving(c->gameObject()) && (camera == nullptr || c->depth > camera->depth)) camera = c;

    _frame.sprites.clear();
    _frame.particles.clear();
    _frame.ui = _ui;
    _renderersDrawn = 0;
    _culled = 0;

    const Light* light = nullptr;
    for (const Light* l : registry.Lights())
        if (!leaving(l->gameObject())) {
            light = l;
            break;
        }
    if (light != nullptr) {
        _frame.light = light->ToFrameLight();
        _frame.shadows.mode = light->shadows;
        _frame.shadows.strength = light->shadowStrength;
        _frame.shadows.mapSize = light->shadowResolution;
    } else {
        _frame.light = DirectionalLight{};
        _frame.shadows.mode = ShadowMode::Off;
    }

    RenderGrid& grid = registry.Grid();
    grid.Sync();
    // Only the renderers drawn last frame can be marked visible.
    if (_visibleRegistry == &registry)
        for (const auto& [id, r] : _visibleLast)
            if (grid.RendererAt(id) == r) r->_visible = false;
    _visibleLast.clear();
    _visibleRegistry = &registry;

    if (camera == nullptr) {
        // Nothing to look through: clear and draw the UI alone.
        _frame.instances.clear();
        _frame.opaqueItems.clear();
        _frame.transparentItems.clear();
        _frame.background = BackgroundMode::SolidColor;
        _frame.clearColor = {0, 0, 0, 1};
        return _frame;
    }

    switch (camera->clearFlags) {
    case CameraClearFlags::SolidColor:
    case CameraClearFlags::DepthOnly:
        _frame.background = BackgroundMode::SolidColor;
        break;
    case CameraClearFlags::Gradient:
        _frame.background = BackgroundMode::Gradient;
        break;
    }
    _frame.clearColor = camera->backgroundColor;
    _frame.msaaSamples = camera->msaaSamples;
    _frame.gradientTop = camera->gradientTop;
    _frame.gradientBottom = camera->gradientBottom;

    // The grid gives the renderers whose boxes pass the frustum test, the same ones a test of
    // every renderer would; they are added in the registry's order, as all of them would be.
    // The shadow casters' bounds, which take in renderers out of view too, come from the grid.
    _builder.Begin(_frame, camera->View(), false);
    _candidates.clear();
    grid.Query(_builder.CameraFrustum(), _candidates);
    const std::vector<MeshRenderer*>& all = registry.MeshRenderers();
    if (_candidates.size() * 4 >= all.size()) {
        // Most renderers are in view: picking them out of the list is cheaper than sorting.
        const std::uint32_t mark = registry.NewMark();
        for (MeshRenderer* r : _candidates) r->_mark = mark;
        _candidates.clear();
        for (MeshRenderer* r : all)
            if (r->_mark == mark) _candidates.push_back(r);
    } else {
        registry.SortInListOrder(_candidates);
    }
    for (MeshRenderer* r : _candidates) {
        grid.Verify(*r);
        const Material* material = r->SharedMaterial();
        if (!r->_mesh || material == nullptr || leaving(r->gameObject())) continue;
        // The grid tested the same box.
        const glm::mat4& model = r->transform().LocalToWorld();
        _builder.AddInView(*r->_mesh, *material, model, r->_mesh->Bounds().Transformed(model), r->castShadows);
        r->_visible = true;
        _visibleLast.emplace_back(r->_gridProxy, r);
    }
    grid.Sync();
    // Culled: the drawable renderers not drawn, those leaving this frame left out.
    std::size_t considered = grid.Drawable();
    if (destroyQueued) {
        _leaving.clear();
        for (const GameObject* object : scene.DestroyQueue()) {
            if (object == nullptr) continue;
            object->GetComponentsInChildren(_leavingOfObject, true);
            _leaving.insert(_leaving.end(), _leavingOfObject.begin(), _leavingOfObject.end());
        }
        for (const MeshRenderer* r : _leaving)
            if (grid.RendererAt(r->_gridProxy) == r && r->_mesh && r->SharedMaterial()) --considered;
        _builder.IncludeCasters(grid.CasterBoundsWithout(_leaving));
    } else {
        _builder.IncludeCasters(grid.CasterBounds());
    }
    _builder.End();
    // The builder had to sort: keep the renderers in drawing order, so that until the set
    // or a material changes the next frames arrive sorted.
    if (_builder.SortedOpaque())
        registry.SortMeshRenderers([](const MeshRenderer* a, const MeshRenderer* b) { return DrawKey::Of(*a) < DrawKey::Of(*b); });
    _renderersDrawn = _builder.AddedCount() - _builder.CulledCount();
    _culled = static_cast<int>(considered) - _renderersDrawn;

    for (const ParticleSystem* p : registry.ParticleSystems())
        if (!leaving(p->gameObject())) p->AppendInstances(_frame.particles);
    for (const WorldSprite* s : registry.Sprites())
        if (!leaving(s->gameObject())) _frame.sprites.push_back(s->ToItem());
    return _frame;
}

void RenderSystem::Render(Scene& scene)
{
    _device.RenderFrame(BuildFrame(scene));
}

} // namespace sk::engine
