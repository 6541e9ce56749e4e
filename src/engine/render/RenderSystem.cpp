#include "engine/render/RenderSystem.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldSprite.h"

namespace sk::engine {

RenderSystem::RenderSystem(IRenderDevice& device) : _device(device) {}

void RenderSystem::Gather(Scene& scene)
{
    _cameras.clear();
    _lights.clear();
    _renderers.clear();
    _particleSystems.clear();
    _sprites.clear();
    scene.GetRootObjects(_roots);
    // Depth-first over the active hierarchy.
    _stack.clear();
    for (auto it = _roots.rbegin(); it != _roots.rend(); ++it) _stack.push_back(*it);
    while (!_stack.empty()) {
        GameObject* object = _stack.back();
        _stack.pop_back();
        if (!object->ActiveInHierarchy() || object->IsDestroyQueued()) continue;
        for (const auto& c : object->Components()) {
            if (!c->Enabled()) continue;
            auto* rc = dynamic_cast<RenderComponent*>(c.get());
            if (rc == nullptr) continue;
            switch (rc->RenderKind()) {
            case RenderComponentKind::MeshRenderer: _renderers.push_back(static_cast<MeshRenderer*>(rc)); break;
            case RenderComponentKind::Camera: _cameras.push_back(static_cast<Camera*>(rc)); break;
            case RenderComponentKind::Light: _lights.push_back(static_cast<Light*>(rc)); break;
            case RenderComponentKind::ParticleSystem: _particleSystems.push_back(static_cast<ParticleSystem*>(rc)); break;
            case RenderComponentKind::WorldSprite: _sprites.push_back(static_cast<WorldSprite*>(rc)); break;
            }
        }
        const Transform& t = object->transform();
        for (int i = t.childCount() - 1; i >= 0; --i) _stack.push_back(&t.GetChild(i)->gameObject());
    }
}

const FrameSubmission& RenderSystem::BuildFrame(Scene& scene)
{
    Gather(scene);
    Camera* camera = nullptr;
    for (Camera* c : _cameras)
        if (camera == nullptr || c->depth > camera->depth) camera = c;

    _frame.sprites.clear();
    _frame.particles.clear();
    _frame.ui = _ui;
    _renderersDrawn = 0;
    _culled = 0;

    const Light* light = _lights.empty() ? nullptr : _lights.front();
    if (light != nullptr) {
        _frame.light = light->ToFrameLight();
        _frame.shadows.mode = light->shadows;
        _frame.shadows.strength = light->shadowStrength;
        _frame.shadows.mapSize = light->shadowResolution;
    } else {
        _frame.light = DirectionalLight{};
        _frame.shadows.mode = ShadowMode::Off;
    }

    if (camera == nullptr) {
        // Nothing to look through: clear and draw the UI alone.
        _frame.instances.clear();
        _frame.opaqueItems.clear();
        _frame.transparentItems.clear();
        _frame.background = BackgroundMode::SolidColor;
        _frame.clearColor = {0, 0, 0, 1};
        for (MeshRenderer* r : _renderers) r->_visible = false;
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

    _builder.Begin(_frame, camera->View());
    for (MeshRenderer* r : _renderers) {
        const Material* material = r->SharedMaterial();
        if (!r->_mesh || material == nullptr) {
            r->_visible = false;
            continue;
        }
        const glm::mat4& model = r->transform().LocalToWorld();
        r->_visible = _builder.Add(*r->_mesh, *material, model, r->_mesh->Bounds().Transformed(model), r->castShadows);
    }
    _builder.End();
    _renderersDrawn = _builder.AddedCount() - _builder.CulledCount();
    _culled = _builder.CulledCount();

    for (const ParticleSystem* p : _particleSystems) p->AppendInstances(_frame.particles);
    for (const WorldSprite* s : _sprites) _frame.sprites.push_back(s->ToItem());
    return _frame;
}

void RenderSystem::Render(Scene& scene)
{
    _device.RenderFrame(BuildFrame(scene));
}

} // namespace sk::engine
